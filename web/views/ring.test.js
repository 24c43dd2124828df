import assert from "node:assert/strict";
import { test } from "node:test";

// A guess answered is told in the ring's centre by a shape and in words.
test("the ring's centre says right or wrong with a tick or a cross", async () => {
  const { verdictText } = await import("./ring.js");
  assert.equal(verdictText(null), "");
  assert.equal(verdictText({ pick: "PEACH", taken: null, right: null }), "", "not answered yet");
  assert.equal(verdictText({ pick: "LEMON", taken: "LEMON", right: true }), "\u2713 Right: LEMON");
  assert.equal(verdictText({ pick: "PEACH", taken: "LEMON", right: false }), "\u2717 Not PEACH");
});
