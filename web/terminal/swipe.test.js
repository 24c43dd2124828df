import assert from "node:assert/strict";
import { test } from "node:test";

import { makeSwipe } from "./swipe.js";

// A terminal of 10-pixel rows, its view `above` rows up from the newest.
function setUp(history, above) {
  const view = { top: history - above, history };  // top: rows of history above the view
  const swipe = makeSwipe({
    room: (direction) => (direction < 0 ? view.top : view.history - view.top),
    rowHeight: () => 10,
  });
  const drag = (...ys) => ys.map((y) => {
    const moved = swipe.move(y);
    view.top += moved.rows;
    return moved;
  });
  return { swipe, view, drag };
}

test("a swipe scrolls the history a row for each row's height", () => {
  const { swipe, view, drag } = setUp(50, 0);
  swipe.start(100);
  const moves = drag(104, 112, 135, 160);  // the finger moves down: back into the history
  assert.deepEqual(moves.map(({ rows }) => rows), [0, -1, -2, -3]);
  assert.ok(moves.every(({ claim }) => claim));
  assert.equal(view.top, 44);
  swipe.start(300);
  drag(280);  // and up again: on to the newest rows
  assert.equal(view.top, 46);
});

test("past an end of the history the page scrolls instead", () => {
  for (const [name, history, above, ys, top, claims] of [
    ["at the newest row, swiping up", 50, 0, [90, 60], 50, [false, false]],
    ["at the oldest row, swiping down", 50, 50, [110, 140], 0, [false, false]],
    ["no history at all", 0, 0, [150], 0, [false]],
    ["two rows from the oldest", 50, 48, [130, 160, 100], 0, [true, false, false]],
    ["at the newest row, swiping up, then down", 50, 0, [90, 120, 150], 50, [false, false, false]],
  ]) {
    const { swipe, view, drag } = setUp(history, above);
    swipe.start(100);
    assert.deepEqual(drag(...ys).map(({ claim }) => claim), claims, name);
    assert.equal(view.top, top, name);
  }
});
