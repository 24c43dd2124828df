// Writing fruits' names, reading them back, and the messages of a read that
// finds no fruit.
#include "fruit/fruit_io.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/streams_test_support.h"
#include "fruit/fruit_test_support.h"

namespace {

using console::error_kind;
using console::failure;
using console::testing::raised;
using console::testing::scratch_input;
using console::testing::scratch_output;
using fruits::catalogue;
using fruits::fruit;
namespace fruit_io = fruits::fruit_io;

TEST(FruitWrite, WidthAndLetterCase) {
  struct row {
    fruit item;
    int width;
    fruit_io::letter_case setting;
    std::string text;
  };
  const row rows[] = {
      {fruit::LIME, 0, fruit_io::UPPER_CASE, "LIME"},
      {fruit::LIME, 8, fruit_io::UPPER_CASE, "LIME    "},
      {fruit::LIME, 3, fruit_io::UPPER_CASE, "LIME"},
      {fruit::LIME, -1, fruit_io::UPPER_CASE,
       "LIME"},  // widths outside 0..255 take the nearer bound
      {fruit::DATE, 255, fruit_io::UPPER_CASE, "DATE" + std::string(251, ' ')},
      {fruit::DATE, 300, fruit_io::UPPER_CASE, "DATE" + std::string(251, ' ')},
      {fruit::LIME, 0, fruit_io::LOWER_CASE, "lime"},
      {fruit::GARDEN_PEACH_TOMATO, 0, fruit_io::LOWER_CASE, "garden_peach_tomato"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(name(r.item)) + " width " + std::to_string(r.width));
    scratch_output sink;
    fruit_io::put(sink.out, r.item, r.width, r.setting);
    EXPECT_EQ(sink.written(), r.text);
    EXPECT_EQ(sink.out.col, r.text.size() + 1);
  }
  scratch_output sink;
  fruit_io::put(sink.out, fruit::ICE_PLANT);
  EXPECT_EQ(sink.written(), "ICE_PLANT") << "the defaults are capitals with no fill";
}

// Every name as a person reads it, in catalogue order: a name misspelt, or
// two names swapped, changes what the game shows and what it reads.
TEST(FruitWrite, EveryNameInCatalogueOrder) {
  std::string written;
  for (const fruit item : catalogue) {
    scratch_output sink;
    fruit_io::put(sink.out, item, 0, fruit_io::LOWER_CASE);
    written += sink.written() + " ";
  }
  EXPECT_EQ(written,
            "apple chokeberry loquat pear quince cherry chokecherry peach plum raspberries "
            "blackberry cloudberry thimbleberry blueberry cranberry currant elderberry "
            "mulberry mayapple sea_grape wolfberry pawpaw dragonfruit melon strawberry "
            "grape olive grapefruit kumquat lemon lime mandarin orange tangerine avocado "
            "guava passion_fruit papayas banana brazil_nut cashew coconut coffee date "
            "guarana macadamia mango pineapple plantain star_apple vanilla watermelon "
            "garden_peach_tomato ice_plant ");
}

struct token_case {
  std::string text;
  std::optional<fruit> item;  // empty: the read must fail
  std::string rest;           // what stays unread
  error_kind kind = error_kind::DATA_ERROR;
};

const token_case token_cases[] = {
    {"peach", fruit::PEACH, ""},
    {"Peach", fruit::PEACH, ""},
    {"PEACH\n", fruit::PEACH, "\n"},
    {"sea_grape", fruit::SEA_GRAPE, ""},
    {"Sea_Grape", fruit::SEA_GRAPE, ""},
    {"\n\n   \tpear", fruit::PEAR, ""},
    {"apple,", fruit::APPLE, ","},
    {"apple\r\n", fruit::APPLE, "\r\n"},
    {"apple\xd7", fruit::APPLE, "\xd7"},  // 215 is a sign, not a letter
    {"ice_plant-x", fruit::ICE_PLANT, "-x"},
    {"garden_peach_tomato", fruit::GARDEN_PEACH_TOMATO, ""},
    // The token stops before a second underscore, which stays unread.
    {"passion__fruit", std::nullopt, "_fruit"},
    {"sea grape", std::nullopt, " grape"},
    {"pear_", std::nullopt, ""},
    {"lime2", std::nullopt, ""},
    {"lime0", std::nullopt, ""},  // digits from 0
    {"lime9", std::nullopt, ""},  // to 9 go on with the token
    {"garden_peach_tomatos", std::nullopt, ""},
    {"apple\xe9", std::nullopt, ""},          // a Latin-1 letter continues the token
    {"apple\xc3\xa9", std::nullopt, "\xa9"},  // a UTF-8 lead byte is one; 169 is not
    // The message shows the whole é, across the read block, and leaves it unread.
    {std::string(4094, ' ') + "p\xc3\xa9x", std::nullopt, "\xa9x"},
    {"\xe9", std::nullopt, ""},
    {"7", std::nullopt, "7"},
    {"_apple", std::nullopt, "_apple"},
    {"9lime", std::nullopt, "9lime"},
    {"\rpear", std::nullopt, "\rpear"},
    {std::string(1 << 20, 'a'), std::nullopt, ""},
    {"", std::nullopt, "", error_kind::END_ERROR},
    {"  \n\t\n", std::nullopt, "", error_kind::END_ERROR},
};

TEST(FruitRead, TokensAndWhatStaysUnread) {
  for (const token_case& c : token_cases) {
    const std::string shown = c.text.size() > 40 ? std::to_string(c.text.size()) + " bytes"
                                                 : testing::PrintToString(c.text);
    SCOPED_TRACE(shown);
    scratch_input source(c.text);
    try {
      const fruit item = fruit_io::get(source.in);
      EXPECT_EQ(std::optional(item), c.item);
    } catch (const failure& error) {
      EXPECT_FALSE(c.item.has_value()) << view(error.message);
      EXPECT_EQ(error.kind, c.kind) << view(error.message);
    }
    EXPECT_EQ(source.rest(), c.rest);
  }
}

// The letters are A-Z, a-z and the Latin-1 letters from 192 to 255 but the
// multiplication sign (215) and the division sign (247). A letter goes on
// with the token, so that APPLE and a letter is no name; any other of these
// bytes ends the token and stays unread. A name begins only with a letter.
TEST(FruitRead, WhichBytesAreLetters) {
  struct row {
    unsigned char byte;
    bool letter;
  };
  const row rows[] = {
      {'@', false},  // 64, just before A
      {'A', true},   // the first capital
      {'Z', true},   // the last capital
      {'[', false},  // 91, just after Z
      {'`', false},  // 96, just before a
      {'a', true},   // the first small letter
      {'z', true},   // the last small letter
      {'{', false},  // 123, just after z
      {191, false},  // the inverted question mark
      {192, true},   // A with grave, the first Latin-1 letter
      {214, true},   // O with diaeresis
      {215, false},  // the multiplication sign
      {216, true},   // O with stroke
      {246, true},   // o with diaeresis
      {247, false},  // the division sign
      {248, true},   // o with stroke
      {255, true},   // y with diaeresis, the last
  };
  for (const row& r : rows) {
    const std::string byte(1, static_cast<char>(r.byte));
    SCOPED_TRACE("byte " + std::to_string(r.byte));
    scratch_input after("apple" + byte);
    std::optional<fruit> read;
    EXPECT_EQ(raised([&] { read = fruit_io::get(after.in); }).has_value(), r.letter);
    EXPECT_EQ(read, r.letter ? std::nullopt : std::optional(fruit::APPLE));
    EXPECT_EQ(after.rest(), r.letter ? "" : byte) << "after a name";
    scratch_input before(byte + "apple");
    EXPECT_EQ(raised([&] { fruit_io::get(before.in); }), error_kind::DATA_ERROR);
    EXPECT_EQ(before.rest(), r.letter ? "" : byte + "apple") << "before a name";
  }
}

// Every name reads back as its own fruit, in either case.
TEST(FruitRead, EveryNameRoundTrips) {
  for (const fruit item : catalogue) {
    SCOPED_TRACE(name(item));
    scratch_output sink;
    fruit_io::put(sink.out, item, 0, fruit_io::LOWER_CASE);
    scratch_input source(sink.written() + " " + std::string(name(item)));
    EXPECT_EQ(fruit_io::get(source.in), item);
    EXPECT_EQ(fruit_io::get(source.in), item);
  }
}

TEST(FruitRead, MessagesNameTheReadAndThePlace) {
  struct row {
    const char* text;
    std::string_view message;
  };
  const row rows[] = {
      {"\n  7", "fruit read: a fruit name must begin with a letter, found '7' at line 2, column 3"},
      {"\r\npear",
       "fruit read: a fruit name must begin with a letter, found a carriage return "
       "(the input seems to have Windows line ends) at line 1, column 1"},
      {"  peac h",  // PEACH and PEAR are both one slip away
       "fruit read: \"peac\" is not a fruit name at line 1, column 3"},
      {"Kiwi", "fruit read: \"Kiwi\" is not a fruit name at line 1, column 1"},
      {"Limee",
       "fruit read: \"Limee\" is not a fruit name (did you mean LIME?) at line 1, column 1"},
      {"chokeherry", "fruit read: \"chokeherry\" is not a fruit name at line 1, column 1"},
      // A token cut inside a UTF-8 character shows the whole character; bytes
      // that make none, or an invisible one, stay escaped.
      {"p\xc3\xa9"
       "ch",
       "fruit read: \"p\xc3\xa9\" is not a fruit name at line 1, column 1"},
      {"\xf0\x9f\x8d\x91",
       "fruit read: \"\xf0\x9f\x8d\x91\" is not a fruit name at line 1, column 1"},
      {"pe\xe1"
       "ch",
       "fruit read: \"pe\\xE1ch\" is not a fruit name (did you mean PEACH?) at line 1, column 1"},
      {"p\xc3-", "fruit read: \"p\\xC3\" is not a fruit name at line 1, column 1"},
      {"p\xc2\x85", "fruit read: \"p\\xC2\\x85\" is not a fruit name at line 1, column 1"},
      {"garden_peach_tomatos",
       "fruit read: \"garden_peach_tomatos\" is not a fruit name (did you mean "
       "GARDEN_PEACH_TOMATO?) at line 1, column 1"},
      {"garden_peach_tomatoes",
       "fruit read: \"garden_peach_tomatoe...\" is not a fruit name at line 1, column 1"},
      {"\n", "fruit read: input ended at line 2, column 1"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.text));
    scratch_input source(r.text);
    try {
      fruit_io::get(source.in);
      ADD_FAILURE() << "no error";
    } catch (const failure& error) {
      EXPECT_EQ(view(error.message), r.message);
    }
  }
}

}  // namespace
