// The dialogue on scratch streams: what it writes, and where an error leaves it.
#include "run/dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "console/streams_test_support.h"
#include "fruit/fruit.h"
#include "run/dialogue_test_support.h"

namespace {

using console::testing::raised;
using console::testing::scratch_input;
using console::testing::scratch_output;
using elimination::testing::start_prompt;
using elimination::testing::step_prompt;

// The dialogue reads and writes only the streams it is given, and a complete
// one reports the counting order and leaves its last line open.
TEST(Dialogue, UsesTheStreamsItIsGiven) {
  scratch_input answers("2\nplum\n");
  scratch_output screen;
  const console::outstream standard_output_before = console::standard_output;
  elimination::dialogue(answers.in, screen.out);

  EXPECT_EQ(screen.written(), elimination::testing::complete_dialogue(
                                  elimination::testing::taken(2, fruits::fruit::PLUM)));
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
    SCOPED_TRACE(testing::PrintToString(r.input));
    scratch_input answers(r.input);
    scratch_output screen;
    EXPECT_EQ(raised([&] { elimination::dialogue(answers.in, screen.out); }), r.kind);
    EXPECT_TRUE(screen.written().ends_with(r.prompt));
    EXPECT_EQ(screen.out.col, r.prompt.size() + 1);
  }
}

}  // namespace
