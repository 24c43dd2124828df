// The status under the ring and what a screen reader is told, drawn from
// the state (game/state.js): the turn shown or the end, shown, and said at
// once where a person asked for it (in a few words); each fruit the count
// takes as it plays, said at speech's pace; the change of view; and a fruit
// a tap named.

import { guessesOf, showsEnd } from "../game/showing.js";
import { namedWords } from "../game/naming.js";
import { isNewGame, namedIn, toldBetween } from "../game/state.js";
import { spokenText, statusText } from "./status.js";

const VIEW_SAID = {
  present: "Presenting: the circle alone, large. Esc ends it.",
  page: "Stopped presenting: the whole page again.",
};

// Returns the view { draw(state, old) } of the status, an element, and of
// the announcer (announcer.js).
export function makeStatusView({ status, announcer }) {
  return {
    draw(state, old) {
      const { game } = state;
      if (isNewGame(state, old)) {
        announcer.forget();  // nothing of the game before is still to say
      }
      const told = toldBetween(state, old);
      for (const turn of told.takes) {
        announcer.take(turn, game.record.count.turns[turn - 1].name);
      }
      if (told.how !== null) {
        const { record, showing, ahead } = game;
        const { position, paused } = showing;
        const shown = { record, ...showing, guesses: guessesOf(record, showing), ahead };
        status.textContent = statusText(shown, paused);
        if (told.how === "now") {
          // The end is said with every take not said yet: of no turn.
          announcer.now(spokenText(shown, paused), showsEnd(showing) ? Infinity : position.turn);
        }
      }
      if (told.notice !== null) {
        status.textContent = told.notice;
        announcer.now(told.notice);
      }
      if (told.say !== null) {
        announcer.now(told.say);
      }
      if (old.page !== null && state.page.view !== old.page.view) {
        announcer.now(VIEW_SAID[state.page.view]);
      }
      const named = namedIn(state);
      if (named !== null && named.name !== namedIn(old)?.name) {
        announcer.now(namedWords(named).said);
      }
    },
  };
}
