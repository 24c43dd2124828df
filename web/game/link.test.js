import assert from "node:assert/strict";
import { test } from "node:test";

import { gameLink, inView, linkTo, readLink } from "./link.js";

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
    ["#step=3&start=%E0", []],  // nor does any of it
    ["#inputs&steps", []],  // a name with no value
    ["#step=3&start=peach&turn=12&pace=slow", ["3\r", "peach\r"]],
  ]) {
    assert.deepEqual(readLink(fragment).answers, pieces, fragment);
  }
});

test("a fragment may open the game at a turn, at a pace, in a mode", () => {
  for (const [fragment, turn, pace, mode] of [
    ["#step=3&start=peach&turn=12", 12, null, null],
    ["#input=3%0Apeach%0A&turn=1&pace=instant", 1, "instant", null],
    ["#pace=slow&step=3&mode=guess", null, "slow", "guess"],
    ["#turn=0&mode=watch", null, null, "watch"],  // turns count from 1
    ["#pace=normal", null, "normal", null],
    ["#pace=fast", null, "fast", null],
    ["#turn=-3&pace=warp&mode=GUESS", null, null, null],
    ["#turn=12abc&pace=SLOW&mode=", null, null, null],
    ["#turn=1e3", null, null, null],
    ["#turn=9999999", null, null, null],  // far past any game
  ]) {
    const read = readLink(fragment);
    assert.deepEqual([read.turn, read.pace, read.mode], [turn, pace, mode], fragment);
  }
});

test("a fragment may open the view for a room, and a link keeps the view it is in", () => {
  for (const [fragment, view] of [
    ["#step=3&start=peach&view=present", "present"],
    ["#view=present&step=3", "present"],
    ["#step=3&view=PRESENT", null],
    ["#step=3&view=", null],
    ["#step=3", null],
    ["#step=%E0&view=present", null],  // does not decode: nothing at all
  ]) {
    assert.equal(readLink(fragment).view, view, fragment);
  }
  const linked = linkTo("3\npeach\n", { turn: 12, mode: "guess" });
  const presented = inView(linked, "present");
  assert.deepEqual(readLink(presented), { ...readLink(linked), view: "present" });
  assert.equal(inView(presented, "present"), presented, "the view once");
  assert.equal(inView(presented, null), linked);
  assert.equal(readLink(linkTo("1\n", { view: "present" })).view, "present");
});

test("the link to a game types what was sent, and keeps the turn, the fruit and the pace", () => {
  // A line typed with Enter is sent with a line end, as the short form types it.
  const typed = (answers) => answers.join("").replaceAll("\r", "\n");
  for (const sent of ["3\npeach\n", "1\t5\n", "a&b=c%\n", "\u00e9\ud83c\udf4e\n", "3\n", "3\n\n",
    "a&b=%\n=\u00e9\n", "3\npeach", "\n", "1\n2\n3\n"]) {
    assert.equal(typed(readLink(linkTo(sent)).answers), sent, JSON.stringify(sent));
    const atTurn = readLink(linkTo(sent, { turn: 12, fruit: 2, pace: "slow", mode: "guess" }));
    assert.deepEqual([typed(atTurn.answers), atTurn.turn, atTurn.fruit, atTurn.pace, atTurn.mode],
      [sent, 12, 2, "slow", "guess"]);
  }
  for (const [sent, fragment] of [
    ["3\npeach\n", "#step=3&start=peach"],  // as typed at the terminal: the short form
    ["-12\nice plant\n", "#step=-12&start=ice%20plant"],
    ["3\n", "#step=3"],
    ["3\npeach", "#input=3%0Apeach"],
    ["3\rpeach\r", "#input=3%0Dpeach%0D"],
  ]) {
    assert.equal(linkTo(sent), fragment);
  }
  assert.equal(linkTo("3\n", { turn: 5, fruit: 2 }), "#step=3&turn=5&link=2");
});

test("a fruit of a turn is read with its turn alone", () => {
  for (const [fragment, fruit] of [
    ["#step=3&turn=5&fruit=2", 2], ["#step=3&turn=5&link=2", 2], ["#step=3&fruit=2", null], ["#step=3&turn=5&fruit=0", null],
    ["#step=3&turn=5&fruit=x", null], ["#step=3&turn=5", null],
  ]) {
    assert.equal(readLink(fragment).fruit, fruit, fragment);
  }
});

test("a step's link from a start plays that step from that start", () => {
  for (const [step, start] of [[3, "PEAR"], [-3, "ICE_PLANT"], [2147483647, "APPLE"], [-2147483648, "LIME"]]) {
    assert.equal(gameLink(step, start), `#step=${step}&start=${start}`);
    assert.deepEqual(readLink(gameLink(step, start)).answers, [`${step}\r`, `${start}\r`]);
  }
});
