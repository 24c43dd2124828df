// The command line: the game takes no arguments, and answers the two that
// every GNU program answers.
#pragma once

#include <span>
#include <string_view>

namespace elimination {

enum class command : unsigned char {
  play,         // no arguments (or only "--"): play a game
  help,         // --help: show how to use the program
  version,      // --version: show the version and the licence
  usage_error,  // anything else
};

struct request {
  command what;
  std::string_view wrong{};  // for a usage error, the argument to name
};

// What the arguments (the program's name not among them) ask for: the first
// one decides, as in other GNU programs. "--" ends the options; no argument
// may follow it.
request what_to_do(std::span<const char* const> arguments);

// The usage shown by --help, ending in a line end.
std::string_view help_text();

// The version and licence shown by --version, ending in a line end.
std::string_view version_text();

}  // namespace elimination
