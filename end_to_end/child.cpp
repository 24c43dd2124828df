// Starting a program as a child process, feeding it and collecting what it
// writes, over pipes, memory files and a pseudo-terminal.
#include "end_to_end/child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace launch {

namespace {

// The result of a system call that returns -1 on failure; a failure throws.
template <typename result>
result must(result value, const char* call) {
  if (value == -1) {
    throw std::system_error(errno, std::generic_category(), call);
  }
  return value;
}

void close_held(int& fd) {
  if (fd >= 0) {
    must(::close(fd), "close");
    fd = -1;
  }
}

// In the child, between fork and exec, nothing may throw: a failed call is
// told on whatever standard error is left and ends the child with 127, which
// no test expects.
void child_must(bool done, const char* call) {
  if (!done) {
    const int code = errno;
    std::fprintf(stderr, "child setup: %s: %s\n", call, std::strerror(code));
    _exit(127);
  }
}

[[noreturn]] void exec(const program& p, const setup& s) {
  std::vector<char*> argv;
  for (const std::string& each : s.wrapper) {
    argv.push_back(const_cast<char*>(each.c_str()));
  }
  if (!p.emulator.empty()) {
    argv.push_back(const_cast<char*>(p.emulator.c_str()));
  }
  argv.push_back(const_cast<char*>(p.path.c_str()));
  for (const std::string& each : s.arguments) {
    argv.push_back(const_cast<char*>(each.c_str()));
  }
  argv.push_back(nullptr);
  execv(argv.front(), argv.data());
  child_must(false, "execv");
  _exit(127);
}

// Writes the bytes whole, again after an interruption, and returns true; or
// stops and returns false at a write that fails because the reader has gone
// (EPIPE; EIO from a terminal whose child has ended). Any other failure throws.
bool write_until_gone(int fd, std::string_view bytes, const char* what) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put < 0 && (errno == EPIPE || errno == EIO)) {
      return false;
    }
    must(put, what);
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Writes the bytes whole to a reader that stays; any failure throws.
void write_whole(int fd, std::string_view bytes, const char* what) {
  if (!write_until_gone(fd, bytes, what)) {
    must(-1, what);  // errno still tells why
  }
}

// What a standard stream of the child goes to: the descriptor the child is
// given (-1 for none) and the one this process keeps (-1 for none; the same
// descriptor for a file, which both share).
struct stream_ends {
  int given = -1;
  int kept = -1;
};

// The whole mapping of a channel to descriptors, for the child's standard
// input (filled with its contents), output or error. Every descriptor is
// closed on exec, so the child has only what it is given.
stream_ends open_channel(channel where, int stream, const setup& s) {
  const bool input = stream == STDIN_FILENO;
  const bool fits =
      input ? where != channel::full && where != channel::widowed
            : where != channel::directory && (where != channel::file || stream == STDOUT_FILENO);
  if (!fits) {
    throw std::invalid_argument("no such channel for this stream");
  }
  switch (where) {
    case channel::pipe:
    case channel::widowed: {
      int ends[2];  // read, write
      must(pipe2(ends, O_CLOEXEC), "pipe2");
      if (input) {
        return {ends[0], ends[1]};
      }
      if (where == channel::widowed) {
        must(::close(ends[0]), "close");
        return {ends[1], -1};
      }
      return {ends[1], ends[0]};
    }
    case channel::file: {
      const int fd = must(memfd_create(input ? "input" : "output", MFD_CLOEXEC), "memfd_create");
      if (input) {
        write_whole(fd, s.input, "write the input file");
        must(lseek(fd, 0, SEEK_SET), "lseek");
      }
      return {fd, fd};
    }
    case channel::closed:
      return {};
    case channel::full:
      return {must(open("/dev/full", O_WRONLY | O_CLOEXEC), "open /dev/full"), -1};
    case channel::directory:
      return {must(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC), "open /"), -1};
  }
  throw std::invalid_argument("no such channel");
}

}  // namespace

