// What the program under test writes, worked out apart from it, and the
// programs the build made for the end-to-end tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "end_to_end/platform_under_test.h"
#include "fruit/fruit.h"

namespace expected {

// The program under test, and its twin whose allocations fail on request.
const launch::program& program();
const launch::program& failing_allocation_twin();

extern const std::string preamble;      // the notice and the catalogue
extern const std::string step_prompt;   // the question for the step
extern const std::string start_prompt;  // the question for the start fruit
extern const std::string at_step;       // all a run writes before the step
extern const std::string at_start;      // all it writes before the start fruit

// The names of the fruits in the order a run with this step takes them.
std::vector<std::string> taken(std::int64_t step, fruits::fruit start);

// The whole standard output of a complete run that reports these fruits.
std::string complete_run(const std::vector<std::string>& taken);

}  // namespace expected
