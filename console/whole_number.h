// Reading a whole number from an input stream.
#pragma once

#include "console/streams.h"

namespace console {

// Reads one whole number after skipping blanks: an optional sign, then decimal
// digits with single underscores between them; optionally a base from 2 to 16
// closed by '#' or ':', with digits 0-9 and A-F (either case) up to a second
// mark of the same kind; optionally an exponent E or e with an optional plus,
// which scales by that power of the base. So 16#1F#, 16:1f: and 31 all give 31,
// 2#1#E3 gives 8 and 1e+2 gives 100.
//
// The read stops before the first character that cannot continue the number
// and leaves it unread: 3peach gives 3 and leaves peach. Raises END_ERROR when
// the input ends before the number starts, and DATA_ERROR for anything else
// that is not a number in -2147483648..2147483647 (3elderberry is one: the e
// starts an exponent). A DATA_ERROR names the character the read stopped at
// and its place, or, for a value out of range (the number, its base or its
// exponent), the place of the number's first character, read to its end.
// Memory stays bounded whatever the length of the digits.
integer get_integer(instream& in);

}  // namespace console
