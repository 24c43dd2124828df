// The memory view: the circle as the program holds it, drawn from a frame
// of its trace (circle.js's frameOf). The nodes stand in fixed places, in
// the order obtained, each with its fruit and its next as an arrow; a node
// out of the ring stands inside it, its kept next still an arrow into the
// ring. The record's fields are text, its four links labelled arrows from
// the middle to their nodes; the link last written is marked, with a
// dashed arrow to what it was before. Beside the drawing: the operation's
// code with the trace's line marked, and why the circle stands so.
//
//   const view = makeLinksView(section);  // section: an empty element
//   view.show(frame, { source, why, total });
//
// source is the text of circle/queue.h, why the sentences whyOf gives, total
// the nodes the game obtains in all (54), whose places are kept from the
// first operation on. A show redraws in place: it changes the attributes
// and text of the elements already drawn, and makes a node's element only
// the first time the node is shown.

import { svgElement } from "../common/svg.js";
import { operationText } from "./code.js";
import { arrowPath, layout, linkWords, nodeName, nodeWords, standing } from "./circle.js";

const REACH = 360;  // half the drawing's box: the ring and names of up to 19 letters
const FIELDS = ["size", "step", "output"];
const LINKS = ["head", "tail", "current", "temp"];
// Where each of the record's links is labelled, in the middle of the ring.
const TAGS = { head: { x: -48, y: -34 }, tail: { x: 48, y: -34 }, current: { x: -48, y: 34 }, temp: { x: 48, y: 34 } };

// Sets an attribute only when it changes, so that a step touches little.
function set(element, name, value) {
  const text = String(value);
  if (element.getAttribute(name) !== text) {
    element.setAttribute(name, text);
  }
}

function setText(element, text) {
  if (element.textContent !== text) {
    element.textContent = text;
  }
}

// An HTML element made with a class and appended to parent.
function htmlElement(document, name, className, parent) {
  const made = document.createElement(name);
  made.className = className;
  parent.append(made);
  return made;
}

// The record's fields as a list of terms, and the line that says which link
// was last written.
function drawRecord(document, section) {
  const list = htmlElement(document, "dl", "links-record", section);
  const fields = {};
  for (const name of FIELDS) {
    const item = htmlElement(document, "div", "links-field", list);
    htmlElement(document, "dt", "", item).textContent = name;
    fields[name] = htmlElement(document, "dd", "", item);
    fields[name].dataset.field = name;
  }
  const wrote = htmlElement(document, "p", "links-wrote", section);
  return { fields, wrote };
}

// The drawing's frame: its arrowhead, the circle the ring stands on, and
// the groups the nodes, their arrows and the record's links go in.
function drawDrawing(document, section) {
  const holder = htmlElement(document, "div", "links-drawing", section);
  const svg = svgElement(document, "svg", {
    viewBox: `${-REACH} ${-REACH} ${2 * REACH} ${2 * REACH}`,
    role: "group",
    "aria-label": "The circle's nodes in the order obtained, each with its next, and the record's links",
  }, { parent: holder });
  const defs = svgElement(document, "defs", {}, { parent: svg });
  const marker = svgElement(document, "marker", {
    id: "links-arrowhead", viewBox: "0 0 10 10", refX: 9, refY: 5, markerWidth: 5, markerHeight: 5,
    orient: "auto-start-reverse", markerUnits: "strokeWidth",
  }, { parent: defs });
  svgElement(document, "path", { d: "M 0 0 L 10 5 L 0 10 Z", class: "links-head" }, { parent: marker });
  const group = (name) => svgElement(document, "g", { class: name }, { parent: svg });
  const arrows = group("links-arrows");
  const was = svgElement(document, "path", { class: "links-was", visibility: "hidden" }, { parent: group("links-old") });
  return { svg, arrows, was, nodes: group("links-nodes"), links: drawLinks(document, group("links-links")) };
}

// The record's four links: each a labelled arrow from the middle.
function drawLinks(document, parent) {
  return Object.fromEntries(LINKS.map((name) => {
    const element = svgElement(document, "g", { class: "links-link", "data-link": name, "data-node": "", role: "img" },
                               { parent });
    const arrow = svgElement(document, "path", { class: "links-pointer", "marker-end": "url(#links-arrowhead)" },
                             { parent: element });
    const { x, y } = TAGS[name];
    svgElement(document, "text", { x, y, dy: "0.35em", "text-anchor": "middle" }, { text: name, parent: element });
    return [name, { element, arrow }];
  }));
}

// The code panel: the operation's name, and its lines.
function drawCode(document, section) {
  const panel = htmlElement(document, "figure", "links-code", section);
  const caption = htmlElement(document, "figcaption", "", panel);
  const code = htmlElement(document, "code", "", htmlElement(document, "pre", "", panel));
  const why = htmlElement(document, "ul", "links-why", section);
  return { caption, code, why, shown: null, marked: null };
}

// Makes the element of node `place`, standing at its places of `places`.
function drawNode(view, place) {
  const { document, places, drawing } = view;
  const { label } = places[place];
  const element = svgElement(document, "g", { class: "links-node", "data-node": place, role: "img" },
                             { parent: drawing.nodes });
  const dot = svgElement(document, "circle", { r: 4 }, { parent: element });
  const name = svgElement(document, "text", {
    class: "links-name", x: label.x, y: label.y, dy: "0.35em", "text-anchor": label.anchor,
    transform: `rotate(${label.rotate} ${label.x} ${label.y})`,
  }, { parent: element });
  const arrow = svgElement(document, "path", { class: "links-next", "marker-end": "url(#links-arrowhead)" },
                           { parent: drawing.arrows });
  return { element, dot, name, arrow };
}

