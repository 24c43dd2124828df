#include "console/errors.h"

namespace console {

std::size_t shown_character_length(std::string_view bytes) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  if (bytes.empty()) {
    return 0;
  }
  const unsigned char lead = byte(0);
  const std::size_t length = utf8_length(lead);
  if (length == 0 || bytes.size() < length) {
    return 0;
  }
  char32_t code = lead & (0x7F >> length);
  for (std::size_t at = 1; at < length; ++at) {
    if ((byte(at) & 0xC0) != 0x80) {
      return 0;
    }
    code = (code << 6) | (byte(at) & 0x3F);
  }
  constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool well_formed =
      code >= shortest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  const bool invisible = code < 0xA0 ||                         // C1 controls
                         (code >= 0x200B && code <= 0x200F) ||  // zero widths, direction marks
                         (code >= 0x2028 && code <= 0x202E) ||  // line breaks, embeddings
                         (code >= 0x2060 && code <= 0x206F) ||  // joiners, isolates
                         code == 0xFEFF;                        // byte order mark
  return well_formed && !invisible ? length : 0;
}

namespace detail {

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

}  // namespace detail

failure make_failure(error_kind kind, std::initializer_list<std::string_view> pieces) {
  failure error{kind};
  for (const std::string_view piece : pieces) {
    append(error.message, piece);
  }
  return error;
}

void raise(error_kind kind, std::initializer_list<std::string_view> pieces) {
  throw make_failure(kind, pieces);
}

}  // namespace console
