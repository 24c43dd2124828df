// The program's own circle, as its trace tells it (`--trace`): after each
// operation of the circle, one line of JSON with the record's fields and
// links and every node the circle obtained, each link the place of its node
// in the order obtained, or null. The page holds no counting rule: where the
// count went, and what is still in the ring, is what the trace says.

// Whether each node lies on the ring: on the cycle that the nodes' next
// links form. A node taken out keeps its next, into the ring, but no link
// of the ring leads back to it.
export function onRing(nodes) {
  return nodes.map((node, place) => {
    // Round a cycle, the links come back to the node within as many links
    // as there are nodes.
    let at = node.next;
    // Stryker disable next-line EqualityOperator: one link more finds the node no more often
    for (let links = 0; links < nodes.length && at !== null; links += 1) {
      if (at === place) {
        return true;
      }
      at = nodes[at].next;
    }
    return false;
  });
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
