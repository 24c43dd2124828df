import assert from "node:assert/strict";
import { describe, it, test } from "node:test";

import { START, makeRecord, readOutput, readPrompt, readReport, readTrace, recordExit, recordSent, turnEnd } from "../game/model.js";
import { guessesOf } from "../game/showing.js";
import { MOST_WORDS, brief } from "./speech.js";
import { gameTitle, resultText, spokenResult, spokenText, statusText, totalTurns, turnText, verdict } from "./status.js";
import { readTaken, traceOf } from "../game/trace_test_support.js";

const LISTING = "This program will cycle through these fruits: \nA, B, C, \nD, \n\n";

// A game's record: the listing, what was sent, the count's lines, with the
// trace of the fruits they take.
function recorded(sent, ...lines) {
  const record = makeRecord();
  readOutput(record, LISTING);
  recordSent(record, sent);
  const taken = lines.map((line) => /^Now adding (\S+) to the salad\.$/.exec(line)?.[1]).filter(Boolean);
  readTrace(record, traceOf(record.count.order, taken));
  readOutput(record, lines.map((line) => `${line}\n`).join(""));
  return record;
}

const taking = (...names) => names.map((name) => `Now adding ${name} to the salad.`);
// The guesses of a game at this reach, with these picks, and this turn asked.
const guessing = (record, reached, picks = {}, asking = null) => guessesOf(record, { asking, picks, reached });
const game = (record, position, more = {}) => ({
  record, position, reached: position, asking: null, guesses: guessing(record, position), ended: false,
  ahead: 0, ...more,
});

describe("the status of a game", () => {
  it("counts the turns listed until the program exits, and then the turns it took", () => {
    const record = recorded("2\nb\n", ...taking("B", "D"));
    assert.equal(totalTurns(record), 4);
    recordExit(record, { status: 130, interrupted: true });
    assert.equal(totalTurns(record), 2);
  });

  it("says the turn, the fruit the count is on, and the fruit it takes", () => {
    const record = recorded("2\nb\n", ...taking("B", "D"));
    for (const [position, paused, words] of [
      [START, false, "Playing: answer in the terminal."],
      [START, true, "Paused: answer in the terminal, then Step shows the count a turn at a time."],
      [{ turn: 2, hop: 1 }, false, "Turn 2 of 4: counting 1, C."],
      [{ turn: 2, hop: 2 }, false, "Turn 2 of 4: D, after 2 links."],
      [{ turn: 1, hop: 1 }, true, "Paused at turn 1 of 4: B, the fruit to start with."],
    ]) {
      assert.equal(statusText(game(record, position), paused), words);
    }
  });

  // What the trace says of each walk: the links, the whole turns left out,
  // a walk of no link, and a fruit reported yet left in the ring.
  it("says the links the program's cursor went, as its trace tells", () => {
    const record = makeRecord();
    readOutput(record, LISTING);
    recordSent(record, "2\nb\n");
    const nodes = (...nexts) => nexts.map((next, place) => ({ info: "ABCD"[place], next }));
    for (const line of [
      { operation: "removestart", nodes: nodes(1, 2, 3, 0) },  // B left in: a written link that changed nothing
      { operation: "remove", nodes: nodes(1, 2, 3, 0), walk: [], turns_skipped: 0 },
      { operation: "remove", nodes: nodes(2, 2, 3, 0), walk: [2, 3, 0, 1, 2], turns_skipped: 7 },
    ]) {
      readTrace(record, `${JSON.stringify(line)}\n`);
    }
    readOutput(record, taking("B", "B", "C").map((line) => `${line}\n`).join(""));
    assert.deepEqual([1, 2].map((hop) => statusText(game(counted(), { turn: 0, hop }), true)), [
      "The circle being built: setfruit makes its first node, empty.",
      "The circle being built: add 1 of 4, A.",
    ], "gone back to as it was built");
    assert.deepEqual([1, 2, 3].map((turn) => statusText(game(record, turnEnd(record, turn)), false)), [
      "Turn 1 of 4: B, the fruit to start with.",
      "Turn 2 of 4: B again: the walk takes no link.",
      "Turn 3 of 4: C, after 5 links and 7 whole turns of the ring; it stays in the circle.",
    ]);
  });

  it("says a guess right or wrong once the turn is answered, and nothing before", () => {
    const record = recorded("2\nb\n", ...taking("B", "D", "A"));
    const picked = guessing(record, turnEnd(record, 1), { 2: "C" });
    assert.equal(verdict(picked, 2), "", "picked, not answered");
    assert.equal(verdict(picked, 3), "", "not picked");
    const answered = guessing(record, turnEnd(record, 3), { 2: "C", 3: "A" });
    assert.deepEqual([verdict(answered, 2), verdict(answered, 3)], ["Not C: the count took D. ", "Right: A. "]);
    assert.deepEqual([answered.picked, answered.answered, answered.score], [2, 2, "1 of 2 right"]);
    const partway = guessing(record, { turn: 2, hop: 1 }, { 2: "C" });
    assert.deepEqual([verdict(partway, 2), partway.score], ["", "0 of 0 right"], "turn 2's fruit not reached");
  });
});