// Makes or takes away node elements until there is one a node of the frame.
function matchNodes(view, count) {
  while (view.nodes.length < count) {
    view.nodes.push(drawNode(view, view.nodes.length));
  }
  while (view.nodes.length > count) {
    const { element, arrow } = view.nodes.pop();
    element.remove();
    arrow.remove();
  }
}

// Sets what node `place` shows: its fruit, its place in or out of the
// ring, its next, and whether the walk passed it or its link was written.
function showNode(view, shown, frame, place) {
  const { element, dot, name, arrow } = shown;
  const { info, next } = frame.nodes[place];
  const at = standing(view.places, frame, place);
  set(element, "data-info", info ?? "");
  set(element, "data-next", next ?? "");
  set(element, "data-in-ring", frame.inRing[place]);
  set(element, "aria-label", nodeWords(frame, place));
  set(element, "class", [
    "links-node", frame.inRing[place] ? "" : "out", frame.walk.includes(place) ? "walked" : "",
    frame.wrote?.node === place ? "wrote" : "",
  ].filter(Boolean).join(" "));
  set(dot, "cx", at.x);
  set(dot, "cy", at.y);
  setText(name, info === null ? String(place) : `${place} ${info}`);
  set(arrow, "class", frame.wrote?.node === place ? "links-next written" : "links-next");
  if (next === null) {
    set(arrow, "visibility", "hidden");
  } else {
    arrow.removeAttribute("visibility");
    set(arrow, "d", arrowPath(at, standing(view.places, frame, next)));
  }
}

// Sets the record's links, fields and the link last written.
function showRecord(view, frame) {
  for (const name of LINKS) {
    const { element, arrow } = view.drawing.links[name];
    const place = frame.record[name];
    set(element, "data-node", place ?? "");
    set(element, "aria-label", linkWords(frame, name));
    if (place === null) {
      set(arrow, "visibility", "hidden");
    } else {
      arrow.removeAttribute("visibility");
      set(arrow, "d", arrowPath(TAGS[name], standing(view.places, frame, place), { bend: 0, gap: 6 }));
    }
  }
  for (const name of FIELDS) {
    setText(view.record.fields[name], String(frame.record[name] ?? "none yet"));
  }
  const { wrote } = frame;
  const { was } = view.drawing;
  setText(view.record.wrote, wrote === null ? "" : `Link written: the next of ${nodeName(frame.nodes, wrote.node)}, ` +
    `from node ${wrote.from ?? "empty"} to node ${wrote.to ?? "empty"}.`);
  if (wrote === null || wrote.from === null) {
    set(was, "visibility", "hidden");
  } else {
    was.removeAttribute("visibility");
    set(was, "d", arrowPath(standing(view.places, frame, wrote.node), standing(view.places, frame, wrote.from),
                            { bend: -0.2 }));
  }
}

// Sets the code panel to the frame's operation, its line marked, and the
// reasons beside it. The lines are made anew only for another operation.
function showCode(view, frame, source, why) {
  const { code } = view;
  const text = operationText(source, frame.line);
  const key = text && `${text.name}:${text.lines[0].number}`;
  if (key !== code.shown) {
    code.shown = key;
    code.marked = null;
    setText(code.caption, text ? `${text.name}, in circle/queue.h` : "");
    code.code.replaceChildren(...(text?.lines ?? []).map(({ number, text: line }) => {
      const row = view.document.createElement("span");
      row.className = "links-line";
      row.dataset.line = String(number);
      const numbered = htmlElement(view.document, "span", "links-number", row);
      numbered.textContent = String(number);
      row.append(` ${line}\n`);
      return row;
    }));
  }
  const marked = code.code.querySelector(`[data-line="${frame.line}"]`);
  if (marked !== code.marked) {
    code.marked?.classList.remove("marked");
    code.marked?.removeAttribute("aria-current");
    marked?.classList.add("marked");
    marked?.setAttribute("aria-current", "true");
    code.marked = marked;
  }
  code.why.replaceChildren(...why.map((sentence) => {
    const item = view.document.createElement("li");
    item.textContent = sentence;
    return item;
  }));
}

// Returns the memory view drawn in `section`: see the top of this file.
export function makeLinksView(section) {
  const { ownerDocument: document } = section;
  section.classList.add("links");
  const view = { document, places: null, nodes: [], total: 0 };
  view.record = drawRecord(document, section);
  view.drawing = drawDrawing(document, section);
  view.code = drawCode(document, section);
  return {
    show(frame, { source, why = [], total = 54 }) {
      if (total !== view.total) {
        view.total = total;
        view.places = layout(total);
        matchNodes(view, 0);
      }
      matchNodes(view, frame.nodes.length);
      view.nodes.forEach((shown, place) => showNode(view, shown, frame, place));
      showRecord(view, frame);
      showCode(view, frame, source, why);
      section.dataset.operation = frame.operation;
      section.dataset.link = frame.link ?? "";
    },
  };
}
