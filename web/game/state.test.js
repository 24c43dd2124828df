import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { makeRecord, readOutput, readPrompt, recordExit, recordSent } from "./model.js";
import { pauseOrGoOn, pick, step, tick } from "./showing.js";
import {
  choosingIn, countOf, heardOf, inGame, isLive, isNewGame, isPicking, isPresenting, namedIn, reading, redraw, setMode,
  setLinks, setNamed, setPace, setSheet, setView, startGame, startPage, toldBetween,
} from "./state.js";

const LISTING = "This program will cycle through these fruits: \nA, B, C, D, E, F, \n\nstep?: ";
const START_PROMPT = "From the fruit above, which would you like to start with?: ";

// A page whose game (id 1) has a record that has come this far: "listed"
// waits for the step, "start" for the start fruit, "counting" has taken
// A, C and E, and "ended" has exited after taking all six.
function pageAt(stage, page = {}) {
  const record = makeRecord();
  readOutput(record, LISTING);
  readPrompt(record);
  if (stage !== "listed") {
    recordSent(record, "2\n");
    readOutput(record, `\n${START_PROMPT}`);
    readPrompt(record);
  }
  if (stage === "counting" || stage === "ended") {
    recordSent(record, "a\n");
    readOutput(record, "\n");
    const taken = stage === "ended" ? ["A", "C", "E", "B", "F", "D"] : ["A", "C", "E"];
    readOutput(record, taken.map((name) => `Now adding ${name} to the salad.\n`).join(""));
  }
  if (stage === "ended") {
    readOutput(record, "The last fruit added is: D\nProgram has ended normally.\n");
    recordExit(record, { status: 0, interrupted: false });
  }
  const started = startGame(startPage(page), { id: 1, record });
  return reading(started, 1, { waiting: stage === "listed" || stage === "start", ahead: 0 });
}

// The worksheet a page starts with: blank lines to fill, for the first ten turns.
const SHEET = { kind: "blank", turns: "10" };

// Makes the moves in turn, each [move, ...with_], from the state.
const play = (state, moves) => moves.reduce((from, [move, ...with_]) => move(from, ...with_), state);

