// The page's state: one plain value that nothing changes in place. Every
// change to it is a pure move of the state to a new one, which the page's
// store commits (page/store.js): it keeps the new state, hands it and the
// one before to every view, and arms the pace from it. The state holds:
//   page  the page's own, for every game: { view, links, pace, mode,
//         sheet }, the view "page", or "present" for a room; whether the
//         program's circle is shown, its links and nodes; the pace, a speed
//         of pacing.js; the mode, "watch", or "guess" each fruit; the
//         worksheet to print, { kind, turns }: "blank" lines to fill or the
//         "answers", of the first "10" turns, the first "20" or "all"
//   game  the game in play, or null before the first: { id, record,
//         showing, heard, written, waiting, prompts, ahead, fromLink, named }
// A game's record (model.js) is the one thing that grows in place, with
// what its program writes; `heard` is what of it the state has taken in,
// so that a view can tell a state from the one before it: how many writes,
// turns and lines of the trace, the listing, what the program asks for,
// what it was sent, and how it exited. Its showing (showing.js) is where the count stands and
// what a person did to it; written is how many of the writes are shown at
// the furthest position reached, waiting whether the program waits for
// what is typed, prompts how many times it has read with nothing left to
// read (its prompt then shown whole), ahead how many answers typed ahead
// are still to be typed,
// fromLink whether the game was asked for by a link, and named the fruit a
// tap named, to be taken by a second (naming.js), or null.

import { shownAt } from "./model.js";
import { choosingOf } from "./naming.js";
import { QUIET, arrive, atQuestion, changeMode, nextMove, startShowing } from "./showing.js";

// The state before the first game, with the page's own as given.
export function startPage({
  view = "page", links = false, pace = "normal", mode = "watch", sheet = { kind: "blank", turns: "10" },
} = {}) {
  return { page: { view, links, pace, mode, sheet }, game: null };
}

// What of a record a state has taken in.
export function heardOf(record) {
  const { writes, count, asked, sent, endedInput, exit, trace } = record;
  return {
    writes: writes.length, turns: count.turns.length, order: count.order, asked, sent, endedInput, exit,
    trace: trace.length,
  };
}

// How many of the record's writes are shown at the furthest position
// reached, counting on from those shown before.
function writtenAt(record, heard, from, reached) {
  let written = from;
  while (written < heard.writes && shownAt(record, record.writes[written], reached)) {
    written += 1;
  }
  return written;
}

// A new game, with this id and record, in the mode of the page, or of the
// page's own as a link asks (`page`, any of view, links, pace and mode): paused at
// a link's turn (and fruit of it), with answers typed ahead.
export function startGame(state, {
  id, record, openAt = null, openFruit = null, ahead = 0, fromLink = false, page = {},
}) {
  const own = { ...state.page, ...page };
  const showing = startShowing({ guessing: own.mode === "guess", openAt, openFruit });
  return {
    page: own,
    game: {
      id, record, showing, heard: heardOf(record), written: 0, waiting: false, prompts: 0, ahead, fromLink, named: null,
    },
  };
}

// A fruit named by a tap is let go once a fruit picked answers something
// else.
function settled(state) {
  const { named } = state.game;
  return named === null || named.choosing === choosingIn(state)
    ? state
    : { ...state, game: { ...state.game, named: null } };
}

// The move of a game's showing (a move of showing.js, given the record, the
// showing and `with_`), and what its record now holds, for the game of
// this id; for a game left behind, the state as it is.
export function inGame(state, id, move, ...with_) {
  const { game } = state;
  if (game === null || game.id !== id) {
    return state;
  }
  const { record } = game;
  const heard = heardOf(record);
  const showing = move(record, game.showing, ...with_);
  return settled({
    ...state,
    game: { ...game, showing, heard, written: writtenAt(record, heard, game.written, showing.reached) },
  });
}

// The program of this game reads, or is sent what was typed: what it wrote
// before has arrived, and it waits for what is typed (waiting), or reads
// on; with `prompted`, it read with nothing left to read; ahead answers
// typed ahead are still to come.
export function reading(state, id, { waiting, ahead, prompted = false }) {
  const read = inGame(state, id, arrive);
  if (read === state) {
    return state;
  }
  const prompts = read.game.prompts + (prompted ? 1 : 0);
  return settled({ ...read, game: { ...read.game, waiting, ahead, prompts } });
}

// Nothing changed: every view is drawn again, as the address is once a
// game asked for by a link is kept in place of it.
export const redraw = (state) => ({ ...state });

// Whether the page is in the view for a room.
export const isPresenting = ({ page }) => page.view === "present";

// The view, for a room or the page.
export const setView = (state, view) => (view === state.page.view ? state : { ...state, page: { ...state.page, view } });

// The program's circle shown, or not.
export const setLinks = (state, links) => ({ ...state, page: { ...state.page, links } });

// The pace of the count.
export const setPace = (state, pace) => (pace === state.page.pace ? state : { ...state, page: { ...state.page, pace } });

// The mode, for this game and the next: the game in play takes it (a
// question waiting is let go in watching, and Guess asks the very next turn
// not yet shown).
export function setMode(state, mode) {
  const moded = { ...state, page: { ...state.page, mode } };
  return state.game === null ? moded : inGame(moded, state.game.id, changeMode, mode === "guess");
}

// The worksheet to print, as chosen (`choice`, either or both of its kind
// and its turns): "blank" lines to fill or the "answers" filled in, of the
// first "10" turns, the first "20" or "all".
export const setSheet = (state, choice) => ({
  ...state, page: { ...state.page, sheet: { ...state.page.sheet, ...choice } },
});

// How the showing's change from the old state's is told (showing.js's
// told): nothing, where the showing is as it was, as when only the page's
// own changed.
export function toldBetween(state, old) {
  const showing = state.game?.showing;
  return showing === undefined || showing === old.game?.showing ? QUIET : showing.told;
}

// Whether the state holds a game other than the old state's: a view draws
// it from the start.
export const isNewGame = (state, old) => state.game !== null && state.game.id !== old.game?.id;

// Whether the game of this id is the one in play, its end not shown yet:
// what it is sent and what its program writes still count.
export function isLive(state, id) {
  return state.game !== null && state.game.id === id && !state.game.showing.ended;
}

// How the count stands: "playing", a move of it due at the pace; "held",
// paused with more to show, or waiting for a pick; or "idle", nothing to
// show until the program writes more, or the end.
export function countOf(state) {
  if (state.game === null) {
    return "idle";
  }
  const { record, showing } = state.game;
  const next = nextMove(record, showing);
  const held = atQuestion(record, showing) || (showing.paused && next !== null);
  return held ? "held" : (next === null ? "idle" : "playing");
}

// Whether the game in play waits for a fruit to start with, which a fruit
// picked answers: not while an answer typed ahead is still to be read.
// (What the program asks for is let go as an answer is sent, and as it
// exits.)
export const isPicking = ({ game }) => game !== null && game.waiting && game.heard.asked === "start";

// What a fruit picked answers now: "start", "guess" or null (naming.js).
export function choosingIn(state) {
  return state.game === null
    ? null
    : choosingOf({ picking: isPicking(state), asking: state.game.showing.asking !== null });
}

// The fruit a tap named, for what a fruit picked answers now, or null.
export const namedIn = (state) => state.game?.named ?? null;

// A fruit named by a tap ({ name, choosing }) for what a fruit picked
// answers now, or none (null).
export function setNamed(state, named) {
  return state.game === null ? state : settled({ ...state, game: { ...state.game, named } });
}
