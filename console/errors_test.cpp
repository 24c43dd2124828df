#include "console/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::short_text;

// A character is not a number: appending one must not compile (it would
// otherwise pick the number overload and append its code).
template <typename piece>
concept appendable = requires(short_text<8>& text, piece item) {
  append(text, item);
};
static_assert(appendable<std::string_view> && appendable<std::int64_t>);
static_assert(!appendable<char>);

// Escaped text goes in whole characters and whole escapes, and a cut is
// marked: nothing ever ends in half an escape or half a UTF-8 character.
TEST(ShortText, EscapesAreWholeAndCutsMarked) {
  struct row {
    const char* before;  // already in the text, whose capacity is 8
    std::string bytes;
    const char* after;
  };
  const row rows[] = {
      {"", "abcdefgh", "abcdefgh"},  // fits exactly: no mark
      {"", "abcdefghi", "abcde..."},
      {"ab", "cd\x01", "abcd\\x01"},  // fits exactly
      {"abcd", "\x01", "abcd\\x01"},
      {"abcde", "\x01", "abcde..."},   // not "abcde\\x0"
      {"abcdef", "\x01", "abcdef.."},  // two left: even the mark is cut
      {"a", "\"\\\x7f", "a\\x22..."},
      {"", "\xe2\x98\x83\xe2\x98\x83\xe2\x98\x83", "\xe2\x98\x83..."},  // a snowman is 3 bytes
      {"ab", "\xe2\x98\x83\xe2\x98\x83", "ab\xe2\x98\x83\xe2\x98\x83"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.bytes) + " after " + r.before);
    short_text<8> text;
    append(text, r.before);
    append_escaped(text, r.bytes);
    EXPECT_EQ(view(text), r.after);
  }
}

// What a message shows of bytes that are not ASCII: a well-formed UTF-8
// character as it is, anything else escaped byte by byte, and never a
// character that moves or hides the text around it.
TEST(ShortText, WhichCharactersShowAsTheyAre) {
  struct row {
    std::string bytes;
    const char* shown;
  };
  const row rows[] = {
      {"p\xc3\xa9", "p\xc3\xa9"},                // é
      {"\xf0\x9f\x8d\x91", "\xf0\x9f\x8d\x91"},  // a four-byte peach
      {"\xe9", "\\xE9"},                         // Latin-1 é
      {"\xc3", "\\xC3"},                         // a lead byte alone
      {"\xc3"
       "a",
       "\\xC3a"},                                    // a lead byte without its follower
      {"\xa9", "\\xA9"},                             // a follower alone
      {"\xc0\xaf", "\\xC0\\xAF"},                    // an overlong '/'
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xf8\x88\x80\x80\x80", "\\xF8\\x88\\x80\\x80\\x80"},
      {"\xc2\x85", "\\xC2\\x85"},           // a C1 control (next line)
      {"\xe2\x80\xae", "\\xE2\\x80\\xAE"},  // right-to-left override
      {"\xe2\x80\x8b", "\\xE2\\x80\\x8B"},  // zero-width space
      {"\xef\xbb\xbf", "\\xEF\\xBB\\xBF"},  // byte order mark
      {"\xc2\xa0", "\xc2\xa0"},             // no-break space is visible enough
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.bytes));
    short_text<32> text;
    append_escaped(text, r.bytes);
    EXPECT_EQ(view(text), r.shown);
  }
}

}  // namespace
