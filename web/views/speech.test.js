import assert from "node:assert/strict";
import { test } from "node:test";

import { dueAt, forgetTakes, holdTake, makeSpeech, sayDue, sayNow, takesWords } from "./speech.js";

test("a take is said alone, takes one after another together, others each with its turn", () => {
  for (const [takes, words] of [
    [[[4, "ELDERBERRY"]], "Turn 4: ELDERBERRY"],
    [[[5, "SEA_GRAPE"], [6, "DRAGONFRUIT"], [7, "GRAPE"], [8, "KUMQUAT"]],
     "Turns 5 to 8: SEA_GRAPE, DRAGONFRUIT, GRAPE, KUMQUAT"],
    [[[1, "LIME"], [2, "LIME"]], "Turns 1 to 2: LIME, LIME"],  // a step that takes a fruit again
    [[[3, "FIG"], [5, "KIWI"]], "Turn 3: FIG. Turn 5: KIWI"],
  ]) {
    assert.equal(takesWords(takes.map(([turn, name]) => ({ turn, name }))), words);
  }
});

// Nothing said yet, a take is due at once; after a message, a gap later,
// and the takes held by then are said together.
test("takes are held for the gap after the last message, then said together", () => {
  const speech = makeSpeech(1000);
  assert.equal(dueAt(speech), null);
  holdTake(speech, 1, "PEACH");
  assert.equal(sayDue(speech, 0), "Turn 1: PEACH");
  assert.equal(dueAt(speech), null);
  holdTake(speech, 2, "LIME");
  assert.equal(dueAt(speech), 1000);
  assert.equal(sayDue(speech, 999), null, "said before the gap was over");
  holdTake(speech, 3, "FIG");
  assert.equal(sayDue(speech, 1000), "Turns 2 to 3: LIME, FIG");
  assert.equal(sayDue(speech, 5000), null, "said twice");
});

// The takes of a game left behind are dropped: none is due or said, and
// the next message comes alone.
test("takes forgotten are neither due nor said", () => {
  const speech = makeSpeech(1000);
  holdTake(speech, 1, "PEACH");
  holdTake(speech, 2, "LIME");
  forgetTakes(speech);
  assert.equal(dueAt(speech), null);
  assert.equal(sayDue(speech, 5000), null);
  assert.equal(sayNow(speech, "Playing.", 5000), "Playing.");
});

// A person's command, counting one fruit among them, is said at once, gap
// or not: the takes held of the turns before its turn first, in the same
// message; the take of its turn it says itself, and later ones the count
// says again as it comes to them.
test("what a person does is said at once, after the takes held before its turn", () => {
  const speech = makeSpeech(1000);
  holdTake(speech, 1, "PEACH");
  sayDue(speech, 0);
  holdTake(speech, 2, "LIME");
  holdTake(speech, 3, "FIG");
  assert.equal(sayNow(speech, "Paused at turn 3 of 6: FIG, after counting 2 fruits.", 300, 3),
               "Turn 2: LIME. Paused at turn 3 of 6: FIG, after counting 2 fruits.");
  assert.equal(sayNow(speech, "Paused at turn 4 of 6: counting 1, KIWI.", 350, 4),
               "Paused at turn 4 of 6: counting 1, KIWI.", "counting one fruit");
  holdTake(speech, 4, "KIWI");
  assert.equal(dueAt(speech), 1350, "the next take waits a gap after what was said at once");
  holdTake(speech, 5, "DATE");
  assert.equal(sayNow(speech, "Turn 2 of 6: LIME, after counting 1 fruit.", 400, 2),
               "Turn 2 of 6: LIME, after counting 1 fruit.", "gone back: the turns after it are dropped");
  assert.equal(dueAt(speech), null);
  // The end says every take held first.
  holdTake(speech, 5, "DATE");
  holdTake(speech, 6, "PLUM");
  assert.equal(sayNow(speech, "PLUM is the last fruit.", 500), "Turns 5 to 6: DATE, PLUM. PLUM is the last fruit.");
});

// The count gone back and played again holds its turns again: a take held
// drops those held of its turn and after.
test("a take of a turn gone back to replaces the later ones held", () => {
  const speech = makeSpeech(1000);
  sayNow(speech, "Playing.", 0);
  for (const [turn, name] of [[4, "A"], [5, "B"], [6, "C"], [5, "B"], [6, "C"], [7, "D"]]) {
    holdTake(speech, turn, name);
  }
  assert.equal(sayDue(speech, 1000), "Turns 4 to 7: A, B, C, D");
});
