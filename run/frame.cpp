// The run frame: the one place an error is caught, reported and turned into
// the exit status.
#include "run/frame.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

#include "console/streams.h"
#include "run/command_line.h"
#include "run/dialogue.h"
#include "run/trace.h"

namespace elimination {

console::short_text<report_capacity> error_report(const console::failure& error) {
  console::short_text<report_capacity> text;
  append(text, "\nraised ");
  append(text, console::full_name(error.kind));
  if (error.message.length != 0) {
    append(text, " : ");
    append(text, view(error.message));
  }
  append(text, "\n");
  return text;
}

namespace {

// Finishes the standard streams as text streams; the first failure propagates.
void close_streams() {
  console::close(console::standard_input);
  console::close(console::standard_output);
  console::close(console::standard_error);
}

// The exception in flight, as an error to report. Called only in a handler.
console::failure caught() {
  using console::error_kind;
  using console::make_failure;
  try {
    throw;
  } catch (const console::failure& error) {
    return error;
  } catch (const std::bad_alloc&) {
    return make_failure(error_kind::STORAGE_ERROR, {"out of memory"});
  } catch (const std::exception& error) {
    return make_failure(error_kind::PROGRAM_ERROR, {"unexpected exception: ", error.what()});
  } catch (...) {
    return make_failure(error_kind::PROGRAM_ERROR, {"unexpected exception"});
  }
}

// The report goes straight to the descriptor, not through the stream, whose
// column it leaves alone. If even that fails there is nowhere left to tell.
void report(const console::failure& error) {
  (void)console::write_all(console::standard_error.fd, view(error_report(error)));
}

// Plays a game, traced to the file at the path when there is one. The file
// is opened before the game starts, so that one that cannot be written ends
// the run before the dialogue has begun.
void play(const char* trace_path) {
  if (trace_path == nullptr) {
    dialogue(console::standard_input, console::standard_output);
    return;
  }
  trace::log traced;
  trace::open(traced, trace_path);
  dialogue(console::standard_input, console::standard_output, &traced);
  trace::close(traced);
}

}  // namespace

int run(std::span<const char* const> arguments) {
  const request asked = what_to_do(arguments);
  console::set_up_standard_streams();
  try {
    switch (asked.what) {
      case command::play:
        play(asked.trace);
        break;
      case command::help:
        console::put(console::standard_output, help_text());
        break;
      case command::version:
        console::put(console::standard_output, version_text());
        break;
      case command::usage_error:
        (void)console::write_all(console::standard_error.fd, view(usage_error_line(asked.wrong)));
        return usage_status;
    }
  } catch (...) {
    const console::failure error = caught();
    try {
      close_streams();
    } catch (...) {
      // The error that ended the dialogue is the one to report.
    }
    report(error);
    return EXIT_FAILURE;
  }
  try {
    close_streams();
  } catch (...) {
    report(console::make_failure(console::error_kind::PROGRAM_ERROR,
                                 {"closing the streams: ", view(caught().message)}));
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

}  // namespace elimination
