// The page: one game at a time of the WebAssembly program, in a terminal that
// fits its box, with the transcript and the ring following the program's
// output at a person's pace. The program runs at its own speed; the page
// queues what it has to show and shows it in time (pacing.js), so that the
// terminal, the ring and the transcript always show the same moment.

import { FitAddon } from "@xterm/addon-fit";
import { Terminal } from "@xterm/xterm";
import createFruitsalad from "fruitsalad-program";
import programBytes from "fruitsalad-program-wasm";

import { unicodeProvider } from "./cells.js";
import { runFruitsalad } from "./fruitsalad_host.js";
import { makeLineDiscipline } from "./line_discipline.js";
import { answersFrom, linkTo } from "./link.js";
import { makeLineSplitter, makeOutputWatcher } from "./output_watcher.js";
import { makePacer, SPEEDS } from "./pacing.js";
import { makeRing, walk } from "./ring.js";
import { makeScreen } from "./screen.js";
import { makeTranscript } from "./transcript.js";

const body = document.body;
const byId = (id) => document.getElementById(id);
const status = byId("status");
const controls = { pause: byId("pause"), step: byId("step"), speed: byId("speed") };
const again = byId("again");
const link = byId("link");
const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");
const light = matchMedia("(prefers-color-scheme: light)");
const ERROR = "\x1b[31m";  // the theme's red, readable on its background
const PLAIN = "\x1b[0m";
const SPEED_KEY = "fruitsalad.speed";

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
const firstScreen = document.createElement("div");
firstScreen.className = "first-screen";
firstScreen.setAttribute("aria-hidden", "true");  // the transcript holds the same
box.append(firstScreen);
let terminal = null;
let drawn = "";  // what the first screen shows, for the terminal to draw again
let scrollSoon = null;  // the frame that shows the first screen's last rows
const display = {
  // Read by an erase alone, which starts the terminal first.
  get cols() {
    return terminal.cols;
  },
  write(text) {
    if (terminal) {
      terminal.write(text);
    } else {
      drawn += text;
      firstScreen.textContent += text.replace(/\x1b\[[0-?]*[ -/]*[@-~]|\r/g, "");
      scrollSoon ??= requestAnimationFrame(() => {
        scrollSoon = null;
        firstScreen.scrollTop = firstScreen.scrollHeight;  // its last rows, as a terminal
      });
    }
  },
  // Clears the screen after whatever it still has to draw.
  reset() {
    if (terminal) {
      terminal.write("\x1bc");
    } else {
      drawn = "";
      firstScreen.textContent = "";
    }
  },
};

function startTerminal() {
  if (terminal) {
    return;
  }
  terminal = new Terminal({
    allowProposedApi: true,  // the character widths below
    convertEol: true,  // the program's line end is a new line
    cursorBlink: !reducedMotion.matches,
    lineHeight: 1.2,  // room below each line for the underscores
    fontFamily: "ui-monospace, Menlo, Consolas, 'DejaVu Sans Mono', monospace",
    fontSize: 14,
    theme: theme(),
  });
  // The line discipline erases as many cells as the terminal drew: both
  // take each character's width from the same table.
  terminal.unicode.register(unicodeProvider);
  terminal.unicode.activeVersion = unicodeProvider.version;
  const fit = new FitAddon();
  terminal.loadAddon(fit);
  terminal.open(box);
  fit.fit();
  new ResizeObserver(() => fit.fit()).observe(box);
  // The first screen stays over the terminal until the terminal has drawn
  // the same text: nothing flickers.
  terminal.write(drawn, () => {
    const rendered = terminal.onRender(() => {
      rendered.dispose();
      firstScreen.remove();
      body.dataset.terminal = "ready";
    });
  });
  drawn = "";
  listen();
  terminal.textarea?.setAttribute("aria-describedby", "keys");
  // Unless the person has moved on to a control meanwhile.
  if (document.activeElement === body || document.activeElement === null) {
    terminal.focus();
  }
}

// Starts the terminal once the first screen has been painted, when the page
// has nothing else to do.
function startTerminalSoon() {
  requestAnimationFrame(() => {
    if (typeof requestIdleCallback === "function") {
      requestIdleCallback(startTerminal, { timeout: 100 });
    } else {
      setTimeout(startTerminal);
    }
  });
}

const transcript = makeTranscript(byId("transcript"));
const ring = makeRing(byId("ring"), byId("fruits"));
const circle = document.querySelector(".circle");
new ResizeObserver(() => ring.compact(circle.clientWidth < 480)).observe(circle);

const pacer = makePacer({ speed: initialSpeed() });
let game = null;

// The pace to start with: the one chosen last, or at once for less motion.
function initialSpeed() {
  if (reducedMotion.matches) {
    return "instant";
  }
  try {
    const speed = localStorage.getItem(SPEED_KEY);
    return speed in SPEEDS ? speed : "normal";
  } catch {
    return "normal";  // no storage here
  }
}

function showSettings() {
  controls.speed.value = pacer.speed;
  controls.speed.disabled = reducedMotion.matches;
  controls.speed.title = reducedMotion.matches ? "Reduced motion: the count shows at once" : "";
  controls.pause.setAttribute("aria-pressed", String(pacer.paused));
  if (game !== null && !game.ended) {
    status.textContent = pacer.paused
      ? "Paused: Step shows the next turn, Pause goes on."
      : "Playing: answer in the terminal.";
  }
}

// The program's standard input: what the line discipline sends, in order,
// each end of input among it read once, as from a terminal.
function makeInput() {
  const encoder = new TextEncoder();
  const queue = [];  // Uint8Arrays; an empty one is an end of input
  let waiting = null;  // the read that waits for something to come
  function serve() {
    if (!waiting || queue.length === 0) {
      return;
    }
    const { size, resolve } = waiting;
    waiting = null;
    const first = queue[0];
    if (first.length <= size) {
      queue.shift();
      resolve(first);
    } else {
      queue[0] = first.subarray(size);
      resolve(first.subarray(0, size));
    }
  }
  return {
    get empty() {
      return queue.length === 0;
    },
    push(text) {
      queue.push(encoder.encode(text));
      serve();
    },
    end() {
      queue.push(new Uint8Array(0));
      serve();
    },
    read(size) {
      return new Promise((resolve) => {
        waiting = { size, resolve };
        serve();
      });
    },
  };
}

function newGame(typeAhead = []) {
  pacer.clear();
  pacer.resume();
  showSettings();
  display.reset();
  transcript.clear();
  ring.reset();
  link.hidden = true;
  status.textContent = "Playing: answer in the terminal.";
  body.dataset.state = "running";
  delete body.dataset.status;

  const thisGame = { sent: "", ended: false, endedInput: false, receive: null };
  game = thisGame;
  const live = () => game === thisGame && !thisGame.ended;
  const show = (run, options) => pacer.push(() => live() && run(), options);
  const screen = makeScreen(display);
  const input = makeInput();
  const lines = makeLineSplitter();
  const classify = makeOutputWatcher();
  const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
  let order = [];  // the ring as listed
  const taken = new Set();
  let lastTaken = null;

  function put(text, { error = false } = {}) {
    screen.write(error ? ERROR + text + PLAIN : text);
    transcript.add(text, { error });
  }

  // A line of the program's output, shown in its turn. A fruit taken is a
  // turn of its own: the marker walks to it over the fruits still there.
  function showLine(line) {
    const said = classify(line.slice(0, -1));
    if (said?.kind === "taken") {
      const hops = walk(order, taken, lastTaken, said.name);
      taken.add(said.name);
      lastTaken = said.name;
      const share = 1 / hops.length;
      for (const name of hops.slice(0, -1)) {
        show(() => ring.mark(name), { wait: share });
      }
      show(() => {
        put(line);
        ring.take(said.name);
      }, { wait: share, endsTurn: true });
      return;
    }
    if (said?.kind === "listing") {
      order = [...said.names];
    }
    show(() => {
      put(line);
      if (said?.kind === "listing") {
        ring.show(said.names);
      } else if (said?.kind === "last") {
        ring.last(said.name);
      }
    });
  }

  function showPartialLine() {
    const rest = lines.rest();
    if (rest !== "") {
      show(() => put(rest));
    }
  }

  function finish(exitStatus, interrupted = false) {
    thisGame.ended = true;
    const said = interrupted
      ? `Interrupted (status ${exitStatus}).`
      : `The program ended with status ${exitStatus}${exitStatus === 0 ? "." : ": an error."}`;
    status.textContent = `${said} Press Enter, or New game, for a new game.`;
    body.dataset.state = "ended";
    body.dataset.status = String(exitStatus);
    if (thisGame.sent !== "" && !thisGame.endedInput) {
      link.href = linkTo(thisGame.sent);
      link.hidden = false;
    }
  }

  function fail(error) {
    thisGame.ended = true;
    status.textContent = `The program could not go on (${error?.message ?? error}). ` +
      "Press Enter, or New game, to start again.";
    body.dataset.state = "failed";
  }

  thisGame.receive = makeLineDiscipline({
    echo: (text) => show(() => screen.write(text)),
    // Typed ahead of the program's output, the text to erase is no longer at
    // the end of the screen's line: the program's line end has cut it off.
    erase: (text) => show(() => {
      startTerminal();  // only the terminal can move its cursor back
      try {
        screen.erase(text);
      } catch {
        // nothing on this line to take back
      }
    }),
    send: (text) => {
      thisGame.sent += text;
      show(() => {
        transcript.add(text);
        body.dataset.state = "running";
      });
      input.push(text);
    },
    end: () => {
      thisGame.endedInput = true;  // no link can type an end of input
      input.end();
    },
    interrupt: () => show(() => {
      transcript.add("^C\n");
      finish(130, true);
    }),
  });

  const read = (size) => {
    showPartialLine();
    if (input.empty) {
      show(() => {
        transcript.flush();
        body.dataset.state = "waiting";
        if (typeAhead.length > 0 && input.empty) {
          thisGame.receive(typeAhead.shift());
        }
      });
    }
    return input.read(size);
  };
  const write = (fd, bytes) => {
    if (game !== thisGame) {
      return bytes.length;  // a game left behind says nothing more
    }
    const text = decoders[fd === 2 ? 2 : 1].decode(bytes, { stream: true });
    if (fd === 2) {
      showPartialLine();
      show(() => put(text, { error: true }));
    } else {
      lines.push(text).forEach(showLine);
    }
    return bytes.length;
  };
  // A program that stops says so in the status, not in the console.
  const printErr = () => {};
  compiled
    .then((module) => runFruitsalad(createFruitsalad, { read, write, compiled: module, printErr }))
    .then((exitStatus) => {
      showPartialLine();
      show(() => finish(exitStatus));
    }, (error) => {
      if (game === thisGame) {
        showPartialLine();
        show(() => fail(error));
      }
    });
  terminal?.focus();
}

const ended = () => game === null || game.ended;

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

  terminal.onData((data) => {
    if (!ended()) {
      game.receive(data);
    } else if (data === "\r") {
      newGame();
    }
  });
}

