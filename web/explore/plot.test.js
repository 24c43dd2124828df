import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { FINGER_STEP, MARGIN, placesAfter, plot, scales, stepsThatFit, ticks } from "./plot.js";

const NAMES = ["APPLE", "PEAR", "PLUM", "LIME"];

describe("the chart's arithmetic", () => {
  it("counts the places round the circle from the start, in the order listed", () => {
    assert.equal(placesAfter(NAMES, "PEAR", "PEAR"), 0);
    assert.equal(placesAfter(NAMES, "PEAR", "LIME"), 2);
    assert.equal(placesAfter(NAMES, "PEAR", "APPLE"), 3, "round past the end");
  });

  it("puts round numbers on an axis", () => {
    assert.deepEqual(ticks(1, 100), [20, 40, 60, 80, 100]);
    assert.deepEqual(ticks(0, 53, 6), [0, 10, 20, 30, 40, 50]);
    assert.deepEqual(ticks(-5, 5), [-4, -2, 0, 2, 4]);
    assert.deepEqual(ticks(7, 7), [7]);
    assert.deepEqual(ticks(2147483640, 2147483647), [2147483640, 2147483642, 2147483644, 2147483646]);
  });

  it("spans the plot with the steps and the places, and finds the step under a point", () => {
    const scale = scales(468, { from: 1, to: 101 }, 54);
    assert.equal(scale.height, 234, "half as high as wide");
    assert.equal(scale.x(1), MARGIN.left);
    assert.equal(scale.x(101), 468 - MARGIN.right);
    assert.equal(scale.y(0), 234 - MARGIN.bottom, "the start at the foot");
    assert.equal(scale.y(53), MARGIN.top, "the fruit before it at the top");
    assert.equal(scale.step(scale.x(37) + 1), 37);
    assert.equal(scale.step(0), -10, "beyond the steps, left of the plot");
    for (const [width, height] of [[300, 200], [1000, 420]]) {
      assert.equal(scales(width, { from: 1, to: 2 }, 54).height, height, `${width} wide`);
    }
    const one = scales(468, { from: 7, to: 7 }, 54);
    assert.equal(one.x(7), MARGIN.left + 200, "one step in the middle");
    assert.equal(one.step(10), 7);
  });

  it("holds as many steps as keep a finger's width apart, and no more", () => {
    const gap = (width, count) => {
      const scale = scales(width, { from: 1, to: count }, 54);
      return scale.x(2) - scale.x(1);
    };
    // A phone's 374 and 344 px, a width that holds its steps exactly, a tablet's.
    for (const [width, count] of [[374, 13], [344, 12], [68 + 24 * 12, 13], [752, 29]]) {
      assert.equal(stepsThatFit(width, FINGER_STEP), count, `${width} wide`);
      assert.ok(gap(width, count) >= FINGER_STEP, `${width} wide: ${count} steps, ${gap(width, count)} px apart`);
      assert.ok(gap(width, count + 1) < FINGER_STEP, `${width} wide: one step more would fit`);
    }
    assert.equal(stepsThatFit(68 + 23, FINGER_STEP), 1, "room for one step alone");
    assert.equal(stepsThatFit(40, FINGER_STEP), 1, "narrower than the chart's margins");
  });
});

describe("the chart's shapes", () => {
  const shown = { start: "PEAR", from: 1, to: 3, answers: new Map([[1, "PLUM"], [2, "PEAR"], [3, "PLUM"]]) };
  const scale = scales(468, shown, NAMES.length);
  const shape = (shapes, name, kind) => shapes.filter(([made, { class: of }]) => made === name && of === kind);

  it("has a dot for each answer at its step and its places, and marks those of the fruit chosen", () => {
    const shapes = plot(shown, NAMES, scale, { target: "PLUM" });
    const dot = (step, places) => `M ${scale.x(step).toFixed(1)} ${scale.y(places).toFixed(1)} h 0 `;
    assert.equal(shape(shapes, "path", "dots")[0][1].d, dot(1, 1) + dot(2, 0) + dot(3, 1));
    assert.equal(shape(shapes, "path", "marks")[0][1].d, dot(1, 1) + dot(3, 1));
    assert.equal(plot(shown, NAMES, scale)[0][1].class, "axis");
    assert.equal(shape(plot(shown, NAMES, scale), "path", "marks")[0][1].d, "", "no fruit chosen");
  });

  it("numbers and labels its axes", () => {
    const shapes = plot(shown, NAMES, scale);
    const numbers = shape(shapes, "text", "tick").map(([, { x, y }, text]) => [x, y, text]);
    const places = numbers.filter(([x]) => x === MARGIN.left - 6);
    const steps = numbers.filter(([x]) => x !== MARGIN.left - 6);
    assert.ok(places.every(([, y, text]) => y === scale.y(text) + 4), "the places, beside their rows");
    assert.deepEqual([places[0][2], places.at(-1)[2]], [0, 3]);
    assert.ok(steps.every(([x, y, text]) => x === scale.x(text) && y === scale.height - MARGIN.bottom + 16),
              "the steps, under their columns");
    assert.deepEqual([steps[0][2], steps.at(-1)[2]], [1, 3]);
    assert.deepEqual(shape(shapes, "text", "label").map(([, , text]) => text), ["step", "places after PEAR"]);
  });

  it("draws the slider's cursor on the step chosen, if it is answered", () => {
    const cursor = (chosen) => shape(plot(shown, NAMES, scale, { chosen }), "circle", "cursor");
    assert.deepEqual(cursor(2).map(([, { cx, cy }]) => [cx, cy]), [[scale.x(2), scale.y(0)]]);
    assert.deepEqual(cursor(null), []);
    assert.deepEqual(cursor(4), [], "a step not answered");
  });

  it("draws the whole chart of a small question, every shape where it belongs", () => {
    const names = ["APPLE", "PEAR", "PLUM", "LIME", "FIG"];
    const small = { start: "PEAR", from: 1, to: 5, answers: new Map([[1, "PLUM"], [2, "APPLE"], [5, "PEAR"]]) };
    // 468 by 234 pixels: a step every 100 across, a place every 45.5 up from the foot at 194.
    const tick = (x, y, text, anchor) => ["text", { class: "tick", x, y, "text-anchor": anchor }, text];
    assert.deepEqual(plot(small, names, scales(468, small, names.length), { target: "PLUM", chosen: 2 }), [
      ["path", { class: "axis", d: "M 44 12 V 194 H 444" }],
      ...[1, 2, 3, 4, 5].map((step) => tick(44 + 100 * (step - 1), 210, step, "middle")),
      ...[[0, 198], [1, 152.5], [2, 107], [3, 61.5], [4, 16]].map(([places, y]) => tick(38, y, places, "end")),
      ["text", { class: "label", x: 244, y: 230, "text-anchor": "middle" }, "step"],
      ["text", { class: "label", transform: "translate(12 103) rotate(-90)", "text-anchor": "middle" }, "places after PEAR"],
      ["path", { class: "dots", d: "M 44.0 148.5 h 0 M 144.0 12.0 h 0 M 444.0 194.0 h 0 " }],
      ["path", { class: "marks", d: "M 44.0 148.5 h 0 " }],
      ["path", { class: "cursor", d: "M 144 12 V 194" }],
      ["circle", { class: "cursor", cx: 144, cy: 12, r: 6 }],
    ]);
  });
});

