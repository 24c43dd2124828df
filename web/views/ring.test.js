import assert from "node:assert/strict";
import { test } from "node:test";

import { walk } from "./ring.js";

// The marker's way from the fruit taken last to the next one: forward round
// the ring, over the fruits still on it.
test("the marker walks forward over the fruits still on the ring", () => {
  const order = ["A", "B", "C", "D", "E", "F"];
  for (const [name, taken, from, to, passed] of [
    ["to a fruit further on", [], "A", "D", ["B", "C", "D"]],
    ["past the fruits taken", ["B", "C"], "A", "D", ["D"]],
    ["over one taken and one still there", ["C"], "A", "D", ["B", "D"]],
    ["round past the ring's start", ["A"], "E", "B", ["F", "B"]],
    ["to the next fruit", [], "C", "D", ["D"]],
    ["all the way round, to the fruit before", [], "B", "A", ["C", "D", "E", "F", "A"]],
    ["from nowhere: the first turn", [], null, "C", ["C"]],
    ["to the fruit it stands on: taken again", ["C"], "C", "C", ["C"]],
    ["to a fruit not on the ring", [], "A", "Z", ["Z"]],
  ]) {
    assert.deepEqual(walk(order, new Set(taken), from, to), passed, name);
  }
});

// The count as reported: each turn with the walk that reached it, and what
// the ring's centre says at a position.
test("the count keeps each turn's walk, and what the centre says", async () => {
  const { makeCount, centreText } = await import("./ring.js");
  const count = makeCount();
  count.list(["A", "B", "C", "D"]);
  for (const name of ["B", "D", "D", "A"]) {
    count.take(name);
  }
  assert.deepEqual(count.turns.map(({ passed }) => passed), [["B"], ["C", "D"], ["D"], ["A"]]);
  assert.deepEqual([count.firstTurn("D"), count.firstTurn("D", 2), count.firstTurn("D", 1), count.firstTurn("C")],
                   [2, 2, 0, 0]);
  assert.deepEqual(centreText(count, { turn: 0, hop: 0 }, 4), ["", ""]);
  assert.deepEqual(centreText(count, { turn: 2, hop: 1 }, 4), ["Turn 2 of 4", "1 · C"]);
  assert.deepEqual(centreText(count, { turn: 2, hop: 2 }, 4), ["Turn 2 of 4", "D"]);
  assert.deepEqual(centreText(count, { turn: 4, hop: 1 }, 4), ["Turn 4 of 4", "A"]);
  count.finish("A");
  assert.deepEqual(centreText(count, { turn: 4, hop: 1 }, 4), ["The last fruit", "A"]);
  assert.deepEqual(centreText(count, { turn: 3, hop: 1 }, 4), ["Turn 3 of 4", "D"]);
});
