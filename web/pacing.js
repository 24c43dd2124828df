// The pace at which the page shows the count. The program runs at full speed;
// what it reports is queued here and released a turn at a time, so that a
// person can follow the count around the ring.

// The milliseconds of one turn at each speed.
export const SPEEDS = Object.freeze({ slow: 400, normal: 140, fast: 45, instant: 0 });

function checkSpeed(name) {
  if (!Object.hasOwn(SPEEDS, name)) {
    throw new RangeError(`unknown speed: ${name}`);
  }
  return name;
}

// Returns a pacer that runs queued functions in the order pushed, each after
// its wait. schedule and cancel stand for setTimeout and clearTimeout; at most
// one timer is pending at a time.
//   push(run, { wait, endsTurn }) queues run, to run wait turns (a fraction
//     is fine) after what is before it has run, or after the push when nothing
//     is before it. With nothing to wait for (wait 0, or speed "instant") run
//     runs at once, before push returns. endsTurn marks where step() stops.
//   speed, setSpeed(name): the speed, a key of SPEEDS. A change during a wait
//     restarts that wait at the new speed.
//   pause(), resume(), paused: while paused nothing runs; resume restarts the
//     wait of the item next in line in full.
//   step() runs the queued items, their waits skipped, up to and including
//     the next one with endsTurn (everything queued if none has it), and
//     leaves the pacer paused.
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
} = {}) {
  let current = checkSpeed(speed);
  let queue = [];  // { run, wait, endsTurn }, in order
  let timer = null;
  let ready = false;  // the wait of queue[0] is over
  let paused = false;
  let stepping = false;  // step() is running items up to the end of a turn
  let pumping = false;
  let waiters = [];

  function stopTimer() {
    if (timer !== null) {
      cancel(timer);
      timer = null;
    }
    ready = false;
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

  // Runs what is due and sets the timer for what is not. A call made while
  // it runs (from a run) returns at once: the loop sees the change.
  function pump() {
    if (pumping) {
      return;
    }
    pumping = true;
    try {
      while (queue.length > 0) {
        const head = queue[0];
        if (!stepping) {
          if (paused) {
            break;
          }
          const delay = ready ? 0 : head.wait * SPEEDS[current];
          if (delay > 0) {
            if (timer === null) {
              timer = schedule(() => {
                timer = null;
                ready = true;
                pump();
              }, delay);
            }
            break;
          }
        }
        queue.shift();
        ready = false;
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
    push(run, { wait = 0, endsTurn = false } = {}) {
      if (typeof run !== "function") {
        throw new TypeError("run must be a function");
      }
      if (!(Number.isFinite(wait) && wait >= 0)) {
        throw new RangeError(`wait must be a number of turns >= 0, not ${wait}`);
      }
      queue.push({ run, wait, endsTurn: Boolean(endsTurn) });
      pump();
    },
    get speed() {
      return current;
    },
    setSpeed(name) {
      current = checkSpeed(name);
      stopTimer();
      pump();
    },
    get paused() {
      return paused;
    },
    pause() {
      paused = true;
      stopTimer();
    },
    resume() {
      paused = false;
      pump();
    },
    step() {
      paused = true;
      stopTimer();
      stepping = true;
      pump();
    },
    clear() {
      queue = [];
      stepping = false;
      stopTimer();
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
