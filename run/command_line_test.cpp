// What each command line asks for, and the line that names a wrong argument.
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using elimination::command;

// The arguments as text, for a row's trace (GoogleTest would show each
// `const char*` of the vector with its address).
std::string shown(const std::vector<const char*>& arguments) {
  return testing::PrintToString(std::vector<std::string_view>(arguments.begin(), arguments.end()));
}

// The first argument decides; only "--help", "--version", "--trace=FILE"
// and "--" alone are understood, and nothing may follow "--". After
// --trace=FILE, only what may follow a game: nothing, or "--" alone.
TEST(CommandLine, TheFirstArgumentDecides) {
  struct row {
    std::vector<const char*> arguments;
    command what;
    std::string_view wrong;
    const char* trace = nullptr;
  };
  const row rows[] = {
      {{}, command::play, ""},
      {{"--"}, command::play, ""},
      {{"--help"}, command::help, ""},
      {{"--help", "--bogus"}, command::help, ""},
      {{"--version"}, command::version, ""},
      {{"--version", "3"}, command::version, ""},
      {{"-"}, command::usage_error, "-"},
      {{""}, command::usage_error, ""},
      {{"--hel"}, command::usage_error, "--hel"},
      {{"--helpx"}, command::usage_error, "--helpx"},
      {{"-h"}, command::usage_error, "-h"},
      {{"--", "--help"}, command::usage_error, "--help"},
      {{"---"}, command::usage_error, "---"},
      {{"--trace=links.jsonl"}, command::play, "", "links.jsonl"},
      {{"--trace=a b/c=d"}, command::play, "", "a b/c=d"},  // the path as it is given
      {{"--trace="}, command::play, "", ""},                // an empty path, which no file has
      {{"--trace=x", "--"}, command::play, "", "x"},
      {{"--", "--trace=x"}, command::usage_error, "--trace=x"},
      {{"--trace=x", "--help"}, command::usage_error, "--help"},
      {{"--trace=x", "--trace=y"}, command::usage_error, "--trace=y"},
      {{"--trace=x", "--", "3"}, command::usage_error, "3"},
      {{"--trace", "x"}, command::usage_error, "--trace"},
      {{"--help", "--trace=x"}, command::help, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(shown(r.arguments));
    const elimination::request asked = elimination::what_to_do(r.arguments);
    EXPECT_EQ(asked.what, r.what);
    EXPECT_EQ(asked.wrong, r.wrong);
    if (r.trace == nullptr) {
      EXPECT_EQ(asked.trace, nullptr);
    } else {
      ASSERT_NE(asked.trace, nullptr);
      EXPECT_EQ(std::string_view(asked.trace), std::string_view(r.trace));
    }
  }
}

// A wrong argument is named escaped, and cut with a mark past the longest
// shown, never inside a character; the line always ends.
TEST(CommandLine, UsageErrorLine) {
  constexpr std::size_t longest = elimination::longest_shown_argument;
  const std::string whole(longest, 'x');
  const std::string snowman = "\xe2\x98\x83";
  const std::string controls(longest + 1, '\x01');
  std::string escaped_controls;
  std::string escaped_continuations;
  for (std::size_t ii = 0; ii < longest; ++ii) {
    escaped_controls += "\\x01";
    escaped_continuations += "\\x80";
  }
  struct row {
    std::string wrong;
    std::string shown;
  };
  const row rows[] = {
      {"-", "-"},
      {"\x1b[2J", "\\x1B[2J"},
      {whole, whole},
      {whole + "y", whole + "..."},
      {std::string(longest - 1, 'x') + snowman, std::string(longest - 1, 'x') + "..."},
      {std::string(longest - 2, 'x') + snowman, std::string(longest - 2, 'x') + "..."},
      {std::string(longest, '\x80') + "\x80",
       escaped_continuations + "..."},  // no character to keep whole
      {std::string(longest - 3, 'x') + snowman, std::string(longest - 3, 'x') + snowman},
      {controls, escaped_controls + "..."},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.wrong));
    EXPECT_EQ(view(elimination::usage_error_line(r.wrong)),
              "fruitsalad: unknown argument \"" + r.shown + "\" (try fruitsalad --help)\n");
  }
}

}  // namespace
