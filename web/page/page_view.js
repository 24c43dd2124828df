// What the page shows of the game in play, outside the terminal and the
// ring: its state on the body, the status (shown, and said through the
// announcer), the turn controls, the link, and whether a fruit is to be
// picked. This is the `page` a game draws on (see game.js).

// Returns the page's view of a game. controls are the page's buttons and
// fields by name; link the link to the game; paused() whether the count is
// paused; touch the query for a touch screen, box the terminal's box and
// ring the ring's drawing; listed(names) takes the fruits a game listed, and
// recorded(record) a game's record once its program has exited.
export function makePageView({ status, announcer, controls, link, paused, touch, box, ring, listed, recorded }) {
  const body = document.body;
  const keyboardAway = () => {
    if (touch.matches && box.contains(document.activeElement)) {
      document.activeElement.blur();
    }
  };
  let counted = false;  // whether the count of the game in play has begun
  return {
    // A new game: its count has not begun.
    renew() {
      counted = false;
    },
    get counted() {
      return counted;
    },
    state(name, exitStatus) {
      if (name === "ended" || name === "failed") {
        keyboardAway();  // the report, not a keyboard, is to be seen
      }
      body.dataset.state = name;
      if (exitStatus === undefined) {
        delete body.dataset.status;
      } else {
        body.dataset.status = String(exitStatus);
      }
    },
    status(text, how) {
      status.textContent = text;
      announcer[how](text);
      showPaused(controls.pause, paused());
    },
    // The slider goes over the turns the count has reached; Back and Next
    // go one turn, and one fruit goes one fruit.
    turns({ reached, at }) {
      if (reached > 0 && !counted) {
        counted = true;
        keyboardAway();  // the program reads no more: the count is to be seen
        showCount(box, ring);
      }
      const { turn, back, on, fruit } = controls;
      turn.max = String(Math.max(reached, 1));
      turn.value = String(Math.max(at, 1));
      turn.disabled = reached === 0;
      turn.setAttribute("aria-valuetext", reached === 0 ? "no turn yet" : `turn ${at} of ${reached} reached`);
      back.disabled = reached === 0;
      on.disabled = reached === 0;
      fruit.disabled = reached === 0;
    },
    picking(on) {
      body.toggleAttribute("data-picking", on);
    },
    asking(on) {
      body.toggleAttribute("data-asking", on);
    },
    say(text) {
      announcer.now(text);
    },
    listed,
    recorded,
    link(fragment) {
      link.hidden = fragment === null;
      if (fragment !== null) {
        link.href = fragment;
      }
    },
  };
}

// As the count begins, the page scrolls, if it must, to show the whole ring
// and the terminal's last line: the ring's foot at the screen's foot, with as
// much of the terminal above it as there is room for; at once, the count
// being under way.
function showCount(box, ring) {
  const row = box.querySelector(".xterm-rows > div")?.getBoundingClientRect().height ?? 20;
  const shown = ring.getBoundingClientRect();
  const terminalFoot = box.getBoundingClientRect().bottom;
  const top = Math.min(shown.top, terminalFoot - row - 8);
  const bottom = Math.max(shown.bottom, terminalFoot);
  if (top < 0 || bottom > innerHeight) {
    scrollBy({ top: Math.min(bottom - innerHeight, top), behavior: "instant" });
  }
}

// Whether the count is paused, which any move through the game may change.
function showPaused(pause, paused) {
  const pressed = String(paused);
  if (pause.getAttribute("aria-pressed") !== pressed) {
    pause.setAttribute("aria-pressed", pressed);
  }
}
