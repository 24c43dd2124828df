import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { makeRecord, readOutput, readPrompt, recordExit, recordSent } from "../game/model.js";
import { back, countOne, finish, linkBack, step } from "../game/showing.js";
import { inGame, reading, startGame, startPage } from "../game/state.js";
import { makeLinesView } from "./lines_view.js";
import { readTaken } from "../game/trace_test_support.js";

const LISTING = "This program will cycle through these fruits: \nA, B, C, \n\nstep?: ";

// The view on a terminal and a log that record what they are given.
function setUp() {
  const seen = { screen: "", calls: [], log: "" };
  const display = {
    cols: 80,
    write: (text) => {
      seen.screen += text;
    },
    reset: () => {
      seen.screen = "";
      seen.calls.push("reset");
    },
    turnLine: (turn) => seen.calls.push(`line ${turn}`),
    show: ({ marked, hiddenFrom }) => seen.calls.push(`show ${marked} ${hiddenFrom}`),
  };
  const transcript = {
    add: (text) => {
      seen.log += text;
    },
    flush: () => seen.calls.push("flush"),
    clear: () => {
      seen.log = "";
      seen.calls.push("clear");
    },
    quiet: (on) => seen.calls.push(`quiet ${on}`),
  };
  return { seen, view: makeLinesView({ display, transcript }) };
}

// A game of this id at the step prompt, and its record.
function waiting(id = 1) {
  const record = makeRecord();
  readOutput(record, LISTING);
  readPrompt(record);
  return { record, state: reading(startGame(startPage(), { id, record }), id, { waiting: true, ahead: 0, prompted: true }) };
}

const play = (state, moves) => moves.reduce((from, [move, ...with_]) => move(from, ...with_), state);

// Draws each state in turn, from the one before; returns the last.
function drawAll(view, states) {
  states.reduce((old, state) => {
    view.draw(state, old);
    return state;
  }, { page: null, game: null });
  return states.at(-1);
}

describe("the game's lines", () => {
  it("write what the program wrote as the count reaches it, with what was sent, each turn's line told", () => {
    const { seen, view } = setUp();
    const { record, state } = waiting();
    drawAll(view, [startPage(), state]);
    assert.deepEqual(seen.calls, ["reset", "clear", "quiet false", "flush"], "no marks to take away");
    assert.equal(seen.screen, LISTING);
    recordSent(record, "1\n");
    const sent = reading(state, 1, { waiting: false, ahead: 0 });
    view.draw(sent, state);
    assert.ok(seen.log.endsWith("step?: 1\n"), "what was sent, in the log");
    readOutput(record, "\n");
    readTaken(record, ["A", "B"]);
    const arrived = inGame(sent, 1, (_, showing) => ({ ...showing }));
    seen.calls = [];
    view.draw(arrived, sent);
    assert.ok(!seen.screen.includes("Now adding"), "no turn shown before the count reaches it");
    const first = inGame(arrived, 1, step);
    view.draw(first, arrived);
    assert.deepEqual(seen.calls, ["quiet true", "line 1"]);
    assert.ok(seen.screen.endsWith("Now adding A to the salad.\n"));
    const second = inGame(first, 1, step);
    view.draw(second, first);
    assert.deepEqual(seen.calls, ["quiet true", "line 1", "line 2"]);
    view.draw(second, second);
    assert.equal(seen.calls.length, 3, "drawn again, nothing new");
    assert.equal(seen.log.match(/step\?: 1\n/g).length, 1, "sent once");

    // A game first drawn with what it was sent already.
    const typed = waiting(2);
    recordSent(typed.record, "7\n");
    view.draw(reading(typed.state, 2, { waiting: false, ahead: 0 }), second);
    assert.equal(seen.log, `${LISTING}7\n`);
  });

  it("marks the turn gone back to and hides what came after, only as they change", () => {
    const { seen, view } = setUp();
    const { record, state } = waiting();
    recordSent(record, "1\n");
    readOutput(record, "\n");
    readTaken(record, ["A", "B", "C"]);
    const counted = inGame(inGame(inGame(state, 1, step), 1, step), 1, step);
    drawAll(view, [state, counted]);
    seen.calls = [];
    const backOnce = inGame(counted, 1, back);
    const backTwice = inGame(backOnce, 1, back);
    view.draw(backOnce, counted);
    view.draw(backTwice, backOnce);
    view.draw(backTwice, backTwice);
    assert.deepEqual(seen.calls, ["show 2 3", "show 1 2"]);

    // Part way through a walk gone back over, and on to the count's fruit.
    const six = waiting(2);
    recordSent(six.record, "2\na\n");
    readTaken(six.record, ["A", "C", "B"]);
    const walked = inGame(inGame(six.state, 2, step), 2, step);  // A, then B C
    view.draw(walked, backTwice);
    seen.calls = [];
    const partWay = play(walked, [[inGame, 2, back], [inGame, 2, countOne]]);
    view.draw(partWay, walked);
    view.draw(inGame(partWay, 2, countOne), partWay);
    assert.deepEqual(seen.calls, ["show null 2", "show null null"]);
    // Back to the circle being built: no turn's line marked, every one hidden.
    const built = play(walked, [[inGame, 2, back], [inGame, 2, linkBack]]);
    seen.calls = [];
    view.draw(built, walked);
    assert.deepEqual(seen.calls, ["show null 1"]);
  });

  it("says an interrupt in the log, speaks it again at the end, and waits anew for a new game", () => {
    const { seen, view } = setUp();
    const { record, state } = waiting();
    drawAll(view, [startPage(), state]);
    recordExit(record, { status: 130, interrupted: true });
    const stopped = inGame(state, 1, finish);
    seen.calls = [];
    view.draw(stopped, state);
    view.draw(inGame(stopped, 1, finish), stopped);
    assert.ok(seen.log.endsWith("step?: ^C\n"));
    assert.equal(seen.log.match(/\^C/g).length, 1);
    assert.deepEqual(seen.calls, ["quiet false"]);
    const next = waiting(2).state;
    view.draw(next, stopped);
    assert.deepEqual(seen.calls, ["quiet false", "reset", "clear", "quiet false", "flush"]);
    assert.equal(seen.screen, LISTING, "the new game's alone");
  });

  it("echoes what is typed, and takes back what it can", () => {
    const { seen, view } = setUp();
    view.echo("12");
    view.erase("2");
    const erased = seen.screen;
    assert.notEqual(erased, "12");
    view.erase("x");  // not on the line: nothing taken back
    assert.equal(seen.screen, erased);
  });
});
