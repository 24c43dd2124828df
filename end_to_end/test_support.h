// Test support shared by the end-to-end tests: the name of a table's row as
// its test's name, and the one way a test skips itself for what it lacks.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace launch {

// A row's name as the test's name, for INSTANTIATE_TEST_SUITE_P.
template <typename row>
std::string row_name(const testing::TestParamInfo<row>& info) {
  return info.param.name;
}

}  // namespace launch

// Skips the test when `lacking`, a reason or nullptr when nothing lacks,
// names what it lacks, and gives that reason. A macro, because GTEST_SKIP
// returns from the test itself.
#define SKIP_IF_LACKING(lacking)       \
  do {                                 \
    if (const char* why = (lacking)) { \
      GTEST_SKIP() << why;             \
    }                                  \
  } while (false)
