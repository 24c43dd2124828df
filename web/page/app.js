// The page: one game at a time of the WebAssembly program (game.js), in a
// terminal that fits its box, with the transcript and the ring following the
// count at a person's pace (pacing.js), and the controls and keys that pause
// it, step it and go back and forth through its turns.

import { FitAddon } from "@xterm/addon-fit";
import { Terminal } from "@xterm/xterm";
import createFruitsalad from "fruitsalad-program";
import programBytes from "fruitsalad-program-wasm";

import { makeAnnouncer } from "../views/announcer.js";
import { unicodeProvider } from "../terminal/cells.js";
import { exploreLater } from "./explore_later.js";
import { runFruitsalad } from "../program/fruitsalad_host.js";
import { makeGame } from "../game/game.js";
import { whenIdle } from "../views/idle.js";
import { readLink } from "../game/link.js";
import { makePacer, SPEEDS } from "../game/pacing.js";
import { makeRing } from "../views/ring.js";
import { makeSwipe } from "../terminal/swipe.js";
import { makeTranscript } from "../terminal/transcript.js";

const body = document.body;
const byId = (id) => document.getElementById(id);
const status = byId("status");
const controls = {
  pause: byId("pause"), back: byId("back"), on: byId("on"), step: byId("step"),
  turn: byId("turn"), speed: byId("speed"), mode: byId("mode"),
};
const again = byId("again");
const link = byId("link");
const ringKeys = byId("ring-keys");  // the ring, as one place for the count's keys
const announcer = makeAnnouncer(byId("spoken"));
const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");
const light = matchMedia("(prefers-color-scheme: light)");
const touch = matchMedia("(pointer: coarse)");
const SPEED_KEY = "fruitsalad.speed";
const MODE_KEY = "fruitsalad.mode";

// The program, compiled once for every game from the bytes the page holds:
// at once where the browser allows it, so that the first game runs before
// the page is first painted, and otherwise in the background.
const compiled = compileProgram();
compiled.catch(() => {});  // reported by the game that needs it

function compileProgram() {
  try {
    return Promise.resolve(new WebAssembly.Module(programBytes));
  } catch (error) {
    return error instanceof RangeError ? WebAssembly.compile(programBytes) : Promise.reject(error);
  }
}

const theme = () =>
  light.matches
    ? { background: "#ffffff", foreground: "#1d1f21", cursor: "#1d1f21",
        selectionBackground: "#b3d4fc", red: "#b00020" }
    : { background: "#1d1f21", foreground: "#e0e0e0", cursor: "#e0e0e0",
        selectionBackground: "#44515e", red: "#ff7b72" };

// The first screen is the program's own output, drawn as plain text in the
// terminal's box. The terminal, the page's largest piece of work, starts once
// that screen is painted, draws the same text again and takes over the box.
const box = byId("terminal");
// The terminal's text grows with its box, to be read across a room from a
// projector's wide screen; 14 px at the least. The first screen keeps 14 px:
// measuring the box before it is painted would cost the first prompt a
// layout of its own.
const fontSize = () =>
  Math.max(14, Math.min(22, Math.floor(Math.min(box.clientWidth / 50, box.clientHeight / 26))));
