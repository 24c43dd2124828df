// The link to the game in play and the page's address, drawn from the state
// (game/state.js). The link shows once there is a turn to link to: gone
// back to, paused at, or the end; it holds the mode and the view. The
// address holds the game as it stands, for a reload or the browser's Back:
// its answers, its turn while the count is at rest (paused, or at its end,
// which a reload shows again), the pace, the mode and the view. It replaces
// the address before it, so that the browser's history gains no entry a
// turn. Nothing typed yet, it holds the page alone; a game of a link keeps
// the link there until the game holds it.

import { before, isWhole } from "../game/model.js";
import { inView, linkTo } from "../game/link.js";
import { isNewGame, isPresenting } from "../game/state.js";

// The link to the state's game (with `address`, the page's address): a
// fragment, or null for none (for the address: leave it as it is).
export function linkOf({ page, game }, { address = false } = {}) {
  if (game === null) {
    return null;
  }
  const { showing, record, heard, fromLink } = game;
  if (heard.sent === "" || heard.endedInput) {
    // No link can type an end of input; nothing typed yet, the address
    // holds the page alone, or a link's game until the game holds it.
    return address && !heard.endedInput && !fromLink ? "" : null;
  }
  const { position, reached, paused, ended, guessing } = showing;
  const held = address ? paused || ended : before(position, reached) || (paused && !ended);
  const at = held && position.turn > 0 ? position : null;
  if (!(ended || at !== null || address)) {
    return null;
  }
  const fragment = linkTo(heard.sent, {
    turn: at?.turn ?? null,
    fruit: at !== null && !isWhole(record, at) ? at.hop : null,
    mode: guessing ? "guess" : null,
  });
  const view = isPresenting({ page }) ? "present" : (page.links ? "links" : null);
  return inView(address ? `${fragment}&pace=${page.pace}` : fragment, view);
}

// Returns the view { draw(state, old) } of link, the link's element, and of
// the page's address, through history (history.replaceState) and location.
export function makeLinkView(link, { history: pages = globalThis.history, location: at = globalThis.location } = {}) {
  const address = makeAddress(pages, at);
  return {
    draw(state, old) {
      const fragment = linkOf(state);
      link.hidden = fragment === null;
      if (fragment !== null && link.getAttribute("href") !== fragment) {
        link.setAttribute("href", fragment);
      }
      // The address is drawn whatever changed, since the browser changes
      // it too: a link followed and then kept comes back to the game kept.
      const hash = linkOf(state, { address: true });
      if (hash !== null || isNewGame(state, old)) {
        address.hold(hash);
      }
    },
  };
}

// The page's address, changed at most every tenth of a second, the last
// change kept, as a browser stops a page that changes its address faster;
// hold(hash) holds hash next, or with null, nothing: a change held back for
// a game before is dropped.
const ADDRESS_GAP = 100;  // ms
function makeAddress(pages, at) {
  const address = { hash: null, timer: null };
  function write() {
    const { hash } = address;
    address.timer = hash === null ? null : setTimeout(write, ADDRESS_GAP);
    address.hash = null;
    if (hash !== null && hash !== at.hash) {
      pages.replaceState(pages.state, "", `${at.pathname}${at.search}${hash}`);
    }
  }
  return {
    hold(hash) {
      address.hash = hash;
      if (address.timer === null) {
        write();
      }
    },
  };
}
