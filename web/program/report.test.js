import assert from "node:assert/strict";
import { test } from "node:test";

import { plainWords } from "./report.js";

// Each kind of report the program writes, as it writes it.
test("a report in plain words: what went wrong and what to type", () => {
  const at = " at line 1, column 1\n";
  for (const [report, words] of [
    ["\nraised CONSOLE.DATA_ERROR : whole-number read: digit expected, found 't'" + at,
     "The step must be a whole number, such as 3."],
    ["raised CONSOLE.DATA_ERROR : whole-number read: negative exponent" + at,
     "The step must be a whole number, such as 3."],
    ["raised CONSOLE.DATA_ERROR : whole-number read: number outside the integer range" + at,
     "The step is too far from 0: type a smaller whole number, such as 3."],
    ["raised CONSOLE.DATA_ERROR : whole-number read: exponent outside the integer range" + at,
     "The step's exponent is too large: type a whole number, such as 3."],
    ["raised CONSOLE.END_ERROR : whole-number read: input ended" + at,
     "The input ended before a step was typed."],
    ["raised CONSOLE.END_ERROR : fruit read: input ended at line 2, column 1",
     "The input ended before a fruit to start with was typed."],
    ["raised CONSOLE.DATA_ERROR : fruit read: \"kiwi\" is not a fruit name" + at,
     "kiwi is not in the circle: type one of the names listed, such as APPLE."],
    ["raised CONSOLE.DATA_ERROR : fruit read: \"peech\" is not a fruit name (did you mean PEACH?)" + at,
     "peech is not in the circle: did you mean PEACH? Type its name as listed."],
    ["raised CONSOLE.DATA_ERROR : fruit read: \"GARDEN_PEACH_TOMATOE...\" is not a fruit name" + at,
     "GARDEN_PEACH_TOMATOE... is not in the circle: type one of the names listed, such as APPLE."],
    ["raised CONSOLE.DATA_ERROR : fruit read: a fruit name must begin with a letter, found '_'" + at,
     "A fruit's name begins with a letter: type one of the names listed, such as APPLE."],
    // Reports the page has no plain words for.
    ["raised CONSOLE.DEVICE_ERROR : standard output: write failed: Broken pipe\n", null],
    ["something else entirely", null],
    ["raised CONSOLE.DATA_ERROR : whole-number read: negative exponent at line 12, column 34",
     "The step must be a whole number, such as 3."],
    ["A raised CONSOLE.DATA_ERROR : whole-number read: negative exponent" + at, null],
    ["raised CONSOLE.DATA_ERROR : whole-number read: negative exponent" + at + "and more", null],
    // A fruit read's message of a form the page does not know.
    ["raised CONSOLE.DATA_ERROR : fruit read: and \"kiwi\" is not a fruit name" + at,
     "A fruit's name begins with a letter: type one of the names listed, such as APPLE."],
    ["raised CONSOLE.DATA_ERROR : fruit read: \"kiwi\" is not a fruit name, nor a vegetable's" + at,
     "A fruit's name begins with a letter: type one of the names listed, such as APPLE."],
  ]) {
    assert.equal(plainWords(report, "APPLE"), words, report);
  }
  assert.equal(plainWords("raised CONSOLE.DATA_ERROR : fruit read: \"x\" is not a fruit name" + at),
               "x is not in the circle: type one of the names listed.");
});
