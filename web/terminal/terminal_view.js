// The terminal on the page: the game's display. The first screen is the
// program's own output drawn as plain text in the terminal's box; the
// terminal, the page's largest piece of work, starts once that screen is
// painted, draws the same text again and takes over the box, a step at a
// time. Its turns' lines are marked by turn_marks.js.

import { whenIdle } from "../common/idle.js";
import { unicodeProvider } from "./cells.js";
import { makeSwipe } from "./swipe.js";
import { makeTurnMarks } from "./turn_marks.js";

const ESCAPES = /\x1b\[[0-?]*[ -/]*[@-~]|\r/g;

// The terminal's colours, in the light scheme or the dark. The block of the
// cursor is the text's colour, and the character under it the background's:
// each stands out from the other as the text does from the background.
const theme = (light) =>
  light.matches
    ? { background: "#ffffff", foreground: "#1d1f21", cursor: "#1d1f21", cursorAccent: "#ffffff",
        selectionBackground: "#b3d4fc", red: "#b00020" }
    : { background: "#1d1f21", foreground: "#e0e0e0", cursor: "#e0e0e0", cursorAccent: "#1d1f21",
        selectionBackground: "#44515e", red: "#ff7b72" };

// Makes the terminal's view in box. What it needs: xterm() gives xterm.js's
// { Terminal, FitAddon }, the first time it is asked as the terminal starts
// (the page runs their code then); light and reducedMotion, the media
// queries of the colour scheme and of motion; onData(data) what the terminal
// sends, mayFocus() whether the terminal takes the focus as it starts, and
// leaves(event) whether a key is the page's and not the program's: the
// terminal then leaves it to the page's own keys.
// Returns { display, start(), startSoon(), focus(), theme(), motion(),
// listening }:
// display is the game's (see game.js); start() takes whatever steps are
// left of the terminal's start at once, startSoon() takes them once the
// first screen is painted, when the page is idle; theme() and motion() pass
// on a change of colours or of motion; listening tells whether the terminal
// takes the keys yet.
export function makeTerminalView(box, { xterm, light, reducedMotion, onData, mayFocus, leaves }) {
  const colours = () => theme(light);
  const view = {
    box, xterm, theme: colours, reducedMotion, onData, mayFocus, leaves,
    terminal: null,
    firstScreen: firstScreenIn(box),
    drawn: "",  // what the first screen shows, for the terminal to draw again
    drawnTurns: [],  // [turn, where its line starts in drawn], for the terminal
    scrollSoon: null,  // the frame that shows the first screen's last rows
    marks: makeTurnMarks({ background: () => colours().background }),
    listening: false,
    lastTurn: 0,  // the turn whose line was written last
    hiddenFrom: null,  // the turn from whose line on nothing is in view, or null
  };
  const steps = terminalSteps(view);
  const start = () => {
    while (!steps.next().done) {
      // the next step taken
    }
  };
  return {
    display: displayOf(view, start),
    start,
    startSoon() {
      const step = () => {
        if (!steps.next().done) {
          setTimeout(step);
        }
      };
      requestAnimationFrame(() => whenIdle(step, 100));
    },
    focus: () => view.terminal?.focus(),
    get listening() {
      return view.listening;
    },
    theme() {
      if (view.terminal) {
        view.terminal.options.theme = colours();
      }
    },
    motion() {
      if (view.terminal) {
        view.terminal.options.cursorBlink = !reducedMotion.matches;
      }
    },
  };
}

function firstScreenIn(box) {
  const firstScreen = document.createElement("div");
  firstScreen.className = "first-screen";
  firstScreen.setAttribute("aria-hidden", "true");  // the transcript holds the same
  box.append(firstScreen);
  box.tabIndex = -1;  // a tap or a click shows the focus there while the terminal starts
  return firstScreen;
}

// The terminal's text grows with its box, to be read across a room from a
// projector's wide screen; 14 px at the least. The first screen keeps 14 px:
// measuring the box before it is painted would cost the first prompt a
// layout of its own.
const fontSize = (box) =>
  Math.max(14, Math.min(22, Math.floor(Math.min(box.clientWidth / 50, box.clientHeight / 26))));

function displayOf(view, start) {
  return {
    // Read by an erase alone: only the terminal can move its cursor back.
    get cols() {
      start();
      return view.terminal.cols;
    },
    write(text) {
      if (view.terminal) {
        view.terminal.write(text);
      } else {
        view.drawn += text;
      }
      showOnFirstScreen(view, text);
      publishShown(view);
    },
    turnLine(turn) {
      view.lastTurn = turn;
      if (view.terminal) {
        view.marks.turnLine(turn);
      } else {
        view.drawnTurns.push([turn, view.drawn.length]);
      }
    },
    show(shown) {
      view.hiddenFrom = shown.hiddenFrom;
      if (shown.marked !== null || shown.hiddenFrom !== null) {
        start();
      }
      if (view.terminal) {
        view.marks.show(shown);
      }
      publishShown(view);
    },
    // Clears the screen after whatever it still has to draw.
    reset() {
      view.lastTurn = 0;
      view.hiddenFrom = null;
      view.marks.reset();
      if (view.terminal) {
        view.terminal.write("\x1bc");
      } else {
        view.drawn = "";
        view.drawnTurns = [];
      }
      view.firstScreen.textContent = "";
      publishShown(view);
    },
  };
}

// The box says which turn's line is the latest in view (data-shown-turn, 0
// before the first), once the terminal has drawn it with its marks: what
// it was given is drawn in the animation frame after its write's callback
// (the marks' own callback comes before this one), and the decorations of
// the marks in that frame's rendering, so two frames on all is on screen.
function publishShown(view) {
  const turn = view.hiddenFrom === null ? view.lastTurn : view.hiddenFrom - 1;
  const publish = () => {
    view.box.dataset.shownTurn = String(turn);
  };
  if (view.terminal) {
    view.terminal.write("", () => requestAnimationFrame(() => requestAnimationFrame(publish)));
  } else {
    publish();  // the first screen shows its text as it is given it
  }
}

// What is typed and written shows on the first screen while the terminal
// starts, its last rows in view, as a terminal's.
function showOnFirstScreen(view, text) {
  const { firstScreen } = view;
  if (!firstScreen.isConnected) {
    return;
  }
  firstScreen.textContent += text.replace(ESCAPES, "");
  view.scrollSoon ??= requestAnimationFrame(() => {
    view.scrollSoon = null;
    firstScreen.scrollTop = firstScreen.scrollHeight;
  });
}

// The terminal starts in steps, each a task of its own, so that a key or a
// tap waits for one step at the most: running xterm.js's code, making the
// terminal, opening it in the box, fitting it to the box and handing it the
// first screen's text, and listening to it.
function* terminalSteps(view) {
  const { box } = view;
  const { Terminal, FitAddon } = view.xterm();
  yield;

  const made = new Terminal({
    allowProposedApi: true,  // the character widths below
    convertEol: true,  // the program's line end is a new line
    cursorBlink: !view.reducedMotion.matches,
    lineHeight: 1.2,  // room below each line for the underscores
    fontFamily: "ui-monospace, Menlo, Consolas, 'DejaVu Sans Mono', monospace",
    fontSize: fontSize(box),
    theme: view.theme(),
  });
  // The line discipline erases as many cells as the terminal drew: both
  // take each character's width from the same table.
  made.unicode.register(unicodeProvider);
  made.unicode.activeVersion = unicodeProvider.version;
  const fit = new FitAddon();
  made.loadAddon(fit);
  made.loadAddon(view.marks);
  yield;

  made.open(openIn(box));
  yield;

  fit.fit();
  new ResizeObserver(() => {
    if (made.options.fontSize !== fontSize(box)) {
      made.options.fontSize = fontSize(box);
    }
    fit.fit();
  }).observe(box);
  takeOver(view, made);
  yield;

  scrollBySwipes(view);
  listen(view);
  made.textarea?.setAttribute("aria-describedby", "keys");
  if ([document.body, null, box].includes(document.activeElement) && view.mayFocus()) {
    made.focus();
  }
  box.removeAttribute("tabindex");
  made.write("", () => {
    const rendered = made.onRender(() => {
      rendered.dispose();
      view.firstScreen.remove();
      document.body.dataset.terminal = "ready";
    });
    made.refresh(0, made.rows - 1);
  });
}

// The fit takes the terminal's rows and columns from the size of the box it
// opens in as CSS gives it, padding and border counted where the page sizes
// a box by its border, less the scroll bar's width for the columns: the
// terminal opens in a box of its own inside the terminal's, with neither,
// so that its rows fit in the box and its columns leave the scroll bar its
// room beside the text.
function openIn(box) {
  const inside = document.createElement("div");
  inside.className = "inside";
  box.append(inside);
  return inside;
}

// The first screen stays over the terminal until the terminal has drawn the
// same text, and what is written meanwhile: nothing flickers.
function takeOver(view, terminal) {
  view.terminal = terminal;
  let from = 0;
  for (const [turn, at] of view.drawnTurns) {
    terminal.write(view.drawn.slice(from, at));
    view.marks.turnLine(turn);
    from = at;
  }
  terminal.write(view.drawn.slice(from));
  view.drawn = "";
  view.drawnTurns = [];
}

// Keys: the terminal keeps Tab for the program; Escape then Tab (or
// Shift+Tab) moves on to the controls, as in code editors on the web.
function listen(view) {
  const { terminal, box } = view;
  let leaving = false;
  terminal.attachCustomKeyEventHandler((event) => {
    if (view.leaves(event)) {
      return false;  // the page's, at the document
    }
    if (event.type !== "keydown") {
      return !(leaving && event.key === "Tab");
    }
    if (event.key === "Escape") {
      leaving = true;
      return false;  // nothing for the program
    }
    if (leaving && event.key === "Tab") {
      leaving = false;
      return false;  // the browser moves the focus
    }
    if (!["Shift", "Control", "Alt", "Meta"].includes(event.key)) {
      leaving = false;
    }
    return true;
  });
  box.addEventListener("focusout", () => {
    leaving = false;
  });
  terminal.onData(view.onData);
  view.listening = true;
}

// A swipe on the terminal scrolls its history, which xterm.js leaves to the
// browser, and the browser does not do.
function scrollBySwipes({ terminal, box }) {
  const swipe = makeSwipe({
    room: (direction) => {
      const buffer = terminal.buffer.active;
      return direction < 0 ? buffer.viewportY : buffer.baseY - buffer.viewportY;
    },
    rowHeight: () => box.querySelector(".xterm-screen").getBoundingClientRect().height / terminal.rows,
  });
  // One finger on the terminal; others elsewhere on the screen do not count.
  box.addEventListener("touchstart", (event) => {
    swipe.start(event.targetTouches.length === 1 ? event.targetTouches[0].clientY : null);
  }, { passive: true });
  box.addEventListener("touchmove", (event) => {
    if (event.targetTouches.length !== 1) {
      return;
    }
    const { rows, claim } = swipe.move(event.targetTouches[0].clientY);
    if (claim && event.cancelable) {
      event.preventDefault();  // the terminal scrolls, not the page
    }
    if (rows !== 0) {
      terminal.scrollLines(rows);
    }
  }, { passive: false });
}
