// What the page's body says of the state (game/state.js), for the styles
// and for the tests to wait on: the program's state (running, waiting for
// what is typed, ended with its status, or failed), whether a fruit is to
// be picked to start with or a guess is asked, and whether the
// count is playing, held or idle. As the count begins, and as the game ends,
// the keyboard of a touch screen goes, and as the count begins the page
// shows it.

import { stateOf } from "../game/model.js";
import { hasBegun } from "../game/showing.js";
import { countOf, isNewGame, isPicking, isPresenting } from "../game/state.js";

// The program's state as the body tells it, with its exit status at the end.
export function programOf({ record, showing, waiting }) {
  if (showing.ended) {
    const name = stateOf(record);
    return name === "failed" ? { name } : { name, status: String(record.exit.status) };
  }
  return { name: waiting ? "waiting" : "running" };
}

// Returns the view { draw(state, old) } of body, the page's body element.
// touch is the query for a touch screen, box the terminal's box, and ring
// the ring's drawing.
export function makeBodyView({ body, touch, box, ring }) {
  return {
    draw(state, old) {
      const { game } = state;
      body.dataset.count = countOf(state);
      body.toggleAttribute("data-links", state.page.links);
      if (game === null) {
        return;
      }
      const program = programOf(game);
      body.dataset.state = program.name;
      if (program.status === undefined) {
        delete body.dataset.status;
      } else {
        body.dataset.status = program.status;
      }
      body.toggleAttribute("data-picking", isPicking(state));
      body.toggleAttribute("data-asking", game.showing.asking !== null);
      const was = isNewGame(state, old) ? null : old.game;
      if (game.showing.ended && !was?.showing.ended) {
        keyboardAway(touch, box);  // the report, not a keyboard, is to be seen
      }
      if (hasBegun(game.showing) && !(was !== null && hasBegun(was.showing))) {
        countBegins(touch, box, ring, isPresenting(state));
      }
    },
  };
}

// A touch screen's keyboard goes away, where the terminal has the focus.
function keyboardAway(touch, box) {
  if (touch.matches && box.contains(document.activeElement)) {
    document.activeElement.blur();
  }
}

// The program reads no more as the count begins: a touch screen's keyboard
// goes, and the count is to be seen.
function countBegins(touch, box, ring, presenting) {
  keyboardAway(touch, box);
  if (!presenting) {
    showCount(box, ring);
  }
}

// As the count begins, the page scrolls, if it must, to show the whole ring
// and the terminal's last line: the ring's foot at the screen's foot, with as
// much of the terminal above it as there is room for; at once, the count
// being under way. A ring higher than the screen comes under the terminal's
// last three rows: where the newest line comes, the cursor's, and what its
// fit leaves of a row under them.
function showCount(box, ring) {
  const row = box.querySelector(".xterm-rows > div")?.getBoundingClientRect().height ?? 20;
  const shown = ring.getBoundingClientRect();
  const terminalFoot = box.getBoundingClientRect().bottom;
  const top = Math.min(shown.top, terminalFoot - 3 * row - 8);
  const bottom = Math.max(shown.bottom, terminalFoot);
  if (top < 0 || bottom > innerHeight) {
    scrollBy({ top: Math.min(bottom - innerHeight, top), behavior: "instant" });
  }
}
