// The built program, run as a user runs it: over pipes, files and a terminal.
// Each row of a table is a test of its own, named for its case, so that a
// row a platform cannot meet skips by name, saying why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "end_to_end/child.h"
#include "end_to_end/expected_dialogue.h"
#include "end_to_end/test_support.h"
#include "fruit/fruit.h"
#include "fruit/fruit_test_support.h"

namespace {

using expected::at_start;
using expected::at_step;
using expected::complete_run;
using expected::preamble;
using expected::start_prompt;
using expected::step_prompt;
using expected::taken;
using fruits::fruit;
using launch::row_name;

const launch::program& binary = expected::program();

launch::outcome run_with(const std::string& input) {
  return launch::run(binary, {.input = input});
}

// Complete runs write exactly 71 lines and nothing else. The two worked runs
// are spelt out; the others follow the counting order: step 1 goes round in
// catalogue order, step 0 and below never move, so the fruit before the start
// is reported every time, and huge steps of either sign finish like small ones.
struct complete_case {
  std::string name;
  std::string input;
  std::vector<std::string> taken;
};

const std::vector<std::string> step_3_from_peach = {
    "PEACH",      "BLACKBERRY",  "BLUEBERRY",     "ELDERBERRY",
    "SEA_GRAPE",  "DRAGONFRUIT", "GRAPE",         "KUMQUAT",
    "MANDARIN",   "AVOCADO",     "PAPAYAS",       "CASHEW",
    "DATE",       "MANGO",       "STAR_APPLE",    "GARDEN_PEACH_TOMATO",
    "CHOKEBERRY", "QUINCE",      "PLUM",          "THIMBLEBERRY",
    "MULBERRY",   "PAWPAW",      "OLIVE",         "LIME",
    "GUAVA",      "BRAZIL_NUT",  "GUARANA",       "PLANTAIN",
    "ICE_PLANT",  "PEAR",        "RASPBERRIES",   "CURRANT",
    "MELON",      "LEMON",       "PASSION_FRUIT", "COFFEE",
    "VANILLA",    "LOQUAT",      "CLOUDBERRY",    "WOLFBERRY",
    "ORANGE",     "COCONUT",     "WATERMELON",    "CHOKECHERRY",
    "STRAWBERRY", "BANANA",      "APPLE",         "MAYAPPLE",
    "MACADAMIA",  "CRANBERRY",   "PINEAPPLE",     "TANGERINE",
    "CHERRY",     "GRAPEFRUIT"};
const std::vector<std::string> step_2_from_apple = {
    "APPLE",         "LOQUAT",     "QUINCE",
    "CHOKECHERRY",   "PLUM",       "BLACKBERRY",
    "THIMBLEBERRY",  "CRANBERRY",  "ELDERBERRY",
    "MAYAPPLE",      "WOLFBERRY",  "DRAGONFRUIT",
    "STRAWBERRY",    "OLIVE",      "KUMQUAT",
    "LIME",          "ORANGE",     "AVOCADO",
    "PASSION_FRUIT", "BANANA",     "CASHEW",
    "COFFEE",        "GUARANA",    "MANGO",
    "PLANTAIN",      "VANILLA",    "GARDEN_PEACH_TOMATO",
    "CHOKEBERRY",    "CHERRY",     "RASPBERRIES",
    "BLUEBERRY",     "MULBERRY",   "PAWPAW",
    "GRAPE",         "LEMON",      "TANGERINE",
    "PAPAYAS",       "COCONUT",    "MACADAMIA",
    "STAR_APPLE",    "ICE_PLANT",  "PEACH",
    "CURRANT",       "MELON",      "MANDARIN",
    "BRAZIL_NUT",    "PINEAPPLE",  "PEAR",
    "SEA_GRAPE",     "GUAVA",      "WATERMELON",
    "GRAPEFRUIT",    "CLOUDBERRY", "DATE"};

std::vector<complete_case> complete_cases() {
  std::vector<std::string> still(fruits::fruit_count, "LOQUAT");
  still.front() = "PEAR";
  return {
      {"step_3_from_peach", "3\npeach\n", step_3_from_peach},
      {"step_2_from_apple", "2\nAPPLE\n", step_2_from_apple},
      {"step_1_goes_round", "1\nPEAR\n", taken(1, fruit::PEAR)},
      {"step_0_stands_still", "0\npear\n", still},
      {"negative_step_stands_still", "-7\npear\n", still},
      {"least_step", "-2147483648\npear\n", still},
      {"step_of_the_whole_circle", "54\napple\n", taken(54, fruit::APPLE)},
      {"greatest_step", "2147483647\nplum\n", taken(2147483647, fruit::PLUM)},
      {"step_with_underscores", "1_000_000_000\nplum\n", taken(1000000000, fruit::PLUM)},
      {"one_line_without_its_end", "3 Peach", taken(3, fruit::PEACH)},
      {"no_blank_between_the_answers", "3peach\n", taken(3, fruit::PEACH)},
  };
}

class CompleteRun : public testing::TestWithParam<complete_case> {};

TEST_P(CompleteRun, ReportsTheCountingOrder) {
  const complete_case& r = GetParam();
  const launch::outcome result = run_with(r.input);
  EXPECT_EQ(result.out, complete_run(r.taken));
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 71);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, CompleteRun, testing::ValuesIn(complete_cases()),
                         row_name<complete_case>);

