import { readOutput, readTrace } from "./model.js";

// A trace for the tests' own games, as the program writes it with --trace:
// a circle of the fruits `order`, built add by add, then the first of
// `taken` taken out, and each one after it reached by walking on from the
// one before over the nodes still in the ring, and taken out. A fruit not
// on the ring (taken before) is gone to straight, and left where it is.
// Returns the trace's text, a line of JSON an operation.
export function traceOf(order, taken) {
  const nodes = order.map((info, place) => ({ info, next: (place + 1) % order.length, address: `0x${(place * 16).toString(16)}` }));
  const lines = [];
  const note = (operation, more = {}) => lines.push(JSON.stringify({
    operation, line: 0, record: { output: null, size: order.length, step: 1, current: null, head: 0, tail: order.length - 1, temp: null },
    nodes: nodes.map((node) => ({ ...node })), ...more,
  }));
  // The circle built: setfruit's empty node, then each add filling a node,
  // the ring closed from the second on.
  const built = (count) => nodes.slice(0, Math.max(count, 1)).map((node, place) => ({
    info: place < count ? node.info : null,
    next: count > 1 ? (place + 1) % count : null,
    address: node.address,
  }));
  lines.push(JSON.stringify({ operation: "setfruit", line: 0, record: {}, nodes: built(0) }));
  order.forEach((info, place) => lines.push(JSON.stringify({ operation: "add", line: 0, record: {}, nodes: built(place + 1) })));
  const inRing = new Set(order.map((info, place) => place));
  const unlink = (place) => {
    const before = [...inRing].find((other) => nodes[other].next === place);
    if (before !== undefined && before !== place) {
      nodes[before].next = nodes[place].next;
    }
    inRing.delete(place);
    return before;
  };
  let current = order.indexOf(taken[0]);
  unlink(current);
  note("removestart");
  for (const name of taken.slice(1)) {
    const target = order.indexOf(name);
    const walk = [];
    if (inRing.has(target)) {
      for (let at = current; at !== target;) {
        at = nodes[at].next;
        walk.push(at);
      }
    } else {
      walk.push(target);
    }
    current = target;
    const from = nodes[target].next;
    const before = inRing.has(target) ? unlink(target) : undefined;
    note("remove", {
      walk, turns_skipped: 0,
      wrote: before === undefined ? null : { node: before, from: target, to: from },
    });
  }
  return lines.map((line) => `${line}\n`).join("");
}

// Has the record read the trace of a game that takes these fruits from its
// listing, then the program's lines that report them, each ended as
// `ending` says.
export function readTaken(record, names, { before = "", ending = "\n" } = {}) {
  readTrace(record, traceOf(record.count.order, names));
  readOutput(record, names.map((name) => `${before}Now adding ${name} to the salad.${ending}`).join(""));
}

// Has the count take these fruits, from a listing of `order`, each with its
// turn's line of the trace.
export function takeAll(count, order, names) {
  const lines = traceOf(order, names).trimEnd().split("\n").map((line) => JSON.parse(line)).slice(order.length + 1);
  names.forEach((name, at) => count.take(name, lines[at]));
}
