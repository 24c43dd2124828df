import assert from "node:assert/strict";
import { test } from "node:test";

import { makeGuesses } from "../game/guess.js";
import { START, makeRecord, readOutput, turnEnd } from "../game/model.js";
import { statusText, turnText } from "./status.js";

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
