// The error kinds that end a run, and the one way to raise them.
//
// An error is a plain record thrown as an exception. Nothing in the program
// catches it except the run frame, which reports it and sets the exit status.
// Its message is kept in the record itself, never on the free store, so that
// an error can still be raised and reported when memory has run out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "console/short_text.h"

namespace console {

enum class error_kind : unsigned char {
  DATA_ERROR,        // the input holds something, but not a value of the expected kind
  END_ERROR,         // the input is exhausted
  DEVICE_ERROR,      // the platform reported a failed read or write on a standard stream
  CONSTRAINT_ERROR,  // an empty link was followed, or a count would overflow
  STORAGE_ERROR,     // memory ran out
  PROGRAM_ERROR,     // the run could not be finished cleanly, or something unforeseen was thrown
};                   // PROGRAM_ERROR stays last: longest_full_name counts up to it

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
