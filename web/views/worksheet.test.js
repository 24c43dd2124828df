import assert from "node:assert/strict";
import { test } from "node:test";

import { makeRecord } from "../game/model.js";
import { turnsHeld, worksheetOf } from "./worksheet.js";
import { takeAll } from "../game/trace_test_support.js";

// A record as the program's output leaves it: these fruits listed, these
// answers sent, these turns taken and, if named, the last fruit.
function recorded({ order = ["A", "B", "C", "D"], sent = "2\nb\n", taken = ["B", "D", "C", "A"], last = "A" }) {
  const record = makeRecord();
  record.count.list(order);
  record.sent = sent;
  takeAll(record.count, order, taken);
  if (last !== null) {
    record.count.finish(last);
  }
  return record;
}

// The worksheet is the program's game as its record holds it: nothing
// before the last fruit is named, then the step as typed, the start, the
// last, the ring in the program's order with each fruit's first turn, and
// every turn, a fruit taken again among them.
test("the worksheet holds the record's game, once the last fruit is named", () => {
  assert.equal(worksheetOf(makeRecord()), null);
  assert.equal(worksheetOf(recorded({ last: null })), null);
  assert.equal(worksheetOf(recorded({ taken: [], last: null })), null);
  const sheet = worksheetOf(recorded({}));
  assert.deepEqual({ ...sheet, marks: undefined }, {
    step: "2", start: "B", last: "A", order: ["A", "B", "C", "D"], taken: ["B", "D", "C", "A"], marks: undefined,
  });
  assert.deepEqual(Object.fromEntries(sheet.marks), {
    A: { turn: 4, out: false, count: 0, start: false, last: true },
    B: { turn: 1, out: true, count: 0, start: true, last: false },
    C: { turn: 3, out: true, count: 0, start: false, last: false },
    D: { turn: 2, out: true, count: 0, start: false, last: false },
  });
  // The step as it was typed, blanks before it and all on one line; a fruit
  // the program takes again keeps its first turn on the ring.
  const again = worksheetOf(recorded({ sent: "\n  +0x0 c\n", taken: ["C", "D", "D", "D"], last: "D" }));
  assert.equal(again.step, "+0x0");
  assert.deepEqual(again.taken, ["C", "D", "D", "D"]);
  assert.deepEqual([...again.marks].map(([name, { turn }]) => [name, turn]), [["A", 0], ["B", 0], ["C", 1], ["D", 2]]);
});

// A sheet holds the first ten turns, the first twenty or all, and every
// turn of a game that has fewer than were chosen.
test("a worksheet holds the turns chosen, as many as the game has", () => {
  const sheet = (turns) => ({ taken: Array.from({ length: turns }, () => "A") });
  for (const [chosen, turns, held] of [["10", 54, 10], ["20", 54, 20], ["all", 54, 54], ["10", 4, 4], ["20", 20, 20]]) {
    assert.equal(turnsHeld(sheet(turns), chosen), held, `${chosen} of ${turns}`);
  }
});