const firstScreen = document.createElement("div");
firstScreen.className = "first-screen";
firstScreen.setAttribute("aria-hidden", "true");  // the transcript holds the same
box.append(firstScreen);
box.tabIndex = -1;  // a tap or a click shows the focus there while the terminal starts
let terminal = null;
let drawn = "";  // what the first screen shows, for the terminal to draw again
let drawnTurns = [];  // [turn, where its line starts in drawn], for the terminal
let scrollSoon = null;  // the frame that shows the first screen's last rows
// Where each turn's line starts in the terminal: a marker, which stays on its
// line as rows scroll off or wrap anew.
let turnMarkers = new Map();
let markedTurn = null;  // the turn whose line is to be marked
let turnMark = null;  // the decoration on that line
const display = {
  // Read by an erase alone: only the terminal can move its cursor back.
  get cols() {
    startTerminal();
    return terminal.cols;
  },
  write(text) {
    if (terminal) {
      terminal.write(text);
    } else {
      drawn += text;
    }
    if (firstScreen.isConnected) {  // what is typed shows while the terminal starts
      firstScreen.textContent += text.replace(/\x1b\[[0-?]*[ -/]*[@-~]|\r/g, "");
      scrollSoon ??= requestAnimationFrame(() => {
        scrollSoon = null;
        firstScreen.scrollTop = firstScreen.scrollHeight;  // its last rows, as a terminal
      });
    }
  },
  // What is written next is the line of this turn's fruit.
  turnLine(turn) {
    if (terminal) {
      markTurnHere(turn);
    } else {
      drawnTurns.push([turn, drawn.length]);
    }
  },
  // Marks the line of this turn's fruit, and scrolls it into view; null
  // takes the mark away and shows the newest line again.
  mark(turn) {
    markedTurn = turn;
    if (turn !== null) {
      startTerminal();
    }
    // Once the terminal has drawn all it was given.
    terminal?.write("", markLine);
  },
  // Clears the screen after whatever it still has to draw.
  reset() {
    markedTurn = null;
    turnMark?.dispose();
    turnMark = null;
    turnMarkers.forEach((marker) => marker.dispose());
    turnMarkers = new Map();
    if (terminal) {
      terminal.write("\x1bc");
    } else {
      drawn = "";
      drawnTurns = [];
    }
    firstScreen.textContent = "";
  },
};

// Marks where the cursor will stand once what was written before is drawn
// as the start of this turn's line, unless the screen was reset meanwhile.
function markTurnHere(turn) {
  const markers = turnMarkers;
  terminal.write("", () => {
    if (markers === turnMarkers) {
      markers.set(turn, terminal.registerMarker(0));
    }
  });
}

// Marks the line of the turn to be marked, in place of any marked before.
function markLine() {
  const hadMark = turnMark !== null;
  turnMark?.dispose();
  turnMark = null;
  const marker = turnMarkers.get(markedTurn);
  if (markedTurn === null || !marker || marker.isDisposed) {
    if (hadMark) {
      terminal.scrollToBottom();  // where the count goes on
    }
    return;
  }
  const buffer = terminal.buffer.active;
  let rows = 1;
  while (buffer.getLine(marker.line + rows)?.isWrapped) {
    rows += 1;
  }
  turnMark = terminal.registerDecoration({ marker, width: terminal.cols, height: rows }) ?? null;
  turnMark?.onRender((element) => element.classList.add("turn-mark"));
  terminal.scrollToLine(Math.max(0, marker.line - Math.floor(terminal.rows / 2)));
}

// The terminal starts in steps, each a task of its own, so that a key or a
// tap waits for one step at the most: making the terminal, opening it in
// the box, fitting it to the box and handing it the first screen's text,
// and listening to it.
const startSteps = terminalSteps();

// Takes whatever steps are left of the terminal's start, at once.
function startTerminal() {
  while (!startSteps.next().done) {
    // the next step taken
  }
}

function* terminalSteps() {
  const made = new Terminal({
    allowProposedApi: true,  // the character widths below
    convertEol: true,  // the program's line end is a new line
    cursorBlink: !reducedMotion.matches,
    lineHeight: 1.2,  // room below each line for the underscores
    fontFamily: "ui-monospace, Menlo, Consolas, 'DejaVu Sans Mono', monospace",
    fontSize: fontSize(),
    theme: theme(),
  });
  // The line discipline erases as many cells as the terminal drew: both
  // take each character's width from the same table.
  made.unicode.register(unicodeProvider);
  made.unicode.activeVersion = unicodeProvider.version;
  const fit = new FitAddon();
  made.loadAddon(fit);
  yield;

  made.open(box);
  yield;

  fit.fit();
  new ResizeObserver(() => {
    if (made.options.fontSize !== fontSize()) {
      made.options.fontSize = fontSize();
    }
    fit.fit();
  }).observe(box);
  // The first screen stays over the terminal until the terminal has drawn
  // the same text, and what is written meanwhile: nothing flickers.
  terminal = made;
  let from = 0;
  for (const [turn, at] of drawnTurns) {
    terminal.write(drawn.slice(from, at));
    markTurnHere(turn);
    from = at;
  }
  terminal.write(drawn.slice(from));
  drawn = "";
  drawnTurns = [];
  yield;

  scrollBySwipes();
  listen();
  terminal.textarea?.setAttribute("aria-describedby", "keys");
  // Unless the person has moved on to a control meanwhile, or, on a touch
  // screen, the program reads no more: its keyboard would hide the count.
  if ([body, null, box].includes(document.activeElement) && !(touch.matches && (counted || ended()))) {
    terminal.focus();
  }
  box.removeAttribute("tabindex");
  terminal.write("", () => {
    const rendered = terminal.onRender(() => {
      rendered.dispose();
      firstScreen.remove();
      body.dataset.terminal = "ready";
    });
    terminal.refresh(0, terminal.rows - 1);
  });
}

// A swipe on the terminal scrolls its history, which xterm.js leaves to the
// browser, and the browser does not do.
function scrollBySwipes() {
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

// Starts the terminal once the first screen has been painted, when the page
// has nothing else to do, a step at a time.
function startTerminalSoon() {
  const step = () => {
    if (!startSteps.next().done) {
      setTimeout(step);
    }
  };
  requestAnimationFrame(() => whenIdle(step, 100));
}

const transcript = makeTranscript(byId("transcript"));
const ring = makeRing(byId("ring"), byId("fruits"));
new ResizeObserver(() => ring.compact(ringKeys.clientWidth < 480)).observe(ringKeys);

const pacer = makePacer({ speed: initialSpeed() });
let game = null;
let counted = false;  // whether the count of the game in play has begun

// A setting chosen on an earlier visit, if it is one of these choices; null
// if none was, or there is no storage here.
function remembered(key, choices) {
  try {
    const value = localStorage.getItem(key);
    return choices.includes(value) ? value : null;
  } catch {
    return null;
  }
}

// Keeps a setting for the next visit, where there is storage.
function remember(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch {
    // remembered for this page only
  }
}

// The pace to start with: the one chosen last, or at once for less motion.
function initialSpeed() {
  return reducedMotion.matches ? "instant" : remembered(SPEED_KEY, Object.keys(SPEEDS)) ?? "normal";
}

// The pace for this visit, shown in Speed.
function setSpeed(name) {
  pacer.setSpeed(name);
  controls.speed.value = name;
}

// Whether the count is paused, which any move through the game may change.
function showPaused() {
  const pressed = String(pacer.paused);
  if (controls.pause.getAttribute("aria-pressed") !== pressed) {
    controls.pause.setAttribute("aria-pressed", pressed);
  }
}

// What the page shows of the game in play.
const page = {
  state(name, exitStatus) {
    if (name === "ended" || name === "failed") {
      keyboardAway();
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
    showPaused();
  },
  // The slider goes over the turns the count has reached; Back and On go
  // one turn.
  turns({ reached, at }) {
    if (reached > 0 && !counted) {
      counted = true;
      keyboardAway();
      showCount();
    }
    const { turn, back, on } = controls;
    turn.max = String(Math.max(reached, 1));
    turn.value = String(Math.max(at, 1));
    turn.disabled = reached === 0;
    turn.setAttribute("aria-valuetext", reached === 0 ? "no turn yet" : `turn ${at} of ${reached} reached`);
    back.disabled = reached === 0;
    on.disabled = reached === 0;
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
  listed(names) {
    explore.listed(names);
  },
  link(fragment) {
    link.hidden = fragment === null;
    if (fragment !== null) {
      link.href = fragment;
    }
  },
};

// Once the program reads no more, a touch screen's keyboard goes away: it
// would hide the count, or the report.
function keyboardAway() {
  if (touch.matches && box.contains(document.activeElement)) {
    document.activeElement.blur();
  }
}

// As the count begins, the page scrolls, if it must, to show the whole ring
// and the terminal's last line.
function showCount() {
  const row = box.querySelector(".xterm-rows > div")?.getBoundingClientRect().height ?? 20;
  const shown = byId("ring").getBoundingClientRect();
  const terminalFoot = box.getBoundingClientRect().bottom;
  const top = Math.min(shown.top, terminalFoot - row - 8);
  const bottom = Math.max(shown.bottom, terminalFoot);
  if (top < 0 || bottom > innerHeight) {
    // The ring's foot at the screen's foot, with as much of the terminal
    // above it as there is room for; at once, the count being under way.
    scrollBy({ top: Math.min(bottom - innerHeight, top), behavior: "instant" });
  }
}

function newGame({ answers = [], turn = null } = {}) {
  game?.leave();
  counted = false;
  page.asking(false);
  typedAfterEnd = "";
  page.picking(false);
  game = makeGame({
    run: ({ read, write }) => compiled.then((module) =>
      runFruitsalad(createFruitsalad, { read, write, compiled: module, printErr: () => {} })),
    display,
    transcript,
    ring,
    pacer,
    page,
    typeAhead: answers,
    openAt: turn,
    guessing: () => controls.mode.value === "guess",
  });
  terminal?.focus();
}

const ended = () => game === null || game.ended;
// Once a game has ended, Enter on an empty line starts the next one. What is
// typed after the end, as if the game went on, is not taken: its Enter would
// wipe a report not read yet.
let typedAfterEnd = "";
let listening = false;  // whether the terminal takes the keys

// What the terminal receives from the keyboard and from a paste.
function listen() {
  // Keys: the terminal keeps Tab for the program; Escape then Tab (or
  // Shift+Tab) moves on to the controls, as in code editors on the web.
  let leaving = false;
  terminal.attachCustomKeyEventHandler((event) => {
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

  terminal.onData(typed);
  listening = true;
}

// What is typed, in the terminal or before it has started.
function typed(data) {
  if (!ended()) {
    typedAfterEnd = "";
    game.receive(data);
    return;
  }
  if (data === "\r" && typedAfterEnd === "") {
    newGame();  // a key's Enter, not a paste's
    return;
  }
  // What is left of the line: keys that send escape sequences, and
  // controls, type nothing; Backspace and Ctrl-U take back.
  for (const character of data.replace(/\x1b(?:\[[0-?]*[ -/]*[@-~]|O.|.)?/g, "")) {
    if (character === "\r" && typedAfterEnd !== "") {
      typedAfterEnd = "";
      page.status("What was typed after the game is not taken: press Enter on its own, " +
                  `or New game, for a new game. ${game.result ?? ""}`, "now");
    } else if (character === "\x7f" || character === "\b") {
      typedAfterEnd = typedAfterEnd.slice(0, -1);
    } else if (character === "\x15") {
      typedAfterEnd = "";
    } else if (character >= " ") {
      typedAfterEnd += character;
    }
  }
}

// Keys typed while the terminal starts, on the page or on its box, as the
// terminal would send them; Tab still moves the focus.
const KEY_DATA = { Enter: "\r", Backspace: "\x7f" };
function keyData(event) {
  if (event.ctrlKey || event.altKey || event.metaKey) {
    return null;
  }
  return event.key.length === 1 ? event.key : KEY_DATA[event.key] ?? null;
}

// Keys on the page itself (after a click on its background) or on the ring:
// Space pauses and goes on, the arrows go a turn back or on, and Enter
// starts a new game once one has ended. A focused control keeps its keys.
// Holding Space down does not pause and go on again and again; holding an
// arrow goes on through the turns.
const countKeys = {
  " ": (event) => event.repeat || game.pauseOrGoOn(),
  ArrowLeft: () => game.back(),
  ArrowRight: () => game.on(),
};
// While a guess is asked, on the ring: the arrows go round it and Enter
// picks the fruit they came to.
const pickKeys = {
  ArrowLeft: () => game.point(-1),
  ArrowUp: () => game.point(-1),
  ArrowRight: () => game.point(1),
  ArrowDown: () => game.point(1),
  Enter: () => game.guessPointed(),
};
document.addEventListener("keydown", (event) => {
  const focused = document.activeElement;
  if (!listening && [body, null, box].includes(focused) && keyData(event) !== null) {
    event.preventDefault();
    typed(keyData(event));
    return;
  }
  const here = focused === body || focused === null || focused === ringKeys;
  if (!here || event.altKey || event.ctrlKey || event.metaKey || game === null) {
    return;
  }
  if (focused === ringKeys && game.asking && Object.hasOwn(pickKeys, event.key)) {
    event.preventDefault();  // round the ring, not through the turns
    pickKeys[event.key]();
  } else if (event.key === "Enter" && ended()) {
    event.preventDefault();
    newGame();
  } else if (Object.hasOwn(countKeys, event.key)) {
    event.preventDefault();  // nor scroll the page
    countKeys[event.key](event);
  }
});
again.addEventListener("click", () => newGame());
// A fruit picked on the ring or in the list, while the program asks for the
// fruit to start with, answers it; while a guess is asked, it is the guess.
const pick = (event) => {
  const fruit = event.target.closest("[data-fruit]");
  if (fruit && game !== null) {
    game.answerStart(fruit.dataset.fruit) || game.guess(fruit.dataset.fruit);
  }
};
byId("ring").addEventListener("click", pick);
byId("fruits").addEventListener("click", pick);
controls.pause.addEventListener("click", () => game.pauseOrGoOn());
controls.step.addEventListener("click", () => game.step());
controls.back.addEventListener("click", () => game.back());
controls.on.addEventListener("click", () => game.on());
controls.turn.addEventListener("input", () => game.goTo(Number(controls.turn.value)));
// A link to a game, followed from this page, plays that game.
window.addEventListener("hashchange", () => {
  const asked = readLink(location.hash);
  if (asked.answers.length > 0) {
    if (asked.pace) {
      setSpeed(asked.pace);
    }
    if (asked.mode) {
      controls.mode.value = asked.mode;
    }
    newGame(asked);
  }
});
controls.mode.addEventListener("change", () => {
  if (controls.mode.value === "watch") {
    game?.stopAsking();
  }
  remember(MODE_KEY, controls.mode.value);
});
controls.speed.addEventListener("change", () => {
  pacer.setSpeed(controls.speed.value);
  remember(SPEED_KEY, controls.speed.value);
});
reducedMotion.addEventListener("change", () => {
  if (terminal) {
    terminal.options.cursorBlink = !reducedMotion.matches;
  }
  if (reducedMotion.matches) {
    setSpeed("instant");
  }
});
light.addEventListener("change", () => {
  if (terminal) {
    terminal.options.theme = theme();
  }
});

// Explore runs the program in a worker of its own; its code is loaded once
// the game's first screen is painted. A game it links to opens here, at the
// top of the page.
const explore = exploreLater(byId("explore"), {
  compiled,
  open(fragment) {
    if (location.hash === fragment) {
      newGame(readLink(fragment));
    } else {
      location.hash = fragment;  // a game of its own in the history, started as the hash changes
    }
    scrollTo({ top: 0, behavior: "instant" });
  },
});

const asked = readLink(location.hash);
// A link's pace and mode, for this visit; otherwise the ones chosen last.
setSpeed(asked.pace ?? pacer.speed);
controls.mode.value = asked.mode ?? remembered(MODE_KEY, ["watch", "guess"]) ?? "watch";
newGame(asked);
// The first game has drawn its first screen by now: it is painted in the
// page's first frame, and the terminal starts after it.
startTerminalSoon();
