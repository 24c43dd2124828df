// What the page shows of the game in play, outside the terminal and the
// ring: its state on the body, the status (shown, and said through the
// announcer), the turn controls, the link, and whether a fruit is to be
// picked. This is the `page` a game draws on (see game.js).

import { inView } from "../game/link.js";
import { choosingOf } from "./naming.js";
import { presenting } from "./present.js";

// Returns the page's view of a game. controls are the page's buttons and
// fields by name; link the link to the game; touch the query for a touch screen, box the terminal's box and
// ring the ring's drawing; listed(names) takes the fruits a game listed,
// started(name) the fruit its first turn took, recorded(record) a game's
// record once its program has exited, and choosing(what) is told what a
// fruit picked answers (see naming.js) as it changes; pace() is the pace.
export function makePageView({
  status, announcer, controls, link, pace, touch, box, ring, listed, started, recorded, choosing,
}) {
  const body = document.body;
  let counted = false;  // whether the count of the game in play has begun
  const asked = { picking: false, asking: false };  // whether a fruit picked answers the start or a guess
  const ask = (what, on) => {
    asked[what] = on;
    choosing(choosingOf(asked));
  };
  let linked = null;  // the fragment of the link to the game, in the page's own view
  let addressed = null;  // the same for the page's address
  return {
    // A new game: its count not begun, nothing of the last one still to say,
    // and the address holding the page alone, but for a game of a link,
    // which keeps its link there until it holds the game itself.
    renew({ linked: fromLink = false } = {}) {
      counted = false;
      announcer.forget();
      holdInAddress(fromLink ? null : "");
    },
    get counted() {
      return counted;
    },
    state(name, exitStatus) {
      if (name === "ended" || name === "failed") {
        keyboardAway(touch, box);  // the report, not a keyboard, is to be seen
      }
      body.dataset.state = name;
      if (exitStatus === undefined) {
        delete body.dataset.status;
      } else {
        body.dataset.status = String(exitStatus);
      }
    },
    // The status, said at once (how "now"), as `spoken` if given, or only shown.
    status(text, how, turn, spoken = text) {
      status.textContent = text;
      if (how === "now") {
        announcer.now(spoken, turn);
      }
    },
    // A fruit the count took as it plays, said at speech's pace.
    take(turn, name) {
      announcer.take(turn, name);
    },
    // The slider goes over the turns the count has reached, and says the
    // turn shown (text); Back and Next go one turn, and one fruit goes one fruit;
    // Pause says whether the count is paused.
    turns(shown) {
      if (shown.reached > 0 && !counted) {
        counted = true;
        countBegins(touch, box, ring);
      }
      showTurns(controls, shown);
    },
    // Whether the count is playing, held or idle, for the tests to wait on.
    count(how) {
      body.dataset.count = how;
    },
    picking(on) {
      body.toggleAttribute("data-picking", on);
      ask("picking", on);
    },
    asking(on) {
      body.toggleAttribute("data-asking", on);
      ask("asking", on);
    },
    say(text) {
      announcer.now(text);
    },
    listed, started, recorded,
    // The link to the game keeps the view the page is in.
    link(fragment) {
      linked = fragment;
      link.hidden = fragment === null;
      if (fragment !== null) {
        link.href = inView(fragment, presenting() ? "present" : null);
      }
    },
    address(fragment) {
      addressed = fragment;
      holdGame(fragment, pace());
    },
    relink() {
      this.link(linked);
      this.address(addressed);
    },
  };
}

// The address holds the game, for a reload or the browser's Back, once
// there is a game to hold: nothing typed yet, it is left as it is.
function holdGame(fragment, pace) {
  if (fragment !== null) {
    holdInAddress(inView(`${fragment}&pace=${pace}`, presenting() ? "present" : null));
  }
}

// The page's address holds the game's fragment, at its pace and in the
// view shown, in place of the address before it: a reload or the
// browser's Back brings the game back. Nothing typed yet, it holds the
// page alone. It changes at most every tenth of a second, the last change
// kept, as a browser stops a page that changes its address faster; a new
// game drops a change held back for the game before.
const ADDRESS_GAP = 100;  // ms
const address = { hash: null, timer: null };
function holdInAddress(hash) {
  address.hash = hash;  // null: nothing new to hold, and nothing held back either
  if (address.timer === null) {
    writeAddress();
  }
}

function writeAddress() {
  const { hash } = address;
  address.timer = hash === null ? null : setTimeout(writeAddress, ADDRESS_GAP);
  address.hash = null;
  if (hash !== null && hash !== location.hash) {
    history.replaceState(history.state, "", `${location.pathname}${location.search}${hash}`);
  }
}

// A touch screen's keyboard goes away, where the terminal has the focus.
function keyboardAway(touch, box) {
  if (touch.matches && box.contains(document.activeElement)) {
    document.activeElement.blur();
  }
}

// The program reads no more as the count begins: a touch screen's keyboard
// goes, and the count is to be seen.
function countBegins(touch, box, ring) {
  keyboardAway(touch, box);
  if (!presenting()) {
    showCount(box, ring);
  }
}

// The turn controls: the slider over the turns reached, saying the turn
// shown, Back, Next and +1 fruit, none of use before the first turn, and
// Pause or Go on.
function showTurns({ turn, back, on, fruit, pause }, { reached, at, text, paused }) {
  showPaused(pause, paused);
  turn.max = String(Math.max(reached, 1));
  turn.value = String(Math.max(at, 1));
  turn.disabled = reached === 0;
  turn.setAttribute("aria-valuetext", text);
  back.disabled = reached === 0;
  on.disabled = reached === 0;
  fruit.disabled = reached === 0;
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

// Whether the count is paused, which any move through the game may change:
// the button says what it does now, Pause or Go on.
function showPaused(pause, paused) {
  const says = paused ? "Go on" : "Pause";
  if (pause.textContent !== says) {
    pause.textContent = says;
    pause.toggleAttribute("data-paused", paused);
  }
}
