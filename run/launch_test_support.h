// Test support: runs the built program as a child process over real pipes,
// files or a pseudo-terminal, and collects what it writes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launch {

// The program a test drives, and the emulator that starts it when it is
// built for another platform (a Windows .exe, under wine).
struct program {
  std::string path;
  std::string emulator{};  // empty: started directly
};

// The program under test: the one the build named, with the emulator it
// named (empty for a program of this machine), unless the environment
// variable names another program (FRUITSALAD_EMULATOR then names its
// emulator, if it needs one).
inline program under_test(const char* variable, const char* built, const char* emulator) {
  if (const char* path = std::getenv(variable)) {
    const char* its_emulator = std::getenv("FRUITSALAD_EMULATOR");
    return {path, its_emulator != nullptr ? its_emulator : ""};
  }
  return {built, emulator};
}

// Whether the program writes in Windows text mode, every line end as CR LF.
inline bool text_mode(const program& p) {
  return p.path.ends_with(".exe");
}

// What a test may need of the platform the program under test was built for.
enum class feature {
  terminal,           // runs on a pseudo-terminal
  nonblocking_pipes,  // meets a descriptor left non-blocking
  sigpipe,            // is ended by SIGPIPE when its reader goes away
  file_size_limit,    // is held to RLIMIT_FSIZE
  hand_back,          // gives unread input back to a regular file
  regular_file,       // tells a regular file from a pipe (form feeds are blanks in a file)
  closed_streams,     // starts with a standard stream closed
};

// Whether the program is the WebAssembly build, run by node through its host.
inline bool on_node(const program& p) {
  return p.path.ends_with("-node");
}

// Why the program under test lacks the feature, or nullptr when it has it: the
// one place that says what a platform lacks. A test that needs a feature
// skips itself with this reason.
inline const char* lacks(const program& p, feature needed) {
  if (text_mode(p)) {
    switch (needed) {
      case feature::terminal:
        return "a Windows program has no pseudo-terminal";
      case feature::nonblocking_pipes:
        return "a Windows program's pipes cannot be left non-blocking";
      case feature::sigpipe:
        return "Windows has no SIGPIPE";
      case feature::file_size_limit:
        return "Windows has no file size limit";
      case feature::hand_back:
        return "Windows text mode cannot give input back";
      default:
        return nullptr;
    }
  }
  if (on_node(p)) {
    switch (needed) {
      case feature::nonblocking_pipes:
        return "node's host cannot wait for room in a non-blocking pipe";
      case feature::sigpipe:
        return "node ignores SIGPIPE";
      case feature::hand_back:
      case feature::regular_file:
        return "the page's console holds no file";
      case feature::closed_streams:
        return "node opens /dev/null in place of a closed standard stream";
      default:
        return nullptr;
    }
  }
  return nullptr;
}

// How much slower than a native program the program under test and its
// emulator may be: FRUITSALAD_TIME_SCALE, 1 when not set. Every wait of a
// test scales with it, as the build scales the tests' time limits.
inline int time_scale() {
  static const int scale = [] {
    const char* text = std::getenv("FRUITSALAD_TIME_SCALE");
    const int value = text != nullptr ? std::atoi(text) : 1;
    return value > 0 ? value : 1;
  }();
  return scale;
}

inline std::chrono::milliseconds scaled(std::chrono::milliseconds wait) {
  return wait * time_scale();
}

// What a program writing in text mode meant: the CR of each CR LF dropped. A
// line feed without its CR is marked, so that no comparison can pass.
inline std::string from_text_mode(const std::string& raw) {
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

[[noreturn]] inline void exec(const program& p, const std::vector<std::string>& arguments = {}) {
  std::vector<char*> argv;
  if (!p.emulator.empty()) {
    argv.push_back(const_cast<char*>(p.emulator.c_str()));
  }
  argv.push_back(const_cast<char*>(p.path.c_str()));
  for (const std::string& each : arguments) {
    argv.push_back(const_cast<char*>(each.c_str()));
  }
  argv.push_back(nullptr);
  execv(argv.front(), argv.data());
  _exit(127);
}

// Where a standard stream of the child goes.
enum class channel {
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
};

struct outcome {
  std::string out;
  std::string err;
  int status = -1;          // the exit status, or 128 plus the signal that ended the child
  off_t input_offset = -1;  // where a file given as input was left, for the next reader
};

// A child in progress. Descriptors this process holds are -1 when unused.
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
};

