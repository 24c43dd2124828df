// What game is in play, drawn from the state (game/state.js): the step as
// it was typed and the fruit the count started with, from the game's first
// turn on, for a room to read throughout ("Step 3 from PEACH"); nothing
// before, and nothing once a new game has taken the page.

import { gameTitle } from "./status.js";

// Returns the view { draw(state) } of the title, an element.
export function makeTitleView(element) {
  return {
    draw({ game }) {
      const title = game === null || game.heard.turns === 0 ? "" : gameTitle(game.record);
      if (element.textContent !== title) {
        element.textContent = title;
      }
    },
  };
}
