import assert from "node:assert/strict";
import { test } from "node:test";

import { answersFrom, linkTo } from "../link.js";

test("a fragment gives the pieces to type, one line each", () => {
  for (const [fragment, pieces] of [
    ["#step=3&start=peach", ["3\r", "peach\r"]],
    ["#start=peach&step=3", ["3\r", "peach\r"]],  // the step is asked first
    ["#step=1e%2B2", ["1e+2\r"]],
    ["#step=1e+2", ["1e+2\r"]],  // a plus stays a plus
    ["#input=3%0Apeach%0A", ["3\n", "peach\n"]],
    ["#input=3%20peach", ["3 peach"]],  // no Enter unless it is there
    ["#input=3%0D%0Apeach", ["3\r\n", "peach"]],
    ["#input=x&step=3", ["x"]],  // the input as it stands wins
    ["#input=", []],
    ["", []],
    ["#about", []],
    ["#step=%E0", []],  // does not decode: nothing typed
  ]) {
    assert.deepEqual(answersFrom(fragment), pieces, fragment);
  }
});

test("the link to a game types what was sent", () => {
  for (const sent of ["3\npeach\n", "1\t5\n", "a&b=c%\n", "\u00e9\ud83c\udf4e\n"]) {
    assert.equal(answersFrom(linkTo(sent)).join(""), sent);
  }
});
