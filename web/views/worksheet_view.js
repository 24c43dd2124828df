// The worksheet to print and its controls, drawn from the state
// (game/state.js): the choice between blank lines to fill and the answers
// filled in, the choice of the turns it holds, and "Print a worksheet",
// which waits for a game whose program has named its last fruit; printing
// the page before that prints a note saying so.

import { whenIdle } from "../common/idle.js";
import { isNewGame } from "../game/state.js";
import { makeWorksheet } from "./worksheet.js";

// Returns the view { draw(state, old) } of the worksheet drawn in section,
// with its choices (a select of "blank" and "answers", and one of the turns,
// "10", "20" and "all") and its button: cleared for a new game, and drawn
// from its record once its program has exited.
export function makeWorksheetView({ section, kind, turns, button }) {
  let worksheet = null;  // made as the state is first drawn, as it chooses
  let due = null;  // the record to draw once the page is idle, or null
  return {
    draw(state, old) {
      const { sheet } = state.page;
      if (sheet !== old.page?.sheet) {
        kind.value = sheet.kind;
        turns.value = sheet.turns;
        if (worksheet === null) {
          worksheet = makeWorksheet(section, sheet);
        } else {
          worksheet.choose(sheet);
        }
      }
      if (isNewGame(state, old)) {
        due = null;
        worksheet.clear();
        button.disabled = true;
      } else if (state.game !== null && state.game.heard.exit !== null && old.game.heard.exit === null) {
        // Drawn once the page is idle: the count has just begun, and the
        // sheet's 54 seats and names are many elements to make.
        const { record } = state.game;
        due = record;
        whenIdle(() => {
          if (due === record) {
            button.disabled = !worksheet.show(record);
          }
        }, 500);
      }
    },
  };
}
