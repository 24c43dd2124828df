// The worksheet the page prints: a game's step and start fruit, its ring with
// every name and the start framed, and the order the fruits were taken as a
// numbered table, with the answers filled in or blank lines for a class to
// fill (the ring then showing no turns). It is drawn from the game's record
// alone (game/model.js), once the program has named the last fruit, and seen
// only on paper (page/worksheet.css).

import { turnEnd } from "../game/model.js";
import { RADIUS, SEAT, marksAt, seatPlace, star } from "./ring_geometry.js";
import { stepTyped } from "./status.js";
import { svgElement } from "../common/svg.js";

// What the worksheet shows of a game's record: null until the program has
// named the last fruit; then the step as it was typed, the start fruit, the
// last fruit, the fruits in the program's order with each one's marks at
// the end of the count ({ turn, start, last }, as marksAt gives them), and
// the fruit each turn took, in order.
export function worksheetOf(record) {
  const { count } = record;
  if (count.last === null || count.turns.length === 0) {
    return null;
  }
  return {
    step: stepTyped(record),
    start: count.turns[0].name,
    last: count.last,
    order: [...count.order],
    marks: marksAt(count, turnEnd(record, count.turns.length), count.order).marks,
    taken: count.turns.map(({ name }) => name),
  };
}

// An HTML element with this class and, if given, this text, appended to parent.
function htmlElement(parent, name, className, text) {
  const made = parent.ownerDocument.createElement(name);
  if (className) {
    made.className = className;
  }
  if (text !== undefined) {
    made.textContent = text;
  }
  parent.append(made);
  return made;
}

// A line to write on, where the answer would stand.
function writeOn(parent) {
  htmlElement(parent, "span", "sheet-line");
}

// The head of the sheet: what it is, a line for a name on a blank one, and
// the step, the start and the last fruit (a line to write it on, when blank).
function drawHead(section, sheet, blank) {
  htmlElement(section, "h2", "sheet-title",
              `fruitsalad: the counting-out game on a circle of ${sheet.order.length} fruits`);
  const given = htmlElement(section, "dl", "sheet-given");
  const item = (term, value) => {
    const pair = htmlElement(given, "div");
    htmlElement(pair, "dt", "", term);
    const answer = htmlElement(pair, "dd");
    if (value === null) {
      writeOn(answer);
    } else {
      answer.textContent = value;
    }
  };
  if (blank) {
    item("Name", null);
  }
  item("Step", sheet.step);
  item("Start", sheet.start);
  item("The last fruit", blank ? null : sheet.last);
}

// One fruit's seat on the sheet's ring: a disc with its turn (none when
// blank) and its name outward; under the seats, in marks, a square round it
// if it is the start, and a star if it is the last and the answers show.
function drawSeat(document, { seats, marks }, name, place, { turn, start, last }) {
  const { x, y, label } = place;
  if (last) {
    svgElement(document, "polygon", { class: "sheet-last-mark", points: star(x, y, SEAT + 9), "data-fruit": name },
               { parent: marks });
  }
  if (start) {
    const side = 2 * (SEAT + 4);
    svgElement(document, "rect", {
      class: "sheet-start-mark", x: x - side / 2, y: y - side / 2, width: side, height: side, "data-fruit": name,
    }, { parent: marks });
  }
  const group = svgElement(document, "g", { class: start ? "sheet-fruit sheet-start" : "sheet-fruit", "data-fruit": name },
                           { parent: seats });
  svgElement(document, "circle", { class: "sheet-seat", cx: x, cy: y, r: SEAT }, { parent: group });
  if (turn) {
    svgElement(document, "text", { class: "sheet-turn", x, y, dy: "0.35em" }, { text: String(turn), parent: group });
  }
  svgElement(document, "text", {
    class: "sheet-label", x: label.x, y: label.y, dy: "0.35em", "text-anchor": label.anchor,
    transform: `rotate(${label.rotate} ${label.x} ${label.y})`,
  }, { text: name, parent: group });
}

