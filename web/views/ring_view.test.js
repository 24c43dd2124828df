import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { makeRecord, readOutput, readPrompt, recordSent } from "../game/model.js";
import { point, step, tick } from "../game/showing.js";
import { inGame, reading, setMode, setPace, setView, startGame, startPage } from "../game/state.js";
import { makeRingView } from "./ring_view.js";

const LISTING = "This program will cycle through these fruits: \nA, B, C, \n\nstep?: ";

// A game of this id, listed or not yet, counting from A, B and C if taken.
function gameOf(id, { listed = true, taken = [] } = {}) {
  const record = makeRecord();
  if (listed) {
    readOutput(record, LISTING);
    readPrompt(record);
  }
  if (taken.length > 0) {
    recordSent(record, "1\na\n");
    readOutput(record, taken.map((name) => `\nNow adding ${name} to the salad.\n`).join(""));
  }
  return reading(startGame(startPage(), { id, record }), id, { waiting: false, ahead: 0 });
}

// The view on a ring that records what it is asked, each as a line.
function setUp() {
  const calls = [];
  const ring = {
    present: (on) => calls.push(`present ${on}`),
    reset: () => calls.push("reset"),
    show: (names) => calls.push(`show ${names.join()}`),
    point: (name) => calls.push(`point ${name}`),
    ask: (on) => calls.push(`ask ${on}`),
    at: (count, { turn, hop }, { total, flash, guess }) => calls.push(`at ${turn}.${hop} of ${total}${flash ? " flash" : ""}${guess ? ` ${guess.pick}` : ""}`),
  };
  return { calls, view: makeRingView(ring) };
}

describe("the ring, drawn from the state", () => {
  it("lays itself out for the view, lists the fruits and draws the count where it stands", () => {
    const { calls, view } = setUp();
    const blank = { page: null, game: null };
    view.draw(startPage(), blank);
    const unlisted = gameOf(1, { listed: false });
    view.draw(unlisted, startPage());
    assert.deepEqual(calls.splice(0), ["present false", "reset"], "nothing listed yet, nothing to draw");
    const listed = gameOf(2);
    view.draw(listed, unlisted);
    assert.deepEqual(calls.splice(0), ["reset", "show A,B,C"]);
    const presenting = setPace(setView(listed, "present"), "slow");
    view.draw(presenting, listed);
    assert.deepEqual(calls.splice(0), ["present true"], "the showing as it was");
    const counting = gameOf(3, { taken: ["A", "C"] });
    view.draw(counting, presenting);
    assert.deepEqual(calls.splice(0), ["present false", "reset", "show A,B,C"]);
    view.draw(inGame(counting, 3, tick), counting);
    assert.deepEqual(calls.splice(0), ["at 1.1 of 3 flash"]);
  });

  it("lists again only a listing that changed, points where the keyboard is and says a question waits", () => {
    const { calls, view } = setUp();
    const game = gameOf(1, { taken: ["A", "C", "B"] });
    view.draw(game, startPage());
    calls.splice(0);
    const { record } = game.game;
    const asked = play(game, [[setMode, "guess"], [inGame, 1, step], [inGame, 1, tick]]);
    view.draw(asked, game);
    const pointed = inGame(asked, 1, point, 1);
    view.draw(pointed, asked);
    view.draw(inGame(pointed, 1, (_, showing) => ({ ...showing, pointed: null })), pointed);
    assert.deepEqual(calls.filter((call) => !call.startsWith("at")), ["ask true", "point B", "point null"]);
    calls.splice(0);
    view.draw(setMode(pointed, "watch"), pointed);
    assert.deepEqual(calls.filter((call) => !call.startsWith("at")), ["point null", "ask false"], "the question let go");
    calls.splice(0);
    view.draw(gameOf(2), pointed);
    assert.deepEqual(calls, ["reset", "show A,B,C"], "a new game asks nothing, and its ring was cleared");
    readOutput(record, LISTING.replace("C", "D"));
    const relisted = inGame(pointed, 1, (_, showing) => ({ ...showing }));
    calls.splice(0);
    view.draw(relisted, pointed);
    assert.deepEqual(calls, ["show A,B,D"]);
  });
});

const play = (state, moves) => moves.reduce((from, [move, ...with_]) => move(from, ...with_), state);
