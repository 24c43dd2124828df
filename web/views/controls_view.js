// The count's controls drawn from the state (game/state.js): the slider
// over the turns the count has reached, saying the turn shown; Back, Next
// and one fruit on, of no use before the first turn; Pause or Go on, as the
// count stands; the pace and the mode chosen; and Present, or Stop
// presenting.

import { isPresenting } from "../game/state.js";
import { turnText } from "./status.js";

// Returns the view { draw(state, old) } of controls, the page's controls by
// name: { turn, back, on, fruit, "link-back", pause, speed, mode, present,
// "show-links" }.
export function makeControlsView(controls) {
  return {
    draw(state, old) {
      const { page } = state;
      const { speed, mode, present } = controls;
      controls["show-links"].setAttribute("aria-pressed", String(page.links));
      speed.value = page.pace;
      mode.value = page.mode;
      if (page.view !== old.page?.view) {
        const on = isPresenting(state);
        present.textContent = on ? "Stop presenting" : "Present";
        present.setAttribute("aria-keyshortcuts", on ? "Escape" : "P");
      }
      const turns = turnsOf(state.game);
      const was = turnsOf(old.game);
      // The text says the turn shown; a new game may show the same turn, of
      // another reach.
      if (turns.reached !== was.reached || turns.text !== was.text) {
        showTurns(controls, turns);
      }
      if (turns.paused !== was.paused) {
        showPaused(controls.pause, turns.paused);
      }
    },
  };
}

// What the turn controls show of a game: the turn reached, the turn shown,
// what the slider says of it, and whether the count is paused.
function turnsOf(game) {
  if (game === null) {
    return {};  // nothing drawn: every part differs
  }
  const { record, showing: { position, reached, paused } } = game;
  return { reached: reached.turn, at: position.turn, text: turnText(record, position), paused };
}

function showTurns({ turn, back, on, fruit, "link-back": linkBack }, { reached, at, text }) {
  turn.max = String(Math.max(reached, 1));
  turn.value = String(Math.max(at, 1));
  turn.disabled = reached === 0;
  turn.setAttribute("aria-valuetext", text);
  back.disabled = reached === 0;
  on.disabled = reached === 0;
  fruit.disabled = reached === 0;
  linkBack.disabled = reached === 0;
}

// Pause says what it does now: Pause, or Go on.
function showPaused(pause, paused) {
  pause.textContent = paused ? "Go on" : "Pause";
  pause.toggleAttribute("data-paused", paused);
}
