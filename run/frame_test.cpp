// The shape of an error's report.
#include "run/frame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::error_kind;
using console::make_failure;

// The report's shape is fixed: an empty line, "raised ", the full name, the
// message only when there is one, and a line feed, which even the longest
// message leaves room for.
TEST(Frame, ErrorReportShape) {
  const std::string longest(240, 'x');
  struct row {
    console::failure error;
    std::string report;
  };
  const row rows[] = {
      {make_failure(error_kind::DATA_ERROR, {"fruit read: not a fruit name at line 2, column 1"}),
       "\nraised CONSOLE.DATA_ERROR : fruit read: not a fruit name at line 2, column 1\n"},
      {make_failure(error_kind::END_ERROR, {"x"}), "\nraised CONSOLE.END_ERROR : x\n"},
      {make_failure(error_kind::DEVICE_ERROR, {longest, "cut off"}),
       "\nraised CONSOLE.DEVICE_ERROR : " + longest + "\n"},
      {make_failure(error_kind::CONSTRAINT_ERROR, {}), "\nraised CONSTRAINT_ERROR\n"},
      {make_failure(error_kind::STORAGE_ERROR, {"out of memory"}),
       "\nraised STORAGE_ERROR : out of memory\n"},
      {make_failure(error_kind::PROGRAM_ERROR, {"x"}), "\nraised PROGRAM_ERROR : x\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.report));
    EXPECT_EQ(view(elimination::error_report(r.error)), r.report);
  }
}

}  // namespace
