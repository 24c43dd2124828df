import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { exploreSteps, lastFruitOf, runPiped } from "./explore_runner.js";

// A stand-in for the program: it reads all its input, and writes what
// `answer(input)` gives, { status, output, errors }, or throws what it throws.
function fakeProgram(answer) {
  const runs = [];
  const run = async ({ read, write }) => {
    let input = "";
    for (let bytes = await read(3); bytes.length > 0; bytes = await read(3)) {
      assert.ok(bytes.length <= 3, "a read gives no more than it asks for");
      input += new TextDecoder().decode(bytes);
    }
    runs.push(input);
    const { status = 0, output = "", errors = "" } = answer(input);
    const encoder = new TextEncoder();
    write(1, encoder.encode(output));
    write(2, encoder.encode(errors));
    return status;
  };
  return { run, runs };
}

const ended = (last) => `Now adding ${last} to the salad.\nThe last fruit added is: ${last}\nProgram has ended normally.`;

describe("the runs in the worker", () => {
  it("pipes the step and the start in, and takes the last fruit the program names", async () => {
    const { run, runs } = fakeProgram((input) => ({ output: ended(input.startsWith("2") ? "DATE" : "PEAR") }));
    const posted = [];
    await exploreSteps({ run, start: "APPLE", steps: [1, 2, -3], post: (message) => posted.push(message) });
    assert.deepEqual(runs, ["1\nAPPLE\n", "2\nAPPLE\n", "-3\nAPPLE\n"]);
    assert.deepEqual(posted, [
      { kind: "answers", answers: [[1, "PEAR"], [2, "DATE"], [-3, "PEAR"]] },
      { kind: "done" },
    ]);
  });

  it("sends the answers in batches as time goes by", async () => {
    const { run } = fakeProgram(() => ({ output: ended("PEAR") }));
    let clock = 0;
    const posted = [];
    await exploreSteps({
      run, start: "APPLE", steps: [1, 2, 3, 4, 5], every: 50,
      now: () => (clock += 25), post: (message) => posted.push(message),
    });
    // Each answer comes 25 ms after the one before: a batch goes once 50 ms have gone by.
    assert.deepEqual(posted.map((message) => message.answers?.map(([step]) => step) ?? message.kind),
                     [[1, 2], [3, 4], [5], "done"]);
  });

  it("reports a run that fails, traps or names no last fruit, and takes none of them for an answer", async () => {
    const { run } = fakeProgram((input) => {
      if (input.startsWith("2")) {
        return { status: 1, output: "From the fruit above…: \n", errors: "DATA_ERROR on the start fruit\n" };
      }
      if (input.startsWith("3")) {
        throw new WebAssembly.RuntimeError("unreachable");
      }
      if (input.startsWith("4")) {
        return { output: "Now adding PEAR to the salad.\n" };
      }
      if (input.startsWith("5")) {
        return { status: 1, output: ended("PEAR") };  // its last write failed
      }
      return { output: ended("PEAR") };
    });
    const posted = [];
    await exploreSteps({ run, start: "APPLE", steps: [1, 2, 3, 4, 5, 6], post: (message) => posted.push(message) });
    assert.deepEqual(posted, [
      { kind: "answers", answers: [[1, "PEAR"]] },
      { kind: "failed", step: 2, report: "DATA_ERROR on the start fruit" },
      { kind: "failed", step: 3, report: "RuntimeError: unreachable" },
      { kind: "failed", step: 4, report: "the program ended with status 0 and named no last fruit" },
      { kind: "failed", step: 5, report: "the program ended with status 1" },
      { kind: "answers", answers: [[6, "PEAR"]] },
      { kind: "done" },
    ]);
  });

  it("hands the program its input in pieces no larger than asked, and gathers what it writes", async () => {
    const run = async ({ read, write }) => {
      assert.deepEqual([...await read(4)], [..."12\nA"].map((c) => c.charCodeAt(0)));
      assert.equal((await read(64)).length, 2);
      assert.equal((await read(64)).length, 0, "then the end of the input");
      const bytes = new TextEncoder().encode("Ça va");
      write(1, bytes.subarray(0, 1));  // a character split across two writes
      write(1, bytes.subarray(1));
      // The program writes from its own memory, which it then uses again.
      const buffer = new TextEncoder().encode("oops");
      write(2, buffer);
      buffer.fill(0);
      return 3;
    };
    assert.deepEqual(await runPiped(run, "12\nAB\n"), { status: 3, output: "Ça va", errors: "oops" });
  });

  it("finds the last fruit in a whole output, or none", () => {
    assert.equal(lastFruitOf(`This program will cycle through these fruits: \nAPPLE, PEAR, \n${ended("PEAR")}`), "PEAR");
    assert.equal(lastFruitOf("The last fruit added is: LIME"), "LIME", "a last line without its line end");
    assert.equal(lastFruitOf("Now adding PEAR to the salad.\n"), null);
  });
});
