import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { choosingOf, namedWords, pickFruit, takeNamed } from "./naming.js";

// Picks in turn from nothing named: each row the state and the fruit taken
// after each pick, a pick being [name, choosing, pointerType].
function play(picks) {
  let named = null;
  return picks.map(([name, choosing, pointerType]) => {
    const next = pickFruit(named, { name, choosing, pointerType });
    named = next.named;
    return [named?.name ?? null, next.take];
  });
}

describe("a fruit picked by touch", () => {
  it("is named by a first tap and taken by a second on it", () => {
    const cases = [
      ["a tap names, the same tap again takes", [["PEACH", "start", "touch"], ["PEACH", "start", "touch"]],
       [["PEACH", null], [null, "PEACH"]]],
      ["a tap on another fruit names that one instead",
       [["PEACH", "start", "touch"], ["PLUM", "start", "touch"], ["PEACH", "start", "touch"],
        ["PEACH", "start", "touch"]],
       [["PEACH", null], ["PLUM", null], ["PEACH", null], [null, "PEACH"]]],
      ["a pen names first, as a finger does", [["PLUM", "guess", "pen"], ["PLUM", "guess", "pen"]],
       [["PLUM", null], [null, "PLUM"]]],
      ["a mouse's click takes at once", [["PEACH", "start", "mouse"]], [[null, "PEACH"]]],
      ["so does a click no pointer made: a key, or assistive technology", [["PEACH", "guess", ""]],
       [[null, "PEACH"]]],
      ["a click takes at once what a tap named, or any other fruit",
       [["PEACH", "start", "touch"], ["PLUM", "start", "mouse"]], [["PEACH", null], [null, "PLUM"]]],
      ["named for the start, tapped again at a question, it is named anew",
       [["PEACH", "start", "touch"], ["PEACH", "guess", "touch"], ["PEACH", "guess", "touch"]],
       [["PEACH", null], ["PEACH", null], [null, "PEACH"]]],
      ["nothing asked, nothing is named or taken", [["PEACH", null, "touch"], ["PEACH", null, "mouse"]],
       [[null, null], [null, null]]],
    ];
    for (const [name, picks, expected] of cases) {
      assert.deepEqual(play(picks), expected, name);
    }
  });

  it("is taken by the control beside its name, for the question it was named for", () => {
    const named = pickFruit(null, { name: "PEACH", choosing: "guess", pointerType: "touch" }).named;
    assert.deepEqual(takeNamed(named, "guess"), { named: null, take: "PEACH" });
    assert.deepEqual(takeNamed(named, "start"), { named: null, take: null });
    assert.deepEqual(takeNamed(named, null), { named: null, take: null });
    assert.deepEqual(takeNamed(null, "guess"), { named: null, take: null });
  });

  it("answers the start prompt or a question, a question first", () => {
    assert.deepEqual([[false, false], [true, false], [false, true], [true, true]].map(
      ([picking, asking]) => choosingOf({ picking, asking })), [null, "start", "guess", "guess"]);
  });

  it("says what a second tap does", () => {
    assert.deepEqual(namedWords({ name: "PEACH", choosing: "start" }), {
      centre: ["Tap again to start with", "PEACH"],
      control: "Start with PEACH",
      said: "PEACH: tap it again to start with it.",
    });
    assert.deepEqual(namedWords({ name: "SEA_GRAPE", choosing: "guess" }), {
      centre: ["Tap again to pick", "SEA_GRAPE"],
      control: "Pick SEA_GRAPE",
      said: "SEA_GRAPE: tap it again to pick it.",
    });
  });
});
