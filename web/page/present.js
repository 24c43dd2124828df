// The view for a room, as a projector shows it: the ring as large as the
// screen allows, the status large beside or under it and the controls at
// the foot; the terminal and the notes go. The Present button, P on the page
// and a link's `&view=present` switch it on; the same button or Esc brings
// the page back as it was, the game where it stands. The view is the body's
// data-view, which the styles and the link to the game follow; a screen
// reader is told of the change in a few words.

const PRESENT = "present";

// Whether the page is in the view for a room.
export function presenting() {
  return document.body.dataset.view === PRESENT;
}

// Returns the view's switch: button is the Present button, ring the ring's
// drawing (ring.js) and page the page's view of the game (page_view.js),
// whose link follows the view and which says the change.
export function makePresentView({ button, ring, page }) {
  let scrolled = 0;  // where the page stood, to come back to
  function show(on) {
    if (on === presenting()) {
      return;
    }
    if (on) {
      scrolled = scrollY;
      document.body.dataset.view = PRESENT;
    } else {
      delete document.body.dataset.view;
    }
    button.textContent = on ? "Stop presenting" : "Present";
    button.setAttribute("aria-keyshortcuts", on ? "Escape" : "P");
    ring.present(on);
    page.relink();
    page.say(on ? "Presenting: the circle alone, large. Esc ends it." : "Stopped presenting: the whole page again.");
    if (!on) {
      scrollTo({ top: scrolled, behavior: "instant" });
    }
  }
  button.addEventListener("click", () => show(!presenting()));
  return {
    show,
    toggle: () => show(!presenting()),
  };
}
