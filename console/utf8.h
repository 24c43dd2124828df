// UTF-8 lengths: how many bytes a character takes, and whether a message
// may show it as it is.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

// How many bytes a UTF-8 sequence that begins with this byte takes: 2 to 4
// for a lead byte, 0 for any other.
constexpr std::size_t utf8_length(unsigned char lead) {
  return lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
}

// The length of the character that begins the bytes when it is one a message
// may show as it is: a well-formed UTF-8 sequence of two to four bytes for a
// visible character (no C1 control, and none of the invisible marks that
// reorder or hide text). 0 otherwise.
std::size_t shown_character_length(std::string_view bytes);

}  // namespace console
