import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { SPEEDS, makePacer } from "../pacing.js";

// A clock the test moves by hand. It fails the test if the pacer ever has more
// than one timer pending.
function makeClock() {
  const timers = new Map();
  let now = 0;
  let nextId = 1;
  const clock = {
    get now() {
      return now;
    },
    get pending() {
      return timers.size;
    },
    schedule(callback, ms) {
      assert.equal(timers.size, 0, "a second timer while one is pending");
      assert.ok(ms > 0, `a timer of ${ms} ms`);
      timers.set(nextId, { callback, at: now + ms });
      return nextId++;
    },
    cancel(id) {
      timers.delete(id);
    },
    // Moves time on by ms, firing the timers that fall due on the way.
    advance(ms) {
      const end = now + ms;
      for (;;) {
        const due = [...timers].filter(([, timer]) => timer.at <= end)
          .sort(([, a], [, b]) => a.at - b.at)[0];
        if (!due) {
          break;
        }
        const [id, { callback, at }] = due;
        timers.delete(id);
        now = at;
        callback();
      }
      now = end;
    },
  };
  return clock;
}

// A pacer on a fake clock, with a log of what ran and when.
function setUp(speed) {
  const clock = makeClock();
  const pacer = makePacer({ speed, schedule: clock.schedule, cancel: clock.cancel });
  const ran = [];
  const show = (name) => () => ran.push([name, clock.now]);
  return { clock, pacer, ran, show };
}

