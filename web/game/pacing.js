// The pace at which the page shows the count. The program runs at full speed;
// what it reports is queued here and released a fruit at a time, so that a
// person can follow the count around the ring. Only the count is paced: what
// is queued without a wait shows as soon as what is before it has shown.

// The milliseconds each speed gives a turn, and each fruit the count passes.
// Slow is a pace to count along to aloud; normal and fast give each turn the
// same time, however many fruits it passes, so that a game of 54 turns takes
// about 7.5 s or 2.5 s whatever the step.
export const SPEEDS = Object.freeze({
  slow: Object.freeze({ turn: 0, fruit: 600 }),
  normal: Object.freeze({ turn: 140, fruit: 0 }),
  fast: Object.freeze({ turn: 45, fruit: 0 }),
  instant: Object.freeze({ turn: 0, fruit: 0 }),
});

function checkSpeed(name) {
  if (!Object.hasOwn(SPEEDS, name)) {
    throw new RangeError(`unknown speed: ${name}`);
  }
  return name;
}

function checkWait(name, value) {
  if (!(Number.isFinite(value) && value >= 0)) {
    throw new RangeError(`${name} must be a number >= 0, not ${value}`);
  }
  return value;
}

// Returns a pacer that runs queued functions in the order pushed, each after
// its wait. schedule and cancel stand for setTimeout and clearTimeout, now
// for performance.now; at most one timer is pending at a time. Each wait
// counts from when the item before it was due, not from when a late timer
// ran it, so that waits shorter than a timer can be run together on time.
//   push(run, { wait, fruits, endsTurn, holds }) queues run, to run after
//     what is before it has run, or after the push when nothing is before
//     it, once wait turns (a fraction is fine) and fruits fruits have passed
//     at the speed. An item with either, or with endsTurn or holds, is part
//     of the count: it is paced, and held while paused. Any other item runs
//     as soon as it is first in line, paused or not, before push returns if
//     nothing is before it. endsTurn marks where step() stops. An item with
//     holds, such as a question, may ask for a hold as it runs: hold() then
//     keeps everything after it from running, paused or not, stepping or
//     not, until release().
//   speed, setSpeed(name): the speed, a key of SPEEDS. A change during a wait
//     restarts that wait at the new speed.
//   pause(), resume(), paused: while paused no part of the count runs; resume
//     restarts the wait of the item next in line in full.
//   step() runs the queued items, their waits skipped, up to and including
//     the next one with endsTurn (everything queued if none has it), or up
//     to a hold, and leaves the pacer paused. With no part of the count
//     queued, or while held, it does nothing, and returns false; otherwise
//     it returns true.
//   hold(), release(), held: see holds above.
//   clear() drops everything queued and cancels the timer; paused or not
//     stays as it was.
//   idle: nothing is queued; whenIdle() resolves once that is so (at once if
//     it is now).
// A run may push, pause, step, clear or change the speed; the order holds. A
// run that throws is reported as an uncaught error and the queue goes on.
export function makePacer({
  speed = "normal",
  schedule = setTimeout,
  cancel = clearTimeout,
  // Stryker disable next-line ArrowFunction: the tests keep the time with a clock of their own
  now = () => performance.now(),
} = {}) {
  const pacer = {
    current: checkSpeed(speed),
    queue: [],  // { run, wait, fruits, paced, endsTurn }, in order
    timer: null,
    since: now(),  // when the wait of queue[0] began
    paused: false,
    held: false,
    stepping: false,  // step() is running items up to the end of a turn
    pumping: false,
    waiters: [],  // the promises of whenIdle()
    // Called as plain functions: a browser's setTimeout and performance.now
    // throw when called as a method of anything else.
    schedule: (callback, ms) => schedule(callback, ms),
    cancel: (timer) => cancel(timer),
    now: () => now(),
  };
  return {
    push: (run, options) => push(pacer, run, options),
    get speed() {
      return pacer.current;
    },
    setSpeed(name) {
      pacer.current = checkSpeed(name);
      restart(pacer);
      pump(pacer);
    },
    get paused() {
      return pacer.paused;
    },
    pause() {
      pacer.paused = true;
      restart(pacer);
    },
    resume() {
      pacer.paused = false;
      restart(pacer);
      pump(pacer);
    },
    get held() {
      return pacer.held;
    },
    hold() {
      pacer.held = true;
    },
    release() {
      pacer.held = false;
      restart(pacer);
      pump(pacer);
    },
    step: () => step(pacer),
    clear() {
      pacer.queue = [];
      pacer.held = false;
      pacer.stepping = false;
      restart(pacer);
      settleIfIdle(pacer);
    },
    get idle() {
      return pacer.queue.length === 0;
    },
    whenIdle() {
      return pacer.queue.length === 0 ? Promise.resolve() : new Promise((resolve) => pacer.waiters.push(resolve));
    },
  };
}

