// What the program under test writes, worked out apart from it, and the
// programs the build made for the end-to-end tests.
#pragma once

#include <string>
#include <vector>

#include "end_to_end/platform_under_test.h"
#include "run/dialogue_test_support.h"

namespace expected {

// The program under test, and its twin whose allocations fail on request.
const launch::program& program();
const launch::program& failing_allocation_twin();

using elimination::testing::preamble;      // the notice and the catalogue
using elimination::testing::start_prompt;  // the question for the start fruit
using elimination::testing::step_prompt;   // the question for the step
using elimination::testing::taken;         // the names of the fruits a run takes, in order

extern const std::string at_step;   // all a run writes before the step
extern const std::string at_start;  // all it writes before the start fruit

// The whole standard output of a complete run that reports these fruits.
std::string complete_run(const std::vector<std::string>& taken);

}  // namespace expected
