// Whether a message may show a UTF-8 character as it is.
#include "console/utf8.h"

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

}  // namespace console