describe("makePacer", () => {
  it("runs in order, each after its wait, at every speed", () => {
    for (const speed of ["slow", "normal", "fast"]) {
      const turn = SPEEDS[speed];
      const { clock, pacer, ran, show } = setUp(speed);
      pacer.push(show("a"));
      pacer.push(show("b"), { wait: 1 });
      pacer.push(show("c"));
      pacer.push(show("d"), { wait: 0.5, endsTurn: true });
      pacer.push(show("e"), { wait: 2 });
      assert.deepEqual(ran, [["a", 0]], speed);
      clock.advance(turn - 1);
      assert.equal(ran.length, 1, speed);
      clock.advance(10 * turn);
      assert.deepEqual(ran, [
        ["a", 0], ["b", turn], ["c", turn], ["d", 1.5 * turn], ["e", 3.5 * turn],
      ], speed);
      assert.equal(pacer.idle, true);
    }
  });

  it("counts a wait from the push when nothing is before it", () => {
    const { clock, pacer, ran, show } = setUp("normal");
    clock.advance(1000);
    pacer.push(show("a"), { wait: 1 });
    clock.advance(1000);
    assert.deepEqual(ran, [["a", 1000 + SPEEDS.normal]]);
  });

  it("keeps a later item without a wait behind an earlier one that waits", () => {
    const { clock, pacer, ran, show } = setUp("fast");
    pacer.push(show("a"), { wait: 1 });
    pacer.push(show("b"));
    assert.deepEqual(ran, []);
    clock.advance(SPEEDS.fast);
    assert.deepEqual(ran, [["a", 45], ["b", 45]]);
  });

  it("runs everything at once at instant", () => {
    const { clock, pacer, ran, show } = setUp("instant");
    pacer.push(show("a"), { wait: 3 });
    pacer.push(show("b"), { wait: 1, endsTurn: true });
    assert.deepEqual(ran, [["a", 0], ["b", 0]]);
    assert.equal(clock.pending, 0);
  });

  it("runs nothing while paused, and waits in full after resume", () => {
    const { clock, pacer, ran, show } = setUp("slow");
    pacer.push(show("a"), { wait: 1 });
    clock.advance(300);
    pacer.pause();
    assert.equal(pacer.paused, true);
    assert.equal(clock.pending, 0);
    pacer.push(show("b"));
    clock.advance(5000);
    assert.deepEqual(ran, []);
    pacer.resume();
    assert.equal(pacer.paused, false);
    clock.advance(399);
    assert.deepEqual(ran, []);
    clock.advance(1);
    assert.deepEqual(ran, [["a", 5700], ["b", 5700]]);
  });

  it("holds even instant and zero waits while paused", () => {
    const { pacer, ran, show } = setUp("instant");
    pacer.pause();
    pacer.push(show("a"));
    pacer.setSpeed("instant");
    assert.deepEqual(ran, []);
    pacer.resume();
    assert.deepEqual(ran, [["a", 0]]);
  });

  it("steps through one turn at a time and stays paused", () => {
    const { clock, pacer, ran, show } = setUp("normal");
    pacer.pause();
    pacer.push(show("a"), { wait: 1 });
    pacer.push(show("b"), { wait: 0.5, endsTurn: true });
    pacer.push(show("c"), { wait: 1 });
    pacer.push(show("d"), { wait: 1, endsTurn: true });
    pacer.push(show("e"), { wait: 1 });
    pacer.push(show("f"), { wait: 1 });
    const names = () => ran.map(([name]) => name);
    pacer.step();
    assert.deepEqual(ran, [["a", 0], ["b", 0]]);
    clock.advance(10000);
    assert.deepEqual(names(), ["a", "b"]);
    pacer.step();
    assert.deepEqual(names(), ["a", "b", "c", "d"]);
    pacer.step();  // no turn ends in what is left: all of it
    assert.deepEqual(names(), ["a", "b", "c", "d", "e", "f"]);
    assert.equal(pacer.paused, true);
    pacer.push(show("g"));
    assert.equal(ran.length, 6, "a step ends with what was queued");
  });

  it("pauses when stepping while it plays, then plays on at pace after resume", () => {
    const { clock, pacer, ran, show } = setUp("normal");
    pacer.push(show("a"), { wait: 1, endsTurn: true });
    pacer.push(show("b"), { wait: 1, endsTurn: true });
    clock.advance(100);
    pacer.step();
    assert.equal(pacer.paused, true);
    assert.deepEqual(ran, [["a", 100]]);
    assert.equal(clock.pending, 0);
    pacer.resume();
    clock.advance(1000);
    assert.deepEqual(ran, [["a", 100], ["b", 240]]);
  });

  it("restarts the current wait at the new speed", () => {
    const cases = [
      { from: "slow", to: "fast", at: 300, runs: 345 },
      { from: "fast", to: "slow", at: 40, runs: 440 },
      { from: "normal", to: "instant", at: 100, runs: 100 },
    ];
    for (const { from, to, at, runs } of cases) {
      const { clock, pacer, ran, show } = setUp(from);
      pacer.push(show("a"), { wait: 1 });
      pacer.push(show("b"), { wait: 1 });
      clock.advance(at);
      pacer.setSpeed(to);
      assert.equal(pacer.speed, to);
      clock.advance(runs - at - 1 > 0 ? runs - at - 1 : 0);
      const before = to === "instant" ? 2 : 0;
      assert.equal(ran.length, before, `${from} to ${to}`);
      clock.advance(2000);
      assert.deepEqual(ran[0], ["a", runs], `${from} to ${to}`);
      assert.deepEqual(ran[1], ["b", runs + SPEEDS[to]], `${from} to ${to}`);
    }
  });

  it("refuses an unknown speed", () => {
    assert.throws(() => makePacer({ speed: "warp" }), RangeError);
    const { pacer } = setUp("normal");
    assert.throws(() => pacer.setSpeed("toString"), RangeError);
    assert.equal(pacer.speed, "normal");
  });

  it("clears what is queued and its timer, for a new game", async () => {
    const { clock, pacer, ran, show } = setUp("normal");
    pacer.push(show("old"), { wait: 1 });
    pacer.push(show("older"), { wait: 1 });
    const idle = pacer.whenIdle();
    pacer.clear();
    assert.equal(clock.pending, 0);
    assert.equal(pacer.idle, true);
    await idle;
    clock.advance(1000);
    assert.deepEqual(ran, []);
    pacer.push(show("new"), { wait: 1 });
    clock.advance(1000);
    assert.deepEqual(ran, [["new", 1140]]);
  });

  it("tells when everything queued has run", async () => {
    const { clock, pacer, ran, show } = setUp("normal");
    await pacer.whenIdle();  // nothing queued: at once
    pacer.push(show("a"), { wait: 1 });
    pacer.push(show("b"), { wait: 1 });
    assert.equal(pacer.idle, false);
    let settled = false;
    const idle = pacer.whenIdle().then(() => {
      settled = true;
      return ran.length;
    });
    clock.advance(SPEEDS.normal);
    await Promise.resolve();
    assert.equal(settled, false);
    clock.advance(SPEEDS.normal);
    assert.equal(await idle, 2);
  });

  it("keeps the order when a run queues more, steps or pauses", () => {
    const cases = [
      { speed: "instant", act: (pacer, show) => pacer.push(show("x")), expect: "abx" },
      { speed: "normal", act: (pacer, show) => pacer.push(show("x")), expect: "abx" },
      {
        speed: "normal",
        act: (pacer, show) => pacer.push(() => pacer.push(show("y")), { wait: 1 }),
        expect: "aby",
      },
      { speed: "instant", act: (pacer) => pacer.pause(), expect: "a" },
      { speed: "normal", act: (pacer) => pacer.step(), expect: "ab" },
      { speed: "normal", act: (pacer) => pacer.clear(), expect: "a" },
    ];
    for (const { speed, act, expect } of cases) {
      const { clock, pacer, ran, show } = setUp(speed);
      pacer.pause();  // so that a runs with b queued, even at instant
      pacer.push(() => {
        act(pacer, show);
        show("a")();  // what a run queues must not run before the run is over
      }, { wait: 1 });
      pacer.push(show("b"), { wait: 1 });
      pacer.resume();
      clock.advance(10000);
      assert.equal(ran.map(([name]) => name).join(""), expect, `${speed}: ${act}`);
    }
  });
});
