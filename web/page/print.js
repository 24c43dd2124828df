// The worksheet's controls: the choice between the answers filled in and
// blank lines to fill, and "Print a worksheet", which opens the browser's
// own print. The button waits for a game whose program has named its last
// fruit; printing the page before that prints a note saying so.

import { whenIdle } from "../common/idle.js";
import { isNewGame } from "../game/state.js";
import { makeWorksheet } from "../views/worksheet.js";

// Returns the view { draw(state, old) } of the page's state (game/state.js)
// for the worksheet drawn in section, with its choice (a select of
// "answers" and "blank") and its button: cleared for a new game, and drawn
// from its record once its program has exited.
export function makePrinting({ section, choice, button }) {
  const worksheet = makeWorksheet(section, { blank: choice.value === "blank" });
  let game = 0;  // counts the games, so that a drawing due for one gone is dropped
  choice.addEventListener("change", () => worksheet.blank(choice.value === "blank"));
  button.addEventListener("click", () => print());
  button.disabled = true;
  return {
    draw(state, old) {
      if (isNewGame(state, old)) {
        game += 1;
        worksheet.clear();
        button.disabled = true;
      } else if (state.game !== null && state.game.heard.exit !== null && old.game.heard.exit === null) {
        // Drawn once the page is idle: its ring is measured, which lays the
        // page out, and the count has just begun.
        const drawn = game;
        const { record } = state.game;
        whenIdle(() => {
          if (drawn === game) {
            button.disabled = !worksheet.show(record);
          }
        }, 500);
      }
    },
  };
}
