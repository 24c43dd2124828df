// The programs under test, and the whole output of a run.
#include "end_to_end/expected_dialogue.h"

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

const std::string at_step = preamble + step_prompt + "\n";
const std::string at_start = at_step + start_prompt + "\n";

std::string complete_run(const std::vector<std::string>& taken) {
  // The run frame ends the line the dialogue leaves open.
  return elimination::testing::complete_dialogue(taken) + "\n";
}

}  // namespace expected
