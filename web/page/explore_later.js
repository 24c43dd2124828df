// Explore, loaded once the page has painted the game's first screen: its
// code, its worker's text and its chart are a bundle of their own that the
// page holds as text (held.js), and its form and the rest of its view a
// template under its title; both are put to use once the page is next idle
// or Explore comes into view, whichever is first; at once if it is used
// before then.

import { whenIdle } from "../common/idle.js";
import { isNewGame } from "../game/state.js";
import { runHeld } from "./held.js";

// The name Explore's bundle gives itself in the page's global scope, as
// build_page.mjs builds it, and the script element that holds it as text
// (after the page's own script, so not there yet when that one starts).
const BUNDLE = "fruitsaladExplore";
const CODE = "explore-code";
// The template that holds the rest of Explore's view, under its title.
const VIEW = "explore-view";

// Loads Explore for the view in `view` from the text of the page's script
// element CODE, with what makeExplore is handed but its worker
// ({ compiled, open }), and puts the rest of its view, held in the template
// VIEW, in the page.
// Returns the view { draw(state, old) } of the page's state (game/state.js),
// which hands Explore the fruits the game in play listed and its start
// fruit, its first turn's; those before Explore is loaded are kept, the
// newest only, and handed over when it is.
export function exploreLater(view, handed) {
  const later = { explore: null, names: null, start: null, observer: null };
  const load = () => loadNow(later, view, handed);
  // The page may paint its first frame before it has read CODE: once read.
  const soon = () => requestAnimationFrame(() => {
    if (later.explore === null) {
      whenIdle(load, 1000);
      later.observer = new IntersectionObserver((entries) => entries.some((entry) => entry.isIntersecting) && load());
      later.observer.observe(view);
    }
  });
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", soon, { once: true });
  } else {
    soon();
  }
  for (const type of ["focusin", "pointerdown", "submit"]) {
    view.addEventListener(type, load, { capture: true });  // used before it came into view
  }
  const explore = {
    listed(names) {
      if (later.explore === null) {
        later.names = names;
      } else {
        later.explore.listed(names);
      }
    },
    started(name) {
      if (later.explore === null) {
        later.start = name;
      } else {
        later.explore.started(name);
      }
    },
  };
  return {
    draw(state, old) {
      const { game } = state;
      if (game === null) {
        return;
      }
      const was = isNewGame(state, old) ? null : old.game.heard;
      const { order, turns } = game.heard;
      if (order !== was?.order && order.length > 0) {
        explore.listed(order);
      }
      if (turns > 0 && !(was?.turns > 0)) {
        explore.started(game.record.count.turns[0].name);
      }
    },
  };
}

// Runs Explore's bundle, once, and sets it up.
function loadNow(later, view, handed) {
  if (later.explore !== null) {
    return;
  }
  if (!runHeld(CODE)) {
    return;  // not read yet: loaded once it is
  }
  later.observer?.disconnect();
  const rest = document.getElementById(VIEW);
  rest.replaceWith(rest.content);
  later.explore = globalThis[BUNDLE].startExplore(view, { ...handed, names: later.names, start: later.start });
}
