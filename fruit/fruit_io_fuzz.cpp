// Fuzz target for the fruit read. Whatever the bytes, a read either gives the
// fruit whose name is its token in any case and stops right after it, or
// raises DATA_ERROR or END_ERROR.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/streams_test_support.h"
#include "fruit/fruit_io.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f';
}

bool ascii_letter_or_digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

char capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  console::testing::scratch_input source(text);
  fruits::fruit item{};
  try {
    item = fruits::fruit_io::get(source.in);
  } catch (const console::failure& error) {
    const bool all_blank = text.find_first_not_of(" \t\n\f") == std::string_view::npos;
    check(error.kind ==
          (all_blank ? console::error_kind::END_ERROR : console::error_kind::DATA_ERROR));
    return 0;
  }
  const std::string rest = source.rest();
  check(text.ends_with(rest));
  std::string_view token = text.substr(0, text.size() - rest.size());
  while (!token.empty() && is_blank(token.front())) {
    token.remove_prefix(1);
  }
  // The token, in capitals, is the fruit's name.
  const std::string_view expected = name(item);
  check(token.size() == expected.size());
  for (std::size_t ii = 0; ii < token.size(); ++ii) {
    check(capital(token[ii]) == expected[ii]);
  }
  // And it could not have gone on: the next byte is no part of a name, or a
  // second underscore.
  if (!rest.empty()) {
    const char next = rest.front();
    const bool latin1_letter = static_cast<unsigned char>(next) >= 192 &&
                               next != static_cast<char>(215) && next != static_cast<char>(247);
    check(!ascii_letter_or_digit(next) && !latin1_letter && (next != '_' || token.back() == '_'));
  }
  return 0;
}