function push(pacer, run, { wait = 0, fruits = 0, endsTurn = false, holds = false } = {}) {
  if (typeof run !== "function") {
    throw new TypeError("run must be a function");
  }
  checkWait("wait", wait);
  checkWait("fruits", fruits);
  const paced = wait > 0 || fruits > 0 || Boolean(endsTurn) || Boolean(holds);
  if (pacer.queue.length === 0 && !pacer.pumping) {
    // The wait counts from the push; pushed by a run, it counts from when
    // that run was due, so that a count queued a move at a time keeps time.
    pacer.since = pacer.now();
  }
  pacer.queue.push({ run, wait, fruits, paced, endsTurn: Boolean(endsTurn) });
  pump(pacer);
}

function step(pacer) {
  if (pacer.held || !pacer.queue.some((item) => item.paced)) {
    return false;
  }
  pacer.paused = true;
  restart(pacer);
  pacer.stepping = true;
  pump(pacer);
  return true;
}

// Stops the timer; the wait of queue[0] begins again now.
function restart(pacer) {
  pacer.cancel(pacer.timer);  // clearTimeout takes null for no timer
  pacer.timer = null;
  pacer.since = pacer.now();
}

// Stryker disable BlockStatement: what a run throws goes to the console, which no unit test hears
function runItem(item) {
  try {
    item.run();
  } catch (error) {
    queueMicrotask(() => {
      throw error;
    });
  }
}
// Stryker restore BlockStatement

function settleIfIdle(pacer) {
  if (pacer.queue.length === 0) {
    const done = pacer.waiters;
    pacer.waiters = [];
    done.forEach((resolve) => resolve());
  }
}

function delayOf(pacer, item) {
  const pace = SPEEDS[pacer.current];
  return item.wait * pace.turn + item.fruits * pace.fruit;
}

// Whether the item first in line is due now; if it is paced and not due,
// sets the timer for when it is.
function due(pacer, head) {
  if (pacer.stepping || !head.paced) {
    pacer.since = pacer.now();
    return true;
  }
  if (pacer.paused) {
    return false;
  }
  const at = pacer.since + delayOf(pacer, head);
  const left = at - pacer.now();
  if (left > 0) {
    pacer.timer ??= pacer.schedule(() => {
      pacer.timer = null;
      pump(pacer);
    }, left);
    return false;
  }
  pacer.since = at;
  return true;
}

// Runs what is due and sets the timer for what is not. A call made while
// it runs (from a run) returns at once: the loop sees the change.
function pump(pacer) {
  if (pacer.pumping) {
    return;
  }
  pacer.pumping = true;
  try {
    while (pacer.queue.length > 0 && !pacer.held && due(pacer, pacer.queue[0])) {
      const head = pacer.queue.shift();
      if (pacer.stepping && head.endsTurn) {
        pacer.stepping = false;
      }
      runItem(head);
    }
  } finally {
    pacer.pumping = false;
  }
  pacer.stepping = false;
  settleIfIdle(pacer);
}
