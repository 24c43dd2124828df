import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { makeGuesses } from "./guess.js";

describe("makeGuesses", () => {
  it("keeps each turn's pick, answers it once, and scores the turns answered", () => {
    const guesses = makeGuesses();
    assert.equal(guesses.score, "0 of 0 right");
    guesses.ask(2);
    assert.equal(guesses.asking, 2);
    assert.equal(guesses.pick("PLUM"), 2);
    assert.equal(guesses.asking, null);
    assert.deepEqual(guesses.of(2), { pick: "PLUM", taken: null, right: null });
    assert.equal(guesses.answer(2, "BLACKBERRY"), false);
    assert.equal(guesses.answer(2, "BLACKBERRY"), false, "answered once");
    guesses.ask(3);
    guesses.pick("BLUEBERRY");
    assert.equal(guesses.answer(3, "BLUEBERRY"), true);
    assert.deepEqual(guesses.of(3), { pick: "BLUEBERRY", taken: "BLUEBERRY", right: true });
    assert.equal(guesses.score, "1 of 2 right");
  });

  it("takes a fruit already taken as a pick, and leaves turns not asked alone", () => {
    const guesses = makeGuesses();
    guesses.ask(2);
    guesses.pick("PEACH");  // a step of 0 takes the start again
    assert.equal(guesses.answer(2, "PEACH"), true);
    assert.equal(guesses.answer(3, "PLUM"), null);
    assert.equal(guesses.of(3), null);
    assert.throws(() => guesses.pick("PLUM"), /no turn is asked/);
  });
});
