// The ring's geometry and what it shows at a position of the count, as
// plain arithmetic that the ring on the page (ring.js) and the worksheet's
// ring (worksheet.js) share: where each seat and its label stand, the star
// of the last fruit, what the centre says, and the marks of every fruit.
// Each mark differs in shape as well as in colour: the start framed by a
// square, the last on a star.

import { isWholeIn } from "../game/model.js";

export const RADIUS = 150;  // of the circle the seats stand on, in the drawing's units
export const SEAT = 9;  // a seat's radius

// Where seat `position` of `total` stands, the first at the top and the rest
// clockwise: its centre (x, y), its direction from the ring's centre in
// degrees and radians, and its label's anchor point, alignment and rotation.
// Labels point outward, and read left to right on either side: those on the
// left half end at the seat, turned half a circle. A tilt (in degrees) turns
// every label by as much from straight out, all the same way, so that they
// never cross: the presentation view tilts them to fit a wide screen.
export function seatPlace(position, total, tilt = 0) {
  const degrees = (360 * position) / total - 90;
  const angle = (degrees * Math.PI) / 180;
  const x = RADIUS * Math.cos(angle);
  const y = RADIUS * Math.sin(angle);
  const pointing = degrees + tilt;
  const towards = (pointing * Math.PI) / 180;
  // Stryker disable next-line EqualityOperator: no label points exactly at the edge of the tolerance
  const left = Math.cos(towards) < -1e-9;
  const label = {
    x: x + (SEAT + 7) * Math.cos(towards),
    y: y + (SEAT + 7) * Math.sin(towards),
    anchor: left ? "end" : "start",
    rotate: left ? pointing - 180 : pointing,
  };
  return { x, y, degrees, angle, label };
}

// The points of a five-pointed star of this outer radius round (x, y).
export function star(x, y, outer) {
  const points = [];
  for (let ii = 0; ii < 10; ii += 1) {
    const radius = ii % 2 === 0 ? outer : outer * 0.5;
    const angle = (Math.PI * ii) / 5 - Math.PI / 2;
    points.push(`${(x + radius * Math.cos(angle)).toFixed(2)},${(y + radius * Math.sin(angle)).toFixed(2)}`);
  }
  return points.join(" ");
}

// Whether the count is over at this position: at the last turn's fruit of
// a game whose last fruit the program named.
function isOver(count, position) {
  return count.last !== null && position.turn === count.turns.length && isWholeIn(count, position);
}

// What the ring's centre says at a position of the count: a line above, and
// a larger line below, which names the fruit the count is on or has taken.
export function centreText(count, { turn, hop }, total) {
  if (turn === 0) {
    return ["", ""];
  }
  const { name, passed } = count.turns[turn - 1];
  if (isOver(count, { turn, hop })) {
    return ["The last fruit", count.last];
  }
  // While the count walks, the fruit it is on, numbered: the names round a
  // small ring are left to the list.
  const above = `Turn ${turn} of ${total}`;
  return isWholeIn(count, { turn, hop }) ? [above, name] : [above, `${hop} · ${passed[hop - 1]}`];
}

// The marks of the fruits `names` at a position of the count (as in
// makeRing's at()): marks maps each name to { turn, out, count, start, last }
// (its turn if taken by then, else 0; whether its node is out of the ring by
// then, as the trace says, or, with no trace, whether it was taken; its
// number on the walk shown, else 0;
// whether it is the first fruit taken; whether the last fruit, shown once the
// count is over); pointed is the fruit the pointer stands on, or null; again
// is this turn's fruit if an earlier turn took it already, or null. The
// count may know turns beyond the position (the program runs ahead of the
// page, and a person goes back): nothing of those shows.
export function marksAt(count, { turn, hop }, names) {
  const current = count.turns[turn - 1];
  const whole = isWholeIn(count, { turn, hop });
  const upTo = whole ? turn : turn - 1;  // the turns whose fruit is taken
  const over = isOver(count, { turn, hop });
  const numbered = new Map(over || turn === 0 ? [] : current.passed.slice(0, hop).map((name, at) => [name, at + 1]));
  const first = upTo > 0 ? count.turns[0].name : null;
  const ring = upTo > 0 ? count.turns[upTo - 1].ring : null;
  const marks = new Map(names.map((name) => [name, {
    turn: count.firstTurn(name, upTo),
    out: ring === null ? count.firstTurn(name, upTo) > 0 : !ring.has(name),
    count: numbered.get(name) ?? 0,
    start: name === first,
    last: over && name === count.last,
  }]));
  return {
    marks,
    // The cursor stays where it stood for a walk that takes no link.
    pointed: turn > 0 && !over ? (hop > 0 ? current.passed[hop - 1] : current.name) : null,
    again: whole && turn > 0 && count.firstTurn(current.name) < turn ? current.name : null,
  };
}

// The fruits named round the fruit `name` where the ring is too small for
// every name: it and up to two neighbours on each side, in the ring's order
// (fewer on a ring too small to have them apart); none for null or a name
// the ring does not hold.
export function nearby(order, name) {
  const at = order.indexOf(name);
  if (at < 0) {
    return [];
  }
  const reach = Math.min(2, Math.floor((order.length - 1) / 2));
  return Array.from({ length: 2 * reach + 1 }, (_, ii) => order[(at + ii - reach + order.length) % order.length]);
}
