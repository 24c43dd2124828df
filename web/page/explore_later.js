// Explore, loaded once the page has painted the game's first screen: its
// code, its worker's text and its chart are a bundle of their own that the
// page holds as text (held.js), and its form and the rest of its view a
// template under its title; both are put to use once the page is next idle
// or Explore comes into view, whichever is first; at once if it is used
// before then, or reached by a link to it in the page.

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
// which hands Explore, once it is loaded, the fruits the game in play listed
// and its start fruit, its first turn's; state() is the page's state as it
// stands, read as Explore loads.
export function exploreLater(view, { state, ...handed }) {
  const later = { explore: null, observer: null };
  const load = () => loadNow(later, view, handed, state());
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
  followLinks(view);
  return {
    draw(now, old) {
      const { game } = now;
      if (game === null || later.explore === null) {
        return;
      }
      const was = isNewGame(now, old) ? null : old.game.heard;
      const { order, turns } = game.heard;
      if (order !== was?.order && order.length > 0) {
        later.explore.listed(order);
      }
      if (turns > 0 && !(was?.turns > 0)) {
        later.explore.started(game.record.count.turns[0].name);
      }
    },
  };
}

// A link to Explore in the page (the header's) brings it into view, its
// title focused, leaving the page's address as it is: the address holds the
// game, which a fragment of Explore's own would take the place of.
function followLinks(view) {
  const title = view.querySelector("h2");
  for (const link of document.querySelectorAll(`a[href="#${view.id}"]`)) {
    link.addEventListener("click", (event) => {
      if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) {
        return;  // to open elsewhere
      }
      event.preventDefault();
      view.scrollIntoView({ block: "start", behavior: "instant" });
      title.focus({ preventScroll: true });
    });
  }
}

// The fruits the game listed, and its start fruit, for Explore as it loads:
// null for none yet.
function gameOf({ game }) {
  if (game === null) {
    return { names: null, start: null };
  }
  const { order, turns } = game.heard;
  return { names: order.length > 0 ? order : null, start: turns > 0 ? game.record.count.turns[0].name : null };
}

// Runs Explore's bundle, once, and sets it up for the state as it stands.
function loadNow(later, view, handed, state) {
  if (later.explore !== null) {
    return;
  }
  if (!runHeld(CODE)) {
    return;  // not read yet: loaded once it is
  }
  later.observer?.disconnect();
  const rest = document.getElementById(VIEW);
  rest.replaceWith(rest.content);
  later.explore = globalThis[BUNDLE].startExplore(view, { ...handed, ...gameOf(state) });
}
