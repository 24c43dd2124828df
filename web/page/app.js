// The page: one game at a time of the WebAssembly program (game.js), in a
// terminal that fits its box, with the transcript and the ring following the
// count at a person's pace (pacing.js), and the controls and keys that move
// through it. Everything it shows is drawn from one state (game/state.js),
// which the store commits (store.js). This file only makes the parts and
// connects them: each control, key and link a command of the state.

import createFruitsalad from "fruitsalad-program";
import programBytes from "fruitsalad-program-wasm";

import { TRACE, makeGame } from "./game.js";
import { readLink } from "../game/link.js";
import { makePacer, SPEEDS } from "../game/pacing.js";
import { isPresenting, redraw, setLinks, setMode, setPace, setSheet, setView, startPage } from "../game/state.js";
import { compileProgram, runFruitsalad } from "../program/fruitsalad_host.js";
import { makeLinesView } from "../terminal/lines_view.js";
import { makeTerminalView } from "../terminal/terminal_view.js";
import { makeTranscript } from "../terminal/transcript.js";
import { makeAnnouncer } from "../views/announcer.js";
import { makeBodyView } from "../views/body_view.js";
import { makeControlsView } from "../views/controls_view.js";
import { makeLinkView } from "../views/link_view.js";
import { makeNamedView } from "../views/named_view.js";
import { makePresentView } from "../views/present_view.js";
import { whenIdle } from "../common/idle.js";
import { makeRing } from "../views/ring.js";
import { makeRingView } from "../views/ring_view.js";
import { makeStatusView } from "../views/status_view.js";
import { makeTitleView } from "../views/title_view.js";
import { makeWorksheetView } from "../views/worksheet_view.js";
import { makeAfterGame } from "./after_game.js";
import { askBeforeDropping } from "./drop_game.js";
import { exploreLater } from "./explore_later.js";
import { runHeld } from "./held.js";
import { handKeysBack, leftToPage, listenToKeys } from "./keys.js";
import { linksLater } from "./links_later.js";
import { listenToPicks } from "./ring_picks.js";
import { MODE_KEY, SPEED_KEY, remember, remembered } from "./settings.js";
import { makeStore } from "./store.js";

const byId = (id) => document.getElementById(id);
const controls = Object.fromEntries(
  ["pause", "back", "on", "step", "fruit", "link-back", "turn", "speed", "mode", "present", "show-links"]
    .map((id) => [id, byId(id)]));
const box = byId("terminal");
const ringKeys = byId("ring-keys");  // the ring, as one place for the count's keys
const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");
const light = matchMedia("(prefers-color-scheme: light)");
const touch = matchMedia("(pointer: coarse)");

// The program, compiled once for every game from the bytes the page holds.
const compiled = compileProgram(programBytes);
compiled.catch(() => {});  // reported by the game that needs it

let game = null;
let games = 0;  // the games started, each game's id
const ended = () => game === null || game.ended;
const afterGame = makeAfterGame();
// Once the program reads no more, the page's keys are the page's in the
// terminal too, but for a line typed after the game.
const readsNoMore = () => (game?.counted || ended()) && !afterGame.typing;
const leaves = (event) => leftToPage(event, readsNoMore);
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
  mayFocus: () => !(touch.matches && (game?.counted || ended())),
  leaves,
});
const lines = makeLinesView({ display: terminal.display, transcript: makeTranscript(byId("transcript")) });
const ring = makeRing(byId("ring"), byId("fruits"));
// A ring less than 480 px across leaves its names to the list.
new ResizeObserver(() => ring.compact(Math.min(ringKeys.clientWidth, ringKeys.clientHeight) < 480))
  .observe(ringKeys);
// Explore runs the program in a worker of its own; its code is loaded once
// the game's first screen is painted. A game it links to opens here, at the
// top of the page.
const explore = exploreLater(byId("explore"), {
  compiled,
  state: () => store.state,
  open(fragment) {
    if (location.hash === fragment) {
      playAsked(readLink(fragment));
    } else {
      location.hash = fragment;  // a game of its own in the history, started as the hash changes
    }
    scrollTo({ top: 0, behavior: "instant" });
  },
});

// The page's state, with the view a link asks for and, until the ones
// chosen last are read, the pace to start with (at once for less motion)
// and watching; every view drawn from it.
const asked = readLink(location.hash);
const store = makeStore(startPage({
  view: asked.view === "present" ? "present" : "page",
  links: asked.view === "links",
  pace: reducedMotion.matches ? "instant" : "normal",
}), {
  views: [
    makePresentView(document.body),
    lines,
    makeRingView(ring),
    makeStatusView({ status: byId("status"), announcer: makeAnnouncer(byId("spoken")) }),
    makeTitleView(byId("game-title")),
    makeControlsView(controls),
    makeLinkView(byId("link")),
    makeBodyView({ body: document.body, touch, box, ring: byId("ring") }),
    makeNamedView({ ring, control: byId("take-named") }),
    // The worksheet to print, of the game in play once its program has exited.
    makeWorksheetView({
      section: byId("worksheet"), kind: byId("worksheet-kind"), turns: byId("worksheet-turns"), button: byId("print"),
    }),
    explore,
    linksLater(byId("links")),
  ],
  pacer: makePacer(),
});
// A fruit picked on the ring or in the list, while the program asks for the
// fruit to start with, answers it; while a guess is asked, it is the guess.
// A tap names it first.
listenToPicks({
  svg: byId("ring"), list: byId("fruits"), control: byId("take-named"), ring, store,
  take: (name) => game !== null && (game.answerStart(name) || game.guess(name)),
});

