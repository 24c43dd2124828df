// Runs a program as a child process over real pipes, files or a
// pseudo-terminal, and collects what it writes. Every system call made here
// is checked: one that fails throws std::system_error, which fails the test.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "end_to_end/platform_under_test.h"

namespace launch {

// Where a standard stream of the child goes.
enum class channel : unsigned char {
  pipe,       // a pipe to this process
  file,       // a regular (memory) file; for input it holds all the input
  closed,     // no descriptor at all
  full,       // /dev/full (output only)
  directory,  // a directory, which cannot be read (input only)
  widowed,    // a pipe whose reading end is already closed (output only)
};

struct setup {
  std::string input{};
  channel in = channel::file;
  channel out = channel::pipe;
  channel err = channel::pipe;
  std::optional<rlim_t> file_size_limit{};  // largest file the child may write
  bool nonblocking = false;                 // pipes to and from the child are left non-blocking
  std::string out_prefill{};                // waits in the output pipe before the child writes
  bool ignore_sigpipe = false;              // the child starts with SIGPIPE ignored
  std::string environment{};                // "NAME=value" added to the child's environment
  std::vector<std::string> arguments{};     // given to the program after its name
  std::vector<std::string> wrapper{};       // a command that starts the program, such as strace
};

struct outcome {
  std::string out;
  std::string err;
  int status = -1;          // the exit status, or 128 plus the signal that ended the child
  off_t input_offset = -1;  // where a file given as input was left, for the next reader
};

// A child in progress, which owns the process and the descriptors it holds
// (-1 when unused). Whichever way it goes, a test's end or an early ASSERT,
// it closes them and reaps the process, killing one that finish did not reap.
struct child {
  pid_t pid = -1;
  int in = -1;             // writing end of the child's standard input
  int out = -1;            // reading end of its standard output (a pipe or the pty)
  int err = -1;            // reading end of its standard error
  int in_file = -1;        // its standard input when that is a file
  int out_file = -1;       // its standard output when that is a file
  bool text_mode = false;  // it writes every line end as CR LF
  std::string out_text;
  std::string err_text;

  child() = default;
  child(child&& other) noexcept;
  child& operator=(child&& other) noexcept;
  child(const child&) = delete;
  child& operator=(const child&) = delete;
  ~child();
};

// Starts the program. With channel::pipe for input, the test writes it.
child start(const program& binary, const setup& s);

// Starts the program on a new pseudo-terminal: its three standard streams are
// the terminal, read and written through c.out. Empty when no terminal can be
// had here (errno tells why). With nonblocking, the terminal's file is left
// non-blocking, as another program on it may leave it.
std::optional<child> start_on_terminal(const program& binary, bool nonblocking = false);

// Reads what the child writes, for at most the given time (scaled), until
// `wanted` has appeared on its standard output (or, with an empty `wanted`,
// until its outputs close). Returns whether it appeared.
bool read_until(child& c, std::string_view wanted,
                std::chrono::milliseconds limit = std::chrono::seconds(15));

// Whether the child is, or comes within the given time to be, blocked in
// poll(2): waiting for a descriptor to be ready, neither failing nor spinning.
// Empty where the kernel does not tell (no /proc/PID/wchan, as off Linux).
std::optional<bool> waits_in_poll(const child& c,
                                  std::chrono::milliseconds limit = std::chrono::seconds(5));

// What the child has written to its standard output so far, as it meant it.
std::string seen(const child& c);

// Writes to the child's input; stops quietly where the child stopped reading.
void send(child& c, std::string_view text);

// Sends the rest of the input (through a pipe; a terminal child gets its
// input from send), closes it, collects all output and reaps the child. A
// child whose outputs are still open when the time is up is killed. The
// child holds nothing afterwards.
outcome finish(child& c, std::string_view input = {});

inline outcome run(const program& binary, const setup& s) {
  child c = start(binary, s);
  return finish(c, s.input);
}

// What a program writing in text mode meant: the CR of each CR LF dropped. A
// line feed without its CR is marked, so that no comparison can pass.
std::string from_text_mode(const std::string& raw);

}  // namespace launch
