// Reading a whole number: its digits, underscores and bases, checked
// against the integer's range, and the messages when it cannot be read.
#include "console/whole_number.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace console {

namespace {

constexpr std::string_view reader = "whole-number read";

// Magnitudes are kept at or below this bound, one more than the largest
// integer, as -2147483648 needs; anything larger is held as too_large.
constexpr std::uint64_t magnitude_limit = std::uint64_t{1} << 31;
constexpr std::uint64_t too_large = magnitude_limit + 1;

// A character that cannot go on the number here: the message names it.
[[noreturn]] void reject_found(instream& in, std::string_view what) {
  raise_found(in, reader, what);
}

// A value out of range: the message points at the number's first character.
[[noreturn]] void reject_range(place start, std::string_view what) {
  raise_at(start, error_kind::DATA_ERROR, reader, what);
}

// The value of c as a digit of an extended (based) numeral, or 16 if none.
unsigned extended_digit(int c) {
  if (c >= '0' && c <= '9') {
    return static_cast<unsigned>(c - '0');
  }
  if (c >= 'A' && c <= 'F') {
    return static_cast<unsigned>(c - 'A' + 10);
  }
  if (c >= 'a' && c <= 'f') {
    return static_cast<unsigned>(c - 'a' + 10);
  }
  return 16;
}

// The value of the next character as a digit of a numeral in the given base,
// or the base if it is none. Inside a based numeral a digit that is not below
// the base is an error; outside one, letters are simply not digits.
unsigned next_digit(instream& in, unsigned base, bool based) {
  const int c = peek(in);
  const unsigned digit =
      based ? extended_digit(c) : (c >= '0' && c <= '9' ? unsigned(c - '0') : 16);
  if (digit < base) {
    return digit;
  }
  if (digit < 16 && based) {
    reject_found(in, "digit not below the base");
  }
  return base;
}

// Reads digits with single underscores between them and returns their value,
// or too_large for anything above magnitude_limit. The digits are read to
// their end either way, in bounded memory.
std::uint64_t read_numeral(instream& in, unsigned base, bool based) {
  if (next_digit(in, base, based) == base) {
    reject_found(in, "digit expected");
  }
  std::uint64_t value = 0;
  for (unsigned digit; (digit = next_digit(in, base, based)) != base;) {
    value = std::min(value * base + digit, too_large);
    advance(in);
    if (peek(in) == '_') {
      advance(in);
      if (next_digit(in, base, based) == base) {
        reject_found(in, "digit expected after underscore");
      }
    }
  }
  return value;
}

}  // namespace

integer get_integer(instream& in) {
  skip_blanks(in, reader);
  const place start = in.next;
  const int sign = peek(in);
  const bool negative = sign == '-';
  if (sign == '+' || sign == '-') {
    advance(in);
  }

  std::uint64_t value = read_numeral(in, 10, false);
  std::uint64_t base = 10;
  if (const int mark = peek(in); mark == '#' || mark == ':') {
    if (value < 2 || value > 16) {
      reject_range(start, "base outside 2..16");
    }
    base = value;
    advance(in);
    value = read_numeral(in, static_cast<unsigned>(base), true);
    if (peek(in) != mark) {
      reject_found(in, "closing mark of the base expected");
    }
    advance(in);
  }

  if (const int mark = peek(in); mark == 'E' || mark == 'e') {
    advance(in);
    if (const int exponent_sign = peek(in); exponent_sign == '-') {
      raise_at(in.next, error_kind::DATA_ERROR, reader, "negative exponent");
    } else if (exponent_sign == '+') {
      advance(in);
    }
    // The exponent too is an integer. Each pass at least doubles a value of
    // 1 or more, so the loop ends within 32 passes.
    std::uint64_t exponent = read_numeral(in, 10, false);
    if (exponent > std::numeric_limits<integer>::max()) {
      reject_range(start, "exponent outside the integer range");
    }
    for (; exponent > 0 && value != 0 && value <= magnitude_limit; --exponent) {
      value = std::min(value * base, too_large);
    }
  }

  if (value > magnitude_limit || (!negative && value == magnitude_limit)) {
    reject_range(start, "number outside the integer range");
  }
  return negative ? static_cast<integer>(-static_cast<std::int64_t>(value))
                  : static_cast<integer>(value);
}

}  // namespace console
