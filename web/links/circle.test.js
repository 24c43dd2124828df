import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { gunzipSync } from "node:zlib";

import {
  ORBIT, RING, arrowPath, frameOf, layout, linkWords, nodeName, nodeWords, standing, whyOf,
} from "./circle.js";
import { onRing } from "../game/circle.js";

// The program's own traces of a game from PEACH, gzipped: one JSON line an
// operation, 109 in all (setfruit, 54 adds, removestart, 53 removes).
function traceOf(step) {
  const text = gunzipSync(readFileSync(new URL(`traces/step${step}.jsonl.gz`, import.meta.url))).toString("utf8");
  return text.trimEnd().split("\n").map((line) => JSON.parse(line));
}
const STEPS = [3, 1, 0, 55, 2147483647];
const traces = new Map(STEPS.map((step) => [step, traceOf(step)]));
const REMOVESTART = 55;  // the line of removestart; the removes follow
const LAST = 108;


// Through the game: no ring until the second add, then every node added;
// from removestart on one node fewer than size counts, but for the one that
// stays, except at steps 1 and 0, where nothing leaves after the first.
test("the ring of each trace holds the nodes the game left in it", () => {
  for (const [step, trace] of traces) {
    const expected = trace.map(({ operation, nodes, record }, index) => {
      if (operation === "setfruit" || index === 1) {
        return 0;
      }
      if (operation === "add") {
        return nodes.length;
      }
      return step === 1 || step === 0 ? 53 : Math.max(record.size - 1, 1);
    });
    const counted = trace.map(({ nodes }) => onRing(nodes).filter(Boolean).length);
    assert.deepEqual(counted, expected, `step ${step}`);
  }
});

// A remove part of the way through its walk: current where the walk has
// gone, temp set at the last link but one, size lowered and output not yet
// set, every next as it was; whole, the link written and output set.
test("a remove's frame follows its walk, and writes its link once whole", () => {
  const three = traces.get(3);
  const index = REMOVESTART + 1;
  const was = { output: null, size: 53, step: 3, head: 0, tail: 53 };
  for (const [link, current, temp] of [[0, 6, 7], [1, 8, 7], [2, 9, 9], [3, 10, 9]]) {
    const frame = frameOf(three, index, link);
    assert.deepEqual(frame.record, { ...was, current, temp }, `link ${link}`);
    assert.deepEqual([frame.nodes, frame.wrote, frame.walk, frame.steps, frame.link, frame.line],
                     [three[index - 1].nodes, null, [8, 9, 10].slice(0, link), 3, link, 284], `link ${link}`);
    assert.equal(frame.inRing[10], true, `link ${link}: BLACKBERRY's node is in the ring until written`);
  }
  const whole = frameOf(three, index);
  assert.deepEqual(whole, {
    index, operation: "remove", line: 284, link: null, record: three[index].record, nodes: three[index].nodes,
    inRing: onRing(three[index].nodes), walk: [8, 9, 10], steps: 3, turnsSkipped: 0,
    wrote: { node: 9, from: 10, to: 11 },
  });
  assert.deepEqual([whole.record.output, whole.nodes[9].next, whole.inRing[10]], ["BLACKBERRY", 11, false]);
  // A walk of one link keeps temp on PEACH's node; one of none keeps current.
  assert.deepEqual([0, 1].map((link) => frameOf(traces.get(1), index, link).record), [
    { output: null, size: 53, step: 1, head: 0, tail: 53, current: 6, temp: 7 },
    { output: null, size: 53, step: 1, head: 0, tail: 53, current: 8, temp: 7 },
  ]);
  const later = frameOf(traces.get(1), index + 1, 0).record;
  assert.deepEqual([later.output, later.current], ["PLUM", 8], "the output the last remove left");
  assert.deepEqual(frameOf(traces.get(0), index, 0).record,
                   { output: null, size: 53, step: 0, head: 0, tail: 53, current: 6, temp: 7 });
  // A walk of two links sets temp at its first.
  const two = { ...three[index], walk: [8, 9] };
  assert.deepEqual([0, 1, 2].map((link) => frameOf([...three.slice(0, index), two], index, link).record.temp), [7, 8, 8]);
  const skipping = frameOf(traces.get(2147483647), index, 73);
  assert.deepEqual([skipping.turnsSkipped, skipping.steps, skipping.record.current, skipping.record.temp],
                   [40518558, 73, 27, 26]);
});

