// Writing a fruit's name, and reading a name typed in any letter case, with
// a message that suggests the name probably meant.
#include "fruit/fruit_io.h"

#include <algorithm>
#include <array>

#include "console/short_text.h"
#include "console/utf8.h"
#include "fruit/near_name.h"

namespace fruits::fruit_io {

namespace {

constexpr std::string_view reader = "fruit read";

// Room for what a rejected name's message says, with its place after it.
constexpr std::size_t what_capacity = 160;
static_assert(reader.size() + std::string_view(": ").size() + what_capacity +
                  console::place_capacity <=
              console::message_capacity);

// Letters are A-Z, a-z and the Latin-1 letters (215 and 247 are signs).
bool is_letter(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 192 && c <= 255 && c != 215 && c != 247);
}

bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// The capital of a letter. Names hold only A-Z, so a token with any other
// letter matches none whatever its case, and only a-z need changing.
char capital(int c) {
  return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
}

char small_letter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

}  // namespace

void put(console::outstream& out, fruit item, int width, letter_case setting) {
  std::array<char, 256> piece{};
  const std::string_view text = name(item);
  const auto end = std::copy(text.begin(), text.end(), piece.begin());
  if (setting == LOWER_CASE) {
    std::transform(piece.begin(), end, piece.begin(), small_letter);
  }
  const auto length = std::max(text.size(), static_cast<std::size_t>(std::clamp(width, 0, 255)));
  std::fill(end, piece.begin() + static_cast<std::ptrdiff_t>(length), ' ');
  console::put(out, std::string_view(piece.data(), length));
}

fruit get(console::instream& in) {
  console::skip_blanks(in, reader);
  if (!is_letter(console::peek(in))) {
    console::raise_found(in, reader, "a fruit name must begin with a letter");
  }
  const console::place start = in.next;

  // One character more than the longest name is kept: a token that long
  // matches no name but may be a slip for one (a letter too many), and a
  // longer one is neither, whatever follows, so memory stays bounded.
  std::array<char, longest_fruit_name + 1> typed{};
  std::size_t length = 0;  // characters in the token, kept or not
  int previous = console::EOZ;
  for (int c = console::peek(in); is_letter(c) || is_digit(c) || c == '_'; c = console::peek(in)) {
    if (c == '_' && previous == '_') {
      break;
    }
    if (length < typed.size()) {
      typed[length] = static_cast<char>(c);
    }
    ++length;
    previous = c;
    console::advance(in);
  }

  const std::size_t kept = std::min(length, typed.size());
  std::array<char, longest_fruit_name + 1> token{};
  std::transform(typed.begin(), typed.begin() + static_cast<std::ptrdiff_t>(kept), token.begin(),
                 [](char c) { return capital(static_cast<unsigned char>(c)); });
  const std::string_view capitals(token.data(), kept);
  for (const fruit item : catalogue) {
    if (name(item) == capitals) {
      return item;
    }
  }
  // A token that stopped inside a UTF-8 character is shown with the rest of
  // that character, which stays unread, so that the person sees what was typed.
  console::short_text<longest_fruit_name + 4> shown;
  append(shown, std::string_view(typed.data(), kept));
  const auto last = static_cast<unsigned char>(typed[kept - 1]);  // a token is never empty
  if (const std::size_t sequence = length == kept ? console::utf8_length(last) : 0) {
    append(shown, console::peek_continuation(in, 0, sequence - 1));
  }
  console::short_text<what_capacity> what;
  append(what, "\"");
  append_escaped(what, view(shown));
  append(what, length > kept ? "...\" is not a fruit name" : "\" is not a fruit name");
  if (const auto meant = length == kept ? near_name(capitals) : std::nullopt) {
    append(what, " (did you mean ");
    append(what, name(*meant));
    append(what, "?)");
  }
  console::raise_at(start, console::error_kind::DATA_ERROR, reader, view(what));
}

}  // namespace fruits::fruit_io