// The reference order agrees with the worked runs and the step-54 example.
TEST(EndToEnd, ReferenceOrderAgreesWithTheWorkedRuns) {
  EXPECT_EQ(taken(3, fruit::PEACH), step_3_from_peach);
  EXPECT_EQ(taken(2, fruit::APPLE), step_2_from_apple);
  const std::vector<std::string> step_54 = taken(54, fruit::APPLE);
  EXPECT_EQ(step_54[1], "CHOKEBERRY");
  EXPECT_EQ(step_54[2], "PEAR");
  EXPECT_EQ(step_54.back(), "PEACH");
  EXPECT_EQ(taken(1, fruit::PEAR).back(), "LOQUAT");
}

// An input error ends the run at the prompt it answered: that prompt gets its
// line end and nothing follows it; the report and the status say what happened.
struct input_error_case {
  std::string name;
  std::string input;
  std::string out;
  std::string err;
};

std::vector<input_error_case> input_error_cases() {
  const std::string data = "\nraised CONSOLE.DATA_ERROR : ";
  const std::string end = "\nraised CONSOLE.END_ERROR : ";
  return {
      {"no_input", "", at_step, end + "whole-number read: input ended at line 1, column 1\n"},
      {"only_blanks", " \n\t\n", at_step,
       end + "whole-number read: input ended at line 3, column 1\n"},
      {"no_start_fruit", "3\n", at_start, end + "fruit read: input ended at line 2, column 1\n"},
      {"step_in_words", "three\npeach\n", at_step,
       data + "whole-number read: digit expected, found 't' at line 1, column 1\n"},
      {"step_past_the_range", "2147483648\npeach\n", at_step,
       data + "whole-number read: number outside the integer range at line 1, column 1\n"},
      {"name_glued_to_the_step", "3elderberry\n", at_step,
       data + "whole-number read: digit expected, found 'l' at line 1, column 3\n"},
      {"unknown_fruit", "3\nkiwi\n", at_start,
       data + "fruit read: \"kiwi\" is not a fruit name at line 2, column 1\n"},
      {"misspelt_fruit", "3\npeech\n", at_start,
       data + "fruit read: \"peech\" is not a fruit name (did you mean PEACH?) at line 2, "
              "column 1\n"},
      {"singular_of_a_plural", "3 raspberry", at_start,
       data + "fruit read: \"raspberry\" is not a fruit name (did you mean RASPBERRIES?) at line "
              "1, column 3\n"},
      {"number_for_the_fruit", "3\n7\n", at_start,
       data + "fruit read: a fruit name must begin with a letter, found '7' at line 2, column 1\n"},
      {"fraction_for_the_step", "3.5\n", at_start,
       data + "fruit read: a fruit name must begin with a letter, found '.' at line 1, column 2\n"},
  };
}

class InputError : public testing::TestWithParam<input_error_case> {};

TEST_P(InputError, EndsTheRunAtItsPrompt) {
  const input_error_case& r = GetParam();
  const launch::outcome result = run_with(r.input);
  EXPECT_EQ(result.out, r.out);
  EXPECT_EQ(result.err, r.err);
  EXPECT_EQ(result.status, 1);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, InputError, testing::ValuesIn(input_error_cases()),
                         row_name<input_error_case>);