inline int open_input(const setup& s) {
  switch (s.in) {
    case channel::file: {
      const int fd = memfd_create("input", 0);
      for (std::string_view rest = s.input; !rest.empty();) {
        const ssize_t put = write(fd, rest.data(), rest.size());
        if (put <= 0)
          break;
        rest.remove_prefix(static_cast<std::size_t>(put));
      }
      lseek(fd, 0, SEEK_SET);
      return fd;
    }
    case channel::directory:
      return open("/", O_RDONLY | O_DIRECTORY);
    default:
      return -1;
  }
}

// Starts the program. With channel::pipe for input, the test writes it.
inline child start(const program& binary, const setup& s) {
  signal(SIGPIPE, SIG_IGN);  // a child that ends early must not take the test with it
  child c;
  int in_pipe[2] = {-1, -1}, out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
  if (s.in == channel::pipe)
    pipe2(in_pipe, O_CLOEXEC);
  if (s.out == channel::pipe || s.out == channel::widowed)
    pipe2(out_pipe, O_CLOEXEC);
  if (s.out == channel::widowed)
    close(out_pipe[0]);
  if (s.nonblocking) {  // the flag lives in the pipe, shared with the child
    fcntl(in_pipe[0], F_SETFL, O_NONBLOCK);
    fcntl(out_pipe[1], F_SETFL, O_NONBLOCK);
  }
  if (!s.out_prefill.empty()) {
    fcntl(out_pipe[1], F_SETPIPE_SZ, 4096);  // the smallest a pipe holds
    (void)write(out_pipe[1], s.out_prefill.data(), s.out_prefill.size());
  }
  if (s.err == channel::pipe)
    pipe2(err_pipe, O_CLOEXEC);
  const int in_fd = s.in == channel::pipe ? in_pipe[0] : open_input(s);
  if (s.out == channel::file)
    c.out_file = memfd_create("output", 0);
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);

  c.pid = fork();
  if (c.pid == 0) {
    auto place = [](int from, int to) {
      if (from < 0) {
        close(to);
      } else {
        dup2(from, to);
      }
    };
    place(in_fd, STDIN_FILENO);
    place(s.out == channel::pipe || s.out == channel::widowed ? out_pipe[1]
          : s.out == channel::file                            ? c.out_file
          : s.out == channel::full                            ? full
                                                              : -1,
          STDOUT_FILENO);
    place(s.err == channel::pipe ? err_pipe[1] : s.err == channel::full ? full : -1, STDERR_FILENO);
    signal(SIGPIPE, s.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    if (const auto is = s.environment.find('='); is != std::string::npos) {
      setenv(s.environment.substr(0, is).c_str(), s.environment.substr(is + 1).c_str(), 1);
    }
    if (s.file_size_limit) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
      const rlimit limit{*s.file_size_limit, *s.file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    exec(binary, s.arguments);
  }
  c.text_mode = text_mode(binary);
  if (s.in == channel::file)
    c.in_file = in_fd;  // shares its offset with the child's standard input
  else if (in_fd >= 0 && s.in != channel::pipe)
    close(in_fd);
  close(full);
  if (s.in == channel::pipe) {
    close(in_pipe[0]);
    c.in = in_pipe[1];
  }
  if (s.out == channel::pipe) {
    close(out_pipe[1]);
    c.out = out_pipe[0];
  } else if (s.out == channel::widowed) {
    close(out_pipe[1]);
  }
  if (s.err == channel::pipe) {
    close(err_pipe[1]);
    c.err = err_pipe[0];
  }
  return c;
}

// Starts the program on a new pseudo-terminal: its three standard streams are
// the terminal, read and written through c.out. c.pid is -1 when no terminal
// could be had (errno tells why). With nonblocking, the terminal's file is
// left non-blocking, as another program on it may leave it.
inline child start_on_terminal(const program& binary, bool nonblocking = false) {
  child c;
  c.pid = forkpty(&c.out, nullptr, nullptr, nullptr);
  if (c.pid == 0) {
    if (nonblocking) {
      fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK);
    }
    exec(binary);
  }
  return c;
}

