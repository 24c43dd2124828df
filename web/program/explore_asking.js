// Explore's side of its worker: the answers kept for the visit, and one
// question put to a worker of its own (the worker's side is exploreSteps in
// explore_runner.js). A question's worker ends once it is answered or
// replaced, with everything its runs made.

// The answers kept for the visit: start fruit -> Map(step -> last fruit).
export function makeKnown() {
  return new Map();
}

// The steps from `from` to `to` from `start`: { found, missing }, found the
// [step, last] pairs kept, missing the steps never answered, each in order.
export function lookUp(known, start, from, to) {
  const ofStart = known.get(start);
  const found = [];
  const missing = [];
  for (let step = from; step <= to; step += 1) {
    if (ofStart?.has(step)) {
      found.push([step, ofStart.get(step)]);
    } else {
      missing.push(step);
    }
  }
  return { found, missing };
}

// Keeps answers, [[step, last], ...], for the start fruit.
export function keep(known, start, answers) {
  const ofStart = known.get(start) ?? new Map();
  known.set(start, ofStart);
  for (const [step, last] of answers) {
    ofStart.set(step, last);
  }
}

// Asks a new worker, made by `startWorker()` (which may throw), for `steps`
// from `start`, handing it the program once `compiled` resolves to it.
// Answers are kept in `known` and told to `on` as they come:
// on.answers([[step, last], ...]), on.failed(step, report), on.done() once
// all are in, or on.error(report) if the worker cannot start or stops, or
// the program cannot load. Returns { stop(), running() }: stop() ends the
// worker, and no word of it comes after; running() says whether it runs.
export function askWorker({ startWorker, compiled, known, start, steps, on }) {
  let worker = null;
  const asked = {
    stop() {
      worker?.terminate();
      worker = null;
    },
    running: () => worker !== null,
  };
  const failed = (report) => {
    asked.stop();
    on.error(report);
  };
  try {
    worker = startWorker();
  } catch (error) {
    failed(`Explore needs a worker, which could not start here (${error.message}).`);
    return asked;
  }
  const mine = worker;  // a stopped worker's last words are not heard
  worker.onmessage = ({ data }) => mine === worker && heard(data, { asked, known, start, on });
  worker.onerror = (event) => {
    event.preventDefault();
    if (mine === worker) {
      failed("Explore's worker stopped, or could not start here, so the program did not run for these steps.");
    }
  };
  compiled.then(
    (module) => mine === worker && worker.postMessage({ compiled: module, start, steps }),
    (error) => mine === worker && failed(`The program could not load: ${error.message}`),
  );
  return asked;
}

// One message from the worker, as exploreSteps posts them.
function heard(data, { asked, known, start, on }) {
  if (data.kind === "answers") {
    keep(known, start, data.answers);
    on.answers(data.answers);
  } else if (data.kind === "failed") {
    on.failed(data.step, data.report);
  } else {  // done
    asked.stop();  // with everything it made
    on.done();
  }
}