// The command line follows the GNU conventions: --help and --version answer
// on standard output and read no input; anything else is a usage error,
// named on standard error in one line, with status 2 and no game.
struct command_line_case {
  std::string name;
  std::vector<std::string> arguments;
  std::string starts;  // standard output begins with it
  std::string err;
  int status;
  bool plays = false;  // a game is played, reading the input
};

std::string unknown(const std::string& shown) {
  return "fruitsalad: unknown argument \"" + shown + "\" (try fruitsalad --help)\n";
}

std::vector<command_line_case> command_line_cases() {
  const std::string long_argument(100, 'x');
  return {
      {"help",
       {"--help"},
       "Usage: fruitsalad [--trace=FILE]\n  or:  fruitsalad --help | --version\n",
       "",
       0},
      {"the_first_decides", {"--help", "--bogus"}, "Usage: fruitsalad", "", 0},
      {"version", {"--version"}, "fruitsalad " FRUITSALAD_VERSION "\n", "", 0},
      {"unknown_option", {"--bogus"}, "", unknown("--bogus"), 2},
      {"short_option", {"-h"}, "", unknown("-h"), 2},
      {"dash_alone", {"-"}, "", unknown("-"), 2},
      {"a_step", {"3"}, "", unknown("3"), 2},
      {"option_after_the_end_of_options", {"--", "--help"}, "", unknown("--help"), 2},
      {"escape_sequence", {"\x1b[2J"}, "", unknown("\\x1B[2J"), 2},
      {"long_argument_cut", {long_argument}, "", unknown(long_argument.substr(0, 80) + "..."), 2},
      {"end_of_options_alone", {"--"}, "Having trouble", "", 0, true},
  };
}

class CommandLine : public testing::TestWithParam<command_line_case> {};

TEST_P(CommandLine, AnswersOrRefuses) {
  const command_line_case& r = GetParam();
  const launch::outcome result =
      launch::run(binary, {.input = "3 peach rest", .arguments = r.arguments});
  EXPECT_TRUE(result.out.starts_with(r.starts)) << result.out;
  EXPECT_EQ(result.err, r.err);
  EXPECT_EQ(result.status, r.status);
  if (!r.plays) {
    EXPECT_EQ(result.input_offset, 0) << "no game, so no input read";
  }
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, CommandLine, testing::ValuesIn(command_line_cases()),
                         row_name<command_line_case>);

TEST(EndToEnd, HelpAndVersionTell) {
  const launch::outcome help = launch::run(binary, {.arguments = {"--help"}});
  for (const char* told :
       {"standard input", "Exit status", "2 after a wrong argument", "man fruitsalad"}) {
    EXPECT_NE(help.out.find(told), std::string::npos) << "--help should tell " << told;
  }
  const launch::outcome version = launch::run(binary, {.arguments = {"--version"}});
  EXPECT_NE(version.out.find("MIT licence"), std::string::npos) << version.out;
  // Where the answer cannot be written, that is an error like any other.
  const launch::outcome unwritten =
      launch::run(binary, {.out = launch::channel::full, .arguments = {"--help"}});
  EXPECT_EQ(unwritten.err,
            "\nraised CONSOLE.DEVICE_ERROR : standard output: write failed: No space left on "
            "device\n");
  EXPECT_EQ(unwritten.status, 1);
}

// Line ends stored as CR LF: on Windows the platform's text mode turns them
// into line feeds below the program, so the run is complete; elsewhere the
// carriage return is no blank, and the report names it.
TEST(EndToEnd, CarriageReturnLineEnds) {
  const launch::outcome result = run_with("3\r\npeach\r\n");
  if (launch::text_mode(binary)) {
    EXPECT_EQ(result.out, complete_run(taken(3, fruit::PEACH)));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
  } else {
    EXPECT_EQ(result.out, at_start);
    EXPECT_EQ(result.err,
              "\nraised CONSOLE.DATA_ERROR : fruit read: a fruit name must begin with a letter, "
              "found a carriage return (the input seems to have Windows line ends) at line 1, "
              "column 2\n");
    EXPECT_EQ(result.status, 1);
  }
}

// Failures of the standard streams themselves are never silent: each ends the
// run with a DEVICE_ERROR report and status 1, and nothing written is lost.
struct device_error_case {
  std::string name;
  launch::setup setup;
  std::string out;
  std::string err;
  std::string windows_err{};  // where the Windows C runtime says it otherwise
  std::optional<launch::feature> needs{};
};

