// What the arguments ask for, the usage error line, and the help and
// version texts.
#include "run/command_line.h"

#include "console/utf8.h"

namespace elimination {

namespace {

// Sorts the command line into a request by its first argument, and builds the texts for everything
// but a game. what_to_do settles --help and --version itself and leaves the rest to game, which
// checks what follows a game's options. A request copies no text: its wrong and trace point into
// the argument strings, which must outlive it.
constexpr std::string_view trace_option = "--trace=";

// A game, when nothing follows its options but "--" alone.
request game(std::span<const char* const> rest, const char* trace) {
  if (rest.empty()) {
    return {command::play, {}, trace};
  }
  if (std::string_view(rest.front()) != "--") {
    return {command::usage_error, rest.front()};
  }
  // The argument after "--" is the one named, so "-- --help" reports "--help".
  if (rest.size() > 1) {
    return {command::usage_error, rest[1]};
  }
  return {command::play, {}, trace};
}

}  // namespace

request what_to_do(std::span<const char* const> arguments) {
  if (arguments.empty()) {
    return {command::play};
  }
  const std::string_view first = arguments.front();
  if (first == "--help") {
    return {command::help};
  }
  if (first == "--version") {
    return {command::version};
  }
  if (first.starts_with(trace_option)) {
    // Trace points at the tail of the argument, so it keeps its terminating null. "--trace=" gives
    // an empty path rather than a null pointer, and so still asks for a trace.
    return game(arguments.subspan(1), arguments.front() + trace_option.size());
  }
  return game(arguments, nullptr);
}

console::short_text<usage_error_capacity> usage_error_line(std::string_view wrong) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(wrong[at]); };
  std::size_t shown = wrong.size();
  if (shown > longest_shown_argument) {
    shown = longest_shown_argument;
    // Not inside a UTF-8 character: back to its lead byte, when the bytes cut
    // off continue a character that begins at most three bytes before.
    std::size_t lead = shown;
    // Reading at shown is in range, because this branch runs only when wrong is longer. With 79
    // x's and a three-byte character, byte 80 is a continuation and lead stops at 79; the length 3
    // exceeds the 1 byte kept, so the cut moves to 79.
    while (lead > 0 && shown - lead < 3 && (byte(lead) & 0xC0) == 0x80) {
      --lead;
    }
    if (lead < shown && console::utf8_length(byte(lead)) > shown - lead) {
      shown = lead;
    }
  }
  console::short_text<usage_error_capacity> line;
  append(line, detail::usage_error_opening);
  // Escaping comes after the cut, so no escape is split and 80 bytes grow to at most 320
  // characters, which the capacity allows for.
  append_escaped(line, wrong.substr(0, shown));
  if (shown < wrong.size()) {
    append(line, "...");
  }
  append(line, detail::usage_error_closing);
  return line;
}

std::string_view help_text() {
  // The doubled backslashes print as \n, for the shell's printf to turn into a line end.
  return "Usage: fruitsalad [--trace=FILE]\n"
         "  or:  fruitsalad --help | --version\n"
         "Play the counting-out game on a circle of 54 fruits: list them, read a step\n"
         "and a fruit to start with, then take the fruits out of the circle one by one,\n"
         "the start fruit first and then every step-th one still in it, and name the\n"
         "fruit taken last.\n"
         "\n"
         "Both answers are read from standard input, typed or not:\n"
         "  printf '3 peach\\n' | fruitsalad\n"
         "\n"
         "      --trace=FILE  write to FILE, as the game goes, what the circle's list\n"
         "                    holds after each of its operations, one JSON object a\n"
         "                    line: its record's fields and links, and every node\n"
         "                    with its element, its next and its address; the game\n"
         "                    itself is the same:\n"
         "                      printf '3 peach\\n' | fruitsalad --trace=links.jsonl\n"
         "      --help        show this help and exit\n"
         "      --version     show the version and the licence and exit\n"
         "\n"
         "Exit status: 0 after a complete run, 1 after an error (reported on standard\n"
         "error), 2 after a wrong argument.\n"
         "\n"
         "The manual page tells more: man fruitsalad\n";
}

std::string_view version_text() {
  // FRUITSALAD_VERSION must be a string literal, since it is joined to its neighbours at compile
  // time.
  return "fruitsalad " FRUITSALAD_VERSION
         "\n"
         "Copyright (c) 2026 The fruitsalad authors\n"
         "Released under the MIT licence: you may use, copy, change and hand it on,\n"
         "with the licence kept. There is NO WARRANTY.\n";
}

}  // namespace elimination
