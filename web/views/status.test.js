import assert from "node:assert/strict";
import { describe, it, test } from "node:test";

import { START, makeRecord, readOutput, recordExit, recordSent, turnEnd } from "../game/model.js";
import { guessesOf } from "../game/showing.js";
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
// The guesses of a game at this reach, with these picks, and this turn asked.
const guessing = (record, reached, picks = {}, asking = null) => guessesOf(record, { asking, picks, reached });
const game = (record, position, more = {}) => ({
  record, position, reached: position, asking: null, guesses: guessing(record, position), ended: false, ...more,
});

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
    const record = recorded("2\nb\n", ...taking("B", "D", "A"));
    const picked = guessing(record, turnEnd(record, 1), { 2: "C" });
    assert.equal(verdict(picked, 2), "", "picked, not answered");
    assert.equal(verdict(picked, 3), "", "not picked");
    const answered = guessing(record, turnEnd(record, 3), { 2: "C", 3: "A" });
    assert.deepEqual([verdict(answered, 2), verdict(answered, 3)], ["Not C: the count took D. ", "Right: A. "]);
    assert.deepEqual([answered.picked, answered.answered, answered.score], [2, 2, "1 of 2 right"]);
    const partway = guessing(record, { turn: 2, hop: 1 }, { 2: "C" });
    assert.deepEqual([verdict(partway, 2), partway.score], ["", "0 of 0 right"], "turn 2's fruit not reached");
  });
});

describe("the status at a game's end", () => {
  const guesses = guessing(makeRecord(), START);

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
  const asked = (turn, picks, reached = turnEnd(record, turn - 1)) => statusText({
    record, position: turnEnd(record, turn - 1), reached, asking: turn,
    guesses: guessing(record, reached, picks, turn), ended: false,
  }, false);
  assert.equal(asked(2, {}), "Turn 2 of 4: which fruit will the count take? Pick it on the circle.");
  assert.equal(asked(2, { 2: "C" }), "Turn 2 of 4: which fruit will the count take? Pick it on the circle.",
               "a pick not answered yet is no score");
  assert.equal(asked(3, { 2: "C" }), "Not C: the count took D. Turn 3 of 4: which fruit will the count take? " +
               "Pick it on the circle. 0 of 1 right so far.");
});
