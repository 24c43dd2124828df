import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { SPEEDS, makePacer } from "./pacing.js";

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
      assert.equal(this, undefined, "called as a method, as a browser's setTimeout may not be");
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

// The milliseconds of a wait of one turn that passes one fruit.
const per = (speed) => SPEEDS[speed].turn + SPEEDS[speed].fruit;

// A pacer on a fake clock, with a log of what ran and when.
function setUp(speed) {
  const clock = makeClock();
  const pacer = makePacer({ speed, schedule: clock.schedule, cancel: clock.cancel, now: () => clock.now });
  const ran = [];
  const show = (name) => () => ran.push([name, clock.now]);
  return { clock, pacer, ran, show };
}

describe("makePacer", () => {
  it("runs in order, each after its wait, at every speed", () => {
    for (const speed of ["slow", "normal", "fast"]) {
      const turn = per(speed);
      const { clock, pacer, ran, show } = setUp(speed);
      pacer.push(show("a"));
      pacer.push(show("b"), { wait: 1, fruits: 1 });
      pacer.push(show("c"));
      pacer.push(show("d"), { wait: 0.5, fruits: 0.5, endsTurn: true });
      pacer.push(show("e"), { wait: 2, fruits: 2 });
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

  // A count queued a move at a time, each run pushing the next, keeps time
  // when the timer runs late: the moves due meanwhile run at once.
  it("keeps time for what a run pushes, however late its timer", () => {
    let now = 0;
    let timer = null;
    const pacer = makePacer({ schedule: (callback) => (timer = callback), cancel: () => (timer = null), now: () => now });
    const ran = [];
    const move = (left) => () => {
      ran.push(now);
      if (left > 1) {
        pacer.push(move(left - 1), { wait: 0.25 });
      }
    };
    pacer.push(move(4), { wait: 0.25 });
    now = per("normal");  // the first move was due at a quarter of that
    timer();
    assert.deepEqual(ran, [now, now, now, now]);
  });

  it("gives each fruit passed its time at slow, and each turn its time otherwise", () => {
    // A turn that passes five fruits, queued as the page queues it: a fifth
    // of the turn and one fruit for each.
    const expected = { slow: [600, 3000], normal: [28, 140], fast: [9, 45] };
    for (const [speed, [first, whole]] of Object.entries(expected)) {
      const { clock, pacer, ran, show } = setUp(speed);
      for (let fruit = 1; fruit <= 5; fruit += 1) {
        pacer.push(show(fruit), { wait: 1 / 5, fruits: 1, endsTurn: fruit === 5 });
      }
      clock.advance(100000);
      assert.equal(ran.length, 5, speed);
      assert.ok(Math.abs(ran[0][1] - first) < 1e-9 && Math.abs(ran[4][1] - whole) < 1e-9, speed);
    }
    // Slow is a pace to count along to aloud; a game of 54 turns takes at
    // most about 10 s at normal and 3 s at fast.
    assert.ok(SPEEDS.slow.fruit >= 500);
    assert.ok(54 * SPEEDS.normal.turn <= 10000 && 54 * SPEEDS.fast.turn <= 3000);
  });

  // A browser runs no timer sooner than about 4 ms after the last: waits
  // shorter than that run together, each still on time, and a turn at fast
  // that passes many fruits takes no longer than one that passes one.
  it("keeps the whole turn's time when its fruits' waits are shorter than a timer", () => {
    const { clock, ran, show } = setUp("fast");
    const pacer = makePacer({
      speed: "fast",
      schedule: (callback, ms) => {
        const { schedule } = clock;
        return schedule(callback, Math.max(ms, 4));
      },
      cancel: clock.cancel,
      now: () => clock.now,
    });
    for (let fruit = 1; fruit <= 34; fruit += 1) {
      pacer.push(show(fruit), { wait: 1 / 34, fruits: 1, endsTurn: fruit === 34 });
    }
    clock.advance(1000);
    assert.equal(ran.length, 34);
    assert.ok(ran.at(-1)[1] <= SPEEDS.fast.turn + 4, `the turn took ${ran.at(-1)[1]} ms`);
  });

  it("counts a wait from the push when nothing is before it", () => {
    const { clock, pacer, ran, show } = setUp("normal");
    clock.advance(1000);
    pacer.push(show("a"), { wait: 1, fruits: 1 });
    clock.advance(1000);
    assert.deepEqual(ran, [["a", 1000 + per("normal")]]);
  });

  it("keeps a later item without a wait behind an earlier one that waits", () => {
    const { clock, pacer, ran, show } = setUp("fast");
    pacer.push(show("a"), { wait: 1, fruits: 1 });
    pacer.push(show("b"));
    assert.deepEqual(ran, []);
    clock.advance(per("fast"));
    assert.deepEqual(ran, [["a", 45], ["b", 45]]);
  });

  it("runs everything at once at instant", () => {
    const { clock, pacer, ran, show } = setUp("instant");
    pacer.push(show("a"), { wait: 3, fruits: 3 });
    pacer.push(show("b"), { wait: 1, fruits: 1, endsTurn: true });
    assert.deepEqual(ran, [["a", 0], ["b", 0]]);
    assert.equal(clock.pending, 0);
  });

  it("runs nothing while paused, and waits in full after resume", () => {
    const { clock, pacer, ran, show } = setUp("slow");
    pacer.push(show("a"), { wait: 1, fruits: 1 });
    clock.advance(300);
    pacer.pause();
    assert.equal(pacer.paused, true);
    assert.equal(clock.pending, 0);
    pacer.push(show("b"));
    clock.advance(5000);
    assert.deepEqual(ran, []);
    pacer.resume();
    assert.equal(pacer.paused, false);
    clock.advance(599);
    assert.deepEqual(ran, []);
    clock.advance(1);
    assert.deepEqual(ran, [["a", 5900], ["b", 5900]]);
  });

  it("holds the count while paused, even at instant, but nothing else", () => {
    const { pacer, ran, show } = setUp("instant");
    pacer.pause();
    pacer.push(show("prompt"));  // no part of the count: shows at once
    pacer.push(show("turn"), { endsTurn: true });
    pacer.push(show("after"));  // behind the count, it waits its turn
    pacer.setSpeed("instant");
    const names = () => ran.map(([name]) => name);
    assert.deepEqual(names(), ["prompt"]);
    pacer.resume();
    assert.deepEqual(names(), ["prompt", "turn", "after"]);
  });

  it("steps through one turn at a time and stays paused", () => {
    const { clock, pacer, ran, show } = setUp("normal");
    pacer.pause();
    pacer.push(show("a"), { wait: 1, fruits: 1 });
    pacer.push(show("b"), { wait: 0.5, fruits: 0.5, endsTurn: true });
    pacer.push(show("c"), { wait: 1, fruits: 1 });
    pacer.push(show("d"), { wait: 1, fruits: 1, endsTurn: true });
    pacer.push(show("e"), { wait: 1, fruits: 1 });
    pacer.push(show("f"), { wait: 1, fruits: 1 });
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
    pacer.push(show("g"), { wait: 1, fruits: 1 });
    assert.equal(ran.length, 6, "a step ends with what was queued");
    pacer.push(show("h"));
    assert.equal(ran.length, 6, "what follows the count waits behind it");
    assert.equal(pacer.step(), true);
    assert.deepEqual(names().slice(6), ["g", "h"]);
  });

  it("does nothing at a step when no part of the count is queued", () => {
    const { pacer, ran, show } = setUp("normal");
    assert.equal(pacer.step(), false);
    assert.equal(pacer.paused, false, "a step before the count pauses nothing");
    pacer.push(show("prompt"));
    assert.deepEqual(ran, [["prompt", 0]]);
  });

  it("pauses when stepping while it plays, then plays on at pace after resume", () => {
    const { clock, pacer, ran, show } = setUp("normal");
    pacer.push(show("a"), { wait: 1, fruits: 1, endsTurn: true });
    pacer.push(show("b"), { wait: 1, fruits: 1, endsTurn: true });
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
      { from: "fast", to: "slow", at: 40, runs: 640 },
      { from: "normal", to: "instant", at: 100, runs: 100 },
    ];
    for (const { from, to, at, runs } of cases) {
      const { clock, pacer, ran, show } = setUp(from);
      pacer.push(show("a"), { wait: 1, fruits: 1 });
      pacer.push(show("b"), { wait: 1, fruits: 1 });
      clock.advance(at);
      pacer.setSpeed(to);
      assert.equal(pacer.speed, to);
      clock.advance(runs - at - 1 > 0 ? runs - at - 1 : 0);
      const before = to === "instant" ? 2 : 0;
      assert.equal(ran.length, before, `${from} to ${to}`);
      clock.advance(2000);
      assert.deepEqual(ran[0], ["a", runs], `${from} to ${to}`);
      assert.deepEqual(ran[1], ["b", runs + per(to)], `${from} to ${to}`);
    }
  });

  it("puts off nothing queued when more is pushed behind it", () => {
    const { clock, pacer, ran, show } = setUp("normal");
    pacer.push(show("a"), { wait: 1 });
    clock.advance(100);
    pacer.push(show("b"), { wait: 1 });
    clock.advance(1000);
    assert.deepEqual(ran, [["a", 140], ["b", 280]]);
  });

  it("waits for the fruits an item passes, with no turn to wait", () => {
    const { clock, pacer, ran, show } = setUp("slow");
    pacer.push(show("a"), { fruits: 2 });
    clock.advance(5000);
    assert.deepEqual(ran, [["a", 2 * SPEEDS.slow.fruit]]);
  });

  it("refuses an unknown speed", () => {
    assert.throws(() => makePacer({ speed: "warp" }), { name: "RangeError", message: "unknown speed: warp" });
    const { pacer } = setUp("normal");
    assert.throws(() => pacer.setSpeed("toString"), RangeError);
    assert.equal(pacer.speed, "normal");
  });

  it("refuses a run that is no function, and a wait that is no time", () => {
    const { pacer, ran, show } = setUp("normal");
    assert.throws(() => pacer.push("a"), { name: "TypeError", message: "run must be a function" });
    for (const [options, message] of [
      [{ wait: -1 }, "wait must be a number >= 0, not -1"],
      [{ wait: Infinity }, "wait must be a number >= 0, not Infinity"],
      [{ fruits: NaN }, "fruits must be a number >= 0, not NaN"],
      [{ fruits: "2" }, "fruits must be a number >= 0, not 2"],
    ]) {
      assert.throws(() => pacer.push(show("a"), options), { name: "RangeError", message }, message);
    }
    assert.deepEqual([ran, pacer.idle], [[], true], "nothing queued");
  });

  it("clears what is queued and its timer, for a new game", async () => {
    const { clock, pacer, ran, show } = setUp("normal");
    pacer.push(show("old"), { wait: 1, fruits: 1 });
    pacer.push(show("older"), { wait: 1, fruits: 1 });
    const idle = pacer.whenIdle();
    pacer.clear();
    assert.equal(clock.pending, 0);
    assert.equal(pacer.idle, true);
    await idle;
    clock.advance(1000);
    assert.deepEqual(ran, []);
    pacer.push(show("new"), { wait: 1, fruits: 1 });
    clock.advance(1000);
    assert.deepEqual(ran, [["new", 1140]]);
  });

  it("tells when everything queued has run", async () => {
    const { clock, pacer, ran, show } = setUp("normal");
    await pacer.whenIdle();  // nothing queued: at once
    pacer.push(show("a"), { wait: 1, fruits: 1 });
    pacer.push(show("b"), { wait: 1, fruits: 1 });
    assert.equal(pacer.idle, false);
    let settled = false;
    const idle = pacer.whenIdle().then(() => {
      settled = true;
      return ran.length;
    });
    clock.advance(per("normal"));
    await Promise.resolve();
    assert.equal(settled, false);
    clock.advance(per("normal"));
    assert.equal(await idle, 2);
  });

  it("holds everything after a question until it is released, stepping or not", () => {
    for (const speed of ["normal", "instant"]) {
      const { clock, pacer, ran, show } = setUp(speed);
      pacer.push(show("a"), { wait: 1, fruits: 1, endsTurn: true });
      pacer.push(() => {
        show("ask")();
        pacer.hold();
      }, { holds: true });
      pacer.push(show("b"), { wait: 1, fruits: 1 });
      pacer.push(show("c"), { wait: 1, fruits: 1, endsTurn: true });
      pacer.push(show("prompt"));
      clock.advance(10000);
      const names = () => ran.map(([name]) => name).join(" ");
      assert.equal(names(), "a ask", speed);
      assert.equal(pacer.held, true);
      assert.equal(pacer.step(), false, "a step past the question");
      pacer.resume();
      clock.advance(10000);
      assert.equal(names(), "a ask", speed);
      pacer.release();
      clock.advance(10000);
      assert.equal(names(), "a ask b c prompt", speed);
    }
    // Paused, a step shows the question and stops there; a new game clears the hold.
    const { pacer, ran, show } = setUp("normal");
    pacer.pause();
    pacer.push(() => {
      show("ask")();
      pacer.hold();
    }, { holds: true });
    pacer.push(show("b"), { wait: 1, fruits: 1, endsTurn: true });
    assert.equal(pacer.step(), true);
    assert.deepEqual(ran.map(([name]) => name), ["ask"]);
    pacer.clear();
    assert.equal(pacer.held, false);
  });

  it("keeps the order when a run queues more, steps or pauses", () => {
    const cases = [
      { speed: "instant", act: (pacer, show) => pacer.push(show("x")), expect: "abx" },
      { speed: "normal", act: (pacer, show) => pacer.push(show("x")), expect: "abx" },
      {
        speed: "normal",
        act: (pacer, show) => pacer.push(() => pacer.push(show("y")), { wait: 1, fruits: 1 }),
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
      }, { wait: 1, fruits: 1 });
      pacer.push(show("b"), { wait: 1, fruits: 1 });
      pacer.resume();
      clock.advance(10000);
      assert.equal(ran.map(([name]) => name).join(""), expect, `${speed}: ${act}`);
    }
  });
});
