// The built program, run as a user runs it: over pipes, files and a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "circle/counting_order_test_support.h"
#include "fruit/fruit.h"
#include "run/launch_test_support.h"

namespace {

using fruits::fruit;

const launch::program binary =
    launch::under_test("FRUITSALAD_UNDER_TEST", FRUITSALAD_BINARY, FRUITSALAD_EMULATOR);

const std::string preamble =
    "Having trouble with a step size > 1, 1 works though...\n"
    "This program will cycle through these fruits: \n"
    "APPLE, CHOKEBERRY, LOQUAT, PEAR, QUINCE, CHERRY, \n"
    "CHOKECHERRY, PEACH, PLUM, RASPBERRIES, BLACKBERRY, \n"
    "CLOUDBERRY, THIMBLEBERRY, BLUEBERRY, CRANBERRY, CURRANT, \n"
    "ELDERBERRY, MULBERRY, MAYAPPLE, SEA_GRAPE, WOLFBERRY, \n"
    "PAWPAW, DRAGONFRUIT, MELON, STRAWBERRY, GRAPE, \n"
    "OLIVE, GRAPEFRUIT, KUMQUAT, LEMON, LIME, \n"
    "MANDARIN, ORANGE, TANGERINE, AVOCADO, GUAVA, \n"
    "PASSION_FRUIT, PAPAYAS, BANANA, BRAZIL_NUT, CASHEW, \n"
    "COCONUT, COFFEE, DATE, GUARANA, MACADAMIA, \n"
    "MANGO, PINEAPPLE, PLANTAIN, STAR_APPLE, VANILLA, \n"
    "WATERMELON, GARDEN_PEACH_TOMATO, ICE_PLANT, \n";
const std::string step_prompt =
    "and add one fruit to a salad, going at a step size of (please put in a step size): ";
const std::string start_prompt = "From the fruit above, which would you like to start with?: ";
const std::string at_step = preamble + step_prompt + "\n";  // all a run writes before the step

// The whole standard output of a complete run that reports these fruits.
std::string complete_run(const std::vector<std::string>& taken) {
  std::string text = preamble + step_prompt + "\n" + start_prompt + "\n";
  for (const std::string& each : taken) {
    text += "Now adding " + each + " to the salad.\n";
  }
  return text + "The last fruit added is: " + taken.back() + "\nProgram has ended normally.\n";
}

// The names of the fruits in the order a run with this step takes them.
std::vector<std::string> taken(std::int64_t step, fruit start) {
  const std::vector<fruit> ring(fruits::catalogue.begin(), fruits::catalogue.end());
  std::vector<std::string> names;
  for (const fruit item : circle::testing::counting_order(
           ring, static_cast<std::size_t>(fruits::position(start)), step)) {
    names.emplace_back(fruits::name(item));
  }
  return names;
}

launch::outcome run_with(const std::string& input) {
  return launch::run(binary, {.input = input});
}

// Complete runs write exactly 71 lines and nothing else. The two worked runs
// are spelt out; the others follow the counting order: step 1 goes round in
// catalogue order, step 0 and below never move, so the fruit before the start
// is reported every time, and huge steps of either sign finish like small ones.
TEST(EndToEnd, CompleteRunsReportTheCountingOrder) {
  std::vector<std::string> still(fruits::fruit_count, "LOQUAT");
  still.front() = "PEAR";
  struct row {
    const char* input;
    std::vector<std::string> taken;
  };
  const row rows[] = {
      {"3\npeach\n", {"PEACH",      "BLACKBERRY",  "BLUEBERRY",     "ELDERBERRY",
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
                      "CHERRY",     "GRAPEFRUIT"}},
      {"2\nAPPLE\n", {"APPLE",         "LOQUAT",     "QUINCE",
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
                      "GRAPEFRUIT",    "CLOUDBERRY", "DATE"}},
      {"1\nPEAR\n", taken(1, fruit::PEAR)},
      {"0\npear\n", still},
      {"-7\npear\n", still},
      {"-2147483648\npear\n", still},
      {"54\napple\n", taken(54, fruit::APPLE)},
      {"2147483647\nplum\n", taken(2147483647, fruit::PLUM)},
      {"1_000_000_000\nplum\n", taken(1000000000, fruit::PLUM)},
      {"3 Peach", taken(3, fruit::PEACH)},  // one line, no line end
      {"3peach\n", taken(3, fruit::PEACH)},
  };
  // The reference order agrees with the worked runs and the step-54 example.
  EXPECT_EQ(taken(3, fruit::PEACH), rows[0].taken);
  EXPECT_EQ(taken(2, fruit::APPLE), rows[1].taken);
  const std::vector<std::string> step_54 = taken(54, fruit::APPLE);
  EXPECT_EQ(step_54[1], "CHOKEBERRY");
  EXPECT_EQ(step_54[2], "PEAR");
  EXPECT_EQ(step_54.back(), "PEACH");
  EXPECT_EQ(rows[2].taken.back(), "LOQUAT");

  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.input));
    const launch::outcome result = run_with(r.input);
    EXPECT_EQ(result.out, complete_run(r.taken));
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 71);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
  }
}

