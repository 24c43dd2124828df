// Test helpers: streams over scratch files and pipes, so readers and writers
// can be driven in-process.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/streams.h"

namespace console::testing {

// An input stream over the given bytes, held in a regular (memory) file or,
// with regular false, in a pipe whose writing end is already closed.
struct scratch_input {
  explicit scratch_input(std::string_view text, bool regular = true) {
    if (regular) {
      fd = memfd_create("input", 0);
      write_all(fd, text);
      lseek(fd, 0, SEEK_SET);
    } else {
      int ends[2];
      if (pipe(ends) == 0) {
        write_all(ends[1], text);  // small texts only: the pipe holds them
        ::close(ends[1]);
        fd = ends[0];
      }
    }
    in.fd = fd;
    in.skip_form_feeds = regular;
  }
  ~scratch_input() { ::close(fd); }
  scratch_input(const scratch_input&) = delete;
  scratch_input& operator=(const scratch_input&) = delete;

  // What a later read would see: every byte still unread.
  std::string rest() {
    std::string left;
    for (int c = peek(in); c != EOZ; c = peek(in)) {
      left += static_cast<char>(c);
      advance(in);
    }
    return left;
  }

  int fd = -1;
  instream in{-1, "test input"};
};

// An output stream into a memory file; written() gives back every byte.
struct scratch_output {
  scratch_output() : fd(memfd_create("output", 0)) { out.fd = fd; }
  ~scratch_output() { ::close(fd); }
  scratch_output(const scratch_output&) = delete;
  scratch_output& operator=(const scratch_output&) = delete;

  std::string written() const {
    std::string text;
    char block[4096];
    for (off_t at = 0;;) {
      const ssize_t got = pread(fd, block, sizeof block, at);
      if (got <= 0) {
        return text;
      }
      text.append(block, static_cast<std::size_t>(got));
      at += got;
    }
  }

  int fd;
  outstream out{-1, "test output"};
};

// The kind of error the call raised, or none.
template <typename call>
std::optional<error_kind> raised(call&& operation) {
  try {
    operation();
  } catch (const failure& error) {
    return error.kind;
  }
  return std::nullopt;
}

}  // namespace console::testing
