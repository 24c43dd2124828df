// Explore, loaded once the page has painted the game's first screen: its
// code, its worker's text and its chart are a second bundle that the page
// holds as text in a script element the browser does not run
// (<script type="text/plain">), and that is run, as an inline script of the
// page, once the page is next idle or Explore comes into view, whichever is
// first; at once if it is used before then. The page's content security
// policy allows it as it allows the page's own script ('unsafe-inline'):
// nothing is fetched, and nothing is evaluated from a string.

import { whenIdle } from "../views/idle.js";

// The name Explore's bundle gives itself in the page's global scope, as
// build_page.mjs builds it, and the script element that holds it as text
// (after the page's own script, so not there yet when that one starts).
const BUNDLE = "fruitsaladExplore";
const CODE = "explore-code";

// Loads Explore for the view in `view` from the text of the page's script
// element CODE, with what makeExplore is handed but its worker
// ({ compiled, open }).
// Returns { listed(names), started(name) }: the names listed and the game's
// start fruit before Explore is loaded are kept, the newest only, and handed
// over when it is.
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
  return {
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
}

// Runs Explore's bundle, once, and sets it up.
function loadNow(later, view, handed) {
  if (later.explore !== null) {
    return;
  }
  const code = document.getElementById(CODE);
  if (code === null) {
    return;  // not read yet: loaded once it is
  }
  later.observer?.disconnect();
  const script = document.createElement("script");
  script.text = code.text;
  document.head.append(script);  // an inline script runs as it is added
  script.remove();
  code.remove();
  later.explore = globalThis[BUNDLE].startExplore(view, { ...handed, names: later.names, start: later.start });
}
