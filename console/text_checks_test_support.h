// Test support: a check between two texts compares text and prints text.
// Compiled into every file of every test program (fruitsalad_test in the
// top CMakeLists.txt), so that no check can print an address for a text.
//
// GoogleTest prints a C string (a `const char*`, or a string literal)
// compared with anything but a std::string as its address, and EXPECT_EQ of
// two C strings compares the pointers. These are refused here: a check of
// `view(message)` against a row's `const char*` fails to compile, naming a
// deleted Format below. Give the row a std::string_view (or std::string), or
// the literal an `sv`, so that both sides are text; a C string against a C
// string is EXPECT_STREQ. (FormatForComparison is internal to GoogleTest:
// should a version rename it, this header stops compiling, and the guard is
// to be made again for that version.)
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace testing::internal {

// How GoogleTest formats one side of a failed comparison, given the other
// side's type.
#define A_TEXT_CHECK_MUST_NOT_PRINT_AN_ADDRESS(CString, Other) \
  template <>                                                  \
  class FormatForComparison<CString, Other> {                  \
   public:                                                     \
    static std::string Format(CString value) = delete;         \
  }

// A C string against a string view, either way round: only the C string's
// side is refused, as the view prints as text.
A_TEXT_CHECK_MUST_NOT_PRINT_AN_ADDRESS(const char*, std::string_view);
A_TEXT_CHECK_MUST_NOT_PRINT_AN_ADDRESS(char*, std::string_view);
// A C string against a C string: EXPECT_STREQ compares the text.
A_TEXT_CHECK_MUST_NOT_PRINT_AN_ADDRESS(const char*, const char*);
A_TEXT_CHECK_MUST_NOT_PRINT_AN_ADDRESS(const char*, char*);
A_TEXT_CHECK_MUST_NOT_PRINT_AN_ADDRESS(char*, const char*);
A_TEXT_CHECK_MUST_NOT_PRINT_AN_ADDRESS(char*, char*);

#undef A_TEXT_CHECK_MUST_NOT_PRINT_AN_ADDRESS

// A C string against a string literal, which GoogleTest sees as an array.
// (A literal on the left is formatted as a `const char*`, refused above.)
template <std::size_t N>
class FormatForComparison<const char*, char[N]> {
 public:
  static std::string Format(const char* value) = delete;
};
template <std::size_t N>
class FormatForComparison<char*, char[N]> {
 public:
  static std::string Format(char* value) = delete;
};

}  // namespace testing::internal

namespace console::testing {

// Whether GoogleTest would format the C string side of a comparison with an
// `other`: false for every shape refused above.
template <typename c_string, typename other>
concept formats_as_comparison = requires(c_string value) {
  ::testing::internal::FormatForComparison<c_string, other>::Format(value);
};
static_assert(!formats_as_comparison<const char*, std::string_view>);
static_assert(!formats_as_comparison<char*, std::string_view>);
static_assert(!formats_as_comparison<const char*, const char*>);
static_assert(!formats_as_comparison<char*, char*>);
static_assert(!formats_as_comparison<const char*, char[6]>);
static_assert(formats_as_comparison<const char*, std::string>, "printed as text already");

}  // namespace console::testing
