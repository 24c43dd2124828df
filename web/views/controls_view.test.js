import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { makeRecord, readOutput, readPrompt, recordSent } from "../game/model.js";
import { countOne, goTo, pauseOrGoOn, step } from "../game/showing.js";
import { inGame, reading, setLinks, setMode, setPace, setView, startGame, startPage } from "../game/state.js";
import { makeControlsView } from "./controls_view.js";
import { readTaken } from "../game/trace_test_support.js";

// A control as the view sets it, each change counted.
function control() {
  const set = { changes: 0, attributes: {} };
  return new Proxy(set, {
    set(target, name, value) {
      target[name] = value;
      target.changes += 1;
      return true;
    },
    get(target, name) {
      if (name === "setAttribute" || name === "toggleAttribute") {
        return (attribute, value) => {
          target.attributes[attribute] = value;
          target.changes += 1;
        };
      }
      return target[name];
    },
  });
}

function counting(id = 1) {
  const record = makeRecord();
  readOutput(record, "This program will cycle through these fruits: \nA, B, C, D, E, F, \n\nstep?: ");
  readPrompt(record);
  recordSent(record, "2\na\n");
  readTaken(record, ["A", "C", "E"]);
  return reading(startGame(startPage(), { id, record }), id, { waiting: false, ahead: 0 });
}
const play = (state, moves) => moves.reduce((from, [move, ...with_]) => move(from, ...with_), state);

describe("the count's controls", () => {
  it("show the turns reached, the turn shown, Pause, the pace, the mode and the view", () => {
    const controls = Object.fromEntries(
      ["turn", "back", "on", "fruit", "link-back", "pause", "speed", "mode", "present", "show-links"]
        .map((name) => [name, control()]));
    const view = makeControlsView(controls);
    const first = counting();
    view.draw(first, { page: null, game: null });
    const { turn, back, on, fruit, pause, speed, mode, present } = controls;
    const turns = () => [turn.max, turn.value, turn.attributes["aria-valuetext"], turn.disabled, back.disabled, on.disabled,
                         fruit.disabled, controls["link-back"].disabled];
    assert.deepEqual(turns(), ["1", "1", "No turn yet", true, true, true, true, true], "before the first turn");
    assert.deepEqual([pause.textContent, speed.value, mode.value, present.textContent, present.attributes["aria-keyshortcuts"]],
                     ["Pause", "normal", "watch", "Present", "P"]);
    const stepped = play(first, [[inGame, 1, step], [inGame, 1, step], [inGame, 1, countOne]]);
    view.draw(stepped, first);
    assert.deepEqual(turns(), ["3", "3", "Turn 3: counting 1, D", false, false, false, false, false]);
    assert.deepEqual([pause.textContent, pause.attributes["data-paused"]], ["Go on", true]);
    const [changes, pauses, presents] = [turn.changes, pause.changes, present.changes];
    view.draw(stepped, stepped);
    assert.deepEqual([turn.changes, pause.changes, present.changes], [changes, pauses, presents], "drawn again: nothing changed");
    const going = play(stepped, [[inGame, 1, pauseOrGoOn], [setPace, "slow"], [setMode, "guess"], [setView, "present"]]);
    view.draw(going, stepped);
    assert.equal(turn.changes, changes, "the turn as it was: the slider left alone");
    assert.deepEqual([pause.textContent, speed.value, mode.value, present.textContent, present.attributes["aria-keyshortcuts"]],
                     ["Pause", "slow", "guess", "Stop presenting", "Escape"]);
    view.draw(setLinks(going, true), going);
    assert.equal(controls["show-links"].attributes["aria-pressed"], "true");
    view.draw(play(stepped, [[inGame, 1, countOne]]), going);
    assert.deepEqual(turns(), ["3", "3", "Turn 3: E", false, false, false, false, false], "a fruit on in the same turn");

    // A new game at the same turn, of another reach.
    const gone = play(stepped, [[inGame, 1, step], [inGame, 1, goTo, 1]]);
    const again = play(counting(2), [[inGame, 2, step]]);
    view.draw(gone, stepped);
    view.draw(again, gone);
    assert.deepEqual(turns(), ["1", "1", "Turn 1: A", false, false, false, false, false]);
  });
});
