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

// A pacer on a fake clock, with a log of what ran and when; chain(name,
// left, options) is a move that arms the next of a count of `left` moves.
function setUp(speed) {
  const clock = makeClock();
  const pacer = makePacer({ speed, schedule: clock.schedule, cancel: clock.cancel, now: () => clock.now });
  const ran = [];
  const show = (name) => () => ran.push([name, clock.now]);
  const chain = (name, left, options) => () => {
    ran.push([`${name}${left}`, clock.now]);
    if (left > 1) {
      pacer.arm(chain(name, left - 1, options), options);
    }
  };
  return { clock, pacer, ran, show, chain };
}

describe("makePacer", () => {
  it("makes each move after its wait, at every speed", () => {
    for (const speed of ["slow", "normal", "fast"]) {
      const turn = per(speed);
      const { clock, pacer, ran, chain } = setUp(speed);
      pacer.arm(chain("a", 3, { wait: 0.5, fruits: 0.5 }), { wait: 0.5, fruits: 0.5 });
      clock.advance(turn / 2 - 1);
      assert.deepEqual(ran, [], speed);
      clock.advance(10 * turn);
      assert.deepEqual(ran, [["a3", turn / 2], ["a2", turn], ["a1", 1.5 * turn]], speed);
      assert.equal(clock.pending, 0, speed);
    }
  });

  // A count armed a move at a time, each move arming the next, keeps time
  // when the timer runs late: the moves due meanwhile are made at once.
  it("keeps time for what a move arms, however late its timer", () => {
    let now = 0;
    let timer = null;
    const pacer = makePacer({ schedule: (callback) => (timer = callback), cancel: () => (timer = null), now: () => now });
    const ran = [];
    const move = (left) => () => {
      ran.push(now);
      if (left > 1) {
        pacer.arm(move(left - 1), { wait: 0.25 });
      }
    };
    pacer.arm(move(4), { wait: 0.25 });
    now = per("normal");  // the first move was due at a quarter of that
    timer();
    assert.deepEqual(ran, [now, now, now, now]);
  });

  it("gives each fruit passed its time at slow, and each turn its time otherwise", () => {
    // A turn that passes five fruits, armed as the game arms it: a fifth of
    // the turn and one fruit for each.
    const expected = { slow: [600, 3000], normal: [28, 140], fast: [9, 45] };
    for (const [speed, [first, whole]] of Object.entries(expected)) {
      const { clock, pacer, ran, chain } = setUp(speed);
      pacer.arm(chain("fruit", 5, { wait: 1 / 5, fruits: 1 }), { wait: 1 / 5, fruits: 1 });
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
  // shorter than that are made together, each still on time, and a turn at
  // fast that passes many fruits takes no longer than one that passes one.
  it("keeps the whole turn's time when its fruits' waits are shorter than a timer", () => {
    const { clock, ran } = setUp("fast");
    const pacer = makePacer({
      speed: "fast",
      schedule: (callback, ms) => {
        const { schedule } = clock;
        return schedule(callback, Math.max(ms, 4));
      },
      cancel: clock.cancel,
      now: () => clock.now,
    });
    const move = (left) => () => {
      ran.push([left, clock.now]);
      if (left > 1) {
        pacer.arm(move(left - 1), { wait: 1 / 34, fruits: 1 });
      }
    };
    pacer.arm(move(34), { wait: 1 / 34, fruits: 1 });
    clock.advance(1000);
    assert.equal(ran.length, 34);
    assert.ok(ran.at(-1)[1] <= SPEEDS.fast.turn + 4, `the turn took ${ran.at(-1)[1]} ms`);
  });

  it("counts a wait from now when no move is being made, and puts in place the move armed before", () => {
    const { clock, pacer, ran, show } = setUp("normal");
    clock.advance(1000);
    pacer.arm(show("a"), { wait: 1, fruits: 1 });
    clock.advance(100);
    pacer.arm(show("b"), { wait: 1, fruits: 1 });
    clock.advance(1000);
    assert.deepEqual(ran, [["b", 1100 + per("normal")]]);
  });

  it("makes a move with no wait at once, and every move at once at instant", () => {
    const { clock, pacer, ran, chain } = setUp("instant");
    pacer.arm(chain("a", 3, { wait: 3, fruits: 3 }), { wait: 3, fruits: 3 });
    assert.deepEqual(ran, [["a3", 0], ["a2", 0], ["a1", 0]]);
    assert.equal(clock.pending, 0);
    const slow = setUp("slow");
    slow.pacer.arm(slow.show("now"));
    assert.deepEqual(slow.ran, [["now", 0]]);
  });

  // A move armed by a move is made by the loop that made the move before
  // it, not inside it: a count of a thousand moves at once is no deeper.
  it("makes the moves a move arms one after the other, not one inside the other", () => {
    const { pacer } = setUp("instant");
    const depths = [];
    let depth = 0;
    const move = (left) => () => {
      depth += 1;
      depths.push(depth);
      if (left > 1) {
        pacer.arm(move(left - 1));
      }
      depth -= 1;
    };
    pacer.arm(move(1000));
    assert.deepEqual([depths.length, Math.max(...depths)], [1000, 1]);
  });

  it("restarts the current wait at the new speed", () => {
    const cases = [
      { from: "slow", to: "fast", at: 300, runs: 345 },
      { from: "fast", to: "slow", at: 40, runs: 640 },
      { from: "normal", to: "instant", at: 100, runs: 100 },
    ];
    for (const { from, to, at, runs } of cases) {
      const { clock, pacer, ran, chain } = setUp(from);
      pacer.arm(chain("a", 2, { wait: 1, fruits: 1 }), { wait: 1, fruits: 1 });
      clock.advance(at);
      pacer.setSpeed(to);
      assert.equal(pacer.speed, to);
      clock.advance(runs - at - 1 > 0 ? runs - at - 1 : 0);
      const before = to === "instant" ? 2 : 0;
      assert.equal(ran.length, before, `${from} to ${to}`);
      clock.advance(2000);
      assert.deepEqual(ran[0], ["a2", runs], `${from} to ${to}`);
      assert.deepEqual(ran[1], ["a1", runs + per(to)], `${from} to ${to}`);
    }
  });

  it("waits for the fruits a move passes, with no turn to wait", () => {
    const { clock, pacer, ran, show } = setUp("slow");
    pacer.arm(show("a"), { fruits: 2 });
    clock.advance(5000);
    assert.deepEqual(ran, [["a", 2 * SPEEDS.slow.fruit]]);
  });

  it("refuses an unknown speed", () => {
    assert.throws(() => makePacer({ speed: "warp" }), { name: "RangeError", message: "unknown speed: warp" });
    const { pacer } = setUp("normal");
    assert.throws(() => pacer.setSpeed("toString"), RangeError);
    assert.equal(pacer.speed, "normal");
  });

  it("refuses a move that is no function, and a wait that is no time", () => {
    const { clock, pacer, ran, show } = setUp("normal");
    assert.throws(() => pacer.arm("a"), { name: "TypeError", message: "run must be a function" });
    for (const [options, message] of [
      [{ wait: -1 }, "wait must be a number >= 0, not -1"],
      [{ wait: Infinity }, "wait must be a number >= 0, not Infinity"],
      [{ fruits: NaN }, "fruits must be a number >= 0, not NaN"],
      [{ fruits: "2" }, "fruits must be a number >= 0, not 2"],
    ]) {
      assert.throws(() => pacer.arm(show("a"), options), { name: "RangeError", message }, message);
    }
    clock.advance(1000);
    assert.deepEqual(ran, [], "nothing armed");
  });

  it("clears the move armed and its timer, for a new game", () => {
    const { clock, pacer, ran, show } = setUp("normal");
    pacer.arm(show("old"), { wait: 1, fruits: 1 });
    pacer.clear();
    assert.equal(clock.pending, 0);
    clock.advance(1000);
    assert.deepEqual(ran, []);
    pacer.arm(show("new"), { wait: 1, fruits: 1 });
    clock.advance(1000);
    assert.deepEqual(ran, [["new", 1140]]);
  });
});
