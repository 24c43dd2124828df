import assert from "node:assert/strict";
import { test } from "node:test";

import { seatPlace } from "./ring_geometry.js";
import { nearestSeat } from "./ring_band.js";

// 54 seats as the ring draws them, and the band the ring gives.
const SEATS = Array.from({ length: 54 }, (_, position) => ({ name: `F${position}`, angle: seatPlace(position, 54).angle }));
const BAND = { inner: 127, outer: 168 };

// A point at this distance from the centre, in the direction of seat
// `position` turned on by `by` of the gap between two seats.
function pointAt(distance, position, by = 0) {
  const angle = seatPlace(position, 54).angle + (by * 2 * Math.PI) / 54;
  return { x: distance * Math.cos(angle), y: distance * Math.sin(angle) };
}

// A finger anywhere in the band goes to the seat nearest in direction: on
// the seat, off it inward or outward, and between two seats on either side
// of the middle, the first seat (at the top, where the angle wraps round)
// and the last included. Both edges of the band belong to it.
test("a point in the band goes to the seat nearest in direction", () => {
  const cases = [
    ["on a seat", pointAt(150, 10), "F10"],
    ["inward of the seat, just inside the band's inner edge", pointAt(127.1, 10), "F10"],
    ["outward of it, just inside the band's outer edge", pointAt(167.9, 10), "F10"],
    ["short of the middle between two seats", pointAt(150, 10, 0.45), "F10"],
    ["past the middle", pointAt(150, 10, 0.55), "F11"],
    ["the first seat, from just before it", pointAt(150, 0, -0.3), "F0"],
    ["the last seat, from just past the first's middle back", pointAt(150, 0, -0.7), "F53"],
    ["the last seat, from past it towards the first", pointAt(150, 53, 0.4), "F53"],
    ["straight below the centre", { x: 0, y: 150 }, "F27"],
    ["on the band's inner edge", { x: 0, y: 127 }, "F27"],
    ["on its outer edge", { x: 0, y: 168 }, "F27"],
  ];
  for (const [name, point, expected] of cases) {
    assert.equal(nearestSeat(SEATS, point, BAND), expected, name);
  }
});

// Outside the band a point goes to no seat: the centre holds the name and
// its control, and beyond the band is outside the ring.
test("a point outside the band goes to no seat", () => {
  for (const [name, point] of [
    ["the centre", { x: 0, y: 0 }],
    ["just inside the band", pointAt(126, 5)],
    ["just outside it", pointAt(169, 5)],
  ]) {
    assert.equal(nearestSeat(SEATS, point, BAND), null, name);
  }
  assert.equal(nearestSeat([], pointAt(150, 5), BAND), null, "a ring with no seats drawn");
});

// Only the seats drawn count: a ring of a few fruits has its seats far apart,
// and a point goes to the nearest of them, however far.
test("only the seats drawn are gone to", () => {
  const few = [0, 1, 2].map((position) => ({ name: `G${position}`, angle: seatPlace(position, 3).angle }));
  assert.equal(nearestSeat(few, pointAt(150, 5), BAND), "G0");  // 33 degrees on from the top
  assert.equal(nearestSeat(few, pointAt(150, 15), BAND), "G1");  // 100 degrees
  assert.equal(nearestSeat(few, pointAt(150, 40), BAND), "G2");  // 267 degrees
});
