import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { makeRecord, readOutput, readPrompt } from "../game/model.js";
import { reading, setNamed, setPace, startGame, startPage } from "../game/state.js";
import { makeNamedView } from "./named_view.js";

describe("the fruit a tap named", () => {
  it("is named in the ring's centre and on the control beside it, as it changes", () => {
    const record = makeRecord();
    readOutput(record, "This program will cycle through these fruits: \nA, B, C, \n\nFrom the fruit above, which would you like to start with?: ");
    readPrompt(record);
    const start = reading(startGame(startPage(), { id: 1, record }), 1, { waiting: true, ahead: 0 });
    const named = [];
    const ring = { name: (name, lines) => named.push([name, lines]) };
    const control = { hidden: true, textContent: "" };
    const view = makeNamedView({ ring, control });
    view.draw(start, { page: null, game: null });
    assert.deepEqual([named, control.hidden, control.textContent], [[], true, ""], "nothing named: nothing drawn");
    const tapped = setNamed(start, { name: "B", choosing: "start" });
    view.draw(tapped, start);
    view.draw(setPace(tapped, "slow"), tapped);
    assert.deepEqual(named, [["B", ["Tap again to start with", "B"]]], "drawn once");
    assert.deepEqual([control.hidden, control.textContent], [false, "Start with B"]);
    view.draw(start, tapped);
    assert.deepEqual([named.at(-1), control.hidden, control.textContent], [[null, null], true, ""]);
  });
});