std::string from_text_mode(const std::string& raw) {
  std::string text;
  for (std::size_t ii = 0; ii < raw.size(); ++ii) {
    if (raw[ii] == '\n' && (ii == 0 || raw[ii - 1] != '\r')) {
      return "[a line feed without its carriage return] " + raw;
    }
    if (raw[ii] != '\r' || ii + 1 == raw.size() || raw[ii + 1] != '\n') {
      text += raw[ii];
    }
  }
  return text;
}

namespace {

// Exchanges all that two child records hold.
void swap_held(child& one, child& other) noexcept {
  std::swap(one.pid, other.pid);
  std::swap(one.in, other.in);
  std::swap(one.out, other.out);
  std::swap(one.err, other.err);
  std::swap(one.in_file, other.in_file);
  std::swap(one.out_file, other.out_file);
  std::swap(one.text_mode, other.text_mode);
  std::swap(one.out_text, other.out_text);
  std::swap(one.err_text, other.err_text);
}

}  // namespace

child::child(child&& other) noexcept {
  swap_held(*this, other);
}

child& child::operator=(child&& other) noexcept {
  child gone(std::move(other));
  swap_held(*this, gone);
  return *this;  // what this held goes with `gone`
}

// Nothing here may throw: a failure to close or reap is passed over.
child::~child() {
  for (const int fd : {in, out, err, in_file, out_file}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  if (pid > 0) {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
    }
  }
}

child start(const program& binary, const setup& s) {
  // A child that ends early must not take the test with it.
  if (signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
    must(-1, "signal");
  }
  child c;
  c.text_mode = text_mode(binary);
  // Each end kept goes to the child record at once, which closes it should
  // a later call throw.
  const stream_ends in = open_channel(s.in, STDIN_FILENO, s);
  (s.in == channel::file ? c.in_file : c.in) = in.kept;  // a file shares its offset
  const stream_ends out = open_channel(s.out, STDOUT_FILENO, s);
  (s.out == channel::file ? c.out_file : c.out) = out.kept;
  const stream_ends err = open_channel(s.err, STDERR_FILENO, s);
  c.err = err.kept;
  if (s.nonblocking) {  // the flag lives in the pipe, shared with the child
    if (s.in == channel::pipe) {
      must(fcntl(in.given, F_SETFL, O_NONBLOCK), "fcntl");
    }
    if (s.out == channel::pipe || s.out == channel::widowed) {
      must(fcntl(out.given, F_SETFL, O_NONBLOCK), "fcntl");
    }
  }
  if (!s.out_prefill.empty()) {
    must(fcntl(out.given, F_SETPIPE_SZ, 4096), "fcntl");  // the smallest a pipe holds
    write_whole(out.given, s.out_prefill, "prefill the output pipe");
  }

  c.pid = must(fork(), "fork");
  if (c.pid == 0) {
    const auto place = [](int from, int to) {
      child_must(from < 0 ? (::close(to) == 0 || errno == EBADF) : dup2(from, to) == to, "dup2");
    };
    place(in.given, STDIN_FILENO);
    place(out.given, STDOUT_FILENO);
    place(err.given, STDERR_FILENO);
    child_must(signal(SIGPIPE, s.ignore_sigpipe ? SIG_IGN : SIG_DFL) != SIG_ERR, "signal");
    if (const auto is = s.environment.find('='); is != std::string::npos) {
      child_must(
          setenv(s.environment.substr(0, is).c_str(), s.environment.substr(is + 1).c_str(), 1) == 0,
          "setenv");
    }
    if (s.file_size_limit) {
      // A write past the limit then fails with EFBIG.
      child_must(signal(SIGXFSZ, SIG_IGN) != SIG_ERR, "signal");
      const rlimit limit{*s.file_size_limit, *s.file_size_limit};
      child_must(setrlimit(RLIMIT_FSIZE, &limit) == 0, "setrlimit");
    }
    exec(binary, s);
  }
  for (const stream_ends& ends : {in, out, err}) {
    if (ends.given >= 0 && ends.given != ends.kept) {
      must(::close(ends.given), "close");
    }
  }
  return c;
}

