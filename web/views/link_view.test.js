import assert from "node:assert/strict";
import { describe, it, mock } from "node:test";

import { makeRecord, readOutput, readPrompt, recordExit, recordSent } from "../game/model.js";
import { countOne, step } from "../game/showing.js";
import { inGame, reading, setLinks, setPace, setView, startGame, startPage } from "../game/state.js";
import { linkOf, makeLinkView } from "./link_view.js";
import { readTaken } from "../game/trace_test_support.js";

const LISTING = "This program will cycle through these fruits: \nA, B, C, D, E, F, \n\nstep?: ";

// A page whose game (id) was sent `sent` and has taken these fruits, its
// program exited if `exited`.
function pageOf({ id = 1, sent = "2\na\n", taken = ["A", "C", "E", "B", "F", "D"], exited = true, fromLink = false, page = {} } = {}) {
  const record = makeRecord();
  readOutput(record, LISTING);
  readPrompt(record);
  if (sent !== "") {
    recordSent(record, sent);
  }
  readTaken(record, taken, { before: "\n" });
  if (exited) {
    recordExit(record, { status: 0, interrupted: false });
  }
  return reading(startGame(startPage(page), { id, record, fromLink }), id, { waiting: false, ahead: 0 });
}
const play = (state, moves) => moves.reduce((from, [move, ...with_]) => move(from, ...with_), state);
// The showing stepped turns turns on, paused there.
const stepped = (state, turns) => play(state, Array(turns).fill([inGame, state.game.id, step]));

describe("the link to a game and the page's address", () => {
  // [name, state, link, address]
  it("link the game where it can be linked to", () => {
    const ended = stepped(pageOf(), 6);
    for (const [name, state, link, address] of [
      ["no game", startPage(), null, null],
      ["nothing typed", pageOf({ sent: "", taken: [], exited: false }), null, ""],
      ["nothing typed, a link's game", pageOf({ sent: "", taken: [], exited: false, fromLink: true }), null, null],
      ["the step typed", pageOf({ sent: "2\n", taken: [], exited: false }), null, "#step=2&pace=normal"],
      ["an end of input", (() => {
        const state = pageOf({ sent: "2\n", taken: [], exited: false });
        state.game.record.endedInput = true;
        return reading(state, 1, { waiting: false, ahead: 0 });
      })(), null, null],
      ["playing", pageOf(), null, "#step=2&start=a&pace=normal"],
      ["paused at a turn", stepped(pageOf(), 3), "#step=2&start=a&turn=3", "#step=2&start=a&turn=3&pace=normal"],
      ["part way, paused", play(stepped(pageOf(), 3), [[inGame, 1, countOne]]),
        "#step=2&start=a&turn=4&link=1", "#step=2&start=a&turn=4&link=1&pace=normal"],
      ["the end", ended, "#step=2&start=a", "#step=2&start=a&turn=6&pace=normal"],
      ["in a room, slow", play(ended, [[setView, "present"], [setPace, "slow"]]), "#step=2&start=a&view=present",
        "#step=2&start=a&turn=6&pace=slow&view=present"],
      ["the circle shown", play(ended, [[setLinks, true]]), "#step=2&start=a&view=links",
        "#step=2&start=a&turn=6&pace=normal&view=links"],
    ]) {
      assert.deepEqual([linkOf(state), linkOf(state, { address: true })], [link, address], name);
    }
  });

  it("shows the link, and replaces the address at most every tenth of a second, the last kept", (t) => {
    t.mock.timers.enable({ apis: ["setTimeout"] });
    const link = {
      hidden: false, attributes: {}, sets: 0,
      getAttribute: (name) => link.attributes[name] ?? null,
      setAttribute: (name, value) => {
        link.attributes[name] = value;
        link.sets += 1;
      },
    };
    const location = { pathname: "/fruitsalad.html", search: "", hash: "" };
    const replaced = [];
    const history = {
      state: { kept: true },
      replaceState: (state, title, url) => {
        assert.deepEqual([state, title], [{ kept: true }, ""], "the entry's state kept");
        replaced.push(url);
        location.hash = url.slice(url.indexOf("#"));
      },
    };
    const view = makeLinkView(link, { history, location });
    const empty = { page: null, game: null };
    view.draw(startPage(), empty);
    assert.deepEqual([link.hidden, replaced], [true, []], "no game: the address as it is");
    const playing = pageOf({ exited: false });
    view.draw(playing, startPage());
    assert.deepEqual(replaced, ["/fruitsalad.html#step=2&start=a&pace=normal"], "at once");
    const paused = stepped(playing, 2);
    view.draw(paused, playing);
    const further = stepped(paused, 1);
    view.draw(further, paused);
    assert.deepEqual([link.hidden, link.attributes.href, link.sets], [false, "#step=2&start=a&turn=3", 2]);
    view.draw(further, further);
    assert.equal(link.sets, 2, "the link as it was");
    view.draw(playing, further);
    assert.deepEqual([link.hidden, link.sets], [true, 2], "hidden, as it was");
    view.draw(further, playing);
    assert.equal(replaced.length, 1, "held back");
    t.mock.timers.tick(100);
    assert.deepEqual(replaced.at(-1), "/fruitsalad.html#step=2&start=a&turn=3&pace=normal", "the last kept");
    t.mock.timers.tick(100);
    assert.equal(replaced.length, 2, "nothing new, nothing replaced");
    view.draw(further, further);
    t.mock.timers.tick(100);
    assert.equal(replaced.length, 2, "the address it has already");

    // A new game of a link leaves the address to the link, and drops a change held back.
    const fourth = stepped(further, 1);
    view.draw(fourth, further);
    assert.equal(replaced.length, 3, "at once, a tenth of a second after the last");
    const fifth = stepped(fourth, 1);
    view.draw(fifth, fourth);
    // An end of input sent: nothing to hold, and what was held back kept.
    fifth.game.record.endedInput = true;
    const endedInput = reading(fifth, 1, { waiting: false, ahead: 0 });
    view.draw(endedInput, fifth);
    t.mock.timers.tick(100);
    assert.equal(replaced.at(-1), "/fruitsalad.html#step=2&start=a&turn=5&pace=normal");
    const sixth = stepped(fourth, 2);
    view.draw(sixth, endedInput);
    const linked = pageOf({ id: 2, sent: "", taken: [], exited: false, fromLink: true });
    view.draw(linked, sixth);
    t.mock.timers.tick(300);
    assert.equal(replaced.length, 4, "the change held back for the game before dropped");
    assert.equal(location.hash, "#step=2&start=a&turn=5&pace=normal");
    mock.reset();
  });
});
