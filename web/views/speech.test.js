import assert from "node:assert/strict";
import { test } from "node:test";

import {
  MOST_WORDS, NAMED, brief, dueAt, forgetTakes, holdTake, makeSpeech, sayDue, sayNow, takesWords,
} from "./speech.js";

const takes = (...rows) => rows.map(([turn, name]) => ({ turn, name }));
const words = (text) => text.split(" ").length;

test("a take is said alone, a few one after another by name, more by their number and the latest", () => {
  const many = Array.from({ length: NAMED + 1 }, (_, ii) => [5 + ii, `F${ii}`]);
  for (const [held, said] of [
    [[[4, "ELDERBERRY"]], "Turn 4: ELDERBERRY"],
    [[[1, "LIME"], [2, "LIME"]], "Turns 1 to 2: LIME, LIME"],  // a step that takes a fruit again
    [many.slice(0, NAMED), "Turns 5 to 10: F0, F1, F2, F3, F4, F5"],
    [many, "Turns 5 to 11: 7 fruits, the last F6"],
    [[[3, "FIG"], [5, "KIWI"]], "Turns 3 to 5: 2 fruits, the last KIWI"],  // not one after another
  ]) {
    assert.equal(takesWords(takes(...held)), said);
    assert.ok(words(said) <= MOST_WORDS, said);
  }
});

// A text is said in a few words: whole sentences from the first, as many
// as fit; a first sentence too long for that up to a colon or a comma
// within it, or its first words.
test("a text is said in brief", () => {
  for (const [text, said] of [
    ["Playing: answer in the terminal.", "Playing: answer in the terminal."],
    ["KIWI, taken at turn 3", "KIWI, taken at turn 3"],
    ["Paused: answer in the terminal, then Step shows the count a turn at a time.",
     "Paused: answer in the terminal."],
    ["peech is not in the circle: did you mean PEACH? Type its name as listed.",
     "peech is not in the circle: did you mean PEACH?"],
    ["The step is too far from 0: type a smaller whole number, such as 3.", "The step is too far from 0."],
    ["Interrupted (status 130). Press Enter, or New game, for a new game.", "Interrupted (status 130)."],
    ["Not A: it took C. Which fruit will turn 3 take? Pick it.", "Not A: it took C. Which fruit will turn 3 take?"],
    ["What was typed after the game is not taken: press Enter on its own, or New game, for a new game.",
     "What was typed after the game is not taken."],
    ["one two three four five six seven eight nine ten eleven", "one two three four five six seven eight nine ten eleven"],
    ["one two three four five six seven eight nine ten eleven twelve",
     "one two three four five six seven eight nine ten eleven."],
    // A stop or a comma inside a word ends nothing.
    ["At 1,000 steps the count went 3.5 times round the circle of fruits, and on.",
     "At 1,000 steps the count went 3.5 times round the circle."],
    [" Paused. ", "Paused."],
  ]) {
    assert.equal(brief(text), said);
  }
});

// Nothing said yet, a take is due at once; after a message, once it could
// have been said (three words a second, a second at least), and the takes
// held by then are said together.
test("takes are held until the last message could have been said, then said together", () => {
  const speech = makeSpeech(1000);
  assert.equal(dueAt(speech), null);
  holdTake(speech, 1, "PEACH");
  assert.equal(sayDue(speech, 0), "Turn 1: PEACH");
  assert.equal(dueAt(speech), null);
  holdTake(speech, 2, "LIME");
  assert.equal(dueAt(speech), 1000, "three words: a second");
  assert.equal(sayDue(speech, 999), null, "said before the gap was over");
  holdTake(speech, 3, "FIG");
  assert.equal(sayDue(speech, 1000), "Turns 2 to 3: LIME, FIG");
  assert.equal(sayDue(speech, 5000), null, "said twice");
  holdTake(speech, 4, "KIWI");
  assert.equal(dueAt(speech), 1000 + 2000, "six words take longer");
  for (let turn = 5; turn <= 12; turn += 1) {
    holdTake(speech, turn, "DATE");
  }
  assert.equal(sayDue(speech, 3000), "Turns 4 to 12: 9 fruits, the last DATE");
  assert.equal(dueAt(speech), null);
  holdTake(speech, 13, "PLUM");
  assert.equal(dueAt(speech), 3000 + 3000, "nine words");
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

// Words said at once at a turn say where the count stands: the takes held
// are left to the log, those of that turn and after dropped, the count
// saying the later ones again as it comes to them. Words of no turn, as
// the end, come after a word on the takes held, if they leave room for it.
test("what is said at once leaves the takes held to the log, or comes after a word on them", () => {
  const speech = makeSpeech(1000);
  holdTake(speech, 1, "PEACH");
  sayDue(speech, 0);
  holdTake(speech, 2, "LIME");
  holdTake(speech, 3, "FIG");
  assert.equal(sayNow(speech, "Paused at turn 3 of 6: FIG, after counting 2 fruits.", 300, 3),
               "Paused at turn 3 of 6: FIG, after counting 2 fruits.");
  assert.equal(dueAt(speech), null);
  holdTake(speech, 4, "KIWI");
  assert.equal(dueAt(speech), 300 + 11000 / 3, "the next take waits for what was said at once");
  assert.equal(sayNow(speech, "Turn 5 of 6: counting 1, DATE.", 350, 5), "Turn 5 of 6: counting 1, DATE.",
               "room for the take held, left to the log");
  assert.equal(sayNow(speech, "Turn 2 of 6: LIME, after counting 1 fruit.", 400, 2),
               "Turn 2 of 6: LIME, after counting 1 fruit.", "gone back");
  assert.equal(dueAt(speech), null);
  for (const [held, text, said] of [
    [[[6, "PLUM"]], "PLUM is the last fruit.", "Turn 6: PLUM. PLUM is the last fruit."],
    [[[5, "DATE"], [6, "PLUM"]], "PLUM is the last fruit.", "Turns 5 to 6: 2 fruits. PLUM is the last fruit."],
    [[[5, "DATE"], [6, "PLUM"]], "PLUM is the last fruit. You guessed 5 of 5 right.",
     "PLUM is the last fruit. You guessed 5 of 5 right."],  // no room for the takes
    [[], "Playing.", "Playing."],
  ]) {
    for (const [turn, name] of held) {
      holdTake(speech, turn, name);
    }
    assert.equal(sayNow(speech, text, 500), said);
    assert.equal(dueAt(speech), null);
  }
  assert.equal(sayNow(speech, "Paused: answer in the terminal, then Step shows the count a turn at a time.", 600),
               "Paused: answer in the terminal.", "said in brief");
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