describe("the status at a game's end", () => {
  const guesses = guessing(makeRecord(), START);

  it("says the last fruit, the step as typed and the start, and how the program ended", () => {
    const record = recorded("  +3  \nb\n", ...taking("B", "D", "C", "A"), "The last fruit added is: A");
    recordExit(record, { status: 0, interrupted: false });
    assert.equal(resultText(record, guesses),
                 "A is the last fruit, with the step typed as +3, from B. The program ended with status 0. " +
                 "Press Enter, or New game, for a new game.");
    assert.equal(gameTitle(recorded("  +3  \nb\n", ...taking("B", "D"))), "Step +3 from B", "the first turn's fruit");
  });

  it("says an error status as one, and a program that failed with what it threw", () => {
    const record = recorded("3\n");
    recordExit(record, { status: 1, interrupted: false });
    assert.equal(resultText(record, guesses),
                 "The program ended with status 1: an error. Press Enter, or New game, for a new game.");
    const failed = recorded("3\n");
    recordExit(failed, { error: "out of bounds" });
    assert.equal(resultText(failed, guesses),
                 "The program could not go on (out of bounds). Press Enter, or New game, to start again.");
  });
});

// A count of A, B, C, D from B with a step of 2: B, then D after C, then ...
function counted() {
  const record = makeRecord();
  readOutput(record, "This program will cycle through these fruits: \nA, B, C, \nD, \n\n");
  readTaken(record, ["B", "D"]);
  return record;
}

test("the turn slider says the turn and its fruit, never a fruit not shown yet", () => {
  const record = counted();
  for (const [position, text] of [
    [START, "No turn yet"],
    [{ turn: 1, hop: 1 }, "Turn 1: B"],
    [{ turn: 2, hop: 1 }, "Turn 2: counting 1, C"],  // D is not taken yet
    [turnEnd(record, 2), "Turn 2: D"],
  ]) {
    assert.equal(turnText(record, position), text, JSON.stringify(position));
  }
});

test("Guess's question says no score before the first answer, and the score after", () => {
  const record = counted();
  const asked = (turn, picks, reached = turnEnd(record, turn - 1)) => statusText({
    record, position: turnEnd(record, turn - 1), reached, asking: turn,
    guesses: guessing(record, reached, picks, turn), ended: false,
  }, false);
  assert.equal(asked(2, {}), "Turn 2 of 4: which fruit will the count take? Pick it on the circle.");
  assert.equal(asked(2, { 2: "C" }), "Turn 2 of 4: which fruit will the count take? Pick it on the circle.",
               "a pick not answered yet is no score");
  assert.equal(asked(3, { 2: "C" }), "Not C: the count took D. Turn 3 of 4: which fruit will the count take? " +
               "Pick it on the circle. 0 of 1 right so far.");
});

