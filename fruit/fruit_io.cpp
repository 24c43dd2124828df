#include "fruit/fruit_io.h"

#include <algorithm>
#include <array>

namespace fruits::fruit_io {

namespace {

constexpr std::string_view reader = "fruit read";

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
    console::raise_at(in.next, console::error_kind::DATA_ERROR, reader,
                      "a fruit name must begin with a letter");
  }
  const console::place start = in.next;

  // One character more than the longest name is kept: a token that long
  // matches no name, whatever follows, so memory stays bounded.
  std::array<char, longest_fruit_name + 1> token{};
  std::size_t length = 0;
  int previous = console::EOZ;
  for (int c = console::peek(in); is_letter(c) || is_digit(c) || c == '_'; c = console::peek(in)) {
    if (c == '_' && previous == '_') {
      break;
    }
    if (length < token.size()) {
      token[length++] = capital(c);
    }
    previous = c;
    console::advance(in);
  }

  const std::string_view typed(token.data(), length);
  for (const fruit item : catalogue) {
    if (name(item) == typed) {
      return item;
    }
  }
  console::raise_at(start, console::error_kind::DATA_ERROR, reader, "not a fruit name");
}

}  // namespace fruits::fruit_io
