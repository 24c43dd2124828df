// Appending to a short text, and escaping bytes into it.
#include "console/short_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/utf8.h"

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
    std::string_view after;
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

// What a message shows of each byte or character: printable ASCII as it is
// but for the quote and the backslash, a well-formed UTF-8 character as it
// is, anything else escaped byte by byte, and never a character that moves or
// hides the text around it. Each range escaped is tried at both ends and one
// past each.
TEST(ShortText, WhichCharactersShowAsTheyAre) {
  struct row {
    std::string bytes;
    std::string_view shown;
  };
  const row rows[] = {
      // ASCII.
      {std::string(1, '\0'), "\\x00"},  // NUL
      {"\t", "\\x09"},                  // a tab would move the text on
      {"\x1f", "\\x1F"},                // the last control
      {" ", " "},                       // the first printable
      {"!", "!"},
      {"\"", "\\x22"},  // the quote would end the quoted text
      {"#", "#"},
      {"[", "["},
      {"\\", "\\x5C"},  // the backslash would start an escape of its own
      {"]", "]"},
      {"~", "~"},         // the last printable
      {"\x7f", "\\x7F"},  // DEL
      // Well-formed UTF-8 of each length, from its shortest form on.
      {"p\xc3\xa9", "p\xc3\xa9"},                    // U+00E9 é
      {"\xdf\xbf", "\xdf\xbf"},                      // U+07FF, the last of two bytes
      {"\xe0\xa0\x80", "\xe0\xa0\x80"},              // U+0800, the first of three bytes
      {"\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},      // U+10000, the first of four bytes
      {"\xf0\x9f\x8d\x91", "\xf0\x9f\x8d\x91"},      // U+1F351, a peach
      {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},      // U+10FFFF, the last there is
      {"\xc0\xaf", "\\xC0\\xAF"},                    // U+002F '/' in two bytes
      {"\xe0\x9f\xbf", "\\xE0\\x9F\\xBF"},           // U+07FF in three bytes
      {"\xf0\x8f\xbf\xbf", "\\xF0\\x8F\\xBF\\xBF"},  // U+FFFF in four bytes
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // U+110000, past the last
      {"\xf8\x88\x80\x80\x80", "\\xF8\\x88\\x80\\x80\\x80"},
      {"\xf8\x90\x80\x80", "\\xF8\\x90\\x80\\x80"},  // F8 begins no character
      // Surrogates, U+D800..U+DFFF, are no characters in UTF-8.
      {"\xed\x9f\xbf", "\xed\x9f\xbf"},     // U+D7FF
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // U+D800
      {"\xed\xbf\xbf", "\\xED\\xBF\\xBF"},  // U+DFFF
      {"\xee\x80\x80", "\xee\x80\x80"},     // U+E000
      // Bytes that make no character.
      {"\xe9", "\\xE9"},  // Latin-1 é
      {"\xc3", "\\xC3"},  // a lead byte alone
      {"\xc3"
       "a",
       "\\xC3a"},                  // a lead byte without its follower
      {"\xe2\x80", "\\xE2\\x80"},  // a three-byte character cut short
      {"\xa9", "\\xA9"},           // a follower alone
      // The C1 controls, below U+00A0.
      {"\xc2\x80", "\\xC2\\x80"},  // U+0080
      {"\xc2\x85", "\\xC2\\x85"},  // U+0085, next line
      {"\xc2\x9f", "\\xC2\\x9F"},  // U+009F
      {"\xc2\xa0", "\xc2\xa0"},    // U+00A0, no-break space, is visible enough
      // Zero widths and direction marks, U+200B..U+200F.
      {"\xe2\x80\x8a", "\xe2\x80\x8a"},     // U+200A, hair space
      {"\xe2\x80\x8b", "\\xE2\\x80\\x8B"},  // U+200B, zero-width space
      {"\xe2\x80\x8f", "\\xE2\\x80\\x8F"},  // U+200F, right-to-left mark
      {"\xe2\x80\x90", "\xe2\x80\x90"},     // U+2010, hyphen
      // Line and paragraph separators, embeddings and overrides, U+2028..U+202E.
      {"\xe2\x80\xa7", "\xe2\x80\xa7"},     // U+2027, hyphenation point
      {"\xe2\x80\xa8", "\\xE2\\x80\\xA8"},  // U+2028, line separator
      {"\xe2\x80\xae", "\\xE2\\x80\\xAE"},  // U+202E, right-to-left override
      {"\xe2\x80\xaf", "\xe2\x80\xaf"},     // U+202F, narrow no-break space
      // Joiners, invisible operators and isolates, U+2060..U+206F.
      {"\xe2\x81\x9f", "\xe2\x81\x9f"},     // U+205F, medium mathematical space
      {"\xe2\x81\xa0", "\\xE2\\x81\\xA0"},  // U+2060, word joiner
      {"\xe2\x81\xaf", "\\xE2\\x81\\xAF"},  // U+206F, nominal digit shapes
      {"\xe2\x81\xb0", "\xe2\x81\xb0"},     // U+2070, superscript zero
      // The byte order mark, U+FEFF, alone.
      {"\xef\xbb\xbe", "\xef\xbb\xbe"},     // U+FEFE
      {"\xef\xbb\xbf", "\\xEF\\xBB\\xBF"},  // U+FEFF
      {"\xef\xbc\x80", "\xef\xbc\x80"},     // U+FF00
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.bytes));
    short_text<32> text;
    append_escaped(text, r.bytes);
    EXPECT_EQ(view(text), r.shown);
  }
  // A character cut short where the bytes end is none, even when what would
  // finish it lies just past them.
  const std::string hyphen = "\xe2\x80\x90";  // U+2010
  EXPECT_EQ(console::shown_character_length(std::string_view(hyphen).substr(0, 2)), 0u);
}

}  // namespace
