// The ring (ring.js) drawn from the state (game/state.js): the fruits as
// the program lists them, the count where the showing stands, the fruit the
// keyboard points at, whether a question waits, and the layout for a room
// or for the page.

import { guessesOf } from "../game/showing.js";
import { isWhole } from "../game/model.js";
import { isNewGame, isPresenting, toldBetween } from "../game/state.js";
import { totalTurns } from "./status.js";

// Returns the view { draw(state, old) } of ring, ring.js's drawing.
export function makeRingView(ring) {
  return {
    draw(state, old) {
      if (state.page.view !== old.page?.view) {
        ring.present(isPresenting(state));
      }
      const { game } = state;
      if (game === null) {
        return;
      }
      const fresh = isNewGame(state, old);
      if (fresh) {
        ring.reset();
      }
      const { order } = game.heard;
      if (fresh ? order.length > 0 : order !== old.game.heard.order) {
        ring.show(order);
      }
      const { record, showing } = game;
      if (showing.pointed !== (fresh ? null : old.game.showing.pointed)) {
        ring.point(showing.pointed === null ? null : order[showing.pointed]);
      }
      const asked = showing.asking !== null;
      if (asked !== (fresh ? false : old.game.showing.asking !== null)) {
        ring.ask(asked);
      }
      const { how, flash } = toldBetween(state, old);
      if (how !== null && order.length > 0) {
        const { position } = showing;
        const guess = isWhole(record, position) ? guessesOf(record, showing).of(position.turn) : null;  // turn 0 has none
        ring.at(record.count, position, { total: totalTurns(record), flash, guess });
      }
    },
  };
}
