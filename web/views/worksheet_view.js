// The worksheet to print and its controls, drawn from the state
// (game/state.js): the choice between the answers filled in and blank
// lines to fill, and "Print a worksheet", which waits for a game whose
// program has named its last fruit; printing the page before that prints a
// note saying so.

import { whenIdle } from "../common/idle.js";
import { isNewGame } from "../game/state.js";
import { makeWorksheet } from "./worksheet.js";

// Returns the view { draw(state, old) } of the worksheet drawn in section,
// with its choice (a select of "answers" and "blank") and its button:
// cleared for a new game, and drawn from its record once its program has
// exited.
export function makeWorksheetView({ section, choice, button }) {
  const worksheet = makeWorksheet(section, { blank: false });
  let due = null;  // the record to draw once the page is idle, or null
  return {
    draw(state, old) {
      const { sheet } = state.page;
      if (sheet !== (old.page?.sheet ?? "answers")) {  // drawn with the answers
        choice.value = sheet;
        worksheet.blank(sheet === "blank");
      }
      if (isNewGame(state, old)) {
        due = null;
        worksheet.clear();
        button.disabled = true;
      } else if (state.game !== null && state.game.heard.exit !== null && old.game.heard.exit === null) {
        // Drawn once the page is idle: its ring is measured, which lays the
        // page out, and the count has just begun.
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
