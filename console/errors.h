// The error kinds that end a run, and the one way to raise them.
//
// An error is a plain record thrown as an exception. Nothing in the program
// catches it except the run frame, which reports it and sets the exit status.
#pragma once

#include <string>
#include <string_view>

namespace console {

enum class error_kind : unsigned char {
  DATA_ERROR,        // the input holds something, but not a value of the expected kind
  END_ERROR,         // the input is exhausted
  DEVICE_ERROR,      // the platform reported a failed read or write on a standard stream
  CONSTRAINT_ERROR,  // an empty link was followed, or a count would overflow
  PROGRAM_ERROR,     // the run could not be finished cleanly after the dialogue
};

struct failure {
  error_kind kind;
  std::string message;  // names the place where the error was raised
};

// Throws a failure of the given kind. The message should say where it came from.
[[noreturn]] void raise(error_kind kind, std::string message);

// The error's full name as the report shows it. The kinds of this I/O library
// carry the qualifier "CONSOLE."; the others stand alone.
std::string_view full_name(error_kind kind);

}  // namespace console