std::optional<child> start_on_terminal(const program& binary, bool nonblocking) {
  int terminal = -1;
  int secondary = -1;
  if (openpty(&terminal, &secondary, nullptr, nullptr, nullptr) != 0) {
    return std::nullopt;
  }
  child c;
  c.out = terminal;
  c.pid = must(fork(), "fork");
  if (c.pid == 0) {
    child_must(::close(terminal) == 0, "close");
    child_must(login_tty(secondary) == 0, "login_tty");
    if (nonblocking) {
      child_must(fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK) == 0, "fcntl");
    }
    exec(binary, {});
  }
  close_held(secondary);
  return c;
}

bool read_until(child& c, std::string_view wanted, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + scaled(limit);
  for (;;) {
    if (!wanted.empty() && c.out_text.find(wanted) != std::string::npos) {
      return true;
    }
    if (c.out < 0 && c.err < 0) {
      return wanted.empty();
    }
    pollfd watched[2] = {{c.out, POLLIN, 0}, {c.err, POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return false;
    }
    const int ready = poll(watched, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (must(ready, "poll") == 0) {
      return false;
    }
    int* fds[2] = {&c.out, &c.err};
    std::string* texts[2] = {&c.out_text, &c.err_text};
    for (int ii = 0; ii < 2; ++ii) {
      if (watched[ii].revents == 0) {
        continue;
      }
      char block[65536];
      const ssize_t got = ::read(*fds[ii], block, sizeof block);
      if (got > 0) {
        texts[ii]->append(block, static_cast<std::size_t>(got));
      } else if (got == 0 || errno == EIO) {  // a pty reports its end as EIO
        close_held(*fds[ii]);
      } else if (errno != EINTR) {
        must(got, "read");
      }
    }
  }
}

std::optional<bool> waits_in_poll(const child& c, std::chrono::milliseconds limit) {
  const std::string path = "/proc/" + std::to_string(c.pid) + "/wchan";
  const auto deadline = std::chrono::steady_clock::now() + scaled(limit);
  do {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      return std::nullopt;
    }
    char where[128] = {};
    const ssize_t got = ::read(fd, where, sizeof where - 1);
    ::close(fd);
    const std::string_view function(where);
    if (got > 0 && function.find("poll") != std::string_view::npos &&
        function.find("ep_poll") == std::string_view::npos) {  // not a wait in epoll
      return true;
    }
    usleep(2000);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

std::string seen(const child& c) {
  return c.text_mode ? from_text_mode(c.out_text) : c.out_text;
}

void send(child& c, std::string_view text) {
  // Where the child stopped reading, what it did is in its outputs.
  write_until_gone(c.in >= 0 ? c.in : c.out, text, "write to the child");
}

outcome finish(child& c, std::string_view input) {
  if (c.in >= 0) {
    send(c, input);
    close_held(c.in);
  }
  // A child still writing when the time is up is ended, so that the test
  // fails on what it collected rather than hanging until ctest kills it.
  if (!read_until(c, {})) {
    must(kill(c.pid, SIGKILL), "kill");
  }
  outcome result;
  int status = 0;
  while (waitpid(c.pid, &status, 0) == -1) {
    if (errno != EINTR) {
      must(-1, "waitpid");
    }
  }
  c.pid = -1;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (c.in_file >= 0) {
    result.input_offset = must(lseek(c.in_file, 0, SEEK_CUR), "lseek");
    close_held(c.in_file);
  }
  if (c.out_file >= 0) {
    char block[65536];
    for (off_t at = 0;;) {
      const ssize_t got = must(pread(c.out_file, block, sizeof block, at), "pread");
      if (got == 0) {
        break;
      }
      c.out_text.append(block, static_cast<std::size_t>(got));
      at += got;
    }
    close_held(c.out_file);
  }
  result.out = c.text_mode ? from_text_mode(c.out_text) : std::move(c.out_text);
  result.err = c.text_mode ? from_text_mode(c.err_text) : std::move(c.err_text);
  return result;
}

}  // namespace launch
