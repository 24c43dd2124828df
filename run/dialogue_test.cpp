#include "run/dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "circle/counting_order_test_support.h"
#include "console/streams_test_support.h"
#include "fruit/fruit.h"
#include "fruit/fruit_test_support.h"

namespace {

using console::testing::raised;
using console::testing::scratch_input;
using console::testing::scratch_output;

const std::string step_prompt =
    "and add one fruit to a salad, going at a step size of (please put in a step size): ";
const std::string start_prompt = "From the fruit above, which would you like to start with?: ";

// The dialogue reads and writes only the streams it is given, and a complete
// one reports the counting order and leaves its last line open.
TEST(Dialogue, UsesTheStreamsItIsGiven) {
  scratch_input answers("2\nplum\n");
  scratch_output screen;
  const console::outstream standard_output_before = console::standard_output;
  elimination::dialogue(answers.in, screen.out);

  const std::string written = screen.written();
  std::string reports;
  const std::vector<fruits::fruit> ring(fruits::catalogue.begin(), fruits::catalogue.end());
  const auto order = circle::testing::counting_order(
      ring, static_cast<std::size_t>(fruits::position(fruits::fruit::PLUM)), 2);
  for (const fruits::fruit each : order) {
    reports += "Now adding " + std::string(fruits::name(each)) + " to the salad.\n";
  }
  const std::string end = step_prompt + "\n" + start_prompt + "\n" + reports +
                          "The last fruit added is: " + std::string(fruits::name(order.back())) +
                          "\nProgram has ended normally.";
  EXPECT_TRUE(written.starts_with("Having trouble with a step size > 1, 1 works though...\n"));
  EXPECT_TRUE(written.ends_with(end)) << written;
  EXPECT_EQ(screen.out.col, std::string_view("Program has ended normally.").size() + 1);
  EXPECT_EQ(answers.rest(), "\n");
  EXPECT_EQ(console::standard_output.fd, standard_output_before.fd);
  EXPECT_EQ(console::standard_output.col, standard_output_before.col);
}

// An answer that cannot be read ends the dialogue at its prompt, with that
// prompt's line left open for the frame to end.
TEST(Dialogue, ErrorsLeaveAtTheirPrompt) {
  struct row {
    const char* input;
    console::error_kind kind;
    const std::string& prompt;
  };
  const row rows[] = {
      {"", console::error_kind::END_ERROR, step_prompt},
      {"x", console::error_kind::DATA_ERROR, step_prompt},
      {"3", console::error_kind::END_ERROR, start_prompt},
      {"3 kiwi", console::error_kind::DATA_ERROR, start_prompt},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.input);
    scratch_input answers(r.input);
    scratch_output screen;
    EXPECT_EQ(raised([&] { elimination::dialogue(answers.in, screen.out); }), r.kind);
    EXPECT_TRUE(screen.written().ends_with(r.prompt));
    EXPECT_EQ(screen.out.col, r.prompt.size() + 1);
  }
}

}  // namespace
