// Fuzz target for the whole dialogue, fed arbitrary bytes as standard input.
// The output is always either the complete run that the step and start fruit
// call for, or the opening up to the prompt whose read failed with DATA_ERROR
// or END_ERROR, and nothing after it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/streams_test_support.h"
#include "console/whole_number.h"
#include "fruit/fruit_io.h"
#include "run/dialogue.h"
#include "run/dialogue_test_support.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

using elimination::testing::complete_dialogue;
using elimination::testing::preamble;
using elimination::testing::start_prompt;
using elimination::testing::step_prompt;
using elimination::testing::taken;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  console::testing::scratch_input source(text);
  console::testing::scratch_output sink;
  bool complete = true;
  try {
    elimination::dialogue(source.in, sink.out);
  } catch (const console::failure& error) {
    check(error.kind == console::error_kind::DATA_ERROR ||
          error.kind == console::error_kind::END_ERROR);
    complete = false;
  }
  const std::string out = sink.written();

  // The same two reads, made on their own, tell what the run must have been.
  console::testing::scratch_input again(text);
  std::string expected = preamble + step_prompt;
  try {
    const console::integer step = console::get_integer(again.in);
    expected += "\n" + start_prompt;
    const fruits::fruit start = fruits::fruit_io::get(again.in);
    expected = complete_dialogue(taken(step, start));
    check(complete);
  } catch (const console::failure&) {
    check(!complete);
  }
  check(out == expected);
  return 0;
}
