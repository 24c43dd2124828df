// A short text held in place, never on the free store: appending pieces,
// numbers and bytes to it, and escaping bytes so that they stay one clean line.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

// A short text held in place. Whatever does not fit is dropped.
template <std::size_t capacity>
struct short_text {
  std::array<char, capacity> chars{};
  std::size_t length = 0;  // characters in use
};

template <std::size_t capacity>
void append(short_text<capacity>& text, std::string_view piece) {
  for (const char c : piece) {
    if (text.length == capacity) {
      return;
    }
    text.chars[text.length++] = c;
  }
}

template <std::size_t capacity>
std::string_view view(const short_text<capacity>& text) {
  return {text.chars.data(), text.length};
}

// The longest number append writes: an int64 is 19 digits and a sign.
inline constexpr std::size_t longest_number = 20;

// Appends the number in decimal.
template <std::size_t capacity>
void append(short_text<capacity>& text, std::int64_t number) {
  std::array<char, longest_number> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  append(text, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

// A character is no number: without this, append(text, 'x') would append 120.
template <std::size_t capacity>
void append(short_text<capacity>& text, char c) = delete;

// Appends the byte as two hexadecimal digits.
template <std::size_t capacity>
void append_hex(short_text<capacity>& text, unsigned char byte) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  const char digits[] = {hex[byte >> 4], hex[byte & 15]};
  append(text, std::string_view(digits, sizeof digits));
}

namespace detail {

// Sets piece to how append_escaped writes the character that begins the bytes,
// and returns how many bytes that character takes.
std::size_t escape_first(std::string_view bytes, short_text<4>& piece);

}  // namespace detail

// Appends the bytes so that they stay one clean line: printable ASCII as it
// is, UTF-8 characters that shown_character_length accepts as they are, and
// every other byte, the quote and the backslash as \xNN. Each of these is
// written whole or not at all: when the rest does not fit, as many as leave
// room for "..." are written, then the "..." that marks the cut (cut short
// itself when even that does not fit).
template <std::size_t capacity>
void append_escaped(short_text<capacity>& text, std::string_view bytes) {
  constexpr std::string_view cut = "...";
  short_text<4> piece;
  std::size_t needed = 0;
  for (std::string_view rest = bytes; !rest.empty();) {
    rest.remove_prefix(detail::escape_first(rest, piece));
    needed += piece.length;
  }
  const bool fits = needed <= capacity - text.length;
  while (!bytes.empty()) {
    const std::size_t taken = detail::escape_first(bytes, piece);
    if (!fits && text.length + piece.length + cut.size() > capacity) {
      append(text, cut);
      return;
    }
    append(text, view(piece));
    bytes.remove_prefix(taken);
  }
}

}  // namespace console