// A screen reader is told the status in a few words: the end's last fruit
// and score, the report's plain words (in brief) or how the program ended;
// a question with the answer before it; what to type while the program
// asks; otherwise the status as shown, which the announcer says in brief.
describe("what a screen reader is told of the status", () => {
  const said = (text) => {
    const words = brief(text);
    assert.ok(words.split(" ").length <= MOST_WORDS, words);
    return words;
  };

  it("says the end in a few words", () => {
    const ended = (exit, { report = "", lines = [] } = {}) => {
      const record = recorded("2\nb\n", ...lines);
      if (report !== "") {
        readReport(record, report);
      }
      recordExit(record, exit);
      return record;
    };
    const last = { lines: [...taking("B", "D", "C", "A"), "The last fruit added is: A"] };
    for (const [record, picks, words] of [
      [ended({ status: 0, interrupted: false }, last), {}, "A is the last fruit."],
      [ended({ status: 0, interrupted: false }, last), { 2: "D" }, "A is the last fruit. You guessed 1 of 1 right."],
      [ended({ status: 1, interrupted: false }, {
        report: "\nraised CONSOLE.DATA_ERROR : fruit read: \"peech\" is not a fruit name (did you mean PEACH?) " +
          "at line 2, column 1\n",
      }), {}, "peech is not in the circle: did you mean PEACH?"],
      [ended({ status: 1, interrupted: false }), {}, "The program ended with status 1."],
      [ended({ status: 130, interrupted: true }, last), {}, "Interrupted."],
      [ended({ error: "out of bounds" }), {}, "The program could not go on."],
    ]) {
      const position = turnEnd(record, record.count.turns.length);
      const guesses = guessing(record, position, picks);
      assert.equal(said(spokenResult(record, guesses)), words);
      assert.equal(said(spokenText(game(record, position, { ended: true, guesses }), false)), words);
    }
  });

  it("says a question, the prompts, and otherwise the status", () => {
    const record = recorded("2\nb\n", ...taking("B", "D", "C", "A"));
    const at = (turn, { picks = { 2: "C", 3: "C" }, asking = null, ...more } = {}) => {
      const position = turnEnd(record, turn);
      return game(record, position, { asking, guesses: guessing(record, position, picks, asking), ...more });
    };
    assert.equal(said(spokenText(at(1, { picks: {}, asking: 2 }), false)), "Which fruit will turn 2 take?");
    assert.equal(said(spokenText(at(2, { picks: { 2: "C" }, asking: 3 }), false)),
                 "Not C: it took D. Which fruit will turn 3 take?");
    assert.equal(said(spokenText(at(3, { asking: 4 }), false)), "Right: C. Which fruit will turn 4 take?");
    for (const [paused, words] of [[true, "Paused at turn 2 of 4"], [false, "Turn 2 of 4"]]) {
      assert.equal(said(spokenText(at(2, { asking: 4 }), paused)), `${words}: D, after 2 links.`,
                   "not at the question");
    }
    assert.equal(said(spokenText(at(2, { ended: true, reached: turnEnd(record, 4) }), true)),
                 "Turn 2 of 4: D, after 2 links.", "the end gone back from");

    const asking = makeRecord();
    readOutput(asking, LISTING);
    for (const [prompt, paused, ahead, words] of [
      ["", false, 0, "Type a step size, then Enter."],
      ["step size: ", false, 0, "Type a step size, then Enter."],
      ["step size: ", true, 0, "Paused: answer in the terminal."],
      ["step size: ", false, 1, "Playing: answer in the terminal."],
      ["From the fruit above, which would you like to start with?: ", false, 0,
       "Type the fruit to start with, then Enter."],
    ]) {
      readOutput(asking, prompt);
      readPrompt(asking);
      assert.equal(said(spokenText(game(asking, START, { ahead }), paused)), words, `${prompt}, ${paused}`);
    }
  });
});
