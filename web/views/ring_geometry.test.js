import assert from "node:assert/strict";
import { test } from "node:test";

import { makeCount } from "../game/model.js";
import { centreText, marksAt, nearby, seatPlace, star } from "./ring_geometry.js";
import { takeAll } from "../game/trace_test_support.js";

// The count as reported: each turn with the walk that reached it, and what
// the ring's centre says at a position.
// With no trace, a fruit taken is out of the ring; with one, the ring is
// what the trace says, and a walk of no link leaves the pointer where it
// stood.
test("the marks follow the ring the trace tells", () => {
  const untraced = makeCount();
  untraced.list(["A", "B", "C"]);
  untraced.take("B");
  const outs = (count, at) => [...marksAt(count, at, ["A", "B", "C"]).marks].map(([name, { out }]) => [name, out]);
  assert.deepEqual(outs(untraced, { turn: 1, hop: 1 }), [["A", false], ["B", true], ["C", false]]);
  const traced = makeCount();
  traced.list(["A", "B", "C"]);
  const nodes = [{ info: "A", next: 1 }, { info: "B", next: 2 }, { info: "C", next: 0 }];
  traced.take("B", { operation: "removestart", nodes });  // nothing left the ring
  traced.take("B", { operation: "remove", nodes, walk: [], turns_skipped: 0 });
  assert.deepEqual(outs(traced, { turn: 2, hop: 0 }), [["A", false], ["B", false], ["C", false]]);
  assert.equal(marksAt(traced, { turn: 2, hop: 0 }, ["A", "B", "C"]).pointed, "B", "where it stood");
});

test("the count keeps each turn's walk, and what the centre says", () => {
  const count = makeCount();
  count.list(["A", "B", "C", "D"]);
  takeAll(count, ["A", "B", "C", "D"], ["B", "D", "D", "A"]);
  assert.deepEqual(count.turns.map(({ passed }) => passed), [["B"], ["C", "D"], ["D"], ["A"]]);
  assert.deepEqual([count.firstTurn("D"), count.firstTurn("D", 2), count.firstTurn("D", 1), count.firstTurn("C")],
                   [2, 2, 0, 0]);
  assert.deepEqual(centreText(count, { turn: 0, hop: 0 }, 4), ["", ""]);
  assert.deepEqual(centreText(count, { turn: 2, hop: 1 }, 4), ["Turn 2 of 4", "1 · C"]);
  assert.deepEqual(centreText(count, { turn: 2, hop: 2 }, 4), ["Turn 2 of 4", "D"]);
  assert.deepEqual(centreText(count, { turn: 4, hop: 1 }, 4), ["Turn 4 of 4", "A"]);
  count.finish("A");
  assert.deepEqual(centreText(count, { turn: 4, hop: 1 }, 4), ["The last fruit", "A"]);
  assert.deepEqual(centreText(count, { turn: 3, hop: 1 }, 4), ["Turn 3 of 4", "D"]);
  // The last fruit is known as soon as the program names it, and said once
  // the count has walked to it.
  const walking = makeCount();
  walking.list(["A", "B", "C"]);
  takeAll(walking, ["A", "B", "C"], ["C", "B"]);  // the walk: A, B
  walking.finish("B");
  assert.deepEqual(centreText(walking, { turn: 2, hop: 1 }, 2), ["Turn 2 of 2", "1 · A"]);
  assert.deepEqual(centreText(walking, { turn: 2, hop: 2 }, 2), ["The last fruit", "B"]);
});

// Each seat's place: the first at the top, the rest clockwise, each label
// starting at its seat and running outward, never upside down.
test("the seats go clockwise from the top, their labels outward and upright", () => {
  for (const total of [54, 7]) {
    const places = Array.from({ length: total }, (_, position) => seatPlace(position, total));
    assert.ok(Math.abs(places[0].x) < 1e-9 && places[0].y < 0, "the first seat is not at the top");
    assert.ok(places[1].x > 0, "the seats go anticlockwise");
    places.forEach(({ x, y, label }, position) => {
      const turned = (label.rotate * Math.PI) / 180;
      // The way the text runs from its anchor: away from it, or back to it.
      const runs = label.anchor === "start" ? 1 : -1;
      const [dx, dy] = [runs * Math.cos(turned), runs * Math.sin(turned)];
      const where = `seat ${position} of ${total}`;
      assert.ok(Math.cos(turned) > -1e-9, `${where}: upside down`);
      assert.ok(Math.abs(dx * y - dy * x) < 1e-9 && dx * x + dy * y > 0, `${where}: not outward`);
      assert.ok(Math.hypot(label.x, label.y) > Math.hypot(x, y), `${where}: not outside its seat`);
    });
  }
});

