// The circle as the program holds it, read from its trace: one line an
// operation of the circle (setfruit, each add, removestart, each remove),
// each with the record's fields and links, every node obtained with its
// element and its next, and for a remove the places its walk went through
// and the link it wrote. A link is the place of its node in the order the
// nodes were obtained, or null. What the memory view shows at an operation,
// or part of the way through a remove's walk, and why, come from the trace
// alone: nothing here counts the fruits by a rule of its own.

import { onRing } from "../game/circle.js";

// The record part of the way through a remove's walk, after `link` of its
// links. remove lowers size before it walks and sets output after, so size
// is the new one and output the old. current has gone to the link-th place
// of the walk, or stands where the line before left it. temp is set to
// current at the walk's last link but one, so a walk of fewer than two
// links keeps the temp it found.
function recordWalking(line, earlier, link) {
  const { walk } = line;
  const found = earlier.record;
  const temp = walk.length >= 2 && link >= walk.length - 1 ? walk[walk.length - 2] : found.temp;
  return {
    ...line.record,
    output: found.output,
    current: link === 0 ? found.current : walk[link - 1],
    temp,
  };
}

// What the memory view shows at operation `index` of the trace (an array of
// its lines, parsed): with link null, the circle as the operation left it;
// for a remove, with link from 0 to the walk's length, the circle after that
// many links of its walk, before it writes its link. The frame:
//   index, operation, line (of circle/queue.h), link (null when whole);
//   record: { output, size, step, current, head, tail, temp };
//   nodes: [{ info, next, address }], their next as of the line before
//     until the operation is whole; inRing: by place, as onRing() says;
//   walk: the places walked so far ([] but for a remove), steps: the links
//     the walk takes in all, turnsSkipped: the whole turns it left out;
//   wrote: { node, from, to }, the next the operation set, once whole, or null.
// Raises a RangeError for a link that is not within a remove's walk.
export function frameOf(trace, index, link = null) {
  const line = trace[index];
  const walk = line.walk ?? [];
  const whole = link === null;
  if (!whole && (line.operation !== "remove" || !Number.isInteger(link) || link < 0 || link > walk.length)) {
    throw new RangeError(`no link ${link} in the walk of ${line.operation} at ${index}`);
  }
  const nodes = whole ? line.nodes : trace[index - 1].nodes;
  return {
    index,
    operation: line.operation,
    line: line.line,
    link,
    record: whole ? line.record : recordWalking(line, trace[index - 1], link),
    nodes,
    inRing: onRing(nodes),
    walk: whole ? walk : walk.slice(0, link),
    steps: walk.length,
    turnsSkipped: line.turns_skipped ?? 0,
    wrote: whole ? line.wrote ?? null : null,
  };
}

// --- Words ------------------------------------------------------------------

// A node named by its fruit and its place: "PEACH's node 7", or "node 0"
// while it holds no fruit.
export function nodeName(nodes, place) {
  const info = nodes[place].info;
  return info === null ? `node ${place}` : `${info}'s node ${place}`;
}

// What a node is, in words, for a screen reader: its place, its fruit, its
// next and whether it is in the ring.
export function nodeWords(frame, place) {
  const { info, next } = frame.nodes[place];
  return [
    `Node ${place}`,
    info === null ? "no fruit yet" : info,
    next === null ? "next empty" : `next node ${next}`,
    frame.inRing[place] ? "in the ring" : "out of the ring",
  ].join(", ");
}

// What one of the record's links names, in words: "current: PLUM's node 8".
export function linkWords(frame, name) {
  const place = frame.record[name];
  return `${name}: ${place === null ? "empty" : nodeName(frame.nodes, place)}`;
}

// "1 link", "3 links".
function links(count) {
  return `${count} ${count === 1 ? "link" : "links"}`;
}

