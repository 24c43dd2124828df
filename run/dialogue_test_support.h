// Test support: what the dialogue writes, worked out apart from it, for its
// unit tests, its fuzz target and the end-to-end tests of the whole program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "circle/counting_order_test_support.h"
#include "fruit/fruit.h"

namespace elimination::testing {

// The notice and the catalogue, which open every run.
inline const std::string preamble =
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

// The question for the step, and the one for the start fruit. Each answer
// read ends its question's line.
inline const std::string step_prompt =
    "and add one fruit to a salad, going at a step size of (please put in a step size): ";
inline const std::string start_prompt =
    "From the fruit above, which would you like to start with?: ";

// The names of the fruits in the order a game with this step takes them,
// the start fruit first.
inline std::vector<std::string> taken(std::int64_t step, fruits::fruit start) {
  const std::vector<fruits::fruit> ring(fruits::catalogue.begin(), fruits::catalogue.end());
  std::vector<std::string> names;
  for (const fruits::fruit item : circle::testing::counting_order(
           ring, static_cast<std::size_t>(fruits::position(start)), step)) {
    names.emplace_back(fruits::name(item));
  }
  return names;
}

// All that a complete dialogue writes when it takes these fruits, its last
// line left open.
inline std::string complete_dialogue(const std::vector<std::string>& taken) {
  std::string text = preamble + step_prompt + "\n" + start_prompt + "\n";
  for (const std::string& each : taken) {
    text += "Now adding " + each + " to the salad.\n";
  }
  return text + "The last fruit added is: " + taken.back() + "\nProgram has ended normally.";
}

}  // namespace elimination::testing
