#include "end_to_end/expected_dialogue.h"

#include "circle/counting_order_test_support.h"

namespace expected {

const launch::program& program() {
  static const launch::program described{FRUITSALAD_PROGRAM, FRUITSALAD_EMULATOR,
                                         launch::platform_named(FRUITSALAD_PLATFORM),
                                         FRUITSALAD_LINKED_DYNAMICALLY, FRUITSALAD_SANITIZED};
  return described;
}

const launch::program& failing_allocation_twin() {
  static const launch::program twin = [] {
    launch::program described = program();
    described.path = FRUITSALAD_FAILING_ALLOCATION;
    return described;
  }();
  return twin;
}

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
const std::string at_step = preamble + step_prompt + "\n";
const std::string at_start = at_step + start_prompt + "\n";

std::vector<std::string> taken(std::int64_t step, fruits::fruit start) {
  const std::vector<fruits::fruit> ring(fruits::catalogue.begin(), fruits::catalogue.end());
  std::vector<std::string> names;
  for (const fruits::fruit item : circle::testing::counting_order(
           ring, static_cast<std::size_t>(fruits::position(start)), step)) {
    names.emplace_back(fruits::name(item));
  }
  return names;
}

std::string complete_run(const std::vector<std::string>& taken) {
  std::string text = at_start;
  for (const std::string& each : taken) {
    text += "Now adding " + each + " to the salad.\n";
  }
  return text + "The last fruit added is: " + taken.back() + "\nProgram has ended normally.\n";
}

}  // namespace expected
