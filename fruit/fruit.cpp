// The names of the 54 fruits, in catalogue order.
#include "fruit/fruit.h"

namespace fruits {

namespace {

// ORDER CATALOGUE
constexpr std::array<std::string_view, fruit_count> names = {
    "APPLE",
    "CHOKEBERRY",
    "LOQUAT",
    "PEAR",
    "QUINCE",
    "CHERRY",
    "CHOKECHERRY",
    "PEACH",
    "PLUM",
    "RASPBERRIES",
    "BLACKBERRY",
    "CLOUDBERRY",
    "THIMBLEBERRY",
    "BLUEBERRY",
    "CRANBERRY",
    "CURRANT",
    "ELDERBERRY",
    "MULBERRY",
    "MAYAPPLE",
    "SEA_GRAPE",
    "WOLFBERRY",
    "PAWPAW",
    "DRAGONFRUIT",
    "MELON",
    "STRAWBERRY",
    "GRAPE",
    "OLIVE",
    "GRAPEFRUIT",
    "KUMQUAT",
    "LEMON",
    "LIME",
    "MANDARIN",
    "ORANGE",
    "TANGERINE",
    "AVOCADO",
    "GUAVA",
    "PASSION_FRUIT",
    "PAPAYAS",
    "BANANA",
    "BRAZIL_NUT",
    "CASHEW",
    "COCONUT",
    "COFFEE",
    "DATE",
    "GUARANA",
    "MACADAMIA",
    "MANGO",
    "PINEAPPLE",
    "PLANTAIN",
    "STAR_APPLE",
    "VANILLA",
    "WATERMELON",
    "GARDEN_PEACH_TOMATO",
    "ICE_PLANT",
};

// Finds the longest name at compile time. GARDEN_PEACH_TOMATO gives 19, and the reader in
// fruit_io.cpp sizes its token buffers from that constant plus one.
constexpr bool longest_is_right() {
  std::size_t longest = 0;
  for (const auto text : names) {
    longest = text.size() > longest ? text.size() : longest;
  }
  return longest == longest_fruit_name;
}
static_assert(longest_is_right());
// With a name left out, the array would still compile with an empty last entry. ICE_PLANT would
// then sit at 52 instead of 53 and fail here. Two names swapped earlier in the list pass.
static_assert(names[position(fruit::ICE_PLANT)] == "ICE_PLANT");

}  // namespace

// The view points at a string literal, so it stays valid for the whole run. The index is
// unchecked: the item must be one of the enumerators.
std::string_view name(fruit item) {
  return names[static_cast<std::size_t>(position(item))];
}

}  // namespace fruits
