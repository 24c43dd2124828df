import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { makeRecord, readOutput, readPrompt, recordExit, recordSent } from "../game/model.js";
import { goTo, point, step, tell, tick } from "../game/showing.js";
import { inGame, reading, setMode, setNamed, setPace, setView, startGame, startPage } from "../game/state.js";
import { makeStatusView } from "./status_view.js";
import { readTaken } from "../game/trace_test_support.js";

const LISTING = "This program will cycle through these fruits: \nA, B, C, \n\nstep?: ";
const START_PROMPT = "From the fruit above, which would you like to start with?: ";

// A game of this id: at the start's prompt, or counting A, C and B.
function gameOf(id, { counting = true } = {}) {
  const record = makeRecord();
  readOutput(record, LISTING);
  readPrompt(record);
  recordSent(record, "1\n");
  readOutput(record, `\n${START_PROMPT}`);
  readPrompt(record);
  if (counting) {
    recordSent(record, "a\n");
    readOutput(record, "\n");
    readTaken(record, ["A", "C", "B"]);
  }
  return reading(startGame(startPage(), { id, record }), id, { waiting: !counting, ahead: 0 });
}
const play = (state, moves) => moves.reduce((from, [move, ...with_]) => move(from, ...with_), state);

// The view on a status and an announcer that record what they are given,
// each as a line.
function setUp() {
  const calls = [];
  const status = {
    set textContent(text) {
      calls.push(`shown: ${text}`);
    },
  };
  const announcer = {
    forget: () => calls.push("forget"),
    take: (turn, name) => calls.push(`take ${turn} ${name}`),
    now: (text, at = Infinity) => calls.push(`now ${at}: ${text}`),
  };
  return { calls, view: makeStatusView({ status, announcer }) };
}

describe("the status and what is said", () => {
  it("shows the turn, says what a person asked for at once and the count's takes at speech's pace", () => {
    const { calls, view } = setUp();
    const game = gameOf(1);
    view.draw(game, startPage());
    assert.deepEqual(calls.splice(0), ["forget"], "a new game, nothing to tell of its showing");
    const first = inGame(game, 1, tick);
    view.draw(first, game);
    assert.deepEqual(calls.splice(0), ["take 1 A", "shown: Turn 1 of 3: A, the fruit to start with."]);
    const stepped = inGame(first, 1, step);
    view.draw(stepped, first);
    assert.deepEqual(calls.splice(0), ["take 2 C", "shown: Paused at turn 2 of 3: C, after 2 links.",
                                       "now 2: Paused at turn 2 of 3: C, after 2 links."]);
    const noticed = inGame(stepped, 1, tell, "Not now.");
    view.draw(noticed, stepped);
    assert.deepEqual(calls.splice(0), ["shown: Not now.", "now Infinity: Not now."]);
    view.draw(setPace(noticed, "fast"), noticed);
    assert.deepEqual(calls.splice(0), [], "the showing as it was: nothing told again");
    recordExit(noticed.game.record, { status: 0, interrupted: false });
    const ended = play(noticed, [[inGame, 1, step]]);
    view.draw(ended, noticed);
    assert.match(calls.at(-1), /^now Infinity: /, "the end, of no turn");
    view.draw(inGame(ended, 1, goTo, 1), ended);
    assert.match(calls.at(-1), /^now 1: /);
  });

  it("says a change of view, the keyboard's fruit and a fruit a tap named, each once", () => {
    const { calls, view } = setUp();
    const game = gameOf(1);
    const presenting = setView(game, "present");
    view.draw(presenting, { page: null, game: null });
    calls.splice(0);
    view.draw(setView(presenting, "page"), presenting);
    assert.deepEqual(calls.splice(0), ["now Infinity: Stopped presenting: the whole page again."]);
    view.draw(presenting, game);
    assert.deepEqual(calls.splice(0), ["now Infinity: Presenting: the circle alone, large. Esc ends it."]);

    const asked = play(game, [[setMode, "guess"], [inGame, 1, step], [inGame, 1, tick]]);
    const pointed = inGame(asked, 1, point, 1);
    view.draw(pointed, asked);
    assert.deepEqual(calls.splice(0), ["now Infinity: B"]);

    const start = gameOf(2, { counting: false });
    view.draw(start, pointed);
    calls.splice(0);
    const named = setNamed(start, { name: "B", choosing: "start" });
    view.draw(named, start);
    view.draw(setNamed(named, { name: "B", choosing: "start" }), named);
    assert.deepEqual(calls.splice(0), ["now Infinity: B: tap it again to start with it."], "said once");
    view.draw(setNamed(named, { name: "C", choosing: "start" }), named);
    assert.deepEqual(calls.splice(0), ["now Infinity: C: tap it again to start with it."]);
  });
});