std::vector<device_error_case> device_error_cases() {
  using launch::channel;
  const std::string device = "\nraised CONSOLE.DEVICE_ERROR : ";
  return {
      {"output_on_a_full_device",
       {.input = "3 peach", .out = channel::full},
       "",
       device + "standard output: write failed: No space left on device\n"},
      {"output_closed",
       {.input = "3 peach", .out = channel::closed},
       "",
       device + "standard output: write failed: Bad file descriptor\n",
       "",
       launch::feature::closed_streams},
      {"input_closed",
       {.in = channel::closed},
       at_step,
       device + "standard input: read failed: Bad file descriptor\n",
       device + "standard input: read failed: Invalid argument\n",
       launch::feature::closed_streams},
      {"input_unreadable",
       {.in = channel::directory},
       at_step,
       device + "standard input: read failed: Is a directory\n",
       device + "standard input: read failed: Invalid argument\n"},
  };
}

class DeviceError : public testing::TestWithParam<device_error_case> {};

TEST_P(DeviceError, IsReported) {
  const device_error_case& r = GetParam();
  if (r.needs) {
    SKIP_IF_LACKING(launch::lacks(binary, *r.needs));
  }
  const launch::outcome result = launch::run(binary, r.setup);
  EXPECT_EQ(result.out, r.out);
  EXPECT_EQ(result.err,
            launch::text_mode(binary) && !r.windows_err.empty() ? r.windows_err : r.err);
  EXPECT_EQ(result.status, 1);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, DeviceError, testing::ValuesIn(device_error_cases()),
                         row_name<device_error_case>);

// A complete run whose very last line end cannot be written is no success.
TEST(EndToEnd, FailedFinalLineEndIsAProgramError) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::file_size_limit));
  const launch::outcome complete = run_with("3 peach");
  ASSERT_EQ(complete.status, 0);
  const launch::outcome result = launch::run(binary, {.input = "3 peach",
                                                      .out = launch::channel::file,
                                                      .file_size_limit = complete.out.size() - 1});
  EXPECT_EQ(result.out, complete.out.substr(0, complete.out.size() - 1));
  EXPECT_EQ(result.err,
            "\nraised PROGRAM_ERROR : closing the streams: standard output: write failed: File "
            "too large\n");
  EXPECT_EQ(result.status, 1);
}

// With nowhere to report, the status still tells.
TEST(EndToEnd, ErrorWithStandardErrorClosed) {
  const launch::outcome result =
      launch::run(binary, {.input = "x", .err = launch::channel::closed});
  EXPECT_EQ(result.out, at_step);
  EXPECT_EQ(result.status, 1);
}

TEST(EndToEnd, ErrorWithStandardErrorFull) {
  const launch::outcome result = launch::run(binary, {.input = "x", .err = launch::channel::full});
  EXPECT_EQ(result.out, at_step);
  EXPECT_EQ(result.status, 1);
}

// The step prompt must arrive while the program waits: over a pipe held open
// nothing may sit in a buffer.
TEST(EndToEnd, PromptsArriveBeforeTheWaitOverAPipe) {
  launch::child c = launch::start(binary, {.in = launch::channel::pipe});
  ASSERT_TRUE(launch::read_until(c, step_prompt)) << "got: " << c.out_text;
  EXPECT_EQ(launch::seen(c), preamble + step_prompt);
  launch::send(c, "54\n");
  ASSERT_TRUE(launch::read_until(c, start_prompt)) << "got: " << c.out_text;
  EXPECT_EQ(launch::seen(c), at_step + start_prompt);
  const launch::outcome result = launch::finish(c, "apple\n");
  EXPECT_EQ(result.out, complete_run(taken(54, fruit::APPLE)));
  EXPECT_EQ(result.status, 0);
}

// What a person at a terminal sees, line ends translated by the terminal.
std::string on_screen(const std::string& text) {
  std::string screen;
  for (const char c : text) {
    if (c == '\n') {
      screen += '\r';
    }
    screen += c;
  }
  return screen;
}

// Also when another program has left the terminal non-blocking: the program
// waits for the answer all the same.
class OnATerminal : public testing::TestWithParam<bool> {};

