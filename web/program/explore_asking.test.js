import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { askWorker, keep, lookUp, makeKnown } from "./explore_asking.js";

// A stand-in for a worker: it keeps what it is sent, and says what a test
// makes it say, as a worker's messages and errors come.
function fakeWorker() {
  const worker = {
    sent: [],
    ended: false,
    postMessage(message) {
      worker.sent.push(message);
    },
    terminate() {
      worker.ended = true;
    },
    say(data) {
      worker.onmessage({ data });
    },
    stop() {
      let prevented = false;
      worker.onerror({ preventDefault: () => (prevented = true) });
      return prevented;
    },
  };
  return worker;
}

// Asks a fake worker for `steps` from PEAR; resolves once the program is
// handed over (or not), with what the view is told.
async function asking({ steps = [1, 2, 3], compiled = Promise.resolve("module"), known = makeKnown() } = {}) {
  const worker = fakeWorker();
  const told = [];
  const on = Object.fromEntries(["answers", "failed", "done", "error"].map(
    (kind) => [kind, (...said) => told.push([kind, ...said])]));
  const asked = askWorker({ startWorker: () => worker, compiled, known, start: "PEAR", steps, on });
  await compiled.catch(() => {});
  return { worker, told, asked, known };
}

describe("Explore's answers kept for the visit", () => {
  it("finds the steps kept for a start, and the ones to run", () => {
    const known = makeKnown();
    keep(known, "PEAR", [[2, "LIME"], [4, "PLUM"]]);
    keep(known, "APPLE", [[3, "FIG"]]);
    assert.deepEqual(lookUp(known, "PEAR", 1, 4), { found: [[2, "LIME"], [4, "PLUM"]], missing: [1, 3] });
    assert.deepEqual(lookUp(known, "LIME", -1, 0), { found: [], missing: [-1, 0] });
  });
});

describe("a question put to Explore's worker", () => {
  it("hands the worker the program and the steps, and keeps and tells the answers as they come", async () => {
    const { worker, told, asked, known } = await asking();
    assert.deepEqual(worker.sent, [{ compiled: "module", start: "PEAR", steps: [1, 2, 3] }]);
    worker.say({ kind: "answers", answers: [[1, "LIME"], [3, "FIG"]] });
    worker.say({ kind: "failed", step: 2, report: "RuntimeError: unreachable" });
    assert.ok(asked.running());
    worker.say({ kind: "done" });
    assert.deepEqual(told, [["answers", [[1, "LIME"], [3, "FIG"]]], ["failed", 2, "RuntimeError: unreachable"], ["done"]]);
    assert.deepEqual(lookUp(known, "PEAR", 1, 3), { found: [[1, "LIME"], [3, "FIG"]], missing: [2] },
                     "a failed run is not kept");
    assert.ok(worker.ended && !asked.running(), "the worker ends once all are in");
  });

  it("hears nothing more once stopped, and sends no program to a worker stopped", async () => {
    let handOver;
    const compiled = new Promise((resolve) => (handOver = resolve));
    const worker = fakeWorker();
    const told = [];
    const asked = askWorker({ startWorker: () => worker, compiled, known: makeKnown(), start: "PEAR", steps: [1],
                              on: { answers: () => told.push("answers"), error: () => told.push("error") } });
    asked.stop();
    handOver("module");
    await compiled;
    worker.say({ kind: "answers", answers: [[1, "LIME"]] });
    assert.equal(worker.stop(), true, "the error is kept from the console");
    assert.deepEqual([told, worker.sent, worker.ended], [[], [], true]);

    let refuse;
    const unloadable = new Promise((resolve, reject) => (refuse = reject));
    askWorker({ startWorker: () => fakeWorker(), compiled: unloadable, known: makeKnown(), start: "PEAR", steps: [1],
                on: { error: () => told.push("error") } }).stop();
    refuse(new Error("bad bytes"));
    await unloadable.catch(() => {});
    assert.deepEqual(told, [], "nor that the program could not load");
  });

  it("reports a worker that cannot start, that stops, or a program that cannot load", async () => {
    const told = [];
    const on = { error: (report) => told.push(report) };
    const refused = askWorker({ startWorker: () => { throw new Error("no workers here"); },
                                compiled: Promise.resolve("module"), known: makeKnown(), start: "PEAR", steps: [1], on });
    assert.equal(refused.running(), false);
    const stopped = await asking();
    stopped.worker.stop();
    const unloaded = await asking({ compiled: Promise.reject(new Error("bad bytes")) });
    assert.deepEqual([told, stopped.told, unloaded.told], [
      ["Explore needs a worker, which could not start here (no workers here)."],
      [["error", "Explore's worker stopped, or could not start here, so the program did not run for these steps."]],
      [["error", "The program could not load: bad bytes"]],
    ]);
    assert.ok(stopped.worker.ended && unloaded.worker.ended && !unloaded.asked.running());
  });
});