// The ring: every fruit round it, in the program's order from the top, the
// step and the start in its centre. Its box is set to what it holds, every
// name whole, once it stands in the page: not a square centred on the ring,
// as the longest names take more room on one side than on the others.
function drawRing(section, sheet, blank) {
  const { ownerDocument: document } = section;
  const svg = svgElement(document, "svg", { class: "sheet-ring" }, { parent: section });
  svgElement(document, "circle", { class: "sheet-track", cx: 0, cy: 0, r: RADIUS }, { parent: svg });
  const marks = svgElement(document, "g", { class: "sheet-marks" }, { parent: svg });
  const seats = svgElement(document, "g", { class: "sheet-seats" }, { parent: svg });
  sheet.order.forEach((name, position) => {
    const { turn, start, last } = sheet.marks.get(name);
    drawSeat(document, { seats, marks }, name, seatPlace(position, sheet.order.length),
             { turn: blank ? 0 : turn, start, last: last && !blank });
  });
  svgElement(document, "text", { class: "sheet-centre", x: 0, y: -6 }, { text: `Step ${sheet.step}`, parent: svg });
  svgElement(document, "text", { class: "sheet-centre", x: 0, y: 16 }, { text: `from ${sheet.start}`, parent: svg });
  // A ring not laid out (no box to measure) leaves room for long names.
  const reach = 3 * RADIUS;
  const measured = seats.getBBox?.() ?? { width: 0 };
  const box = measured.width > 0 ? measured : { x: -reach, y: -reach, width: 2 * reach, height: 2 * reach };
  const margin = 4;
  svg.setAttribute("viewBox",
                   `${box.x - margin} ${box.y - margin} ${box.width + 2 * margin} ${box.height + 2 * margin}`);
}

// What the ring's marks mean, in words beside each shape.
function drawLegend(section, blank) {
  const { ownerDocument: document } = section;
  const legend = htmlElement(section, "ul", "sheet-legend");
  const entry = (text, draw) => {
    const item = htmlElement(legend, "li");
    const svg = svgElement(document, "svg", { viewBox: "-19 -19 38 38" }, { parent: item });
    draw(svg);
    item.append(` ${text}`);
  };
  const seat = (svg) => svgElement(document, "circle", { class: "sheet-seat", r: SEAT }, { parent: svg });
  entry("the start", (svg) => {
    svgElement(document, "rect", { class: "sheet-start-mark", x: -13, y: -13, width: 26, height: 26 }, { parent: svg });
    seat(svg);
  });
  if (!blank) {
    entry("taken at this turn", (svg) => {
      seat(svg);
      svgElement(document, "text", { class: "sheet-turn", dy: "0.35em" }, { text: "7", parent: svg });
    });
    entry("the last", (svg) => {
      svgElement(document, "polygon", { class: "sheet-last-mark", points: star(0, 0, SEAT + 9) }, { parent: svg });
      seat(svg);
    });
  }
}

// The order the fruits were taken: a table of the turns, each with its
// fruit, or with a line to write it on.
function drawOrder(section, sheet, blank) {
  const order = htmlElement(section, "div", "sheet-order");
  htmlElement(order, "h3", "", blank
    ? "The order the fruits are taken: write each turn's fruit"
    : "The order the fruits were taken");
  const table = htmlElement(htmlElement(order, "div", "sheet-columns"), "table");
  const head = htmlElement(htmlElement(table, "thead"), "tr");
  for (const title of ["Turn", "Fruit taken"]) {
    htmlElement(head, "th", "", title).scope = "col";
  }
  const body = htmlElement(table, "tbody");
  sheet.taken.forEach((name, at) => {
    const row = htmlElement(body, "tr");
    htmlElement(row, "th", "", String(at + 1)).scope = "row";
    htmlElement(row, "td", "", blank ? "" : name);  // blank: a line to write on
  });
}

// Draws the worksheet into section: the game's, answers or blank, or a note
// that there is no game to print yet.
function draw(section, sheet, blank) {
  section.replaceChildren();
  if (sheet === null) {
    htmlElement(section, "p", "sheet-none",
                "No game to print yet: type a step and a fruit to start with, then print its worksheet.");
    return;
  }
  const first = htmlElement(section, "div", "sheet-first");
  drawHead(first, sheet, blank);
  drawRing(first, sheet, blank);
  drawLegend(first, blank);
  drawOrder(section, sheet, blank);
}

// Returns the worksheet drawn in section (an element the page shows only in
// print): clear() for a new game, show(record) once the program has exited,
// which returns whether there is a worksheet to print, and blank(on) to
// choose blank lines or the answers.
export function makeWorksheet(section, { blank = false } = {}) {
  const state = { sheet: null, blank };
  draw(section, null, blank);
  return {
    clear() {
      state.sheet = null;
      draw(section, null, state.blank);
    },
    show(record) {
      state.sheet = worksheetOf(record);
      draw(section, state.sheet, state.blank);
      return state.sheet !== null;
    },
    blank(on) {
      state.blank = on;
      draw(section, state.sheet, on);
    },
  };
}