describe("the page's state", () => {
  it("starts a game in the page's mode, taking in what its record holds as each move is made", () => {
    const page = startPage();
    assert.deepEqual(page, { page: { view: "page", links: false, pace: "normal", mode: "watch", sheet: SHEET }, game: null });
    const linked = startGame(page, { id: 9, record: makeRecord(), page: { mode: "guess", view: "present" } });
    assert.deepEqual([linked.page, linked.game.showing.guessing],
                     [{ view: "present", links: false, pace: "normal", mode: "guess", sheet: SHEET }, true], "as a link asks");
    const guessing = startGame(startPage({ mode: "guess", pace: "slow" }), { id: 7, record: makeRecord(), ahead: 2 });
    assert.equal(guessing.game.showing.guessing, true);
    assert.deepEqual([guessing.game.id, guessing.game.ahead, guessing.game.written, guessing.game.named, guessing.game.fromLink],
                     [7, 2, 0, null, false]);
    assert.equal(startGame(page, { id: 8, record: makeRecord(), fromLink: true }).game.fromLink, true);

    const counting = pageAt("counting");
    const { record } = counting.game;
    assert.deepEqual(counting.game.heard, heardOf(record));
    assert.equal(counting.game.heard.turns, 3);
    // The writes before the count are shown at once; each turn's once the
    // count has reached its fruit.
    const beforeCount = counting.game.written;
    assert.equal(record.writes.slice(0, beforeCount).every((write) => write.turn === 0), true);
    const first = inGame(counting, 1, tick);
    assert.equal(first.game.written, beforeCount + 1, "turn 1's line, once its walk of one fruit is done");
    const stepped = play(first, [[inGame, 1, step], [inGame, 1, step]]);
    assert.equal(stepped.game.written, beforeCount + 3);
    assert.equal(record.writes[stepped.game.written - 1].text, "Now adding E to the salad.\n");
  });

  it("leaves a game left behind as it is, and tells a new game from the one before", () => {
    const state = pageAt("counting");
    assert.equal(inGame(state, 2, tick), state, "another game's move");
    assert.equal(reading(state, 2, { waiting: true, ahead: 0 }), state);
    assert.equal(inGame(startPage(), 1, tick).game, null);
    const next = startGame(state, { id: 2, record: makeRecord() });
    assert.deepEqual([isNewGame(next, state), isNewGame(state, state), isNewGame(state, startPage())], [true, false, true]);
    assert.deepEqual([isLive(state, 1), isLive(state, 2), isLive(startPage(), 1)], [true, false, false]);
    assert.equal(isLive(play(pageAt("ended"), [[inGame, 1, step], [inGame, 1, (record, showing) => ({ ...showing, ended: true })]]), 1), false);
  });

  // [command, from, to: the page's own, the showing's mode]
  it("changes the page's own, and the mode of the game in play with it", () => {
    for (const [name, moves, page, guessing] of [
      ["the view", [[setView, "present"]], { view: "present", links: false, pace: "normal", mode: "watch", sheet: SHEET }, false],
      ["the view and back", [[setView, "present"], [setView, "page"]], { view: "page", links: false, pace: "normal", mode: "watch", sheet: SHEET }, false],
      ["the pace", [[setPace, "fast"]], { view: "page", links: false, pace: "fast", mode: "watch", sheet: SHEET }, false],
      ["the mode", [[setMode, "guess"]], { view: "page", links: false, pace: "normal", mode: "guess", sheet: SHEET }, true],
      ["the mode and back", [[setMode, "guess"], [setMode, "watch"]], { view: "page", links: false, pace: "normal", mode: "watch", sheet: SHEET }, false],
      ["the circle shown", [[setLinks, true]], { view: "page", links: true, pace: "normal", mode: "watch", sheet: SHEET }, false],
      ["the worksheet's kind", [[setSheet, { kind: "answers" }]], { view: "page", links: false, pace: "normal", mode: "watch", sheet: { kind: "answers", turns: "10" } }, false],
      ["the worksheet's turns, then its kind", [[setSheet, { turns: "all" }], [setSheet, { kind: "answers" }]], { view: "page", links: false, pace: "normal", mode: "watch", sheet: { kind: "answers", turns: "all" } }, false],
    ]) {
      const state = play(pageAt("counting"), moves);
      assert.deepEqual([state.page, state.game.showing.guessing, isPresenting(state)], [page, guessing, page.view === "present"], name);
    }
    const drawn = pageAt("counting");
    assert.deepEqual([redraw(drawn) === drawn, redraw(drawn)], [false, drawn], "drawn again, the same");
    const state = pageAt("counting");
    for (const [move, value] of [[setView, "page"], [setPace, "normal"]]) {
      assert.equal(move(state, value), state, "the same again changes nothing");
    }
    assert.deepEqual(setMode(startPage(), "guess"), startPage({ mode: "guess" }), "with no game");
  });

  it("tells a showing's change only where the showing changed", () => {
    const state = pageAt("counting");
    const ticked = inGame(state, 1, tick);
    assert.equal(toldBetween(ticked, state), ticked.game.showing.told);
    assert.deepEqual(toldBetween(ticked, state).takes, [1]);
    const viewed = setView(ticked, "present");
    assert.deepEqual(toldBetween(viewed, ticked), { how: null, flash: false, takes: [], say: null, notice: null });
    assert.equal(toldBetween(startPage(), startPage()).how, null);
  });

  // [stage, moves, how the count stands]
  it("says whether the count is playing, held or idle", () => {
    for (const [name, stage, moves, count] of [
      ["no game", null, [], "idle"],
      ["waiting for the step", "listed", [], "idle"],
      ["paused with nothing to show", "listed", [[inGame, 1, pauseOrGoOn]], "idle"],
      ["a fruit due", "counting", [], "playing"],
      ["paused with more to show", "counting", [[inGame, 1, pauseOrGoOn]], "held"],
      ["at a question", "counting", [[setMode, "guess"], [inGame, 1, step], [inGame, 1, tick]], "held"],
      ["shown as far as written", "counting", [[inGame, 1, step], [inGame, 1, step], [inGame, 1, step], [inGame, 1, pauseOrGoOn]], "idle"],
    ]) {
      const state = play(stage === null ? startPage() : pageAt(stage), moves);
      assert.equal(countOf(state), count, name);
    }
  });

  // [stage, waiting, moves, picking, choosing]
  it("says what a fruit picked answers, and keeps a fruit named only for that", () => {
    for (const [name, stage, moves, picking, choosing] of [
      ["the step asked", "listed", [], false, null],
      ["the start asked", "start", [], true, "start"],
      ["the start typed ahead", "start", [[reading, 1, { waiting: false, ahead: 1 }]], false, null],
      ["the count", "counting", [], false, null],
      ["a guess asked", "counting", [[setMode, "guess"], [inGame, 1, step], [inGame, 1, tick]], false, "guess"],
    ]) {
      const state = play(pageAt(stage), moves);
      assert.deepEqual([isPicking(state), choosingIn(state)], [picking, choosing], name);
    }
    assert.deepEqual([choosingIn(startPage()), isPicking(startPage())], [null, false]);

    const start = pageAt("start");
    const named = setNamed(start, { name: "C", choosing: "start" });
    assert.deepEqual(namedIn(named), { name: "C", choosing: "start" });
    assert.equal(namedIn(setNamed(start, { name: "C", choosing: "guess" })), null, "named for another question");
    const answered = reading(named, 1, { waiting: false, ahead: 0 });
    assert.equal(namedIn(answered), null, "the start answered");
    assert.equal(namedIn(reading(answered, 1, { waiting: true, ahead: 0 })), null, "asked again: let go, not kept for it");
    const guessed = play(pageAt("counting"), [[setMode, "guess"], [inGame, 1, step], [inGame, 1, tick], [setNamed, { name: "B", choosing: "guess" }]]);
    assert.deepEqual(namedIn(guessed), { name: "B", choosing: "guess" });
    const next = play(guessed, [[inGame, 1, pick, "C"], [inGame, 1, step], [inGame, 1, tick]]);
    assert.deepEqual([next.game.showing.asking, namedIn(next)], [3, null], "the next question: named for the one before");
    assert.equal(namedIn(startPage()), null);
    assert.equal(setNamed(startPage(), { name: "C", choosing: "start" }).game, null);
  });
});
