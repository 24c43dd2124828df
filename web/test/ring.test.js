import assert from "node:assert/strict";
import { test } from "node:test";

import { walk } from "../ring.js";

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
