import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { onRing, operationAt, turnOf } from "./circle.js";
import { makeRecord, readOutput } from "./model.js";
import { readTaken } from "./trace_test_support.js";

// Nodes whose next links are these places (null for none).
const linked = (...nexts) => nexts.map((next, place) => ({ info: "ABCDEF"[place], next }));

describe("the program's circle, from its trace", () => {
  // [name, nexts, on the ring]
  it("tells the nodes on the ring from those taken out, which keep their next", () => {
    for (const [name, nexts, on] of [
      ["no ring yet", [null], [false]],
      ["being built", [1, 2, null], [false, false, false]],
      ["a ring of three", [1, 2, 0], [true, true, true]],
      ["one taken out, its next kept", [2, 2, 0], [true, false, true]],
      ["two out, one leading to the other", [1, 3, 3, 2], [false, false, true, true]],
      ["the last one, on itself", [1, 1, 1], [false, true, false]],
      ["no nodes", [], []],
      ["two cycles, and a node into the first met last", [1, 0, 3, 2, 0], [true, true, true, true, false]],
      ["a node leading into a cycle met later", [3, 3, 1, 2], [false, true, true, true]],
    ]) {
      assert.deepEqual(onRing(linked(...nexts)), on, name);
    }
  });

  it("takes a turn's walk and what stays in the ring from its line", () => {
    const nodes = linked(1, 2, 0);
    assert.deepEqual(turnOf({ operation: "removestart", nodes: linked(1, 2, 1) }, "A"),
                     { passed: ["A"], skipped: 0, ring: new Set(["B", "C"]), stays: false }, "the first: straight to it");
    assert.deepEqual(turnOf({ operation: "remove", nodes, walk: [1, 2], turns_skipped: 3 }, "C"),
                     { passed: ["B", "C"], skipped: 3, ring: new Set(["A", "B", "C"]), stays: true }, "reported, left in");
    assert.equal(turnOf({ operation: "remove", nodes: linked(1, 1, 1), walk: [1], turns_skipped: 0 }, "B").stays, false,
                 "the last one left");
    assert.deepEqual(turnOf(undefined, "C"), { passed: ["C"], skipped: 0, ring: null, stays: false });
  });

  // [position, what of the trace has come, the operation shown]
  it("shows at each position the operation of the trace that made it", () => {
    const record = makeRecord();
    readOutput(record, "This program will cycle through these fruits: \nA, B, C, \n\n");
    readTaken(record, ["A", "C", "B"]);  // setfruit, three adds, removestart, two removes: C after B, C
    for (const [name, position, trace, shown] of [
      ["a turn whole", { turn: 2, hop: 2 }, 7, { index: 5, link: null }],
      ["part way through its walk", { turn: 2, hop: 1 }, 7, { index: 5, link: 1 }],
      ["the first turn", { turn: 1, hop: 1 }, 7, { index: 4, link: null }],
      ["as the circle was built", { turn: 0, hop: 2 }, 7, { index: 1, link: null }],
      ["before the first turn: the latest", { turn: 0, hop: 0 }, 3, { index: 2, link: null }],
      ["no trace yet", { turn: 0, hop: 0 }, 0, null],
    ]) {
      assert.deepEqual(operationAt({ record, showing: { position }, heard: { trace } }), shown, name);
    }
  });
});
