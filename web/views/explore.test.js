import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { gameLink, placesAfter, readSteps, ticks } from "./explore.js";
import { exploreSteps, lastFruitOf, runPiped } from "../program/explore_runner.js";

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
      now: () => (clock += 20), post: (message) => posted.push(message),
    });
    assert.deepEqual(posted.map((message) => message.answers?.map(([step]) => step) ?? message.kind),
                     [[1, 2, 3], [4, 5], "done"]);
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
      write(2, new TextEncoder().encode("oops"));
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

describe("the view's sums", () => {
  it("reads the steps asked for", () => {
    for (const [from, to, expected] of [
      ["1", "100", { from: 1, to: 100 }],
      [" -5", "+5 ", { from: -5, to: 5 }],
      ["7", "7", { from: 7, to: 7 }],
      ["2147482648", "2147483647", { from: 2147482648, to: 2147483647 }],
      ["-2147483648", "-2147482649", { from: -2147483648, to: -2147482649 }],
      ["1", "1000", { from: 1, to: 1000 }],
    ]) {
      assert.deepEqual(readSteps(from, to), expected, `${from} to ${to}`);
    }
    for (const [from, to, error] of [
      ["", "100", /whole numbers/],
      ["1.5", "100", /whole numbers/],
      ["1e2", "200", /whole numbers/],
      ["1", "1001", /At most 1,000 steps/],
      ["2147483647", "2147483648", /from -2147483648 to 2147483647/],
      ["-2147483649", "-2147483648", /from -2147483648 to 2147483647/],
      ["10", "9", /first step comes before the last/],
    ]) {
      assert.match(readSteps(from, to).error, error, `${from} to ${to}`);
    }
  });

  it("counts the places round the circle from the start, in the order listed", () => {
    const names = ["APPLE", "PEAR", "PLUM", "LIME"];
    assert.equal(placesAfter(names, "PEAR", "PEAR"), 0);
    assert.equal(placesAfter(names, "PEAR", "LIME"), 2);
    assert.equal(placesAfter(names, "PEAR", "APPLE"), 3, "round past the end");
  });

  it("puts round numbers on an axis", () => {
    assert.deepEqual(ticks(1, 100), [20, 40, 60, 80, 100]);
    assert.deepEqual(ticks(0, 53, 6), [0, 10, 20, 30, 40, 50]);
    assert.deepEqual(ticks(-5, 5), [-4, -2, 0, 2, 4]);
    assert.deepEqual(ticks(7, 7), [7]);
  });

  it("links a step's game", () => {
    assert.equal(gameLink(-3, "PEAR"), "#step=-3&start=PEAR");
  });
});