test("a frame of any other operation is the line itself, and a link off the walk is refused", () => {
  const three = traces.get(3);
  for (const index of [0, 1, 2, REMOVESTART]) {
    const { operation, record, nodes, line } = three[index];
    assert.deepEqual(frameOf(three, index), {
      index, operation, line, link: null, record, nodes, inRing: onRing(nodes), walk: [], steps: 0,
      turnsSkipped: 0, wrote: null,
    });
  }
  for (const [trace, index, link] of [
    [three, REMOVESTART, 0], [three, 2, 0], [three, 56, -1], [three, 56, 4], [three, 56, 1.5], [three, 56, "1"],
    [traces.get(0), 56, 1],
  ]) {
    assert.throws(() => frameOf(trace, index, link), RangeError, `${index}, link ${link}`);
  }
  assert.throws(() => frameOf(three, 56, 4), { name: "RangeError", message: "no link 4 in the walk of remove at 56" });
});

// What each odd case says, read from its trace: step 1's stale temp, step
// 0's walk of no link, step 55's turn round the ring, the turns a huge step
// skips, and the last fruit.
test("says why the circle stands as it does", () => {
  const removing = REMOVESTART + 1;
  for (const [step, index, link, expected] of [
    [3, 0, null, ["setfruit obtained node 0; head and tail name it."]],
    [3, 1, null, ["add put APPLE into node 0; its next is empty, so there is no ring yet."]],
    [3, 2, null, ["add put CHOKEBERRY into a new node 1, after APPLE's node 0.",
                  "Its next is head's node 0, which closes the ring."]],
    [3, REMOVESTART, null, ["removestart took PEACH's node 7 out of the ring.",
                            "The next of CHOKECHERRY's node 6 now skips it, to node 8.",
                            "temp still names the node taken out, and its next is kept."]],
    [3, removing, null, ["remove walked 3 links from CHOKECHERRY's node 6 to BLACKBERRY's node 10.",
                         "It set the next of RASPBERRIES's node 9 from node 10 to node 11.",
                         "BLACKBERRY's node 10 left the ring, keeping its next."]],
    [3, removing, 0, ["remove walks 3 links from CHOKECHERRY's node 6."]],
    [3, removing, 1, ["current took link 1 of 3, to PLUM's node 8."]],
    [3, removing, 2, ["current took link 2 of 3, to RASPBERRIES's node 9.",
                      "temp is set to current here: the node before the one to report."]],
    [3, removing, 3, ["current took link 3 of 3, to BLACKBERRY's node 10.",
                      "Next, remove writes the next of temp's node 9."]],
    [3, LAST, null, ["remove walked 3 links from CHERRY's node 5 to GRAPEFRUIT's node 27.",
                     "The walk went round the ring of 1 node 3 times.",
                     "It set the next of GRAPEFRUIT's node 27 to node 27, as it was.",
                     "Nothing left the ring, though GRAPEFRUIT is reported.",
                     "The last fruit, GRAPEFRUIT, is the one current's node holds."]],
    [1, removing, null, ["remove walked 1 link from CHOKECHERRY's node 6 to PLUM's node 8.",
                         "temp still names PEACH's node 7, which is out of the ring.",
                         "So writing its next changes nothing in the ring.",
                         "Nothing left the ring, though PLUM is reported."]],
    [1, removing, 1, ["current took link 1 of 1, to PLUM's node 8.", "Next, remove writes the next of temp's node 7."]],
    [0, removing, null, ["The walk takes no link: current stays on CHOKECHERRY's node 6.",
                         "temp still names PEACH's node 7, which is out of the ring.",
                         "So writing its next changes nothing in the ring.",
                         "Nothing left the ring, though CHOKECHERRY is reported."]],
    [0, removing, 0, ["The walk takes no link: current stays on CHOKECHERRY's node 6."]],
    [55, removing, null, ["remove walked 55 links from CHOKECHERRY's node 6 to RASPBERRIES's node 9.",
                          "The walk went round the ring of 53 nodes once.",
                          "It set the next of PLUM's node 8 from node 9 to node 10.",
                          "RASPBERRIES's node 9 left the ring, keeping its next."]],
    [2147483647, removing, null, [
      "remove walked 73 links from CHOKECHERRY's node 6 to GRAPEFRUIT's node 27.",
      "The step of 2147483647 links left out 40518558 whole turns of the ring.",
      "The walk went round the ring of 53 nodes once.",
      "It set the next of OLIVE's node 26 from node 27 to node 28.",
      "GRAPEFRUIT's node 27 left the ring, keeping its next."]],
  ]) {
    assert.deepEqual(whyOf(traces.get(step), index, link), expected, `step ${step} at ${index}, link ${link}`);
  }
  // A remove of the one fruit left writes no link.
  const three = traces.get(3);
  const alone = { ...three[LAST], record: { ...three[LAST].record, size: 0 }, walk: [], wrote: null };
  assert.deepEqual(whyOf([...three, alone], LAST + 1), [
    "The walk takes no link: current stays on GRAPEFRUIT's node 27.",
    "With one fruit left, remove reports the one current's node holds.",
  ]);
});