// Reads what the child writes, for at most the given time, until `wanted`
// has appeared on its standard output (or, with an empty `wanted`, until its
// outputs close). Returns whether it appeared.
inline bool read_until(child& c, std::string_view wanted,
                       std::chrono::milliseconds limit = std::chrono::seconds(15)) {
  const auto deadline = std::chrono::steady_clock::now() + scaled(limit);
  for (;;) {
    if (!wanted.empty() && c.out_text.find(wanted) != std::string::npos) {
      return true;
    }
    pollfd watched[2] = {{c.out, POLLIN, 0}, {c.err, POLLIN, 0}};
    if (c.out < 0 && c.err < 0) {
      return wanted.empty();
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(watched, 2, static_cast<int>(left.count())) <= 0) {
      return false;
    }
    int* fds[2] = {&c.out, &c.err};
    std::string* texts[2] = {&c.out_text, &c.err_text};
    for (int ii = 0; ii < 2; ++ii) {
      if (watched[ii].revents == 0)
        continue;
      char block[65536];
      const ssize_t got = read(*fds[ii], block, sizeof block);
      if (got > 0) {
        texts[ii]->append(block, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {  // a pty reports its end as EIO
        close(*fds[ii]);
        *fds[ii] = -1;
      }
    }
  }
}

// Whether the child is, or comes within the given time to be, blocked in
// poll(2): waiting for a descriptor to be ready, neither failing nor spinning.
// Empty where the kernel does not tell (no /proc/PID/wchan).
inline std::optional<bool> waits_in_poll(
    const child& c, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const std::string path = "/proc/" + std::to_string(c.pid) + "/wchan";
  const auto deadline = std::chrono::steady_clock::now() + scaled(limit);
  do {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      return std::nullopt;
    }
    char where[128] = {};
    const ssize_t got = read(fd, where, sizeof where - 1);
    close(fd);
    if (got > 0 && std::string_view(where).find("poll") != std::string_view::npos) {
      return true;
    }
    usleep(2000);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

// What the child has written to its standard output so far, as it meant it.
inline std::string seen(const child& c) {
  return c.text_mode ? from_text_mode(c.out_text) : c.out_text;
}

inline void send(child& c, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write(c.in >= 0 ? c.in : c.out, text.data(), text.size());
    if (put <= 0)
      return;  // the child stopped reading; what it did is in its outputs
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

// Sends the rest of the input, closes it, collects all output and reaps the child.
inline outcome finish(child& c, std::string_view input = {}) {
  if (c.in >= 0) {
    send(c, input);
    close(c.in);
    c.in = -1;
  }
  read_until(c, {});
  outcome result;
  int status = 0;
  waitpid(c.pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (c.in_file >= 0) {
    result.input_offset = lseek(c.in_file, 0, SEEK_CUR);
    close(c.in_file);
  }
  if (c.out_file >= 0) {
    char block[65536];
    for (off_t at = 0;;) {
      const ssize_t got = pread(c.out_file, block, sizeof block, at);
      if (got <= 0)
        break;
      c.out_text.append(block, static_cast<std::size_t>(got));
      at += got;
    }
    close(c.out_file);
  }
  result.out = c.text_mode ? from_text_mode(c.out_text) : std::move(c.out_text);
  result.err = c.text_mode ? from_text_mode(c.err_text) : std::move(c.err_text);
  return result;
}

inline outcome run(const program& binary, const setup& s) {
  child c = start(binary, s);
  return finish(c, s.input);
}

}  // namespace launch