// The ring at a position shows the count up to there, whatever turns the
// count knows after it (the program runs ahead of the page, and a person
// goes back to an earlier turn): no later turn, number, pointer or star.
test("the marks at a position show nothing of the turns after it", () => {
  const names = ["A", "B", "C", "D", "E", "F"];
  const count = makeCount();
  count.list(names);
  takeAll(count, names, ["B", "D", "D", "A"]);  // walks: B; C D; D (again); E F A
  const none = { taken: {}, numbered: {}, start: null, last: null, pointed: null, again: null };
  const cases = [
    ["before the first turn", 0, 0, none],
    ["a turn's fruit taken", 2, 2, { ...none, taken: { B: 1, D: 2 }, numbered: { C: 1, D: 2 }, start: "B",
                                    pointed: "D" }],
    ["on the way to a turn's fruit", 2, 1, { ...none, taken: { B: 1 }, numbered: { C: 1 }, start: "B",
                                             pointed: "C" }],
    ["a fruit taken again keeps its turn", 3, 1, { ...none, taken: { B: 1, D: 2 }, numbered: { D: 1 },
                                                   start: "B", pointed: "D", again: "D" }],
    ["the last turn, before the end", 4, 1, { ...none, taken: { B: 1, D: 2 }, numbered: { E: 1 }, start: "B",
                                              pointed: "E" }],
    ["the end", 4, 3, { ...none, taken: { A: 4, B: 1, D: 2 }, start: "B", last: "A" }, "A"],
    ["a turn before the end", 3, 1, { ...none, taken: { B: 1, D: 2 }, numbered: { D: 1 }, start: "B",
                                      pointed: "D", again: "D" }, "A"],
  ];
  for (const [name, turn, hop, expected, last] of cases) {
    if (last) {
      count.finish(last);
    }
    const { marks, pointed, again } = marksAt(count, { turn, hop }, names);
    const marked = (key) => [...marks].filter(([, mark]) => mark[key]).map(([fruit, mark]) => [fruit, mark[key]]);
    const only = (key) => marked(key).map(([fruit]) => fruit).join("") || null;
    assert.deepEqual({
      taken: Object.fromEntries(marked("turn")), numbered: Object.fromEntries(marked("count")),
      start: only("start"), last: only("last"), pointed, again,
    }, expected, name);
  }
});

// A label tilted for the presentation view still starts at its seat, reads
// left to right, and points away from the ring's centre.
test("tilted labels start at their seats, outward and upright", () => {
  for (const tilt of [0, -30, 30]) {
    for (let position = 0; position < 54; position += 1) {
      const { x, y, label } = seatPlace(position, 54, tilt);
      const gap = Math.hypot(label.x - x, label.y - y);
      assert.ok(gap > 9 && gap < 20, `label ${position} at ${tilt} is not by its seat`);
      assert.ok(Math.hypot(label.x, label.y) > Math.hypot(x, y), `label ${position} at ${tilt} points inward`);
      const reading = ((label.rotate % 360) + 540) % 360 - 180;
      assert.ok(Math.abs(reading) <= 90 + 1e-9, `label ${position} at ${tilt} is upside down`);
    }
  }
});

// Where four seats stand, each label 16 units out from its seat: on the
// left half a label ends at its seat, turned half a circle; a tilt turns
// every label the same way.
test("places each seat and its label where the drawing's arithmetic says", () => {
  const round = (place) => JSON.parse(JSON.stringify(place, (key, value) =>
    (typeof value === "number" ? Math.round(value * 100) / 100 + 0 : value)));
  for (const [position, tilt, expected] of [
    [0, 0, { x: 0, y: -150, degrees: -90, label: { x: 0, y: -166, anchor: "start", rotate: -90 } }],
    [1, 0, { x: 150, y: 0, degrees: 0, label: { x: 166, y: 0, anchor: "start", rotate: 0 } }],
    [2, 0, { x: 0, y: 150, degrees: 90, label: { x: 0, y: 166, anchor: "start", rotate: 90 } }],
    [3, 0, { x: -150, y: 0, degrees: 180, label: { x: -166, y: 0, anchor: "end", rotate: 0 } }],
    [1, 30, { x: 150, y: 0, degrees: 0, label: { x: 163.86, y: 8, anchor: "start", rotate: 30 } }],
    [3, 30, { x: -150, y: 0, degrees: 180, label: { x: -163.86, y: -8, anchor: "end", rotate: 30 } }],
  ]) {
    const { angle, ...place } = seatPlace(position, 4, tilt);
    assert.deepEqual(round(place), expected, `seat ${position} of 4, tilted ${tilt}`);
    assert.equal(angle, (place.degrees * Math.PI) / 180);
  }
});

test("draws the last fruit's star: five points out, five in, from the top", () => {
  assert.equal(star(10, 20, 10), "10.00,10.00 12.94,15.95 19.51,16.91 14.76,21.55 15.88,28.09 " +
    "10.00,25.00 4.12,28.09 5.24,21.55 0.49,16.91 7.06,15.95");
});

// The end shows only at the last turn's fruit of a game whose last fruit
// is named: a turn's fruit before it, or the program still running, shows
// the count.
test("stars the last fruit only at the end", () => {
  const count = makeCount();
  count.list(["A", "B", "C"]);
  takeAll(count, ["A", "B", "C"], ["A", "B"]);
  const ended = (turn, hop) => marksAt(count, { turn, hop }, ["A", "B", "C"]).marks.get("B").last;
  assert.deepEqual([ended(2, 1), ended(1, 1)], [false, false], "the program still running");
  count.finish("B");
  assert.deepEqual([ended(2, 1), ended(1, 1)], [true, false]);
  assert.deepEqual(marksAt(count, { turn: 1, hop: 1 }, ["A", "B", "C"]).pointed, "A", "the count, before the end");
});

// Where the ring is too small for all names, the fruit pointed at is named
// with its neighbours, round the ring's ends too, and never one twice.
test("the fruits named round the one pointed at are its neighbours in the ring's order", () => {
  const seven = ["A", "B", "C", "D", "E", "F", "G"];
  for (const [order, name, named] of [
    [seven, "D", ["B", "C", "D", "E", "F"]],
    [seven, "A", ["F", "G", "A", "B", "C"]],
    [seven, "G", ["E", "F", "G", "A", "B"]],
    [seven.slice(0, 5), "A", ["D", "E", "A", "B", "C"]],
    [seven.slice(0, 4), "B", ["A", "B", "C"]],
    [seven.slice(0, 3), "C", ["B", "C", "A"]],
    [["A"], "A", ["A"]],
    [seven, "Z", []],
    [seven, null, []],
  ]) {
    assert.deepEqual(nearby(order, name), named, `${name} of ${order.length}`);
  }
});