TEST_P(OnATerminal, PromptsShow) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::terminal));
  const bool nonblocking = GetParam();
  std::optional<launch::child> started = launch::start_on_terminal(binary, nonblocking);
  if (!started) {
    GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
  }
  launch::child& c = *started;
  ASSERT_TRUE(launch::read_until(c, step_prompt)) << "got: " << c.out_text;
  EXPECT_EQ(c.out_text, on_screen(preamble + step_prompt));
  // Where the platform waits for a descriptor that is not ready (node's host
  // retries on a timer instead), the program is seen waiting in poll(2).
  if (nonblocking && launch::lacks(binary, launch::feature::nonblocking_pipes) == nullptr) {
    if (const std::optional<bool> waiting = launch::waits_in_poll(c)) {
      EXPECT_TRUE(*waiting) << "not waiting for the answer";
    }
  }
  launch::send(c, "3\n");  // the terminal echoes it
  ASSERT_TRUE(launch::read_until(c, start_prompt)) << "got: " << c.out_text;
  launch::send(c, "peach\n");
  const launch::outcome result = launch::finish(c);
  // The echo of each answer, then the line end the program adds after it.
  const std::string reports = complete_run(taken(3, fruit::PEACH)).substr(at_start.size());
  EXPECT_EQ(result.out,
            on_screen(preamble + step_prompt + "3\n\n" + start_prompt + "peach\n\n" + reports));
  EXPECT_EQ(result.status, 0);
}

std::string terminal_name(const testing::TestParamInfo<bool>& left_non_blocking) {
  return left_non_blocking.param ? "left_non_blocking" : "blocking";
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, OnATerminal, testing::Bool(), terminal_name);

// On a terminal an error shows as the prompt's line end, an empty line, then
// the report.
TEST(EndToEnd, ErrorOrderOnATerminal) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::terminal));
  std::optional<launch::child> started = launch::start_on_terminal(binary);
  if (!started) {
    GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
  }
  launch::child& c = *started;
  ASSERT_TRUE(launch::read_until(c, step_prompt)) << "got: " << c.out_text;
  launch::send(c, "pear\n");
  const launch::outcome result = launch::finish(c);
  EXPECT_EQ(result.out,
            on_screen(preamble + step_prompt + "pear\n" +
                      "\n\nraised CONSOLE.DATA_ERROR : whole-number read: digit expected, "
                      "found 'p' at line 1, column 1\n"));
  EXPECT_EQ(result.status, 1);
}

// Hostile input: each row has one clear outcome, and standard output always
// holds everything up to the prompt where the run stopped.
struct hostile_case {
  std::string name;
  std::string input;
  launch::channel in;
  std::string out;
  std::string err;  // empty for a complete run
  std::optional<launch::feature> needs{};
};

