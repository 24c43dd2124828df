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
  // The clock moves on while the page is busy: no timer runs.
  const busy = (ms) => (now += ms);
  const advance = (ms) => {
    const end = now + ms;
    while (timer && timer.at <= end) {
      const { callback, at } = timer;
      timer = null;
      now = Math.max(now, at);  // a timer late runs when it can
      callback();
    }
    now = end;
  };
  return { announcer, said, advance, busy };
}

test("the count is said at most once a second, the latest turn kept", () => {
  const { announcer, said, advance } = setUp();
  announcer.soon("Turn 1");
  assert.deepEqual(said, [["Turn 1", 0]], "at once, with nothing said before");
  for (let turn = 2; turn <= 9; turn += 1) {
    advance(140);
    announcer.soon(`Turn ${turn}`);
  }
  advance(1000);
  assert.deepEqual(said, [["Turn 1", 0], ["Turn 8", 1000], ["Turn 9", 2000]]);
});

test("what a person does is said at once, in place of what was held", () => {
  const { announcer, said, advance } = setUp();
  announcer.soon("Turn 1");
  advance(100);
  announcer.soon("Turn 2");
  announcer.now("Paused at turn 2");
  advance(5000);
  assert.deepEqual(said, [["Turn 1", 0], ["Paused at turn 2", 100]]);
  announcer.now("Paused at turn 2");  // the same words again are still spoken
  assert.notEqual(said.at(-1)[0], said.at(-2)[0]);
  assert.equal(said.at(-1)[0].trim(), "Paused at turn 2");
});

test("a turn is said at once a whole gap after the last words, and not before", () => {
  const { announcer, said, advance } = setUp();
  announcer.now("Playing");
  advance(1000);
  announcer.soon("Turn 1");
  assert.deepEqual(said, [["Playing", 0], ["Turn 1", 1000]]);
});

test("after what a person does, the count waits a whole gap to be said again", () => {
  const { announcer, said, advance } = setUp();
  announcer.soon("Turn 1");
  advance(100);
  announcer.soon("Turn 2");  // held for 1000
  announcer.now("Paused at turn 2");
  advance(500);
  announcer.soon("Turn 3");
  advance(5000);
  assert.deepEqual(said, [["Turn 1", 0], ["Paused at turn 2", 100], ["Turn 3", 1100]]);
});

test("a turn held while the page was busy past its time goes out in order, the latest one last", () => {
  const { announcer, said, advance, busy } = setUp();
  announcer.soon("Turn 1");
  busy(100);
  announcer.soon("Turn 2");  // held for 1000
  busy(1100);
  announcer.soon("Turn 3");  // the gap is over, but the timer has not run yet
  advance(0);
  assert.deepEqual(said, [["Turn 1", 0], ["Turn 3", 1200]]);
});
