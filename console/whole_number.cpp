#include "console/whole_number.h"

#include <cstdint>
#include <limits>

namespace console {

namespace {

constexpr std::string_view reader = "whole-number read";

// Magnitudes are kept below this bound; one more than the largest integer is
// needed for -2147483648.
constexpr std::uint64_t magnitude_limit = std::uint64_t{1} << 31;

[[noreturn]] void reject(const instream& in, std::string_view what) {
  raise_at(in.next, error_kind::DATA_ERROR, reader, what);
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

// The value of c as a digit of a numeral in the given base, or the base if c
// is none. Inside a based numeral a digit that is not below the base is an
// error; outside one, letters are simply not digits.
unsigned digit_value(const instream& in, int c, unsigned base, bool based) {
  const unsigned digit =
      based ? extended_digit(c) : (c >= '0' && c <= '9' ? unsigned(c - '0') : 16);
  if (digit < base) {
    return digit;
  }
  if (digit < 16 && based) {
    reject(in, "digit not below the base");
  }
  return base;
}

// Reads digits with single underscores between them and returns their value,
// which is at most magnitude_limit.
std::uint64_t read_numeral(instream& in, unsigned base, bool based) {
  if (digit_value(in, peek(in), base, based) == base) {
    reject(in, "digit expected");
  }
  std::uint64_t value = 0;
  for (;;) {
    const unsigned digit = digit_value(in, peek(in), base, based);
    if (digit == base) {
      return value;
    }
    value = value * base + digit;
    if (value > magnitude_limit) {
      reject(in, "number outside the integer range");
    }
    advance(in);
    if (peek(in) == '_') {
      advance(in);
      if (digit_value(in, peek(in), base, based) == base) {
        reject(in, "digit expected after underscore");
      }
    }
  }
}

}  // namespace

integer get_integer(instream& in) {
  skip_blanks(in, reader);
  const int sign = peek(in);
  const bool negative = sign == '-';
  if (sign == '+' || sign == '-') {
    advance(in);
  }

  std::uint64_t value = read_numeral(in, 10, false);
  std::uint64_t base = 10;
  if (const int mark = peek(in); mark == '#' || mark == ':') {
    if (value < 2 || value > 16) {
      reject(in, "base outside 2..16");
    }
    base = value;
    advance(in);
    value = read_numeral(in, static_cast<unsigned>(base), true);
    if (peek(in) != mark) {
      reject(in, "closing mark of the base expected");
    }
    advance(in);
  }

  if (const int mark = peek(in); mark == 'E' || mark == 'e') {
    advance(in);
    if (const int exponent_sign = peek(in); exponent_sign == '-') {
      reject(in, "negative exponent");
    } else if (exponent_sign == '+') {
      advance(in);
    }
    // An exponent is itself bounded by the integer range. Each pass at least
    // doubles a value of 1 or more, so the loop ends within 32 passes.
    std::uint64_t exponent = read_numeral(in, 10, false);
    if (exponent > std::numeric_limits<integer>::max()) {
      reject(in, "exponent outside the integer range");
    }
    for (; exponent > 0 && value != 0; --exponent) {
      value *= base;
      if (value > magnitude_limit) {
        reject(in, "number outside the integer range");
      }
    }
  }

  if (!negative && value == magnitude_limit) {
    reject(in, "number outside the integer range");
  }
  return negative ? static_cast<integer>(-static_cast<std::int64_t>(value))
                  : static_cast<integer>(value);
}

}  // namespace console
