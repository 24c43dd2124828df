import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { makeRecord, readOutput, recordExit } from "./model.js";
import {
  arrive, back, changeMode, countOne, due, finish, goTo, guessesOf, linkBack, nextMove, on, pauseOrGoOn, pick, point,
  startShowing, step, tick,
} from "./showing.js";
import { readTaken } from "./trace_test_support.js";

// A game of step 2 round A to F from A: the turns take A, C, E, B, F, D,
// walking [A], [B, C], [D, E], [F, B], [D, F], [D].
function played({ exited = true } = {}) {
  const record = makeRecord();
  readOutput(record, "This program will cycle through these fruits: \nA, B, C, D, E, F, \n\n");
  readTaken(record, ["A", "C", "E", "B", "F", "D"]);
  if (exited) {
    readOutput(record, "The last fruit added is: D\nProgram has ended normally.\n");
    recordExit(record, { status: 0, interrupted: false });
  }
  return record;
}

const RECORD = played();
const at = (turn, hop) => ({ turn, hop });
// A showing at a position, having reached another, with what else it holds.
const showing = (position, reached = position, more = {}) => ({ ...startShowing(), position, reached, ...more });
const where = ({ position, reached, paused }) => [position.turn, position.hop, reached.turn, reached.hop, paused];

describe("the showing's moves", () => {
  // Where does each command take the showing? [command, from, reached, to
  // (turn, hop, reached turn, reached hop, paused)]. Each pauses where a
  // person moves it, but Pause and Go on, which only hold or free it.
  it("goes to the position each command says, from where it stands", () => {
    for (const [name, move, from, reached, to] of [
      ["back from a whole turn", back, at(4, 2), at(4, 2), [3, 2, 4, 2, true]],
      ["back part way through a walk", back, at(4, 1), at(4, 1), [3, 2, 4, 1, true]],
      ["back from the first turn", back, at(1, 1), at(1, 1), [1, 1, 1, 1, true]],
      ["on through turns gone back over", on, at(2, 2), at(5, 1), [3, 2, 5, 1, true]],
      ["on to the turn part way", on, at(4, 2), at(5, 1), [5, 1, 5, 1, true]],
      ["on, the count's next turn", on, at(3, 2), at(3, 2), [4, 2, 4, 2, true]],
      ["step from part way: the rest of the turn", step, at(4, 1), at(4, 1), [4, 2, 4, 2, true]],
      ["step from a turn gone back to", step, at(2, 2), at(5, 2), [3, 2, 5, 2, true]],
      ["one fruit on", countOne, at(3, 2), at(3, 2), [4, 1, 4, 1, true]],
      ["one fruit on, to the turn's fruit", countOne, at(4, 1), at(4, 1), [4, 2, 4, 2, true]],
      ["a turn far past those reached", (record, shown) => goTo(record, shown, 99), at(2, 2), at(5, 1),
        [5, 1, 5, 1, true]],
      ["a turn before the first", (record, shown) => goTo(record, shown, -3), at(3, 2), at(3, 2),
        [1, 1, 3, 2, true]],
      ["a turn in between", (record, shown) => goTo(record, shown, 3), at(5, 2), at(5, 2), [3, 2, 5, 2, true]],
      ["pause", pauseOrGoOn, at(3, 1), at(3, 1), [3, 1, 3, 1, true]],
      ["the pace's tick", tick, at(3, 2), at(3, 2), [4, 1, 4, 1, false]],
      ["a link back part way", linkBack, at(4, 2), at(4, 2), [4, 1, 4, 2, true]],
      ["a link back from a turn's first link", linkBack, at(4, 1), at(5, 1), [3, 2, 5, 1, true]],
      ["a link back from the first turn: the circle built", linkBack, at(1, 1), at(3, 2), [0, 7, 3, 2, true]],
      ["a link back as the circle was built", linkBack, at(0, 7), at(3, 2), [0, 6, 3, 2, true]],
      ["no link back before setfruit", linkBack, at(0, 1), at(3, 2), [0, 1, 3, 2, false]],
      ["one link on as the circle was built", countOne, at(0, 6), at(3, 2), [0, 7, 3, 2, true]],
      ["one link on from the circle built", countOne, at(0, 7), at(3, 2), [1, 1, 3, 2, true]],
      ["the pace's tick as the circle was built", tick, at(0, 3), at(3, 2), [0, 4, 3, 2, false]],
      ["a step as the circle was built: one operation", step, at(0, 3), at(3, 2), [0, 4, 3, 2, true]],
    ]) {
      assert.deepEqual(where(move(RECORD, showing(from, reached))), to, name);
    }
  });

  it("steps no further than the end, and says it there, shown again", () => {
    const end = finish(RECORD, showing(at(6, 1)));
    assert.deepEqual([end.ended, end.told.how], [true, "now"]);
    for (const move of [step, countOne, tick, on]) {
      const after = move(RECORD, end);
      assert.deepEqual(after.position, at(6, 1), move.name);
    }
    assert.equal(pauseOrGoOn(RECORD, end).paused, false, "nothing to go on to");
    assert.deepEqual([step(RECORD, end).paused, step(RECORD, end).told.how], [false, "now"], "nothing to step to");
    // An ended game gone back over asks nothing: no pick is taken after the end.
    const guessed = { ...back(RECORD, back(RECORD, back(RECORD, end))), guessing: true, paused: false };
    assert.deepEqual(nextMove(RECORD, guessed), { turn: 4, hop: 1, ask: false, wait: 0.5, whole: false });
    // An interrupt at a question lets it go, and hands on no take twice.
    const asked = { ...showing(at(2, 2), at(2, 2), { guessing: true, asking: 3, pointed: 1 }) };
    const interrupted = finish(RECORD, { ...asked, told: { ...asked.told, takes: [2] } });
    assert.deepEqual([interrupted.asking, interrupted.pointed, interrupted.told.takes], [null, null, []]);
    assert.deepEqual(tick(RECORD, showing(at(6, 0))).told.takes, [6], "the last take, with the end");
    assert.deepEqual(where(back(RECORD, end)), [5, 2, 6, 1, true]);
    assert.equal(pauseOrGoOn(RECORD, back(RECORD, end)).paused, false, "goes on from a turn gone back to");
  });

  it("says a link back at once, and takes nothing on as the circle is built", () => {
    assert.equal(linkBack(RECORD, showing(at(4, 2))).told.how, "now");
    assert.equal(linkBack(RECORD, showing(at(0, 1), at(3, 2))).told.how, "now", "nothing before: said all the same");
    assert.deepEqual(tick(RECORD, showing(at(0, 3), at(3, 2))).told.takes, []);
  });

  it("says why there is no turn to go to before the count", () => {
    const record = makeRecord();
    for (const move of [step, countOne, back, linkBack]) {
      const told = move(record, startShowing()).told;
      assert.deepEqual([told.how, told.notice], [null, "The count shows a turn at a time once it begins: " +
        "answer both prompts first."], move.name);
    }
    recordExit(record, { status: 1, interrupted: false });
    assert.match(goTo(record, { ...startShowing(), ended: true }, 2).told.notice, /^This game has no turn/);
  });

  // The count's own takes are handed on to be said at speech's pace; what a
  // person moves to is said at once, with a take of its own when it steps.
  it("tells how each change is said", () => {
    for (const [name, move, from, how, takes, flash] of [
      ["a fruit of a walk", tick, at(3, 2), "shown", [], false],
      ["a turn's fruit", tick, at(4, 1), "shown", [4], true],
      ["a step", step, at(4, 1), "now", [4], true],
      ["one fruit on", countOne, at(4, 1), "now", [], false],
      ["back", back, at(4, 1), "now", [], false],
    ]) {
      const { told } = move(RECORD, showing(from));
      assert.deepEqual([told.how, told.takes, told.flash], [how, takes, flash], name);
    }
  });

  it("opens a link's game at its turn, and its fruit, once the program has come that far", () => {
    for (const [openAt, openFruit, record, position, how] of [
      [3, null, RECORD, at(3, 2), "now"],
      [3, 1, RECORD, at(3, 1), "now"],
      [3, 9, RECORD, at(3, 2), "now"],  // no ninth fruit in turn 3's walk
      [99, null, RECORD, at(6, 1), "now"],  // the game ends first: its end said
      [3, null, makeRecord(), at(0, 0), null],  // nothing written yet
    ]) {
      const opened = arrive(record, startShowing({ openAt, openFruit }));
      assert.deepEqual([opened.position, opened.paused, opened.told.how], [position, openAt !== 99, how],
        `${openAt}, ${openFruit}`);
    }
    const running = played({ exited: false });
    const partway = arrive(running, startShowing({ openAt: 9 }));
    assert.deepEqual([partway.position, partway.told.how], [at(6, 1), "shown"], "said once the turn is reached");
  });

  it("leaves the pace nothing to do while paused or asked", () => {
    for (const [name, shown, move] of [
      ["playing", showing(at(3, 2)), { ...at(4, 1), ask: false, wait: 0.5, whole: false }],
      ["paused", showing(at(3, 2), at(3, 2), { paused: true }), null],
      ["at the question", showing(at(1, 1), at(1, 1), { guessing: true, asking: 2 }), null],
      ["gone back from the question", showing(at(1, 1), at(3, 2), { guessing: true, asking: 4, picks: { 2: "C" } }),
        { ...at(2, 1), ask: false, wait: 0.5, whole: false }],
      ["Guess, before a turn not picked", showing(at(2, 2), at(2, 2), { guessing: true, picks: { 2: "C" } }),
        { ...at(3, 1), ask: true, wait: 0.5, whole: false }],
      ["Guess, before a turn picked", showing(at(1, 1), at(1, 1), { guessing: true, picks: { 2: "C" } }),
        { ...at(2, 1), ask: false, wait: 0.5, whole: false }],
      ["at the end shown", showing(at(6, 1), at(6, 1), { ended: true }), null],
    ]) {
      assert.deepEqual(due(RECORD, shown), move, name);
    }
    assert.equal(nextMove(RECORD, showing(at(6, 1))), null, "the last turn recorded");
  });

  // Guess: a question asked holds the count at the turn before it; a pick
  // lets it go on from there, and the program's turn answers it.
  it("asks, takes a pick and answers it from the program", () => {
    const guessing = showing(at(1, 1), at(1, 1), { guessing: true });
    const asked = tick(RECORD, guessing);
    assert.deepEqual([asked.asking, asked.position, asked.told.how], [2, at(1, 1), "now"]);
    for (const move of [step, countOne]) {
      const held = move(RECORD, { ...asked, position: at(0, 0) });
      assert.deepEqual([held.position, held.told.how], [at(1, 1), "shown"], move.name);
      assert.match(held.told.notice, /^Pick the fruit you think turn 2 will take first/);
    }
    const pointed = point(RECORD, point(RECORD, asked, 1), -3);
    assert.deepEqual([pointed.pointed, pointed.told.say], [4, "E"], "from A, the fruit taken last, on one, back three");
    assert.equal(point(RECORD, asked, 0).told.say, "A, taken at turn 1");
    const picked = pick(RECORD, { ...pointed, paused: true }, "E");
    assert.deepEqual([picked.asking, picked.pointed, picked.paused, picked.picks], [null, null, false, { 2: "E" }]);
    assert.equal(picked.told.how, null, "nothing moved: drawn as the count goes on");
    assert.deepEqual(guessesOf(RECORD, picked).of(2), { pick: "E", taken: null, right: null });
    const answered = { ...picked, reached: at(2, 2) };
    assert.deepEqual(guessesOf(RECORD, answered).of(2), { pick: "E", taken: "C", right: false });
    assert.deepEqual([guessesOf(RECORD, answered).score, guessesOf(RECORD, answered).picked], ["0 of 1 right", 1]);
    assert.deepEqual([pick(RECORD, picked, "C").picks, pick(RECORD, picked, "C").told.how], [{ 2: "E" }, null],
      "no question: no pick");
    const backFrom = pick(RECORD, { ...asked, position: at(3, 2), reached: at(3, 2) }, "C");
    assert.deepEqual([backFrom.position, backFrom.told.how], [at(1, 1), "shown"], "back to the question");
    assert.equal(point(RECORD, picked, 1).told.say, null, "no question: nowhere to point");
  });

  it("lets a waiting question go in watching, and asks again in Guess", () => {
    const asked = tick(RECORD, showing(at(1, 1), at(1, 1), { guessing: true }));
    const watching = changeMode(RECORD, { ...asked, pointed: 3 }, false);
    assert.deepEqual([watching.guessing, watching.asking, watching.pointed, watching.told.how], [false, null, null, "now"]);
    const again = changeMode(RECORD, { ...asked, pointed: 3 }, true);
    assert.deepEqual([again.asking, again.pointed, again.told.how], [2, 3, null], "the mode it is in");
    const guessing = changeMode(RECORD, watching, true);
    assert.deepEqual([guessing.guessing, guessing.told.how], [true, "now"]);
    assert.equal(changeMode(RECORD, { ...asked, ended: true }, false).told.how, null, "an ended game stays as it is");
  });
});
