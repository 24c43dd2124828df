// The 54 fruits of the salad, in catalogue order, and their names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fruits {

// ORDER CATALOGUE: the values here and the names in fruit.cpp go together.
enum class fruit : std::uint8_t {
  APPLE,
  CHOKEBERRY,
  LOQUAT,
  PEAR,
  QUINCE,
  CHERRY,
  CHOKECHERRY,
  PEACH,
  PLUM,
  RASPBERRIES,
  BLACKBERRY,
  CLOUDBERRY,
  THIMBLEBERRY,
  BLUEBERRY,
  CRANBERRY,
  CURRANT,
  ELDERBERRY,
  MULBERRY,
  MAYAPPLE,
  SEA_GRAPE,
  WOLFBERRY,
  PAWPAW,
  DRAGONFRUIT,
  MELON,
  STRAWBERRY,
  GRAPE,
  OLIVE,
  GRAPEFRUIT,
  KUMQUAT,
  LEMON,
  LIME,
  MANDARIN,
  ORANGE,
  TANGERINE,
  AVOCADO,
  GUAVA,
  PASSION_FRUIT,
  PAPAYAS,
  BANANA,
  BRAZIL_NUT,
  CASHEW,
  COCONUT,
  COFFEE,
  DATE,
  GUARANA,
  MACADAMIA,
  MANGO,
  PINEAPPLE,
  PLANTAIN,
  STAR_APPLE,
  VANILLA,
  WATERMELON,
  GARDEN_PEACH_TOMATO,
  ICE_PLANT,
};

inline constexpr int fruit_count = 54;
static_assert(static_cast<int>(fruit::ICE_PLANT) + 1 == fruit_count);

// The length of the longest name, GARDEN_PEACH_TOMATO.
inline constexpr std::size_t longest_fruit_name = 19;

// The position of a fruit in the catalogue, 0 to 53.
constexpr int position(fruit item) {
  return static_cast<int>(item);
}

// Every fruit in catalogue order.
inline constexpr std::array<fruit, fruit_count> catalogue = [] {
  std::array<fruit, fruit_count> all{};
  for (int xx = 0; xx < fruit_count; ++xx) {
    all[static_cast<std::size_t>(xx)] = static_cast<fruit>(xx);
  }
  return all;
}();

// The fruit's name in capitals, as it is written and matched.
std::string_view name(fruit item);

}  // namespace fruits
