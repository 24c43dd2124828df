// The memory view, loaded the first time the program's circle is shown: its
// code is a bundle of its own that the page holds as text (held.js), which
// the first screen never waits for. It is drawn from the page's state
// (game/state.js): the operation of the circle at the position shown.

import { operationAt } from "../game/circle.js";
import { runHeld } from "./held.js";

// The name the memory view's bundle gives itself in the page's global
// scope, as build_page.mjs builds it, and the script element that holds it.
const BUNDLE = "fruitsaladLinks";
const CODE = "links-code";

// Returns the view { draw(state, old) } of the memory view in section.
export function linksLater(section) {
  let links = null;  // the memory view, once its bundle has run
  return {
    draw(state, old) {
      const { page, game } = state;
      section.hidden = !page.links;
      if (!page.links || game === null) {
        return;
      }
      const at = operationAt(game);
      const was = old.page?.links && old.game?.id === game.id ? operationAt(old.game) : null;
      if (at === null || (was !== null && at.index === was.index && at.link === was.link)) {
        return;
      }
      if (links === null) {
        runHeld(CODE);
        links = globalThis[BUNDLE].startLinks(section);
      }
      links.show(game.record.trace, at.index, at.link);
      section.dataset.index = String(at.index);  // for the tests to wait on: the operation drawn
    },
  };
}
