import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { asksForStart, makeOutputWatcher } from "./output_watcher.js";

describe("makeOutputWatcher", () => {
  it("follows a whole game's output", () => {
    const classify = makeOutputWatcher();
    const cases = [
      ["Having trouble with a step size > 1, 1 works though...", null],
      ["This program will cycle through these fruits: ", null],
      ["APPLE, CHOKEBERRY, LOQUAT, ", {
        kind: "listing", names: ["APPLE", "CHOKEBERRY", "LOQUAT"],
      }],
      ["PEAR, QUINCE, ", {
        kind: "listing", names: ["APPLE", "CHOKEBERRY", "LOQUAT", "PEAR", "QUINCE"],
      }],
      ["and add one fruit to a salad, going at a step size of (please put in a step size): 3",
        null],
      ["Now adding LOQUAT to the salad.", { kind: "taken", name: "LOQUAT" }],
      ["Now adding APPLE to the salad.\n", { kind: "taken", name: "APPLE" }],
      ["The last fruit added is: QUINCE", { kind: "last", name: "QUINCE" }],
      ["Program has ended normally.", null],
    ];
    for (const [line, meaning] of cases) {
      assert.deepEqual(classify(line), meaning, line);
    }
  });

  it("lists only right after the heading, until another line comes", () => {
    const classify = makeOutputWatcher();
    const cases = [
      ["APPLE, PEAR, ", null],  // no heading yet
      ["This program will cycle through these fruits:", null],
      ["APPLE, PEAR, ", { kind: "listing", names: ["APPLE", "PEAR"] }],
      ["", null],  // ends the listing
      ["FIG, ", null],
      ["This program will cycle through these fruits:", null],  // starts afresh
      ["FIG, , KIWI, ", { kind: "listing", names: ["FIG", "KIWI"] }],
      ["Now adding FIG to the salad.", { kind: "taken", name: "FIG" }],
      ["LIME, ", null],
    ];
    for (const [line, meaning] of cases) {
      assert.deepEqual(classify(line), meaning, line);
    }
  });

  it("gives a listing the caller cannot change behind its back", () => {
    const classify = makeOutputWatcher();
    classify("This program will cycle through these fruits:");
    const first = classify("APPLE, ");
    first.names.push("BOGUS");
    assert.deepEqual(classify("PEAR, ").names, ["APPLE", "PEAR"]);
  });

  it("takes only the exact report lines", () => {
    const classify = makeOutputWatcher();
    const lines = [
      "Now adding  to the salad.",
      "Now adding PEACH to the salad",
      "Now adding RED CURRANT to the salad.",
      " Now adding PEACH to the salad.",
      "Now adding PEACH to the salad. ",
      "The last fruit added is: ",
      "The last fruit added is: RED CURRANT",
      " The last fruit added is: PEACH",
    ];
    for (const line of lines) {
      assert.equal(classify(line), null, line);
    }
  });

  it("knows the start's prompt also after the step's, when the program read both answers at once", () => {
    const STEP = "and add one fruit to a salad, going at a step size of (please put in a step size): ";
    const START = "From the fruit above, which would you like to start with?: ";
    assert.deepEqual([asksForStart(START), asksForStart(STEP + START), asksForStart(STEP)], [true, true, false]);
  });
});
