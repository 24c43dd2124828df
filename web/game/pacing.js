// The pace at which the page shows the count: a timer for the count's next
// move. The program runs at full speed; what it reports goes into the
// game's record, and the showing (showing.js) says what the count's next
// move is; the pacer makes it once its time has come, and the game arms it
// again for the move after.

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

// Returns a pacer that makes one move at a time, once its wait has passed.
// schedule and cancel stand for setTimeout and clearTimeout, now for
// performance.now; at most one timer is pending at a time.
//   arm(run, { wait, fruits }) has run made once wait turns (a fraction is
//     fine) and fruits fruits have passed at the speed, in place of any move
//     armed before. Armed by a move as it is made, the wait counts from when
//     that move was due, not from when a late timer made it, so that waits
//     shorter than a timer are made together on time; otherwise it counts
//     from now. A move with no wait is made before arm returns, or, armed by
//     a move, as soon as that move is done.
//   speed, setSpeed(name): the speed, a key of SPEEDS. A change during a wait
//     restarts that wait at the new speed.
//   clear() drops the move armed, and its timer.
// A move that throws is reported as an uncaught error.
export function makePacer({
  speed = "normal",
  schedule = setTimeout,
  cancel = clearTimeout,
  // Stryker disable next-line ArrowFunction: the tests keep the time with a clock of their own
  now = () => performance.now(),
} = {}) {
  const pacer = {
    current: checkSpeed(speed),
    armed: null,  // { run, wait, fruits }: the move to make
    timer: null,
    since: now(),  // when the wait of the move armed began
    moving: false,  // a move is being made
    // Called as plain functions: a browser's setTimeout and performance.now
    // throw when called as a method of anything else.
    schedule: (callback, ms) => schedule(callback, ms),
    cancel: (timer) => cancel(timer),
    now: () => now(),
  };
  return {
    arm: (run, options) => arm(pacer, run, options),
    get speed() {
      return pacer.current;
    },
    setSpeed(name) {
      pacer.current = checkSpeed(name);
      restart(pacer);
      pump(pacer);
    },
    clear() {
      pacer.armed = null;
      restart(pacer);
    },
  };
}

function arm(pacer, run, { wait = 0, fruits = 0 } = {}) {
  if (typeof run !== "function") {
    throw new TypeError("run must be a function");
  }
  checkWait("wait", wait);
  checkWait("fruits", fruits);
  pacer.cancel(pacer.timer);  // clearTimeout takes null for no timer
  pacer.timer = null;
  if (!pacer.moving) {
    pacer.since = pacer.now();
  }
  pacer.armed = { run, wait, fruits };
  pump(pacer);
}

// Stops the timer; the wait of the move armed begins again now.
function restart(pacer) {
  pacer.cancel(pacer.timer);
  pacer.timer = null;
  pacer.since = pacer.now();
}

// Stryker disable BlockStatement: what a move throws goes to the console, which no unit test hears
function make(run) {
  try {
    run();
  } catch (error) {
    queueMicrotask(() => {
      throw error;
    });
  }
}
// Stryker restore BlockStatement

// Makes the moves that are due, one after the other, and sets the timer for
// one that is not. A move armed by a move is taken by the loop, not made
// inside the move before it.
function pump(pacer) {
  if (pacer.moving) {
    return;
  }
  pacer.moving = true;
  try {
    while (pacer.armed !== null && pacer.timer === null) {
      const { run, wait, fruits } = pacer.armed;
      const pace = SPEEDS[pacer.current];
      const at = pacer.since + wait * pace.turn + fruits * pace.fruit;
      const left = at - pacer.now();
      if (left > 0) {
        pacer.timer = pacer.schedule(() => {
          pacer.timer = null;
          pump(pacer);
        }, left);
      } else {
        pacer.since = at;
        pacer.armed = null;
        make(run);
      }
    }
  } finally {
    pacer.moving = false;
  }
}
