// The conversation with the user: the notice and the catalogue, the step and
// the start fruit, then every fruit taken out of the circle in counting order.
#pragma once

#include "console/streams.h"
#include "run/trace.h"

namespace elimination {

// Runs the whole dialogue, reading the answers from in and writing to out
// (the standard streams, in the program). Returns only after the complete
// elimination, with "Program has ended normally." written and its line left
// open. Input and device errors leave it at once, unhandled. With a trace,
// a line is written to it after each operation on the circle; what goes to
// out is the same with it or without.
void dialogue(console::instream& in, console::outstream& out, trace::log* traced = nullptr);

}  // namespace elimination