// Enter on the page itself (after a click on its background) starts a new
// game once one has ended; a focused control keeps its own Enter.
document.addEventListener("keydown", (event) => {
  if (event.key === "Enter" && ended() &&
      (document.activeElement === body || document.activeElement === null)) {
    event.preventDefault();
    newGame();
  }
});
again.addEventListener("click", () => newGame());
controls.pause.addEventListener("click", () => {
  if (pacer.paused) {
    pacer.resume();
  } else {
    pacer.pause();
  }
  showSettings();
});
controls.step.addEventListener("click", () => {
  pacer.step();
  showSettings();
});
// A link to a game, followed from this page, plays that game.
window.addEventListener("hashchange", () => {
  const answers = answersFrom(location.hash);
  if (answers.length > 0) {
    newGame(answers);
  }
});
controls.speed.addEventListener("change", () => {
  pacer.setSpeed(controls.speed.value);
  try {
    localStorage.setItem(SPEED_KEY, controls.speed.value);
  } catch {
    // remembered for this page only
  }
});
reducedMotion.addEventListener("change", () => {
  if (terminal) {
    terminal.options.cursorBlink = !reducedMotion.matches;
  }
  pacer.setSpeed(initialSpeed());
  showSettings();
});
light.addEventListener("change", () => {
  if (terminal) {
    terminal.options.theme = theme();
  }
});

showSettings();
newGame(answersFrom(location.hash));
// The first game has drawn its first screen by now: it is painted in the
// page's first frame, and the terminal starts after it.
startTerminalSoon();
