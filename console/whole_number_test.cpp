// The forms of a whole number read, its errors, and the messages that name
// the read and the place.
#include "console/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/streams_test_support.h"

namespace {

using console::error_kind;
using console::failure;
using console::testing::scratch_input;

// Drives console::get_integer through two table-driven tests, one on values and one on messages.
// In the first, a returned value is compared along with the text left unread, and a thrown failure
// is checked against the kind the row expects. In the second every row must fail, and the whole
// message is compared. Rows share no state, since each gets its own scratch_input, so their order
// does not matter.
struct number_case {
  std::string text;
  std::optional<console::integer> value;  // empty: the read must fail
  // Compared only when the read returns, so the empty string in a failing row says nothing about
  // what that read left behind.
  std::string rest;                       // what stays unread after a value
  // Looked at only when the read throws. Rows with a malformed or out-of-range number rely on this
  // default; the two with no text or only blanks name END_ERROR.
  error_kind kind = error_kind::DATA_ERROR;
};

std::string digits(std::size_t count, char digit) {
  return std::string(count, digit);
}

// One row per number form; the rest column proves the read stops right after
// its token.
const number_case number_cases[] = {
    {"3", 3, ""},
    {" \t\n\n 42 peach", 42, " peach"},
    {"+7", 7, ""},
    {"-0", 0, ""},
    {"2147483647", 2147483647, ""},
    {"-2147483648", -2147483647 - 1, ""},
    {"0002147483647", 2147483647, ""},
    {"3peach", 3, "peach"},
    {"7,", 7, ","},
    {"3-", 3, "-"},
    {"3\r\n", 3, "\r\n"},
    {"1_000_000", 1000000, ""},
    {"16#1F#", 31, ""},
    {"16:1f:", 31, ""},
    {"2#101#", 5, ""},
    {"16#7FFF_FFFF#", 2147483647, ""},
    {"-16#8000_0000#", -2147483647 - 1, ""},
    {"1E2", 100, ""},
    {"1e+2", 100, ""},
    {"2#1#E3", 8, ""},
    {"-2#1#E31", -2147483647 - 1, ""},
    {"0E999", 0, ""},
    {"0E2147483647", 0, ""},
    {"16#A#peach", 10, "peach"},
    {"16#a#", 10, ""},                    // the small letters from a
    {"10#9#", 9, ""},                     // the last decimal digit in a based numeral
    {digits(1 << 20, '0') + "5", 5, ""},  // leading zeros of any length are fine
    // Errors.
    {"", std::nullopt, "", error_kind::END_ERROR},
    {" \n\t\n", std::nullopt, "", error_kind::END_ERROR},
    {"peach", std::nullopt, ""},
    {"-", std::nullopt, ""},
    {"+ 3", std::nullopt, ""},
    {"\r3", std::nullopt, ""},
    {"_1", std::nullopt, ""},
    {"1_", std::nullopt, ""},
    {"1__0", std::nullopt, ""},
    {"1_E2", std::nullopt, ""},
    {"2147483648", std::nullopt, ""},
    {"-2147483649", std::nullopt, ""},
    {"99999999999999999999", std::nullopt, ""},
    {digits(1 << 20, '9'), std::nullopt, ""},
    {"3elderberry", std::nullopt, ""},
    {"1E-2", std::nullopt, ""},
    {"1E", std::nullopt, ""},
    {"1E+", std::nullopt, ""},
    {"3E9", std::nullopt, ""},
    {"2#1#E31", std::nullopt, ""},
    {"0E2147483648", std::nullopt, ""},  // the exponent too is an integer
    {"1E2147483648", std::nullopt, ""},
    {"0E2147483649", std::nullopt, ""},
    {"16#1F", std::nullopt, ""},
    {"16#1F:", std::nullopt, ""},
    {"16##", std::nullopt, ""},
    {"2#102#", std::nullopt, ""},
    {"10#A#", std::nullopt, ""},
    {"1#0#", std::nullopt, ""},
    {"17#1#", std::nullopt, ""},
    {"16#1_#", std::nullopt, ""},
    {"16#8000_0000#", std::nullopt, ""},
    {"-2147483648E1", std::nullopt, ""},  // the least integer scaled once more
};

TEST(WholeNumber, FormsAndErrors) {
  for (const number_case& c : number_cases) {
    // The rows of about a million digits would flood a failure report, so a text over 40 bytes
    // shows only its first 20 and its size, such as 1048577 bytes for the zeros and their 5.
    const std::string shown = c.text.size() > 40 ? c.text.substr(0, 20) + "... (" +
                                                       std::to_string(c.text.size()) + " bytes)"
                                                 : testing::PrintToString(c.text);
    SCOPED_TRACE(shown);
    scratch_input source(c.text);
    try {
      const console::integer value = console::get_integer(source.in);
      // An empty optional equals no value, so a read that succeeds where the row demands an error
      // fails here.
      EXPECT_EQ(std::optional(value), c.value);
      EXPECT_EQ(source.rest(), c.rest);
    } catch (const failure& error) {
      // Expectations rather than assertions, so one bad row does not stop the rows after it.
      EXPECT_FALSE(c.value.has_value()) << view(error.message);
      EXPECT_EQ(error.kind, c.kind) << view(error.message);
    }
  }
}

// The message names the read, what it found where it stopped, and the place:
// the offending character, or the first character of a number out of range
// (its sign when it has one).
TEST(WholeNumber, MessagesNameTheReadAndThePlace) {
  struct row {
    const char* text;
    std::string_view message;
  };
  const row rows[] = {
      {"\n  pear", "whole-number read: digit expected, found 'p' at line 2, column 3"},
      {"\n\n", "whole-number read: input ended at line 3, column 1"},
      {"\r\n3",
       "whole-number read: digit expected, found a carriage return (the input seems "
       "to have Windows line ends) at line 1, column 1"},
      {"+.5", "whole-number read: digit expected, found '.' at line 1, column 2"},
      {"-", "whole-number read: digit expected, found the end of the input at line 1, column 2"},
      {"\x7f", "whole-number read: digit expected, found byte 0x7F at line 1, column 1"},
      {"\xe9", "whole-number read: digit expected, found byte 0xE9 at line 1, column 1"},
      {"\xc3\xa9", "whole-number read: digit expected, found '\xc3\xa9' at line 1, column 1"},
      {"\xc3", "whole-number read: digit expected, found byte 0xC3 at line 1, column 1"},
      {"1_x", "whole-number read: digit expected after underscore, found 'x' at line 1, column 3"},
      {"17#1#", "whole-number read: base outside 2..16 at line 1, column 1"},
      {"2#12#", "whole-number read: digit not below the base, found '2' at line 1, column 4"},
      {"16#1F",
       "whole-number read: closing mark of the base expected, found the end of the input "
       "at line 1, column 6"},
      {"1E-2", "whole-number read: negative exponent at line 1, column 3"},
      {"2147483648", "whole-number read: number outside the integer range at line 1, column 1"},
      {"  \n 3000000000",
       "whole-number read: number outside the integer range at line 2, column 2"},
      {" -2147483649", "whole-number read: number outside the integer range at line 1, column 2"},
      {"+99999999999999999999",
       "whole-number read: number outside the integer range at line 1, column 1"},
      {"16#8000_0000#", "whole-number read: number outside the integer range at line 1, column 1"},
      {"3E9", "whole-number read: number outside the integer range at line 1, column 1"},
      {"1E2147483648", "whole-number read: exponent outside the integer range at line 1, column 1"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.text));
    scratch_input source(r.text);
    try {
      console::get_integer(source.in);
      // Reached only when the read returns; without it a row that wrongly succeeds would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const failure& error) {
      EXPECT_EQ(view(error.message), r.message);
    }
  }
}

}  // namespace