// A new game: typed, or asked for by a link, with its answers typed ahead,
// its turn and fruit to open at, and the page's own it asks for (`page`).
function newGame({ answers = [], turn = null, fruit = null, page = {} } = {}) {
  afterGame.clear();
  games += 1;
  game = makeGame({
    // The program tells its circle's links as it works: the count is drawn
    // from them.
    run: ({ read, write }) => compiled.then((module) => runFruitsalad(createFruitsalad, {
      args: ["--trace=circle"], open: () => TRACE, read, write, compiled: module, printErr: () => {},
    })),
    store, id: games, lines, typeAhead: answers, openAt: turn, openFruit: fruit, fromLink: answers.length > 0, page,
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
    game.tell("What was typed after the game is not taken: press Enter on its own, " +
              `or New game, for a new game. ${game.result ?? ""}`);
  }
}

// A game asked for by a link or by Explore: a game under way, one with picks
// or a turn shown short of its end, is ended only once the player says so.
const playAsked = askBeforeDropping(byId("drop-game"), {
  underWay: () => game !== null && game.underWay,
  describe: () => (game.picked > 0
    ? `A game with your guesses is under way, ${game.score} so far.`
    : `A game is under way, shown at turn ${game.shownTurn}.`),
  // The address holds the game kept, not the one asked for: drawn again.
  kept: () => store.commit(redraw),
  play: (link) => {
    readRemembered();
    newGame({ ...link, page: pageOf(link) });
  },
});

// The page's own that a link asks for, with its game: its view for a room,
// or the program's circle shown.
function pageOf({ pace, mode, view: shown }) {
  const views = { present: { view: "present" }, links: { links: true } };
  return { ...Object.fromEntries(Object.entries({ pace, mode }).filter(([, value]) => value)), ...views[shown] };
}

// The view for a room, or the page.
const view = {
  presenting: () => isPresenting(store.state),
  show: (on) => store.commit(setView, on ? "present" : "page"),
  toggle: () => view.show(!view.presenting()),
};
controls.present.addEventListener("click", () => view.toggle());
// The program's circle, shown or not.
const links = { toggle: () => store.commit(setLinks, !store.state.page.links) };
controls["show-links"].addEventListener("click", () => links.toggle());
// A new game asked for on the page: its step is typed in the terminal,
// which the view for a room hides, so the page comes back.
const typedGame = () => {
  view.show(false);
  newGame();
};
listenToKeys({ game: () => game, ringKeys, box, terminal, leaves, typed, newGame: typedGame, view, links });
handKeysBack(document.querySelector(".controls"));
byId("again").addEventListener("click", typedGame);
for (const name of ["pause", "step", "back", "on", "fruit", "link-back"]) {
  const command = { pause: "pauseOrGoOn", fruit: "countOne", "link-back": "linkBack" }[name] ?? name;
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
  store.commit(setMode, controls.mode.value);
  remember(MODE_KEY, controls.mode.value);
});
controls.speed.addEventListener("change", () => {
  store.commit(setPace, controls.speed.value);
  remember(SPEED_KEY, controls.speed.value);
});
reducedMotion.addEventListener("change", () => {
  terminal.motion();
  if (reducedMotion.matches) {
    store.commit(setPace, "instant");
  }
});
light.addEventListener("change", () => terminal.theme());
byId("worksheet-kind").addEventListener("change", (event) => store.commit(setSheet, { kind: event.target.value }));
byId("worksheet-turns").addEventListener("change", (event) => store.commit(setSheet, { turns: event.target.value }));
byId("print").addEventListener("click", () => print());

// A link's pace and mode are for this visit; otherwise the ones chosen last
// are. The browser's storage costs a few milliseconds the first time it is
// read, so they are read once the first screen is painted, or sooner if a
// game is to count before that: a link's, or one whose answers are typed.
let remembering = true;
function readRemembered() {
  if (remembering) {
    remembering = false;
    const speed = reducedMotion.matches ? null : remembered(SPEED_KEY, Object.keys(SPEEDS));
    store.commit(setPace, asked.pace ?? speed ?? store.state.page.pace);
    // The game in play takes the mode read.
    store.commit(setMode, asked.mode ?? remembered(MODE_KEY, ["watch", "guess"]) ?? "watch");
  }
}
if (asked.answers.length > 0) {
  readRemembered();
}
newGame(asked);
// The first game has drawn its first screen by now: it is painted in the
// page's first frame, and the terminal starts after it.
requestAnimationFrame(() => whenIdle(readRemembered, 100));
terminal.startSoon();
