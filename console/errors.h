// The error kinds that end a run, and the one way to raise them.
//
// An error is a plain record thrown as an exception. Nothing in the program
// catches it except the run frame, which reports it and sets the exit status.
// Its message is kept in the record itself, never on the free store, so that
// an error can still be raised and reported when memory has run out.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace console {

enum class error_kind : unsigned char {
  DATA_ERROR,        // the input holds something, but not a value of the expected kind
  END_ERROR,         // the input is exhausted
  DEVICE_ERROR,      // the platform reported a failed read or write on a standard stream
  CONSTRAINT_ERROR,  // an empty link was followed, or a count would overflow
  STORAGE_ERROR,     // memory ran out
  PROGRAM_ERROR,     // the run could not be finished cleanly, or something unforeseen was thrown
};                   // PROGRAM_ERROR stays last: longest_full_name counts up to it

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

// How many bytes a UTF-8 sequence that begins with this byte takes: 2 to 4
// for a lead byte, 0 for any other.
constexpr std::size_t utf8_length(unsigned char lead) {
  return lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
}

// The length of the character that begins the bytes when it is one a message
// may show as it is: a well-formed UTF-8 sequence of two to four bytes for a
// visible character (no C1 control, and none of the invisible marks that
// reorder or hide text). 0 otherwise.
std::size_t shown_character_length(std::string_view bytes);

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

// The longest message an error carries; the rest of a longer one is dropped.
inline constexpr std::size_t message_capacity = 240;
using message_text = short_text<message_capacity>;

struct failure {
  error_kind kind;
  message_text message{};  // names the place where the error was raised
};

// A failure of the given kind whose message is the pieces in order. The
// message should say where the error came from.
failure make_failure(error_kind kind, std::initializer_list<std::string_view> pieces);

// Throws make_failure(kind, pieces).
[[noreturn]] void raise(error_kind kind, std::initializer_list<std::string_view> pieces);

// The error's full name as the report shows it. The kinds of this I/O library
// carry the qualifier "CONSOLE."; the others stand alone.
constexpr std::string_view full_name(error_kind kind) {
  switch (kind) {
    case error_kind::DATA_ERROR:
      return "CONSOLE.DATA_ERROR";
    case error_kind::END_ERROR:
      return "CONSOLE.END_ERROR";
    case error_kind::DEVICE_ERROR:
      return "CONSOLE.DEVICE_ERROR";
    case error_kind::CONSTRAINT_ERROR:
      return "CONSTRAINT_ERROR";
    case error_kind::STORAGE_ERROR:
      return "STORAGE_ERROR";
    case error_kind::PROGRAM_ERROR:
      return "PROGRAM_ERROR";
  }
  return "PROGRAM_ERROR";
}

// The length of the longest full name.
inline constexpr std::size_t longest_full_name = [] {
  std::size_t longest = 0;
  for (int kind = 0; kind <= static_cast<int>(error_kind::PROGRAM_ERROR); ++kind) {
    longest = std::max(longest, full_name(static_cast<error_kind>(kind)).size());
  }
  return longest;
}();

}  // namespace console
