import { it } from "node:test";
import assert from "node:assert/strict";
import { readSteps } from "./steps.js";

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
