import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { linePieces, makeLineSplitter } from "./lines.js";

describe("linePieces", () => {
  it("cuts after each line end", () => {
    assert.deepEqual(linePieces("a\nb\n\nc"), ["a\n", "b\n", "\n", "c"]);
    assert.deepEqual(linePieces("a\r\n"), ["a\r\n"]);
    assert.deepEqual(linePieces(""), []);
  });
});

describe("makeLineSplitter", () => {
  it("assembles lines from pieces", () => {
    const cases = [
      { pieces: ["Now adding ", "PEACH", " to the salad.", "\n"],
        lines: [[], [], [], ["Now adding PEACH to the salad.\n"]], rest: "" },
      { pieces: ["a\nb", "c\n\nd"], lines: [["a\n"], ["bc\n", "\n"]], rest: "d" },
      { pieces: ["", "\n", "x"], lines: [[], ["\n"], []], rest: "x" },
      { pieces: ["step size): "], lines: [[]], rest: "step size): " },
    ];
    for (const { pieces, lines, rest } of cases) {
      const splitter = makeLineSplitter();
      assert.deepEqual(pieces.map((piece) => splitter.push(piece)), lines, pieces.join("|"));
      assert.equal(splitter.rest(), rest);
    }
  });

  it("forgets the partial line it gave back", () => {
    const splitter = makeLineSplitter();
    splitter.push("prompt: ");
    assert.equal(splitter.rest(), "prompt: ");
    assert.equal(splitter.rest(), "");
    assert.deepEqual(splitter.push("Now adding FIG to the salad.\n"),
      ["Now adding FIG to the salad.\n"]);
  });
});
