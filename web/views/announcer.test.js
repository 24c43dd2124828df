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
  // The timer set, or null: { callback, at }.
  const pending = () => timer;
  // Runs the timer now, whether it is due or not.
  const fire = () => {
    const { callback } = timer;
    timer = null;
    callback();
  };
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
  return { announcer, said, advance, pending, fire };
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
});

// A game left behind, mid-count, says nothing more: neither when its timer
// would have run nor before the next game's first words.
test("forgets the takes of a game left behind", () => {
  const { announcer, said, advance } = setUp();
  announcer.take(1, "PEACH");
  advance(100);
  announcer.take(2, "LIME");
  announcer.take(3, "FIG");
  announcer.forget();
  advance(5000);
  assert.deepEqual(said, [["Turn 1: PEACH", 0]]);
  announcer.now("Playing: answer in the terminal.");
  assert.deepEqual(said.at(-1), ["Playing: answer in the terminal.", 5100]);
  announcer.take(1, "APPLE");
  advance(1000);
  assert.deepEqual(said.at(-1), ["Turn 1: APPLE", 6100]);
});

// A person pausing and stepping over and over says the same words again,
// and a live region that is given its own text says nothing: the words
// change in a way speech does not hear.
test("the same words said again are still spoken", () => {
  const { announcer, said } = setUp();
  const words = "Paused at turn 3 of 54: FIG, after counting 3 fruits.";
  announcer.now(words);
  announcer.now(words);
  announcer.now(words);
  assert.equal(said.length, 3);
  assert.ok(said.every(([text]) => text.trim() === words), said);
  assert.notEqual(said[1][0], said[0][0]);
  assert.notEqual(said[2][0], said[1][0]);
});

// What is said at once takes the takes held with it, and leaves no timer
// to wake for them; a take after it waits its gap from that message.
test("what is said at once leaves no timer, and the next take waits its gap", () => {
  const { announcer, said, advance, pending } = setUp();
  announcer.take(1, "PEACH");
  advance(0);
  announcer.take(2, "LIME");
  assert.notEqual(pending(), null);
  advance(300);
  announcer.now("Paused at turn 2 of 54: LIME, after counting 2 fruits.");
  assert.equal(pending(), null);
  announcer.now("Paused.");
  assert.equal(pending(), null);
  advance(500);
  announcer.take(3, "FIG");
  assert.equal(pending().at, 1300);
  advance(5000);
  assert.deepEqual(said.at(-1), ["Turn 3: FIG", 1300]);
});

// A timer may run a little before its time (a browser's clock and its
// timers are apart): the takes are then not said early, and the timer is
// set again for them.
test("a timer that runs early says nothing and is set again", () => {
  const { announcer, said, advance, pending, fire } = setUp();
  announcer.take(1, "PEACH");
  advance(0);
  announcer.take(2, "LIME");
  advance(999);
  assert.equal(pending().at, 1000);
  fire();
  assert.deepEqual(said, [["Turn 1: PEACH", 0]]);
  assert.equal(pending().at, 1000);
  advance(1);
  assert.deepEqual(said.at(-1), ["Turn 2: LIME", 1000]);
});

// Without a clock handed in, the announcer keeps the page's: a take after
// a message waits the gap on it.
test("the page's own clock and timer keep the gap", async () => {
  const said = [];
  const region = { textContent: "" };
  const announcer = makeAnnouncer(region, { gap: 40 });
  const start = performance.now();
  announcer.now("Paused.");
  announcer.take(2, "LIME");
  assert.equal(region.textContent, "Paused.");
  await new Promise((done) => {
    const look = () => {
      if (region.textContent === "Paused.") {
        setTimeout(look, 5);
      } else {
        said.push([region.textContent, performance.now() - start]);
        done();
      }
    };
    look();
  });
  assert.equal(said[0][0], "Turn 2: LIME");
  assert.ok(said[0][1] >= 35, `said after ${said[0][1]} ms`);
});
