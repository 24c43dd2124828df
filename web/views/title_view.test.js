import assert from "node:assert/strict";
import { it } from "node:test";

import { makeRecord, readOutput, readTrace, recordSent } from "../game/model.js";
import { heardOf } from "../game/state.js";
import { traceOf } from "../game/trace_test_support.js";
import { makeTitleView } from "./title_view.js";

it("tells the game from its first turn heard, and nothing before or without a game", () => {
  const record = makeRecord();
  readOutput(record, "This program will cycle through these fruits: \nA, B, C, \n\n");
  recordSent(record, "3\nb\n");
  const element = { textContent: "" };
  const view = makeTitleView(element);
  const shown = (game) => {
    view.draw({ game });
    return element.textContent;
  };
  assert.equal(shown(null), "");
  assert.equal(shown({ record, heard: heardOf(record) }), "", "no turn heard yet");
  readTrace(record, traceOf(record.count.order, ["B"]));
  readOutput(record, "Now adding B to the salad.\n");
  assert.equal(shown({ record, heard: heardOf(record) }), "Step 3 from B");
});
