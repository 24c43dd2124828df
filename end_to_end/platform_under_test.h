// The program under test as the build describes it: where it is, what starts
// it, the platform it was built for, and so what a test may ask of it. The
// one place that says what a platform lacks; a test that needs a feature
// skips itself with the reason given here.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

namespace launch {

enum class platform : unsigned char {
  linux_program,    // a Linux program, of this machine or of another processor under qemu
  windows_program,  // a Windows program under wine, writing every line end as CR LF
  node_program,     // the WebAssembly program, run by node through its host
};

// The platform the build names: "linux", "windows" or "node".
platform platform_named(std::string_view name);

// A program a test drives, and the emulator that starts it when it is built
// for another platform or processor.
struct program {
  std::string path;
  std::string emulator{};  // empty: started directly
  platform built_for = platform::linux_program;
  bool linked_dynamically = false;  // it loads shared libraries as it starts
  bool sanitized = false;           // built with the address or undefined-behaviour sanitizer
};

// What a test may need of the program under test and its platform.
enum class feature : unsigned char {
  terminal,           // runs on a pseudo-terminal
  nonblocking_pipes,  // meets a descriptor left non-blocking
  sigpipe,            // is ended by SIGPIPE when its reader goes away
  file_size_limit,    // is held to RLIMIT_FSIZE
  hand_back,          // gives unread input back to a regular file
  regular_file,       // tells a regular file from a pipe (form feeds are blanks in a file)
  closed_streams,     // starts with a standard stream closed
  traced_calls,       // makes its own system calls, where strace can fail them
  preloaded_faults,   // makes its reads and writes through a C library that a preload can wrap
  trace_file,         // writes a trace to a file it is given
};

// Why the program lacks the feature, or nullptr when it has it.
const char* lacks(const program& p, feature needed);

// Whether the program writes in Windows text mode, every line end as CR LF.
inline bool text_mode(const program& p) {
  return p.built_for == platform::windows_program;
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

}  // namespace launch
