// The fruit a tap named (game/naming.js), drawn from the state
// (game/state.js): in the ring's centre, with a line above it, and as the
// words of the control beside the ring that takes it.

import { namedWords } from "../game/naming.js";
import { namedIn } from "../game/state.js";

// Returns the view { draw(state, old) } of the fruit named on ring (ring.js)
// and of control, the button that takes it.
export function makeNamedView({ ring, control }) {
  return {
    draw(state, old) {
      const named = namedIn(state);
      const was = namedIn(old);  // null before the first state: drawn with nothing named
      if (named === was) {
        return;
      }
      const words = named && namedWords(named);
      ring.name(named?.name ?? null, words?.centre ?? null);
      control.hidden = !words;
      control.textContent = words?.control ?? "";
    },
  };
}