// An input error ends the run at the prompt it answered: that prompt gets its
// line end and nothing follows it; the report and the status say what happened.
TEST(EndToEnd, InputErrorsEndTheRunAtTheirPrompt) {
  const std::string at_start = at_step + start_prompt + "\n";
  struct row {
    const char* input;
    std::string out;
    const char* err;
  };
  const row rows[] = {
      {"", at_step,
       "\nraised CONSOLE.END_ERROR : whole-number read: input ended at line 1, column 1\n"},
      {" \n\t\n", at_step,
       "\nraised CONSOLE.END_ERROR : whole-number read: input ended at line 3, column 1\n"},
      {"3\n", at_start,
       "\nraised CONSOLE.END_ERROR : fruit read: input ended at line 2, column 1\n"},
      {"three\npeach\n", at_step,
       "\nraised CONSOLE.DATA_ERROR : whole-number read: digit expected, found 't' at line 1, "
       "column 1\n"},
      {"2147483648\npeach\n", at_step,
       "\nraised CONSOLE.DATA_ERROR : whole-number read: number outside the integer range at "
       "line 1, column 1\n"},
      {"3elderberry\n", at_step,
       "\nraised CONSOLE.DATA_ERROR : whole-number read: digit expected, found 'l' at line 1, "
       "column 3\n"},
      {"3\nkiwi\n", at_start,
       "\nraised CONSOLE.DATA_ERROR : fruit read: \"kiwi\" is not a fruit name at line 2, column "
       "1\n"},
      {"3\npeech\n", at_start,
       "\nraised CONSOLE.DATA_ERROR : fruit read: \"peech\" is not a fruit name (did you mean "
       "PEACH?) at line 2, column 1\n"},
      {"3 raspberry", at_start,
       "\nraised CONSOLE.DATA_ERROR : fruit read: \"raspberry\" is not a fruit name (did you "
       "mean RASPBERRIES?) at line 1, column 3\n"},
      {"3\n7\n", at_start,
       "\nraised CONSOLE.DATA_ERROR : fruit read: a fruit name must begin with a letter, found "
       "'7' at line 2, column 1\n"},
      {"3.5\n", at_start,
       "\nraised CONSOLE.DATA_ERROR : fruit read: a fruit name must begin with a letter, found "
       "'.' at line 1, column 2\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.input));
    const launch::outcome result = run_with(r.input);
    EXPECT_EQ(result.out, r.out);
    EXPECT_EQ(result.err, r.err);
    EXPECT_EQ(result.status, 1);
  }
}

// The command line follows the GNU conventions: --help and --version answer
// on standard output and read no input; anything else is a usage error,
// named on standard error in one line, with status 2 and no game.
TEST(EndToEnd, CommandLine) {
  struct row {
    std::vector<std::string> arguments;
    const char* starts;  // standard output begins with it
    std::string err;
    int status;
  };
  const auto unknown = [](const std::string& shown) {
    return "fruitsalad: unknown argument \"" + shown + "\" (try fruitsalad --help)\n";
  };
  const std::vector<std::string> only_end_of_options = {"--"};
  const row rows[] = {
      {{"--help"}, "Usage: fruitsalad [--help | --version]\n", "", 0},
      {{"--help", "--bogus"}, "Usage: fruitsalad", "", 0},  // the first decides
      {{"--version"}, "fruitsalad " FRUITSALAD_VERSION "\n", "", 0},
      {{"--bogus"}, "", unknown("--bogus"), 2},
      {{"-h"}, "", unknown("-h"), 2},
      {{"3"}, "", unknown("3"), 2},
      {{"--", "--help"}, "", unknown("--help"), 2},
      {{"\x1b[2J"}, "", unknown("\\x1B[2J"), 2},
      {only_end_of_options, "Having trouble", "", 0},  // a game
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.arguments));
    const launch::outcome result =
        launch::run(binary, {.input = "3 peach rest", .arguments = r.arguments});
    EXPECT_TRUE(result.out.starts_with(r.starts)) << result.out;
    EXPECT_EQ(result.err, r.err);
    EXPECT_EQ(result.status, r.status);
    if (r.arguments != only_end_of_options) {
      EXPECT_EQ(result.input_offset, 0) << "no game, so no input read";
    }
  }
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
    EXPECT_EQ(result.out, at_step + start_prompt + "\n");
    EXPECT_EQ(result.err,
              "\nraised CONSOLE.DATA_ERROR : fruit read: a fruit name must begin with a letter, "
              "found a carriage return (the input seems to have Windows line ends) at line 1, "
              "column 2\n");
    EXPECT_EQ(result.status, 1);
  }
}

