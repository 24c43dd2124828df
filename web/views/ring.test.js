import assert from "node:assert/strict";
import { test } from "node:test";

import { makeCount } from "../game/model.js";

// The count as reported: each turn with the walk that reached it, and what
// the ring's centre says at a position.
test("the count keeps each turn's walk, and what the centre says", async () => {
  const { centreText } = await import("./ring.js");
  const count = makeCount();
  count.list(["A", "B", "C", "D"]);
  for (const name of ["B", "D", "D", "A"]) {
    count.take(name);
  }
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
  walking.take("C");
  walking.take("B");  // the walk: A, B
  walking.finish("B");
  assert.deepEqual(centreText(walking, { turn: 2, hop: 1 }, 2), ["Turn 2 of 2", "1 · A"]);
  assert.deepEqual(centreText(walking, { turn: 2, hop: 2 }, 2), ["The last fruit", "B"]);
});

// Each seat's place: the first at the top, the rest clockwise, each label
// starting at its seat and running outward, never upside down.
test("the seats go clockwise from the top, their labels outward and upright", async () => {
  const { seatPlace } = await import("./ring.js");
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
test("the marks at a position show nothing of the turns after it", async () => {
  const { marksAt } = await import("./ring.js");
  const names = ["A", "B", "C", "D", "E", "F"];
  const count = makeCount();
  count.list(names);
  for (const name of ["B", "D", "D", "A"]) {  // walks: B; C D; D (again); E F A
    count.take(name);
  }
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
test("tilted labels start at their seats, outward and upright", async () => {
  const { seatPlace } = await import("./ring.js");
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

// A guess answered is told in the ring's centre by a shape and in words.
test("the ring's centre says right or wrong with a tick or a cross", async () => {
  const { verdictText } = await import("./ring.js");
  assert.equal(verdictText(null), "");
  assert.equal(verdictText({ pick: "PEACH", taken: null, right: null }), "", "not answered yet");
  assert.equal(verdictText({ pick: "LEMON", taken: "LEMON", right: true }), "\u2713 Right: LEMON");
  assert.equal(verdictText({ pick: "PEACH", taken: "LEMON", right: false }), "\u2717 Not PEACH");
});
