// Escaping: how each character of the bytes is written into a message.
#include "console/short_text.h"

#include "console/utf8.h"

namespace console::detail {

std::size_t escape_first(std::string_view bytes, short_text<4>& piece) {
  piece.length = 0;
  if (const std::size_t length = shown_character_length(bytes); length > 0) {
    append(piece, bytes.substr(0, length));
    return length;
  }
  const auto code = static_cast<unsigned char>(bytes.front());
  if (code >= ' ' && code <= '~' && code != '"' && code != '\\') {
    append(piece, bytes.substr(0, 1));
  } else {
    append(piece, "\\x");
    append_hex(piece, code);
  }
  return 1;
}

}  // namespace console::detail