// Failures of the standard streams themselves are never silent: each ends the
// run with a DEVICE_ERROR report and status 1, and nothing written is lost.
TEST(EndToEnd, DeviceErrorsAreReported) {
  using launch::channel;
  struct row {
    const char* what;
    launch::setup setup;
    std::string out;
    const char* err;
    const char* windows_err = nullptr;  // where the Windows C runtime says it otherwise
    std::optional<launch::feature> needs{};
  };
  const row rows[] = {
      {"output on a full device",
       {.input = "3 peach", .out = channel::full},
       "",
       "\nraised CONSOLE.DEVICE_ERROR : standard output: write failed: No space left on "
       "device\n"},
      {"output closed",
       {.input = "3 peach", .out = channel::closed},
       "",
       "\nraised CONSOLE.DEVICE_ERROR : standard output: write failed: Bad file descriptor\n",
       nullptr,
       launch::feature::closed_streams},
      {"input closed",
       {.in = channel::closed},
       at_step,
       "\nraised CONSOLE.DEVICE_ERROR : standard input: read failed: Bad file descriptor\n",
       "\nraised CONSOLE.DEVICE_ERROR : standard input: read failed: Invalid argument\n",
       launch::feature::closed_streams},
      {"input unreadable",
       {.in = channel::directory},
       at_step,
       "\nraised CONSOLE.DEVICE_ERROR : standard input: read failed: Is a directory\n",
       "\nraised CONSOLE.DEVICE_ERROR : standard input: read failed: Invalid argument\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.needs && launch::lacks(binary, *r.needs)) {
      continue;  // that platform's program cannot meet this case
    }
    const launch::outcome result = launch::run(binary, r.setup);
    EXPECT_EQ(result.out, r.out);
    EXPECT_EQ(result.err, launch::text_mode(binary) && r.windows_err ? r.windows_err : r.err);
    EXPECT_EQ(result.status, 1);
  }
}