std::vector<hostile_case> hostile_cases() {
  using launch::channel;
  const std::string peach_run = complete_run(taken(3, fruit::PEACH));
  const std::string megabyte(1 << 20, 'a');
  const std::string bad_step = "\nraised CONSOLE.DATA_ERROR : whole-number read: ";
  const std::string bad_fruit = "\nraised CONSOLE.DATA_ERROR : fruit read: ";
  return {
      {"NUL_for_the_step", std::string("\0", 1), channel::file, at_step,
       bad_step + "digit expected, found byte 0x00 at line 1, column 1\n"},
      {"NUL_in_the_name", std::string("3\npea\0ch\n", 9), channel::file, at_start,
       bad_fruit + "\"pea\" is not a fruit name (did you mean PEAR?) at line 2, column 1\n"},
      {"megabyte_long_name", "3\n" + megabyte, channel::file, at_start,
       bad_fruit + "\"aaaaaaaaaaaaaaaaaaaa...\" is not a fruit name at line 2, column 1\n"},
      {"megabyte_of_digits", "  " + std::string(1 << 20, '7'), channel::file, at_step,
       bad_step + "number outside the integer range at line 1, column 3\n"},
      {"CRLF_after_the_name_only", "3\npeach\r\n", channel::file, peach_run, ""},
      {"Latin1_letter_in_the_name",
       "3\npe\xe1"
       "ch\n",
       channel::file, at_start,
       bad_fruit + "\"pe\\xE1ch\" is not a fruit name (did you mean PEACH?) at line 2, column 1\n"},
      {"Latin1_letter_after_the_name", "3\npeach\xe9\n", channel::file, at_start,
       bad_fruit +
           "\"peach\\xE9\" is not a fruit name (did you mean PEACH?) at line 2, column 1\n"},
      {"Latin1_division_sign_after_the_name", "3\npeach\xf7\n", channel::file, peach_run, ""},
      {"UTF8_after_the_name_and_a_blank", "3\npeach \xc3\xa9\n", channel::file, peach_run, ""},
      // The token stops inside the é, and the message shows all of it.
      {"UTF8_name", "3\n\xc3\xa9pice\n", channel::file, at_start,
       bad_fruit + "\"\xc3\xa9\" is not a fruit name at line 2, column 1\n"},
      {"UTF8_for_the_step", "\xe2\x98\x83", channel::file, at_step,
       bad_step + "digit expected, found '\xe2\x98\x83' at line 1, column 1\n"},
      {"word_joiner_for_the_step", "\xe2\x81\xa0", channel::file, at_step,
       bad_step + "digit expected, found byte 0xE2 at line 1, column 1\n"},
      {"form_feeds_in_a_file", "\f3\n\f\fpeach\n", channel::file, peach_run, "",
       launch::feature::regular_file},
      {"form_feed_in_a_pipe", "\f3\npeach\n", channel::pipe, at_step,
       bad_step + "digit expected, found a form feed at line 1, column 1\n"},
      {"control_byte_for_the_name", "3 \x1b[A", channel::file, at_start,
       bad_fruit + "a fruit name must begin with a letter, found byte 0x1B at line 1, column 3\n"},
      {"trailing_junk", "3 peach, plum and \x01\xff more", channel::file, peach_run, ""},
  };
}

class HostileInput : public testing::TestWithParam<hostile_case> {};

TEST_P(HostileInput, HasOneClearOutcome) {
  const hostile_case& r = GetParam();
  if (r.needs) {
    SKIP_IF_LACKING(launch::lacks(binary, *r.needs));
  }
  const launch::outcome result = launch::run(binary, {.input = r.input, .in = r.in});
  EXPECT_EQ(result.out, r.out);
  EXPECT_EQ(result.err, r.err);
  EXPECT_EQ(result.status, r.err.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, HostileInput, testing::ValuesIn(hostile_cases()),
                         row_name<hostile_case>);

// From a file, whatever reads the same input next starts right after the last
// byte the program took, as if it had read byte by byte: after a complete run,
// after an error, and when the answers straddle the program's read block.
struct next_reader_case {
  std::string name;
  std::string input;
  std::size_t left;  // bytes a next reader still finds
  int status;
};

std::vector<next_reader_case> next_reader_cases() {
  const std::string pad(4090, ' ');  // puts the answers across the 4096th byte
  return {
      {"complete_run", "3 peach, plum and more", 15, 0},
      {"complete_run_across_a_block", pad + "3 peach, plum and more", 15, 0},
      {"start_fruit_rejected", "3 kiwi, plum", 6, 1},
      {"start_fruit_rejected_across_a_block", pad + "3\npassion__fruit\n", 7, 1},
      {"step_rejected", "x3 peach", 8, 1},
      {"input_ended", "3 \n", 0, 1},
  };
}

class NextReader : public testing::TestWithParam<next_reader_case> {};

TEST_P(NextReader, StartsAfterTheLastByteRead) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::hand_back));
  const next_reader_case& r = GetParam();
  const launch::outcome result = run_with(r.input);
  EXPECT_EQ(result.status, r.status);
  EXPECT_EQ(result.input_offset, static_cast<off_t>(r.input.size() - r.left));
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, NextReader, testing::ValuesIn(next_reader_cases()),
                         row_name<next_reader_case>);

// A descriptor that another program left non-blocking only says "not yet":
// the program waits in poll(2) for the answers to arrive and for room in a
// full pipe, and each is given only once it is seen waiting there.
TEST(EndToEnd, NonBlockingInputIsWaitedFor) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::nonblocking_pipes));
  launch::child c = launch::start(binary, {.in = launch::channel::pipe, .nonblocking = true});
  ASSERT_TRUE(launch::read_until(c, step_prompt));
  const std::optional<bool> waiting = launch::waits_in_poll(c);
  if (!waiting) {
    launch::finish(c);
    GTEST_SKIP() << "the kernel does not tell where a process waits";
  }
  EXPECT_TRUE(*waiting) << "not waiting for the step";
  launch::send(c, "3\n");
  ASSERT_TRUE(launch::read_until(c, start_prompt));
  EXPECT_EQ(launch::waits_in_poll(c), true) << "not waiting for the start fruit";
  const launch::outcome result = launch::finish(c, "peach\n");
  EXPECT_EQ(result.out, complete_run(taken(3, fruit::PEACH)));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

