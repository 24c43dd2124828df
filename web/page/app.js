// The page: one game at a time of the WebAssembly program (game.js), in a
// terminal that fits its box, with the transcript and the ring following the
// count at a person's pace (pacing.js), and the controls and keys that move
// through it. This file only makes the parts and connects them.

import createFruitsalad from "fruitsalad-program";
import programBytes from "fruitsalad-program-wasm";

import { makeGame } from "./game.js";
import { readLink } from "../game/link.js";
import { makePacer, SPEEDS } from "../game/pacing.js";
import { compileProgram, runFruitsalad } from "../program/fruitsalad_host.js";
import { makeTerminalView } from "../terminal/terminal_view.js";
import { makeTranscript } from "../terminal/transcript.js";
import { makeAnnouncer } from "../views/announcer.js";
import { whenIdle } from "../common/idle.js";
import { makeRing } from "../views/ring.js";
import { makeAfterGame } from "./after_game.js";
import { askBeforeDropping } from "./drop_game.js";
import { exploreLater } from "./explore_later.js";
import { runHeld } from "./held.js";
import { handKeysBack, leftToPage, listenToKeys } from "./keys.js";
import { makePageView } from "./page_view.js";
import { makePresentView } from "./present.js";
import { makePrinting } from "./print.js";
import { listenToPicks } from "./ring_picks.js";
import { MODE_KEY, SPEED_KEY, remember, remembered } from "./settings.js";

const byId = (id) => document.getElementById(id);
const controls = Object.fromEntries(
  ["pause", "back", "on", "step", "fruit", "turn", "speed", "mode"].map((id) => [id, byId(id)]));
const box = byId("terminal");
const ringKeys = byId("ring-keys");  // the ring, as one place for the count's keys
const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");
const light = matchMedia("(prefers-color-scheme: light)");
const touch = matchMedia("(pointer: coarse)");

// The program, compiled once for every game from the bytes the page holds.
const compiled = compileProgram(programBytes);
compiled.catch(() => {});  // reported by the game that needs it

let game = null;
const ended = () => game === null || game.ended;
const afterGame = makeAfterGame();
// Once the program reads no more, the page's keys are the page's in the
// terminal too, but for a line typed after the game.
const leaves = (event) => leftToPage(event, () => (page.counted || ended()) && !afterGame.typing);
const terminal = makeTerminalView(box, {
  // xterm.js, which the page holds as text (before this script, so read by
  // now) and runs as the terminal starts, once the first screen is painted.
  xterm: () => {
    runHeld("terminal-code");  // once: the bundle stays in the page's global scope
    return globalThis.fruitsaladTerminal;
  },
  light, reducedMotion, onData: typed,
  // On a touch screen, once the program reads no more, its keyboard would
  // hide the count.
  mayFocus: () => !(touch.matches && (page.counted || ended())),
  leaves,
});
const transcript = makeTranscript(byId("transcript"));
const ring = makeRing(byId("ring"), byId("fruits"));
// A ring less than 480 px across leaves its names to the list.
new ResizeObserver(() => ring.compact(Math.min(ringKeys.clientWidth, ringKeys.clientHeight) < 480))
  .observe(ringKeys);
// A fruit picked on the ring or in the list, while the program asks for the
// fruit to start with, answers it; while a guess is asked, it is the guess.
// A tap names it first.
const picks = listenToPicks({
  svg: byId("ring"), list: byId("fruits"), control: byId("take-named"), ring,
  take: (name) => game !== null && (game.answerStart(name) || game.guess(name)),
  say: (text) => page.say(text),
});
// The pace to start with, until the one chosen last is read: at once for
// less motion.
const pacer = makePacer({ speed: reducedMotion.matches ? "instant" : "normal" });
// The worksheet to print, of the game in play once its program has exited.
const printing = makePrinting({ section: byId("worksheet"), choice: byId("worksheet-kind"), button: byId("print") });
const page = makePageView({
  status: byId("status"), announcer: makeAnnouncer(byId("spoken")), controls, link: byId("link"),
  pace: () => pacer.speed, touch, box, ring: byId("ring"), listed: (names) => explore.listed(names),
  started: (name) => explore.started(name),
  choosing: (what) => picks.choosing(what),
  recorded: (record) => printing.recorded(record),
});

function newGame({ answers = [], turn = null, fruit = null } = {}) {
  game?.leave();
  page.renew({ linked: answers.length > 0 });
  page.asking(false);
  page.picking(false);
  afterGame.clear();
  printing.clear();
  game = makeGame({
    run: ({ read, write }) => compiled.then((module) =>
      runFruitsalad(createFruitsalad, { read, write, compiled: module, printErr: () => {} })),
    display: terminal.display, transcript, ring, pacer, page, typeAhead: answers, openAt: turn, openFruit: fruit,
    guessing: () => controls.mode.value === "guess",
  });
  terminal.focus();
}

