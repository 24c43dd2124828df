import assert from "node:assert/strict";
import { test } from "node:test";

import { makeAnnouncer } from "./announcer.js";

// An announcer on a clock the test moves, with what its region said and when.
function setUp() {
  let now = 0;
  let timer = null;
  const said = [];
  const region = {
    get textContent() {
      return said.at(-1)?.[0] ?? "";
    },
    set textContent(text) {
      said.push([text, now]);
    },
  };
  const announcer = makeAnnouncer(region, {
    gap: 1000,
    now: () => now,
    schedule: (callback, ms) => {
      assert.equal(timer, null, "a second timer");
      timer = { callback, at: now + ms };
      return timer;
    },
    cancel: (cancelled) => {
      assert.equal(cancelled, timer);
      timer = null;
    },
  });
  // Moves the clock on by ms, running the timer when it is due; a timer
  // due now runs too, as a browser's runs after the task that set it.
  const advance = (ms) => {
    const end = now + ms;
    while (timer && timer.at <= end) {
      const { callback, at } = timer;
      timer = null;
      now = at;
      callback();
    }
    now = end;
  };
  return { announcer, said, advance };
}

const NAMES = Array.from({ length: 54 }, (_, ii) => `FRUIT_${String.fromCharCode(65 + (ii % 26))}${ii}`);

// The takes said in messages, in the order said: [turn, name].
function takesSaid(said) {
  const takes = [];
  for (const [text] of said) {
    for (const [, first, last, names] of text.matchAll(/Turns? (\d+)(?: to (\d+))?: ([A-Z0-9_]+(?:, [A-Z0-9_]+)*)/g)) {
      const list = names.split(", ");
      assert.equal(Number(last ?? first) - Number(first) + 1, list.length, text);
      list.forEach((name, ii) => takes.push([Number(first) + ii, name]));
    }
  }
  return takes;
}

// A game of 54 turns, one every `each` ms (slow with steps 3 and 1, normal,
// fast, all at once), and its end as the last turn shows: every take is
// said once, in order, at most one message a second but the end's, which is
// said at once with the takes not said yet. A take that comes a second
// after the last message is said as it comes.
test("every take of a game is said once, in order, at most one message a second", () => {
  for (const each of [1800, 600, 140, 45, 0]) {
    const { announcer, said, advance } = setUp();
    for (let turn = 1; turn <= 54; turn += 1) {
      if (turn > 1 && each > 0) {
        advance(each);  // all at once, the turns come in one task
      }
      announcer.take(turn, NAMES[turn - 1]);
    }
    announcer.now(`${NAMES[53]} is the last fruit.`);
    advance(5000);
    assert.deepEqual(takesSaid(said), NAMES.map((name, ii) => [ii + 1, name]), `every ${each} ms`);
    const times = said.slice(0, -1).map(([, at]) => at);
    const gaps = times.slice(1).map((at, ii) => at - times[ii]);
    assert.ok(gaps.every((gap) => gap >= 1000), `every ${each} ms: ${gaps}`);
    assert.ok(said.at(-1)[0].endsWith(`${NAMES[53]} is the last fruit.`));
    assert.equal(said.at(-1)[1], 53 * each, "the end waited");
    if (each >= 1000) {
      assert.deepEqual(said.slice(0, 53), NAMES.slice(0, 53).map((name, ii) => [`Turn ${ii + 1}: ${name}`, ii * each]));
    }
    if (each === 0) {
      assert.equal(said.length, 1, "all at once is one message");
    }
  }
});

test("what a person does is said at once, in place of the takes of its turn and after", () => {
  const { announcer, said, advance } = setUp();
  announcer.take(1, "PEACH");
  advance(0);
  advance(100);
  announcer.take(2, "LIME");
  announcer.take(3, "FIG");
  announcer.now("Paused at turn 3 of 54: FIG, after counting 3 fruits.", 3);
  advance(5000);
  assert.deepEqual(said, [["Turn 1: PEACH", 0],
                          ["Turn 2: LIME. Paused at turn 3 of 54: FIG, after counting 3 fruits.", 100]]);
  announcer.now("Paused at turn 3 of 54: FIG, after counting 3 fruits.");  // the same words again are still spoken
  assert.notEqual(said.at(-1)[0], said.at(-2)[0]);
  assert.equal(said.at(-1)[0].trim(), said.at(-2)[0].replace(/^Turn 2: LIME\. /, ""));
});