TEST(EndToEnd, NonBlockingOutputIsWaitedFor) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::nonblocking_pipes));
  const std::string filler(4090, '.');  // all but 6 bytes of the pipe, drained late
  launch::child c =
      launch::start(binary, {.input = "3 peach", .nonblocking = true, .out_prefill = filler});
  const std::optional<bool> waiting = launch::waits_in_poll(c);
  if (!waiting) {
    launch::finish(c);
    GTEST_SKIP() << "the kernel does not tell where a process waits";
  }
  EXPECT_TRUE(*waiting) << "not waiting for room in the pipe";
  const launch::outcome result = launch::finish(c);
  EXPECT_EQ(result.out, filler + complete_run(taken(3, fruit::PEACH)));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

// A reader that goes away ends the run as it ends other Unix tools, by
// SIGPIPE, quietly; with SIGPIPE ignored the failed write is reported.
TEST(EndToEnd, ReaderGoneAway) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::sigpipe));
  const launch::outcome killed =
      launch::run(binary, {.input = "3 peach", .out = launch::channel::widowed});
  EXPECT_EQ(killed.err, "");
  EXPECT_EQ(killed.status, 128 + SIGPIPE);
  const launch::outcome reported = launch::run(
      binary, {.input = "3 peach", .out = launch::channel::widowed, .ignore_sigpipe = true});
  EXPECT_EQ(reported.err,
            "\nraised CONSOLE.DEVICE_ERROR : standard output: write failed: Broken pipe\n");
  EXPECT_EQ(reported.status, 1);
}

// Running out of memory is an error like the others, wherever it strikes:
// each allocation a run makes fails in turn (alone, and with every later
// one), and each such run ends in the fixed report with status 1, what was
// written kept and its line ended; never in an abort, and never as if nothing
// had happened. A run that makes no allocation has nothing to prove here.
class OutOfMemory : public testing::TestWithParam<const char*> {};

TEST_P(OutOfMemory, IsReportedWhereverItStrikes) {
  const launch::program& failing = expected::failing_allocation_twin();
  const std::string input = GetParam();
  const launch::outcome normal = run_with(input);
  const launch::outcome counted =
      launch::run(failing, {.input = input, .environment = "FRUITSALAD_FAIL_ALLOCATION=count"});
  ASSERT_EQ(counted.out, normal.out);
  ASSERT_TRUE(counted.err.starts_with(normal.err)) << counted.err;
  const int allocations = std::atoi(counted.err.substr(normal.err.size()).c_str());
  ASSERT_GT(allocations, 0) << input << ": no allocation to fail";
  for (int first = 1; first <= allocations + 1; ++first) {
    for (const char* onward : {"", "+"}) {
      const std::string plan = std::to_string(first) + onward;
      SCOPED_TRACE("allocations failing from " + plan);
      const launch::outcome result = launch::run(
          failing, {.input = input, .environment = "FRUITSALAD_FAIL_ALLOCATION=" + plan});
      if (first > allocations) {  // past the last one: nothing fails
        EXPECT_EQ(result.out, normal.out);
        EXPECT_EQ(result.err, normal.err);
        EXPECT_EQ(result.status, normal.status);
        continue;
      }
      EXPECT_EQ(result.err, "\nraised STORAGE_ERROR : out of memory\n");
      EXPECT_EQ(result.status, 1);
      if (!result.out.empty()) {
        EXPECT_EQ(result.out.back(), '\n');
        EXPECT_TRUE(normal.out.starts_with(result.out.substr(0, result.out.size() - 1)));
      }
    }
  }
}

std::string run_name(const testing::TestParamInfo<const char*>& input) {
  return input.index == 0 ? "complete_run" : "run_ended_by_an_error";
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, OutOfMemory, testing::Values("3 peach", "3 kiwi"), run_name);

}  // namespace
