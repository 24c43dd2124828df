// The platform named by the build, and what the program under test lacks
// on each.
#include "end_to_end/platform_under_test.h"

#include <stdexcept>

namespace launch {

// Maps the build's platform name to its enumerator and tells whether a program can meet a feature
// a test needs. The answer is nullptr when it can, or else the reason to skip with. lacks picks
// one table by the platform the program was built for; only the Linux table also looks at the
// program itself. The reasons are string literals, so a caller may keep the pointer for the whole
// run.
platform platform_named(std::string_view name) {
  if (name == "linux") {
    return platform::linux_program;
  }
  if (name == "windows") {
    return platform::windows_program;
  }
  if (name == "node") {
    return platform::node_program;
  }
  // The match is exact, so "Linux" ends here too rather than falling back to some default
  // platform.
  throw std::invalid_argument("no such platform: " + std::string(name));
}

namespace {

// Each table lists every feature and has no default case. A feature added without a case would
// reach the last return and count as present.
const char* linux_lacks(const program& p, feature needed) {
  const bool emulated = !p.emulator.empty();
  switch (needed) {
    case feature::terminal:
    case feature::nonblocking_pipes:
    case feature::sigpipe:
    case feature::file_size_limit:
    case feature::hand_back:
    case feature::regular_file:
    case feature::closed_streams:
    case feature::trace_file:
      return nullptr;
    case feature::traced_calls:
      // Asked first, so an emulated program gets this reason even when it is sanitized as well.
      if (emulated) {
        return "the emulator makes the program's system calls, and strace would fail its own";
      }
      return p.sanitized ? "a sanitizer's leak check cannot run under strace" : nullptr;
    case feature::preloaded_faults:
      if (emulated) {
        return "a preload would wrap the emulator's calls, not the program's";
      }
      // Preloads need all three: no emulator, dynamic linking and no sanitizer.
      if (!p.linked_dynamically) {
        return "a statically linked program loads no preload";
      }
      return p.sanitized ? "a sanitizer's runtime must come first among preloads" : nullptr;
  }
  return nullptr;
}

const char* windows_lacks(feature needed) {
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
    case feature::regular_file:
    case feature::closed_streams:
    case feature::trace_file:
      return nullptr;
    case feature::traced_calls:
      return "wine makes a Windows program's system calls";
    case feature::preloaded_faults:
      return "a Windows program's C runtime is linked into it";
  }
  return nullptr;
}

const char* node_lacks(feature needed) {
  switch (needed) {
    case feature::terminal:
      return nullptr;
    case feature::nonblocking_pipes:
      return "node's host cannot wait for room in a non-blocking pipe";
    case feature::sigpipe:
      return "node ignores SIGPIPE";
    case feature::hand_back:
    case feature::regular_file:
    case feature::trace_file:
      return "the page's console holds no file";
    case feature::closed_streams:
      return "node opens /dev/null in place of a closed standard stream";
    // The limit is set before exec and outlives it, so it holds for the node process that runs the
    // program.
    case feature::file_size_limit:
      return nullptr;
    case feature::traced_calls:
    case feature::preloaded_faults:
      return "node makes the program's system calls, its own among them";
  }
  return nullptr;
}

}  // namespace

const char* lacks(const program& p, feature needed) {
  switch (p.built_for) {
    case platform::linux_program:
      return linux_lacks(p, needed);
    case platform::windows_program:
      return windows_lacks(needed);
    case platform::node_program:
      return node_lacks(needed);
  }
  return nullptr;
}

}  // namespace launch
