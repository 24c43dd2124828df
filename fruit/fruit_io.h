// The text form of a fruit: writing its name and reading a name typed by the
// user.
#pragma once

#include "console/streams.h"
#include "fruit/fruit.h"

namespace fruits::fruit_io {

enum class letter_case : unsigned char { LOWER_CASE, UPPER_CASE };
using enum letter_case;

inline constexpr int default_width = 0;
inline constexpr letter_case default_setting = UPPER_CASE;

// Writes the fruit's name in the given case, then blanks up to the width
// (0 to 255; a width outside is taken as the nearer bound), all as one piece.
// Raises DEVICE_ERROR when the write fails.
void put(console::outstream& out, fruit item, int width = default_width,
         letter_case setting = default_setting);

// Reads one fruit name after skipping blanks. The token is a letter followed by
// letters, digits and underscores, never two underscores in a row; letters
// include the Latin-1 ones, and small letters count as capitals. The character
// after the token stays unread. Raises END_ERROR when the input ends before the
// token, DATA_ERROR when the token is not one of the 54 names (of any length):
// the message shows the token, escaped and cut to 20 characters, and the name
// it is a slip for when there is exactly one.
fruit get(console::instream& in);

}  // namespace fruits::fruit_io

namespace fruits {
// Generic code (the circle's print) writes an element as put(out, item),
// which finds this writer beside the fruit's own type.
using fruit_io::put;
}  // namespace fruits
