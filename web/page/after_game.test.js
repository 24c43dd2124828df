import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { makeAfterGame } from "./after_game.js";

describe("what is typed after a game", () => {
  it("starts a new game on Enter alone, and refuses a line typed as if the game went on", () => {
    for (const [typed, said] of [
      [["\r"], ["new"]],
      [["peach", "\r"], [null, "refused"]],
      [["peach\r"], ["refused"]],  // a paste's Enter ends its line too
      [["ab", "\x7f\x7f", "\r"], [null, null, "new"]],  // taken back to nothing
      [["ab", "\x15", "\r"], [null, null, "new"]],  // Ctrl-U
      [["\x1b[A", "\r"], [null, "new"]],  // an arrow types nothing
      [["x\r", "\r"], ["refused", "new"]],  // refused once, the line is empty again
    ]) {
      const after = makeAfterGame();
      assert.deepEqual(typed.map((data) => after.take(data)), said, JSON.stringify(typed));
    }
  });
});