// Why the circle is as it stands at a frame of the trace (as frameOf takes
// them): short sentences, drawn from the trace alone.
export function whyOf(trace, index, link = null) {
  const frame = frameOf(trace, index, link);
  const found = index > 0 ? frameOf(trace, index - 1) : null;
  switch (frame.operation) {
    case "setfruit":
      return [`setfruit obtained ${nodeName(frame.nodes, frame.record.head)}; head and tail name it.`];
    case "add":
      return whyAdd(frame, found);
    case "removestart":
      return whyStart(frame);
    default:
      return link === null ? whyRemove(frame, found) : whyWalking(frame, found);
  }
}

// An add: the node given the fruit is the last obtained, the first while it
// is the only one.
function whyAdd(frame, found) {
  const { nodes } = frame;
  const place = nodes.length - 1;
  const { info, next } = nodes[place];
  if (next === null) {
    return [`add put ${info} into node ${place}; its next is empty, so there is no ring yet.`];
  }
  return [
    `add put ${info} into a new node ${place}, after ${nodeName(nodes, found.record.tail)}.`,
    `Its next is head's node ${next}, which closes the ring.`,
  ];
}

// removestart: the node taken out is temp's, the node before it current's.
function whyStart({ nodes, record }) {
  const { current, temp } = record;
  return [
    `removestart took ${nodeName(nodes, temp)} out of the ring.`,
    `The next of ${nodeName(nodes, current)} now skips it, to node ${nodes[current].next}.`,
    `temp still names the node taken out, and its next is kept.`,
  ];
}

// Where a walk went: nowhere, once or more round the ring, or past whole
// turns of it that it left out.
function walkWords({ walk, turnsSkipped, record }, from) {
  if (walk.length === 0) {
    return [`The walk takes no link: current stays on ${from}.`];
  }
  const said = [];
  if (turnsSkipped > 0) {
    said.push(`The step of ${record.step} links left out ${turnsSkipped} whole turns of the ring.`);
  }
  const distinct = new Set(walk).size;
  if (walk.length > distinct) {
    const turns = Math.floor(walk.length / distinct);
    said.push(`The walk went round the ring of ${distinct} ${distinct === 1 ? "node" : "nodes"} ` +
              `${turns === 1 ? "once" : `${turns} times`}.`);
  }
  return said;
}

// A remove whole: the walk, the link written, and what that did to the ring.
function whyRemove(frame, found) {
  const { nodes, record, walk, wrote } = frame;
  const from = nodeName(nodes, found.record.current);
  const said = walk.length === 0 ? [] : [`remove walked ${links(walk.length)} from ${from} to ${nodeName(nodes, record.current)}.`];
  said.push(...walkWords(frame, from));
  if (wrote === null) {
    return [...said, `With one fruit left, remove reports the one current's node holds.`];
  }
  const left = found.inRing.flatMap((was, place) => (was && !frame.inRing[place] ? [place] : []));
  if (!found.inRing[wrote.node]) {
    said.push(`temp still names ${nodeName(nodes, wrote.node)}, which is out of the ring.`,
              `So writing its next changes nothing in the ring.`);
  } else if (wrote.from === wrote.to) {
    said.push(`It set the next of ${nodeName(nodes, wrote.node)} to node ${wrote.to}, as it was.`);
  } else {
    said.push(`It set the next of ${nodeName(nodes, wrote.node)} from node ${wrote.from} to node ${wrote.to}.`);
  }
  if (left.length > 0) {
    // Stryker disable next-line StringLiteral: in these games at most one node leaves the ring at a time
    said.push(`${left.map((place) => nodeName(nodes, place)).join(" and ")} left the ring, keeping its next.`);
  } else {
    said.push(`Nothing left the ring, though ${record.output} is reported.`);
  }
  if (record.size <= 1) {
    said.push(`The last fruit, ${record.output}, is the one current's node holds.`);
  }
  return said;
}

