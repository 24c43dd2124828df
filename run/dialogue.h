// The conversation with the user: the notice and the catalogue, the step and
// the start fruit, then every fruit taken out of the circle in counting order.
#pragma once

namespace elimination {

// Runs the whole dialogue on the standard streams. Returns only after the
// complete elimination, with "Program has ended normally." written and its
// line left open. Input and device errors leave it at once, unhandled.
void dialogue();

}  // namespace elimination
