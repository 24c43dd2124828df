// The command line: the game takes no arguments, and answers the two that
// every GNU program answers.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console/short_text.h"

namespace elimination {

enum class command : unsigned char {
  play,         // no arguments (or only "--"), or --trace=FILE: play a game
  help,         // --help: show how to use the program
  version,      // --version: show the version and the licence
  usage_error,  // anything else
};

struct request {
  command what;
  std::string_view wrong{};     // for a usage error, the argument to name
  const char* trace = nullptr;  // for a game, the file to trace it to, or none
};

// What the arguments (the program's name not among them) ask for: the first
// one decides, as in other GNU programs. --trace=FILE asks for a game traced
// to FILE, and is followed by what may follow a game. "--" ends the options;
// no argument may follow it.
request what_to_do(std::span<const char* const> arguments);

// The longest wrong argument a usage error shows whole, in bytes. A longer
// one is cut there, or before the UTF-8 character that would be split there,
// and the cut is marked with "...".
inline constexpr std::size_t longest_shown_argument = 80;

namespace detail {
inline constexpr std::string_view usage_error_opening = "fruitsalad: unknown argument \"";
inline constexpr std::string_view usage_error_closing = "\" (try fruitsalad --help)\n";
}  // namespace detail

// Room for the line naming the longest shown argument, every byte of it
// escaped as \xNN, with the cut's mark.
inline constexpr std::size_t usage_error_capacity =
    detail::usage_error_opening.size() + 4 * longest_shown_argument +
    std::string_view("...").size() + detail::usage_error_closing.size();

// The line, ending in a line end, that names a wrong argument, escaped as
// messages escape it, and points at --help.
console::short_text<usage_error_capacity> usage_error_line(std::string_view wrong);

// The usage shown by --help, ending in a line end.
std::string_view help_text();

// The version and licence shown by --version, ending in a line end.
std::string_view version_text();

}  // namespace elimination