// Part of the way through a remove's walk.
function whyWalking(frame, found) {
  const { nodes, record, steps, link } = frame;
  const from = nodeName(nodes, found.record.current);
  if (link === 0) {
    return steps === 0 ? walkWords(frame, from) : [`remove walks ${links(steps)} from ${from}.`];
  }
  const said = [`current took link ${link} of ${steps}, to ${nodeName(nodes, record.current)}.`];
  if (link === steps - 1) {
    said.push(`temp is set to current here: the node before the one to report.`);
  }
  if (link === steps) {
    said.push(`Next, remove writes the next of temp's node ${record.temp}.`);
  }
  return said;
}

// --- Where the nodes stand --------------------------------------------------

export const RING = 138;  // the radius of the circle the ring's nodes stand on, in the drawing's units
export const ORBIT = 112;  // of the circle inside it where a node taken out stands
export const NODE = 4;  // a node's radius
const LABEL_GAP = 12;  // from a node on the ring to the start of its name

// The fixed places of `count` nodes, in the order obtained: node 0 at the
// top and the rest clockwise, each with the point where it stands while in
// the ring, the point inside the ring where it stands once out of it, at
// the same angle, and its name's anchor, alignment and rotation. A name
// starts outside the ring and runs outward, reading left to right on either
// side, those on the left half ending at the ring, turned half a circle. A
// place never moves: only a node leaving the ring, or coming back, goes
// from one of its two points to the other.
export function layout(count) {
  return Array.from({ length: count }, (_, place) => {
    const degrees = (360 * place) / count - 90;
    const angle = (degrees * Math.PI) / 180;
    const at = (radius) => ({ x: radius * Math.cos(angle), y: radius * Math.sin(angle) });
    // Stryker disable next-line EqualityOperator: no name points exactly at the edge of the tolerance
    const left = Math.cos(angle) < -1e-9;
    return {
      ring: at(RING),
      out: at(ORBIT),
      label: { ...at(RING + LABEL_GAP), anchor: left ? "end" : "start", rotate: left ? degrees - 180 : degrees },
    };
  });
}

// Where a node stands at a frame: on the ring, or inside it once out.
export function standing(places, frame, place) {
  return frame.inRing[place] ? places[place].ring : places[place].out;
}

const round = (value) => Math.round(value * 10) / 10;

// The path of an arrow from point `from` to point `to`, the centres of two
// nodes, leaving and reaching each a gap short of its centre: a curve
// bowed to the right of its way by `bend` of its length, so that two nodes
// that link to each other get two arrows apart and the ring's arrows bow
// inward. A node whose next is itself gets a loop towards the centre.
export function arrowPath(from, to, { bend = 0.2, gap = NODE + 1 } = {}) {
  const [dx, dy] = [to.x - from.x, to.y - from.y];
  const length = Math.hypot(dx, dy);
  if (length === 0) {
    return loopPath(from, gap);
  }
  const control = { x: (from.x + to.x) / 2 - bend * dy, y: (from.y + to.y) / 2 + bend * dx };
  const start = towards(from, control, gap);
  const end = towards(to, control, gap);
  return `M ${round(start.x)} ${round(start.y)} Q ${round(control.x)} ${round(control.y)} ${round(end.x)} ${round(end.y)}`;
}

// The point `gap` from `point` on the way to `aim`.
function towards(point, aim, gap) {
  const [dx, dy] = [aim.x - point.x, aim.y - point.y];
  const length = Math.hypot(dx, dy);
  return { x: point.x + (gap * dx) / length, y: point.y + (gap * dy) / length };
}

// A loop from a node back to itself, towards the centre of the drawing.
function loopPath(point, gap) {
  const length = Math.hypot(point.x, point.y);
  const [ux, uy] = [-point.x / length, -point.y / length];  // towards the centre
  const [vx, vy] = [-uy, ux];  // across
  const at = (along, across) => `${round(point.x + along * ux + across * vx)} ${round(point.y + along * uy + across * vy)}`;
  return `M ${at(gap * 0.7, -gap * 0.7)} C ${at(30, -14)} ${at(30, 14)} ${at(gap * 0.7, gap * 0.7)}`;
}
