// The program's own circle, as its trace tells it (`--trace`): after each
// operation of the circle, one line of JSON with the record's fields and
// links and every node the circle obtained, each link the place of its node
// in the order obtained, or null. The page holds no counting rule: where the
// count went, and what is still in the ring, is what the trace says.

// Whether each node lies on the ring: on the cycle that the nodes' next
// links form. A node whose next is empty, or that only leads into the ring
// (as a node taken out does, keeping its next), is not on it. Each node is
// followed once: a walk stops at a node already met, and the nodes from
// there on are a cycle only if that node was met on this same walk.
export function onRing(nodes) {
  const on = nodes.map(() => false);
  const walked = [];  // by place, the walk a node was first met on
  nodes.forEach((_, start) => {
    let place = start;
    while (place !== null && walked[place] === undefined) {
      walked[place] = start;
      place = nodes[place].next;
    }
    // A walk that ends at an empty next stands on null, met on no walk.
    if (walked[place] === start) {
      const entered = place;
      do {
        on[place] = true;
        place = nodes[place].next;
      } while (place !== entered);
    }
  });
  return on;
}

// What a turn's line of the trace says of the count, for the turn that took
// `name`: the fruits whose nodes the cursor went to, in order (the fruit to
// start with, found from head, for the first turn; none for a walk that
// takes no link), how many whole turns of the ring the walk left out, the
// fruits still on the ring after it, and whether the fruit taken stays on
// it among others. With no trace line, the count goes straight to the
// fruit, and the ring is not known (ring null).
export function turnOf(line, name) {
  if (line === undefined) {
    return { passed: [name], skipped: 0, ring: null, stays: false };
  }
  const { nodes } = line;
  const on = onRing(nodes);
  const ring = new Set(nodes.filter((node, place) => on[place]).map((node) => node.info));
  const passed = line.operation === "remove" ? line.walk.map((place) => nodes[place].info) : [name];
  return { passed, skipped: line.turns_skipped ?? 0, ring, stays: ring.has(name) && ring.size > 1 };
}

// The operation of the trace a game's position shows, { index, link }: at
// a turn whole, the one that reported its fruit (removestart for the first,
// then each remove); part of the way through a turn, that one after `link`
// links of its walk; as the circle is built, setfruit or an add; before
// the first turn, the latest operation the trace holds. null before the
// trace holds any.
export function operationAt({ record, showing, heard }) {
  const { turn, hop } = showing.position;
  if (turn > 0) {
    const index = record.taking + turn - 1;
    return { index, link: hop < record.count.turns[turn - 1].passed.length ? hop : null };
  }
  if (hop > 0) {
    return { index: hop - 1, link: null };
  }
  return heard.trace > 0 ? { index: heard.trace - 1, link: null } : null;
}
