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
  now = () => performance.now(),
} = {}) {
  let current = checkSpeed(speed);
  let queue = [];  // { run, wait, fruits, paced, endsTurn }, in order
  let timer = null;
  let since = now();  // when the wait of queue[0] began
  let paused = false;
  let held = false;
  let stepping = false;  // step() is running items up to the end of a turn
  let pumping = false;
  let waiters = [];

  // Stops the timer; the wait of queue[0] begins again now.
  function restart() {
    if (timer !== null) {
      cancel(timer);
      timer = null;
    }
    since = now();
  }

  function runItem(item) {
    try {
      item.run();
    } catch (error) {
      queueMicrotask(() => {
        throw error;
      });
    }
  }

  function settleIfIdle() {
    if (queue.length === 0 && waiters.length > 0) {
      const done = waiters;
      waiters = [];
      done.forEach((resolve) => resolve());
    }
  }

  function delayOf(item) {
    const pace = SPEEDS[current];
    return item.wait * pace.turn + item.fruits * pace.fruit;
  }

  // Runs what is due and sets the timer for what is not. A call made while
  // it runs (from a run) returns at once: the loop sees the change.
  function pump() {
    if (pumping) {
      return;
    }
    pumping = true;
    try {
      while (queue.length > 0 && !held) {
        const head = queue[0];
        if (!stepping && head.paced) {
          if (paused) {
            break;
          }
          const due = since + delayOf(head);
          const left = due - now();
          if (left > 0) {
            timer ??= schedule(() => {
              timer = null;
              pump();
            }, left);
            break;
          }
          since = due;
        } else {
          since = now();
        }
        queue.shift();
        if (stepping && head.endsTurn) {
          stepping = false;
        }
        runItem(head);
      }
    } finally {
      pumping = false;
    }
    stepping = false;
    settleIfIdle();
  }

  return {
    push(run, { wait = 0, fruits = 0, endsTurn = false, holds = false } = {}) {
      if (typeof run !== "function") {
        throw new TypeError("run must be a function");
      }
      checkWait("wait", wait);
      checkWait("fruits", fruits);
      const paced = wait > 0 || fruits > 0 || Boolean(endsTurn) || Boolean(holds);
      if (queue.length === 0) {
        since = now();  // the wait counts from the push
      }
      queue.push({ run, wait, fruits, paced, endsTurn: Boolean(endsTurn) });
      pump();
    },
    get speed() {
      return current;
    },
    setSpeed(name) {
      current = checkSpeed(name);
      restart();
      pump();
    },
    get paused() {
      return paused;
    },
    pause() {
      paused = true;
      restart();
    },
    resume() {
      paused = false;
      restart();
      pump();
    },
    get held() {
      return held;
    },
    hold() {
      held = true;
    },
    release() {
      held = false;
      restart();
      pump();
    },
    step() {
      if (held || !queue.some((item) => item.paced)) {
        return false;
      }
      paused = true;
      restart();
      stepping = true;
      pump();
      return true;
    },
    clear() {
      queue = [];
      held = false;
      stepping = false;
      restart();
      settleIfIdle();
    },
    get idle() {
      return queue.length === 0;
    },
    whenIdle() {
      if (queue.length === 0) {
        return Promise.resolve();
      }
      return new Promise((resolve) => waiters.push(resolve));
    },
  };
}
