// Test support: streams over scratch files and pipes, so readers and writers
// can be driven in-process, on every platform the program builds for.
#pragma once

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#endif
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/streams.h"

namespace console::testing {

// A pipe: ends[0] reads what ends[1] writes. Returns false on failure.
inline bool make_pipe(int ends[2]) {
#ifdef _WIN32
  return _pipe(ends, 1 << 16, _O_BINARY) == 0;
#else
  return pipe(ends) == 0;
#endif
}

// A regular scratch file, removed when it is closed. (The Windows C runtime's
// tmpfile gives parallel test programs the same names, so there each file is
// named for its process.)
struct scratch_file {
  scratch_file() {
#ifdef _WIN32
    static int made = 0;
    const char* folder = std::getenv("TEMP");
    const std::string path = std::string(folder != nullptr ? folder : ".") + "\\fruitsalad-test-" +
                             std::to_string(_getpid()) + "-" + std::to_string(++made);
    fd = _open(path.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY,
               _S_IREAD | _S_IWRITE);
#else
    file = std::tmpfile();
    fd = file != nullptr ? fileno(file) : -1;
#endif
  }
  ~scratch_file() {
    if (file != nullptr) {
      std::fclose(file);
    } else if (fd >= 0) {
      ::close(fd);
    }
  }
  scratch_file(const scratch_file&) = delete;
  scratch_file& operator=(const scratch_file&) = delete;

  // Every byte in the file, whatever its descriptor's position.
  std::string contents() const {
    const auto at = lseek(fd, 0, SEEK_CUR);
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char block[4096];
    for (int got; (got = static_cast<int>(::read(fd, block, sizeof block))) > 0;) {
      text.append(block, static_cast<std::size_t>(got));
    }
    lseek(fd, at, SEEK_SET);
    return text;
  }

  std::FILE* file = nullptr;
  int fd = -1;
};

// An input stream over the given bytes, held in a regular file or, with
// regular false, in a pipe whose writing end is already closed.
struct scratch_input {
  explicit scratch_input(std::string_view text, bool regular = true) {
    if (regular) {
      fd = file.fd;
      write_all(fd, text);
      lseek(fd, 0, SEEK_SET);
    } else {
      int ends[2];
      if (make_pipe(ends)) {
        write_all(ends[1], text);  // small texts only: the pipe holds them
        ::close(ends[1]);
        fd = ends[0];
        pipe_end = ends[0];
      }
    }
    in.fd = fd;
    in.skip_form_feeds = regular;
  }
  ~scratch_input() {
    if (pipe_end >= 0) {
      ::close(pipe_end);
    }
  }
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

  scratch_file file;
  int pipe_end = -1;
  int fd = -1;
  instream in{-1, "test input"};
};

// An output stream into a regular file; written() gives back every byte.
struct scratch_output {
  scratch_output() { out.fd = file.fd; }

  std::string written() const { return file.contents(); }

  scratch_file file;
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