// Every frame of every trace has its reasons, each one short sentence.
test("says why at every frame of every trace, in short sentences", () => {
  for (const [step, trace] of traces) {
    trace.forEach(({ walk = [] }, index) => {
      const links = trace[index].operation === "remove" ? [null, ...walk.keys(), walk.length] : [null];
      for (const link of links) {
        const said = whyOf(trace, index, link);
        const where = `step ${step} at ${index}, link ${link}`;
        assert.ok(said.length > 0, where);
        for (const sentence of said) {
          assert.match(sentence, /^[A-Za-z].*\.$/, where);
          assert.ok(sentence.split(" ").length <= 20, `${where}: ${sentence}`);
        }
      }
    });
  }
});

test("names nodes and links in words", () => {
  const frame = frameOf(traces.get(1), REMOVESTART + 1);
  const early = frameOf(traces.get(1), 0);
  assert.deepEqual([nodeName(frame.nodes, 7), nodeName(early.nodes, 0)], ["PEACH's node 7", "node 0"]);
  assert.deepEqual([nodeWords(frame, 7), nodeWords(frame, 6), nodeWords(early, 0)], [
    "Node 7, PEACH, next node 9, out of the ring",
    "Node 6, CHOKECHERRY, next node 8, in the ring",
    "Node 0, no fruit yet, next empty, out of the ring",
  ]);
  assert.deepEqual([linkWords(frame, "current"), linkWords(frame, "temp"), linkWords(early, "current")],
                   ["current: PLUM's node 8", "temp: PEACH's node 7", "current: empty"]);
});

// Node 0 at the top, the rest clockwise; a node out of the ring inside it
// at the same angle; names outward from the ring, never upside down.
test("lays the nodes out on the ring, in the order obtained, and inside it once out", () => {
  const round = (value) => JSON.parse(JSON.stringify(value, (key, number) =>
    (typeof number === "number" ? Math.round(number * 100) / 100 + 0 : number)));
  assert.deepEqual(round(layout(4)), [
    { ring: { x: 0, y: -RING }, out: { x: 0, y: -ORBIT }, label: { x: 0, y: -150, anchor: "start", rotate: -90 } },
    { ring: { x: RING, y: 0 }, out: { x: ORBIT, y: 0 }, label: { x: 150, y: 0, anchor: "start", rotate: 0 } },
    { ring: { x: 0, y: RING }, out: { x: 0, y: ORBIT }, label: { x: 0, y: 150, anchor: "start", rotate: 90 } },
    { ring: { x: -RING, y: 0 }, out: { x: -ORBIT, y: 0 }, label: { x: -150, y: 0, anchor: "end", rotate: 0 } },
  ]);
  const places = layout(54);
  assert.equal(places.length, 54);
  places.forEach(({ label }, place) => {
    const turned = (label.rotate * Math.PI) / 180;
    assert.ok(Math.cos(turned) > -1e-9, `name ${place} is upside down`);
  });
  assert.ok(places[53].label.anchor === "end" && places[1].label.anchor === "start");
  const frame = frameOf(traces.get(3), REMOVESTART);
  assert.deepEqual([standing(places, frame, 6), standing(places, frame, 7)], [places[6].ring, places[7].out]);
});

// Arrows leave and reach a node a gap from its centre, bowed to the right
// of their way; a node's link to itself is a loop towards the centre.
test("draws an arrow between two nodes, and a loop from a node to itself", () => {
  for (const [from, to, options, expected] of [
    [{ x: 0, y: 0 }, { x: 50, y: 0 }, undefined, "M 4.6 1.9 Q 25 10 45.4 1.9"],
    [{ x: 0, y: 0 }, { x: 20, y: 0 }, { bend: 0 }, "M 5 0 Q 10 0 15 0"],
    [{ x: 0, y: 0 }, { x: 0, y: 30 }, { bend: 0, gap: 3 }, "M 0 3 Q 0 15 0 27"],
    [{ x: 0, y: 0 }, { x: 0, y: 40 }, { bend: 0.25 }, "M -2.2 4.5 Q -10 20 -2.2 35.5"],
    [{ x: 0, y: 0 }, { x: 40, y: 0 }, { bend: 0.25 }, "M 4.5 2.2 Q 20 10 35.5 2.2"],
    [{ x: 40, y: 0 }, { x: 0, y: 0 }, { bend: 0.25 }, "M 35.5 -2.2 Q 20 -10 4.5 -2.2"],
    [{ x: 0, y: -100 }, { x: 0, y: -100 }, {}, "M 3.5 -96.5 C 14 -70 -14 -70 -3.5 -96.5"],
    [{ x: 100, y: 0 }, { x: 100, y: 0 }, { gap: 10 }, "M 93 7 C 70 14 70 -14 93 -7"],
  ]) {
    assert.equal(arrowPath(from, to, options), expected, JSON.stringify([from, to, options]));
  }
});