// What is typed, in the terminal or before it has started.
function typed(data) {
  readRemembered();  // before the game can count
  if (!ended()) {
    afterGame.clear();
    game.receive(data);
    return;
  }
  const said = afterGame.take(data);
  if (said === "new") {
    newGame();
  } else if (said === "refused") {
    page.status("What was typed after the game is not taken: press Enter on its own, " +
                `or New game, for a new game. ${game.result ?? ""}`, "now");
  }
}

// A game asked for by a link or by Explore: a game under way, one with picks
// or a turn shown short of its end, is ended only once the player says so.
const playAsked = askBeforeDropping(byId("drop-game"), {
  underWay: () => game !== null && game.underWay,
  describe: () => (game.picked > 0
    ? `A game with your guesses is under way, ${game.score} so far.`
    : `A game is under way, shown at turn ${game.shownTurn}.`),
  kept: () => page.relink(),  // the address holds the game kept, not the one asked for
  play: (asked) => {
    readRemembered();
    if (asked.pace) {
      setSpeed(asked.pace);
    }
    if (asked.mode) {
      controls.mode.value = asked.mode;
    }
    if (asked.view) {
      view.show(true);
    }
    newGame(asked);
  },
});

// The pace for this visit, shown in Speed and held in the address.
function setSpeed(name) {
  pacer.setSpeed(name);
  controls.speed.value = name;
  page.relink();
}

const view = makePresentView({ button: byId("present"), ring, page });
// A new game asked for on the page: its step is typed in the terminal,
// which the view for a room hides, so the page comes back.
const typedGame = () => {
  view.show(false);
  newGame();
};
listenToKeys({ game: () => game, ringKeys, box, terminal, leaves, typed, newGame: typedGame, view });
handKeysBack(document.querySelector(".controls"));
byId("again").addEventListener("click", typedGame);
for (const name of ["pause", "step", "back", "on", "fruit"]) {
  const command = { pause: "pauseOrGoOn", fruit: "countOne" }[name] ?? name;
  controls[name].addEventListener("click", () => game[command]());
}
controls.turn.addEventListener("input", () => game.goTo(Number(controls.turn.value)));
// A link to a game, followed from this page, plays that game.
window.addEventListener("hashchange", () => {
  const asked = readLink(location.hash);
  if (asked.answers.length > 0) {
    playAsked(asked);
  }
});
controls.mode.addEventListener("change", () => {
  game?.modeChanged();
  remember(MODE_KEY, controls.mode.value);
});
controls.speed.addEventListener("change", () => {
  pacer.setSpeed(controls.speed.value);
  remember(SPEED_KEY, controls.speed.value);
  page.relink();  // the address holds the pace
});
reducedMotion.addEventListener("change", () => {
  terminal.motion();
  if (reducedMotion.matches) {
    setSpeed("instant");
  }
});
light.addEventListener("change", () => terminal.theme());

// Explore runs the program in a worker of its own; its code is loaded once
// the game's first screen is painted. A game it links to opens here, at the
// top of the page.
const explore = exploreLater(byId("explore"), {
  compiled,
  open(fragment) {
    if (location.hash === fragment) {
      playAsked(readLink(fragment));
    } else {
      location.hash = fragment;  // a game of its own in the history, started as the hash changes
    }
    scrollTo({ top: 0, behavior: "instant" });
  },
});

// A link's pace and mode are for this visit; otherwise the ones chosen last
// are. The browser's storage costs a few milliseconds the first time it is
// read, so they are read once the first screen is painted, or sooner if a
// game is to count before that: a link's, or one whose answers are typed.
const asked = readLink(location.hash);
let remembering = true;
function readRemembered() {
  if (remembering) {
    remembering = false;
    const speed = reducedMotion.matches ? null : remembered(SPEED_KEY, Object.keys(SPEEDS));
    setSpeed(asked.pace ?? speed ?? pacer.speed);
    controls.mode.value = asked.mode ?? remembered(MODE_KEY, ["watch", "guess"]) ?? "watch";
    game?.modeChanged();  // the game in play takes the mode read
  }
}
if (asked.answers.length > 0) {
  readRemembered();
}
view.show(asked.view === "present");
newGame(asked);
// The first game has drawn its first screen by now: it is painted in the
// page's first frame, and the terminal starts after it.
requestAnimationFrame(() => whenIdle(readRemembered, 100));
terminal.startSoon();
