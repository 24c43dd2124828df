// Fuzz target for the whole-number read. Whatever the bytes, a read either
// gives a value and stops right after its token, or raises DATA_ERROR or
// END_ERROR; plain decimals agree with the C library.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/streams_test_support.h"
#include "console/whole_number.h"

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f';
}

struct reading {
  bool ok;
  console::integer value;
  console::error_kind kind;
  std::string rest;
};

reading read(std::string_view text) {
  console::testing::scratch_input source(text);
  try {
    const console::integer value = console::get_integer(source.in);
    return {true, value, {}, source.rest()};
  } catch (const console::failure& error) {
    return {false, 0, error.kind, {}};
  }
}

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const reading first = read(text);
  if (!first.ok) {
    const bool all_blank = text.find_first_not_of(" \t\n\f") == std::string_view::npos;
    check(first.kind ==
          (all_blank ? console::error_kind::END_ERROR : console::error_kind::DATA_ERROR));
    return 0;
  }
  // What was consumed is blanks and then the token; the rest is untouched.
  check(text.ends_with(first.rest));
  std::string_view token = text.substr(0, text.size() - first.rest.size());
  while (!token.empty() && is_blank(token.front())) {
    token.remove_prefix(1);
  }
  check(!token.empty() && !is_blank(token.front()));
  // The token alone reads back as the same value, consuming all of it.
  const reading again = read(token);
  check(again.ok && again.value == first.value && again.rest.empty());
  // Plain decimals agree with strtoll.
  if (token.find_first_not_of("+-0123456789") == std::string_view::npos && token.size() < 20) {
    check(std::strtoll(std::string(token).c_str(), nullptr, 10) == first.value);
  }
  return 0;
}
