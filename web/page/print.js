// The worksheet's controls: the choice between the answers filled in and
// blank lines to fill, and "Print a worksheet", which opens the browser's
// own print. The button waits for a game whose program has named its last
// fruit; printing the page before that prints a note saying so.

import { whenIdle } from "../common/idle.js";
import { makeWorksheet } from "../views/worksheet.js";

// Returns { clear(), recorded(record) } for the worksheet drawn in section,
// with its choice (a select of "answers" and "blank") and its button: clear()
// for a new game, recorded(record) once its program has exited.
export function makePrinting({ section, choice, button }) {
  const worksheet = makeWorksheet(section, { blank: choice.value === "blank" });
  let game = 0;  // counts the games, so that a drawing due for one gone is dropped
  choice.addEventListener("change", () => worksheet.blank(choice.value === "blank"));
  button.addEventListener("click", () => print());
  button.disabled = true;
  return {
    clear() {
      game += 1;
      worksheet.clear();
      button.disabled = true;
    },
    // Drawn once the page is idle: its ring is measured, which lays the page
    // out, and the count has just begun.
    recorded(record) {
      const drawn = game;
      whenIdle(() => {
        if (drawn === game) {
          button.disabled = !worksheet.show(record);
        }
      }, 500);
    },
  };
}
