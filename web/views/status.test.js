import assert from "node:assert/strict";
import { describe, it, test } from "node:test";

import { makeGuesses } from "../game/guess.js";
import { START, makeRecord, readOutput, recordExit, recordSent, turnEnd } from "../game/model.js";
import { resultText, statusText, totalTurns, turnText, verdict } from "./status.js";

const LISTING = "This program will cycle through these fruits: \nA, B, C, \nD, \n\n";

// A game's record: the listing, what was sent, the count's lines.
function recorded(sent, ...lines) {
  const record = makeRecord();
  readOutput(record, LISTING);
  recordSent(record, sent);
  readOutput(record, lines.map((line) => `${line}\n`).join(""));
  return record;
}

const taking = (...names) => names.map((name) => `Now adding ${name} to the salad.`);
const game = (record, position, more = {}) =>
  ({ record, position, reached: position, guesses: makeGuesses(), result: null, ended: false, ...more });

describe("the status of a game", () => {
  it("counts the turns listed until the program exits, and then the turns it took", () => {
    const record = recorded("2\nb\n", ...taking("B", "D"));
    assert.equal(totalTurns(record), 4);
    recordExit(record, { status: 130, interrupted: true });
    assert.equal(totalTurns(record), 2);
  });

  it("says the turn, the fruit the count is on, and the fruit it takes", () => {
    const record = recorded("2\nb\n", ...taking("B", "D"));
    for (const [position, paused, words] of [
      [START, false, "Playing: answer in the terminal."],
      [START, true, "Paused: answer in the terminal, then Step shows the count a turn at a time."],
      [{ turn: 2, hop: 1 }, false, "Turn 2 of 4: counting 1, C."],
      [{ turn: 2, hop: 2 }, false, "Turn 2 of 4: D, after counting 2 fruits."],
      [{ turn: 1, hop: 1 }, true, "Paused at turn 1 of 4: B, after counting 1 fruit."],
    ]) {
      assert.equal(statusText(game(record, position), paused), words);
    }
  });

  it("says a guess right or wrong once the turn is answered, and nothing before", () => {
    const guesses = makeGuesses();
    guesses.ask(2);
    guesses.pick("C");
    assert.equal(verdict(guesses, 2), "", "picked, not answered");
    assert.equal(verdict(guesses, 3), "", "not picked");
    guesses.answer(2, "D");
    guesses.ask(3);
    guesses.pick("A");
    guesses.answer(3, "A");
    assert.deepEqual([verdict(guesses, 2), verdict(guesses, 3)],
                     ["Not C: the count took D. ", "Right: A. "]);
  });
});

describe("the status at a game's end", () => {
  const guesses = makeGuesses();

  it("says the last fruit, the step as typed and the start, and how the program ended", () => {
    const record = recorded("  +3  \nb\n", ...taking("B", "D", "C", "A"), "The last fruit added is: A");
    recordExit(record, { status: 0, interrupted: false });
    assert.equal(resultText(record, guesses),
                 "A is the last fruit, with the step typed as +3, from B. The program ended with status 0. " +
                 "Press Enter, or New game, for a new game.");
  });

  it("says an error status as one, and a program that failed with what it threw", () => {
    const record = recorded("3\n");
    recordExit(record, { status: 1, interrupted: false });
    assert.equal(resultText(record, guesses),
                 "The program ended with status 1: an error. Press Enter, or New game, for a new game.");
    const failed = recorded("3\n");
    recordExit(failed, { error: "out of bounds" });
    assert.equal(resultText(failed, guesses),
                 "The program could not go on (out of bounds). Press Enter, or New game, to start again.");
  });
});

// A count of A, B, C, D from B with a step of 2: B, then D after C, then ...
function counted() {
  const record = makeRecord();
  readOutput(record, "This program will cycle through these fruits: \nA, B, C, \nD, \n\n");
  readOutput(record, "Now adding B to the salad.\nNow adding D to the salad.\n");
  return record;
}

test("the turn slider says the turn and its fruit, never a fruit not shown yet", () => {
  const record = counted();
  for (const [position, text] of [
    [START, "No turn yet"],
    [{ turn: 1, hop: 1 }, "Turn 1: B"],
    [{ turn: 2, hop: 1 }, "Turn 2: counting 1, C"],  // D is not taken yet
    [turnEnd(record, 2), "Turn 2: D"],
  ]) {
    assert.equal(turnText(record, position), text, JSON.stringify(position));
  }
});

test("Guess's question says no score before the first answer, and the score after", () => {
  const record = counted();
  const guesses = makeGuesses();
  const asked = (turn) => {
    guesses.ask(turn);
    return statusText({ record, position: turnEnd(record, turn - 1), reached: turnEnd(record, turn - 1),
                        guesses, result: null, ended: false }, false);
  };
  assert.equal(asked(2), "Turn 2 of 4: which fruit will the count take? Pick it on the circle.");
  guesses.pick("C");
  assert.equal(asked(2), "Turn 2 of 4: which fruit will the count take? Pick it on the circle.",
               "a pick not answered yet is no score");
  guesses.pick("C");
  guesses.answer(2, "D");
  assert.equal(asked(3), "Not C: the count took D. Turn 3 of 4: which fruit will the count take? " +
               "Pick it on the circle. 0 of 1 right so far.");
});
