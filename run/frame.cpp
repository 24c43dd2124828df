#include "run/frame.h"

#include <unistd.h>

#include <cstdlib>

#include "console/streams.h"
#include "run/dialogue.h"

namespace elimination {

namespace {

// Finishes the standard streams as text streams; the first failure propagates.
void close_streams() {
  console::close(console::standard_input);
  console::close(console::standard_output);
  console::close(console::standard_error);
}

// The report goes straight to the descriptor, not through the stream, whose
// column it leaves alone. If even that fails there is nowhere left to tell.
void report(const console::failure& error) {
  (void)console::write_all(STDERR_FILENO, error_report(error));
}

}  // namespace

std::string error_report(const console::failure& error) {
  std::string text = "\nraised ";
  text += console::full_name(error.kind);
  if (!error.message.empty()) {
    text += " : " + error.message;
  }
  text += '\n';
  return text;
}

int run() {
  console::set_up_standard_streams();
  try {
    dialogue();
  } catch (const console::failure& error) {
    try {
      close_streams();
    } catch (const console::failure&) {
      // The error that ended the dialogue is the one to report.
    }
    report(error);
    return EXIT_FAILURE;
  }
  try {
    close_streams();
  } catch (const console::failure& error) {
    report({console::error_kind::PROGRAM_ERROR, "closing the streams: " + error.message});
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

}  // namespace elimination
