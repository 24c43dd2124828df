// The conversation with the user: the notice and the catalogue, the step and
// the start fruit, then every fruit taken out of the circle in counting order.
#pragma once

#include "console/streams.h"

namespace elimination {

// Runs the whole dialogue, reading the answers from in and writing to out
// (the standard streams, in the program). Returns only after the complete
// elimination, with "Program has ended normally." written and its line left
// open. Input and device errors leave it at once, unhandled.
void dialogue(console::instream& in, console::outstream& out);

}  // namespace elimination
