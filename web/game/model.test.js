import assert from "node:assert/strict";
import { describe, it, test } from "node:test";

import {
  START, before, hopBack, isAtEnd, isWhole, makeRecord, nextHop, readOutput, readPrompt, readReport, readTrace, recordExit,
  recordSent, shownAt, stateOf, turnEnd,
} from "./model.js";
import { traceOf } from "./trace_test_support.js";

const LISTING = "This program will cycle through these fruits: \nA, B, C, \nD, \n\n";
const STEP_PROMPT = "and add one fruit to a salad, going at a step size of (please put in a step size): ";
const START_PROMPT = "From the fruit above, which would you like to start with?: ";

// The record as the program writes it, each piece as a write of its own.
function recorded(...pieces) {
  const record = makeRecord();
  for (const piece of pieces) {
    if (typeof piece === "function") {
      piece(record);
    } else {
      readOutput(record, piece);
    }
  }
  return record;
}

describe("a game's record", () => {
  it("goes through the states a game goes through, from the program's output alone", () => {
    const record = makeRecord();
    const states = [stateOf(record)];
    const then = (change) => {
      change();
      states.push(stateOf(record));
    };
    then(() => assert.equal(readOutput(record, LISTING + STEP_PROMPT), true, "a listing read"));
    then(() => readPrompt(record));
    then(() => recordSent(record, "\n"));  // a blank line is read past: still the step
    then(() => recordSent(record, "2\n"));
    then(() => readOutput(record, `\n${START_PROMPT}`));
    then(() => readPrompt(record));
    then(() => recordSent(record, "b\n"));
    then(() => {
      readTrace(record, traceOf(["A", "B", "C", "D"], ["B", "D"]));
      assert.equal(readOutput(record, "\nNow adding B to the salad.\nNow adding D to the salad.\n"), false);
    });
    then(() => recordExit(record, { status: 0, interrupted: false }));
    assert.deepEqual(states, ["running", "running", "step", "step", "running", "running", "start", "running",
                              "counting", "ended"]);
    assert.deepEqual(record.count.order, ["A", "B", "C", "D"]);
    assert.deepEqual(record.count.turns.map(({ passed }) => passed), [["B"], ["C", "D"]]);
    assert.equal(record.sent, "\n2\nb\n");
    assert.equal(stateOf(recorded((failed) => recordExit(failed, { error: new Error("trap") }))), "failed");
  });

  it("keeps each piece of output with the turns taken when it came", () => {
    const record = recorded(LISTING, "Now adding B", " to the salad.\nNow adding D to the salad.\n",
                            "The last fruit added is: D\n", (it) => readReport(it, "a report\n"));
    assert.deepEqual(record.writes.slice(-4).map(({ text, turn, error }) => [text, turn, error]), [
      ["Now adding B to the salad.\n", 1, false],
      ["Now adding D to the salad.\n", 2, false],
      ["The last fruit added is: D\n", 2, false],
      ["a report\n", 2, true],
    ]);
    assert.equal(record.count.last, "D");
    assert.equal(record.report, "a report\n");
  });
});

describe("a position", () => {
  // Turn 1 takes B (a walk of 1), turn 2 walks C, D; the program exits.
  const record = recorded(LISTING, (it) => readTrace(it, traceOf(["A", "B", "C", "D"], ["B", "D"])),
                          "Now adding B to the salad.\nNow adding D to the salad.\nbye\n");

  it("moves a fruit at a time through each turn's walk, to the last turn recorded", () => {
    const positions = [START];
    for (let next = nextHop(record, START); next !== null; next = nextHop(record, next)) {
      positions.push(next);
    }
    assert.deepEqual(positions, [START, { turn: 1, hop: 1 }, { turn: 2, hop: 1 }, { turn: 2, hop: 2 }]);
    assert.deepEqual(positions.map((at) => isWhole(record, at)), [true, true, false, true]);
    assert.deepEqual([0, 1, 2].map((turn) => turnEnd(record, turn)), [START, positions[1], positions[3]]);
    assert.deepEqual(positions.slice(1).map((at, ii) => before(positions[ii], at)), [true, true, true]);
    assert.equal(before({ turn: 2, hop: 1 }, { turn: 1, hop: 1 }), false);
  });

  it("shows what came before the count at once, and each turn's line once its fruit is reached", () => {
    const shown = (at) => record.writes.filter((write) => shownAt(record, write, at)).map(({ text }) => text);
    assert.deepEqual(shown(START).at(-1), "\n");  // the listing, all of it
    assert.equal(shown({ turn: 2, hop: 1 }).at(-1), "Now adding B to the salad.\n");
    assert.deepEqual(shown({ turn: 2, hop: 2 }).slice(-2), ["Now adding D to the salad.\n", "bye\n"]);
    assert.equal(isAtEnd(record, { turn: 2, hop: 2 }), false, "the program has not exited");
    recordExit(record, { status: 0, interrupted: false });
    assert.deepEqual([{ turn: 1, hop: 1 }, { turn: 2, hop: 1 }, { turn: 2, hop: 2 }].map((at) => isAtEnd(record, at)),
                     [false, false, true]);
  });
});

// Each turn's walk is the one its line of the trace says the cursor went,
// the line coming before the output that reports the turn, in pieces or
// not; a walk that takes no link is whole at once.
test("the count keeps the walks the trace tells", () => {
  const trace = traceOf(["A", "B", "C", "D"], ["B", "D"]);
  // A walk of no link, round whole turns, that reports a fruit left in the ring.
  const stays = { ...JSON.parse(trace.split("\n").at(-2)), walk: [], turns_skipped: 4 };
  const text = `${trace}${JSON.stringify(stays)}\n`;
  const record = recorded(LISTING, (it) => {
    readTrace(it, text.slice(0, 100));
    readTrace(it, text.slice(100));
  }, "Now adding B to the salad.\nNow adding D to the salad.\nNow adding C to the salad.\n");
  assert.equal(record.trace.length, 4 + 1 + 1 + 2);
  assert.deepEqual(record.count.turns.map(({ passed, skipped, stays: left }) => [passed, skipped, left]),
                   [[["B"], 0, false], [["C", "D"], 0, false], [[], 4, true]]);
  assert.deepEqual([...record.count.turns[1].ring], ["A", "C"]);
  assert.deepEqual(nextHop(record, { turn: 2, hop: 2 }), { turn: 3, hop: 0 });
  assert.equal(isWhole(record, { turn: 3, hop: 0 }), true);

  const untraced = recorded(LISTING, "Now adding C to the salad.\n");
  assert.equal(hopBack(untraced, { turn: 1, hop: 1 }), null, "no trace: no operation before the first turn");
  assert.deepEqual(hopBack(record, { turn: 1, hop: 1 }), { turn: 0, hop: 5 }, "the last add");
  assert.deepEqual(untraced.count.turns[0], { turn: 1, name: "C", passed: ["C"], skipped: 0, ring: null, stays: false },
                   "no trace: straight to the fruit");
});
