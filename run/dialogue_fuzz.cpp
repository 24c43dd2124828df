// Fuzz target for the whole dialogue, fed arbitrary bytes as standard input.
// The output is always the fixed opening plus either the complete run that
// the step and start fruit call for, or nothing after the prompt whose read
// failed with DATA_ERROR or END_ERROR.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "circle/counting_order_test_support.h"
#include "console/streams_test_support.h"
#include "console/whole_number.h"
#include "fruit/fruit_io.h"
#include "run/dialogue.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The opening of every run, from the program itself on a known answer.
const std::string& opening() {
  static const std::string text = [] {
    console::testing::scratch_input source("");
    console::testing::scratch_output sink;
    try {
      elimination::dialogue(source.in, sink.out);
    } catch (const console::failure&) {
    }
    return sink.written();
  }();
  return text;
}

const std::string step_prompt =
    "and add one fruit to a salad, going at a step size of (please put in a step size): ";
const std::string start_prompt = "From the fruit above, which would you like to start with?: ";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string& before_step = opening();
  check(before_step.ends_with(step_prompt));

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
  std::string expected = before_step;
  try {
    const console::integer step = console::get_integer(again.in);
    expected += "\n" + start_prompt;
    const fruits::fruit start = fruits::fruit_io::get(again.in);
    expected += "\n";
    const std::vector<fruits::fruit> ring(fruits::catalogue.begin(), fruits::catalogue.end());
    const auto order = circle::testing::counting_order(
        ring, static_cast<std::size_t>(fruits::position(start)), step);
    for (const fruits::fruit each : order) {
      expected += "Now adding " + std::string(fruits::name(each)) + " to the salad.\n";
    }
    expected += "The last fruit added is: " + std::string(fruits::name(order.back())) +
                "\nProgram has ended normally.";
    check(complete);
  } catch (const console::failure&) {
    check(!complete);
  }
  check(out == expected);
  return 0;
}
