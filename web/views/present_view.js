// The view for a room, as a projector shows it: the ring as large as the
// screen allows, the status large beside or under it and the controls at
// the foot; the terminal and the notes go. The Present button, P on the page
// and a link's `&view=present` switch it on; the same button or Esc brings
// the page back as it was, the game where it stands. The view is the page's
// state's (game/state.js); the ring, the status, the link and the button
// follow it.

import { isPresenting } from "../game/state.js";

// Returns the view { draw(state, old) } of the body's data-view, which the
// styles follow: drawn before the views that lay themselves out for it.
// It keeps where the page stood as the view for a room comes, and scrolls
// back there as it goes, once every view is drawn.
export function makePresentView(body) {
  let scrolled = 0;  // where the page stood, to come back to
  return {
    draw(state, old) {
      const { page } = state;
      if (page.view === old.page?.view) {
        return;
      }
      if (isPresenting(state)) {
        scrolled = scrollY;
        body.dataset.view = page.view;
      } else {
        delete body.dataset.view;
        if (old.page !== null) {
          queueMicrotask(() => scrollTo({ top: scrolled, behavior: "instant" }));
        }
      }
    },
  };
}
