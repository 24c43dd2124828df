// The error kinds that end a run, and the one way to raise them.
//
// An error is a plain record thrown as an exception. Nothing in the program
// catches it except the run frame, which reports it and sets the exit status.
// Its message is kept in the record itself, never on the free store, so that
// an error can still be raised and reported when memory has run out.
#pragma once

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
};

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

// Appends the number in decimal.
template <std::size_t capacity>
void append(short_text<capacity>& text, std::int64_t number) {
  std::array<char, 20> digits{};  // the longest int64 is 19 digits and a sign
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  append(text, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

// Appends the byte as two hexadecimal digits.
template <std::size_t capacity>
void append_hex(short_text<capacity>& text, unsigned char byte) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  const char digits[] = {hex[byte >> 4], hex[byte & 15]};
  append(text, std::string_view(digits, sizeof digits));
}

// Appends the bytes with every one that is not printable ASCII, and the
// quote and backslash, written as \xNN, so that the text stays one clean line.
template <std::size_t capacity>
void append_escaped(short_text<capacity>& text, std::string_view bytes) {
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= ' ' && code <= '~' && c != '"' && c != '\\') {
      append(text, std::string_view(&c, 1));
    } else {
      append(text, "\\x");
      append_hex(text, code);
    }
  }
}

template <std::size_t capacity>
std::string_view view(const short_text<capacity>& text) {
  return {text.chars.data(), text.length};
}

struct failure {
  error_kind kind;
  short_text<240> message{};  // names the place where the error was raised
};

// A failure of the given kind whose message is the pieces in order. The
// message should say where the error came from.
failure make_failure(error_kind kind, std::initializer_list<std::string_view> pieces);

// Throws make_failure(kind, pieces).
[[noreturn]] void raise(error_kind kind, std::initializer_list<std::string_view> pieces);

// The error's full name as the report shows it. The kinds of this I/O library
// carry the qualifier "CONSOLE."; the others stand alone.
std::string_view full_name(error_kind kind);

}  // namespace console