// A complete run whose very last line end cannot be written is no success.
TEST(EndToEnd, FailedFinalLineEndIsAProgramError) {
  if (const char* why = launch::lacks(binary, launch::feature::file_size_limit)) {
    GTEST_SKIP() << why;
  }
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
TEST(EndToEnd, ErrorWithStandardErrorUnwritable) {
  for (const launch::channel err : {launch::channel::closed, launch::channel::full}) {
    SCOPED_TRACE(err == launch::channel::closed ? "closed" : "full");
    const launch::outcome result = launch::run(binary, {.input = "x", .err = err});
    EXPECT_EQ(result.out, at_step);
    EXPECT_EQ(result.status, 1);
  }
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
TEST(EndToEnd, PromptsShowOnATerminal) {
  if (const char* why = launch::lacks(binary, launch::feature::terminal)) {
    GTEST_SKIP() << why;
  }
  for (const bool nonblocking : {false, true}) {
    SCOPED_TRACE(nonblocking ? "non-blocking" : "blocking");
    launch::child c = launch::start_on_terminal(binary, nonblocking);
    if (c.pid < 0) {
      GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
    }
    ASSERT_TRUE(launch::read_until(c, step_prompt)) << "got: " << c.out_text;
    EXPECT_EQ(c.out_text, on_screen(preamble + step_prompt));
    if (nonblocking) {
      EXPECT_NE(launch::waits_in_poll(c), std::optional(false)) << "not waiting for the answer";
    }
    launch::send(c, "3\n");  // the terminal echoes it
    ASSERT_TRUE(launch::read_until(c, start_prompt)) << "got: " << c.out_text;
    launch::send(c, "peach\n");
    const launch::outcome result = launch::finish(c);
    // The echo of each answer, then the line end the program adds after it.
    const std::string reports =
        complete_run(taken(3, fruit::PEACH)).substr(at_step.size() + start_prompt.size() + 1);
    EXPECT_EQ(result.out,
              on_screen(preamble + step_prompt + "3\n\n" + start_prompt + "peach\n\n" + reports));
    EXPECT_EQ(result.status, 0);
  }
}

// On a terminal an error shows as the prompt's line end, an empty line, then
// the report.
TEST(EndToEnd, ErrorOrderOnATerminal) {
  if (const char* why = launch::lacks(binary, launch::feature::terminal)) {
    GTEST_SKIP() << why;
  }
  launch::child c = launch::start_on_terminal(binary);
  if (c.pid < 0) {
    GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
  }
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
TEST(EndToEnd, HostileInput) {
  using launch::channel;
  const std::string at_start = at_step + start_prompt + "\n";
  const std::string peach_run = complete_run(taken(3, fruit::PEACH));
  const std::string megabyte(1 << 20, 'a');
  struct row {
    const char* what;
    std::string input;
    channel in;
    std::string out;
    std::string err;  // empty for a complete run
    std::optional<launch::feature> needs{};
  };
  const std::string bad_step = "\nraised CONSOLE.DATA_ERROR : whole-number read: ";
  const std::string bad_fruit = "\nraised CONSOLE.DATA_ERROR : fruit read: ";
  const row rows[] = {
      {"NUL for the step", std::string("\0", 1), channel::file, at_step,
       bad_step + "digit expected, found byte 0x00 at line 1, column 1\n"},
      {"NUL in the name", std::string("3\npea\0ch\n", 9), channel::file, at_start,
       bad_fruit + "\"pea\" is not a fruit name (did you mean PEAR?) at line 2, column 1\n"},
      {"a megabyte-long name", "3\n" + megabyte, channel::file, at_start,
       bad_fruit + "\"aaaaaaaaaaaaaaaaaaaa...\" is not a fruit name at line 2, column 1\n"},
      {"a megabyte of digits", "  " + std::string(1 << 20, '7'), channel::file, at_step,
       bad_step + "number outside the integer range at line 1, column 3\n"},
      {"CRLF after the name only", "3\npeach\r\n", channel::file, peach_run, ""},
      {"Latin-1 letter in the name",
       "3\npe\xe1"
       "ch\n",
       channel::file, at_start,
       bad_fruit + "\"pe\\xE1ch\" is not a fruit name (did you mean PEACH?) at line 2, column 1\n"},
      {"Latin-1 letter after the name", "3\npeach\xe9\n", channel::file, at_start,
       bad_fruit +
           "\"peach\\xE9\" is not a fruit name (did you mean PEACH?) at line 2, column 1\n"},
      {"UTF-8 after the name and a blank", "3\npeach \xc3\xa9\n", channel::file, peach_run, ""},
      // The token stops inside the é, and the message shows all of it.
      {"UTF-8 name", "3\n\xc3\xa9pice\n", channel::file, at_start,
       bad_fruit + "\"\xc3\xa9\" is not a fruit name at line 2, column 1\n"},
      {"UTF-8 for the step", "\xe2\x98\x83", channel::file, at_step,
       bad_step + "digit expected, found '\xe2\x98\x83' at line 1, column 1\n"},
      {"form feeds in a file", "\f3\n\f\fpeach\n", channel::file, peach_run, "",
       launch::feature::regular_file},
      {"form feed in a pipe", "\f3\npeach\n", channel::pipe, at_step,
       bad_step + "digit expected, found a form feed at line 1, column 1\n"},
      {"control byte for the name", "3 \x1b[A", channel::file, at_start,
       bad_fruit + "a fruit name must begin with a letter, found byte 0x1B at line 1, column 3\n"},
      {"trailing junk", "3 peach, plum and \x01\xff more", channel::file, peach_run, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.needs && launch::lacks(binary, *r.needs)) {
      continue;  // that platform's program cannot meet this case
    }
    const launch::outcome result = launch::run(binary, {.input = r.input, .in = r.in});
    EXPECT_EQ(result.out, r.out);
    EXPECT_EQ(result.err, r.err);
    EXPECT_EQ(result.status, r.err.empty() ? 0 : 1);
  }
}

// From a file, whatever reads the same input next starts right after the last
// byte the program took, as if it had read byte by byte: after a complete run,
// after an error, and when the answers straddle the program's read block.
TEST(EndToEnd, NextReaderStartsAfterTheLastByteRead) {
  if (const char* why = launch::lacks(binary, launch::feature::hand_back)) {
    GTEST_SKIP() << why;
  }
  const std::string pad(4090, ' ');  // puts the answers across the 4096th byte
  struct row {
    const char* what;
    std::string input;
    std::size_t left;  // bytes a next reader still finds
    int status;
  };
  const row rows[] = {
      {"complete run", "3 peach, plum and more", 15, 0},
      {"complete run across a block", pad + "3 peach, plum and more", 15, 0},
      {"start fruit rejected", "3 kiwi, plum", 6, 1},
      {"start fruit rejected across a block", pad + "3\npassion__fruit\n", 7, 1},
      {"step rejected", "x3 peach", 8, 1},
      {"input ended", "3 \n", 0, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const launch::outcome result = run_with(r.input);
    EXPECT_EQ(result.status, r.status);
    EXPECT_EQ(result.input_offset, static_cast<off_t>(r.input.size() - r.left));
  }
}

// A descriptor that another program left non-blocking only says "not yet":
// the program waits in poll(2) for the answers to arrive and for room in a
// full pipe, and each is given only once it is seen waiting there.
TEST(EndToEnd, NonBlockingPipesAreWaitedFor) {
  if (const char* why = launch::lacks(binary, launch::feature::nonblocking_pipes)) {
    GTEST_SKIP() << why;
  }
  const std::string complete = complete_run(taken(3, fruit::PEACH));
  {
    SCOPED_TRACE("answers arriving late on a non-blocking pipe");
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
    EXPECT_EQ(result.out, complete);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
  }
  {
    SCOPED_TRACE("output into a nearly full non-blocking pipe, drained late");
    const std::string filler(4090, '.');
    launch::child c =
        launch::start(binary, {.input = "3 peach", .nonblocking = true, .out_prefill = filler});
    EXPECT_EQ(launch::waits_in_poll(c), true) << "not waiting for room in the pipe";
    const launch::outcome result = launch::finish(c);
    EXPECT_EQ(result.out, filler + complete);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
  }
}

// A reader that goes away ends the run as it ends other Unix tools, by
// SIGPIPE, quietly; with SIGPIPE ignored the failed write is reported.
TEST(EndToEnd, ReaderGoneAway) {
  if (const char* why = launch::lacks(binary, launch::feature::sigpipe)) {
    GTEST_SKIP() << why;
  }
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
TEST(EndToEnd, RunningOutOfMemoryIsReported) {
  const launch::program failing = launch::under_test(
      "FAILING_ALLOCATION_UNDER_TEST", FAILING_ALLOCATION_BINARY, FRUITSALAD_EMULATOR);
  for (const char* input : {"3 peach", "3 kiwi"}) {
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
        SCOPED_TRACE(std::string(input) + ", allocations failing from " + plan);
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
}

}  // namespace
