// What the page shows of the game in play, outside the terminal and the
// ring: its state on the body, the status (shown, and said through the
// announcer), the turn controls, the link, and whether a fruit is to be
// picked. This is the `page` a game draws on (see game.js).

// Returns the page's view of a game. controls are the page's buttons and
// fields by name; link the link to the game; paused() whether the count is
// paused; onCount() runs as a game's count begins, onEnd() as it ends;
// listed(names) takes the fruits a game listed.
export function makePageView({ status, announcer, controls, link, paused, onCount, onEnd, listed }) {
  const body = document.body;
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
        onEnd();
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
        onCount();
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
    link(fragment) {
      link.hidden = fragment === null;
      if (fragment !== null) {
        link.href = fragment;
      }
    },
  };
}

// Whether the count is paused, which any move through the game may change.
function showPaused(pause, paused) {
  const pressed = String(paused);
  if (pause.getAttribute("aria-pressed") !== pressed) {
    pause.setAttribute("aria-pressed", pressed);
  }
}
