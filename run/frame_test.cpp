#include "run/frame.h"

#include <gtest/gtest.h>

namespace {

using console::error_kind;

// The report's shape is fixed: an empty line, "raised ", the full name, the
// message only when there is one, and a line feed.
TEST(Frame, ErrorReportShape) {
  struct row {
    console::failure error;
    const char* report;
  };
  const row rows[] = {
      {{error_kind::DATA_ERROR, "fruit read: not a fruit name at line 2, column 1"},
       "\nraised CONSOLE.DATA_ERROR : fruit read: not a fruit name at line 2, column 1\n"},
      {{error_kind::END_ERROR, "x"}, "\nraised CONSOLE.END_ERROR : x\n"},
      {{error_kind::DEVICE_ERROR, "x"}, "\nraised CONSOLE.DEVICE_ERROR : x\n"},
      {{error_kind::CONSTRAINT_ERROR, ""}, "\nraised CONSTRAINT_ERROR\n"},
      {{error_kind::PROGRAM_ERROR, "x"}, "\nraised PROGRAM_ERROR : x\n"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(elimination::error_report(r.error), r.report);
  }
}

}  // namespace
