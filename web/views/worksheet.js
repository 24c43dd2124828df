// The worksheet the page prints: a game's step and start fruit, its ring with
// every name and the start framed, and the order the fruits were taken as a
// numbered table, of the first turns only or of them all, with blank lines
// for a class to fill (the ring then showing no turns) or the answers filled
// in. It is drawn from the game's record alone (game/model.js), once the
// program has named the last fruit, and seen only on paper
// (page/worksheet.css).

import { turnEnd } from "../game/model.js";
import { RADIUS, marksAt, seatPlace, star } from "./ring_geometry.js";
import { stepTyped } from "./status.js";
import { svgElement } from "../common/svg.js";

// A seat's radius on the sheet, in the ring's units: seats almost touch,
// room for a turn of two digits written by hand. Its name stands inside
// the ring, pointing to the centre, so that the ring takes the paper's
// whole width.
const SEAT = 8.5;
const LABEL_GAP = 4;  // from a seat's edge to its name
const SQUARE = 2 * (SEAT + 2.5);  // the side of the start's square
const MARKED = 7;  // how far past its seat the last's star reaches, the farthest of the marks
// The drawing's half side: the ring, a seat, its marks and a margin.
const REACH = RADIUS + SEAT + MARKED + 1.5;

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

// How many of a sheet's turns it holds when these are chosen: the first
// "10", the first "20" (or every turn, if the game has fewer), or "all".
export function turnsHeld(sheet, turns) {
  const all = sheet.taken.length;
  return turns === "all" ? all : Math.min(Number(turns), all);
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

// The head of the sheet: what it is, a line for a name on a blank one, the
// step, the start, the turns it holds and, if it holds them all, the last
// fruit (a line to write it on, when blank).
function drawHead(section, sheet, { blank, held }) {
  const all = sheet.taken.length;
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
  item("Turns", held === all ? `all ${all}` : `1 to ${held} of ${all}`);
  if (held === all) {
    item("The last fruit", blank ? null : sheet.last);
  }
}

// One fruit's seat on the sheet's ring: a disc with its turn (none if 0)
// and its name inward, towards the centre; under the seats, in marks, a
// square round it if it is the start, and a star if it is the last, each
// turned to the centre, so that a corner of the square and the star's
// points stand clear of the name.
function drawSeat(document, { seats, marks }, name, place, { turn, start, last }) {
  const { x, y, angle, degrees, label } = place;
  if (last) {
    svgElement(document, "polygon", {
      class: "sheet-last-mark", points: star(x, y, SEAT + MARKED), transform: `rotate(${degrees + 90} ${x} ${y})`,
      "data-fruit": name,
    }, { parent: marks });
  }
  if (start) {
    svgElement(document, "rect", {
      class: "sheet-start-mark", x: x - SQUARE / 2, y: y - SQUARE / 2, width: SQUARE, height: SQUARE,
      transform: `rotate(${degrees} ${x} ${y})`, "data-fruit": name,
    }, { parent: marks });
  }
  const group = svgElement(document, "g", { class: start ? "sheet-fruit sheet-start" : "sheet-fruit", "data-fruit": name },
                           { parent: seats });
  svgElement(document, "circle", { class: "sheet-seat", cx: x, cy: y, r: SEAT }, { parent: group });
  if (turn) {
    svgElement(document, "text", { class: "sheet-turn", x, y, dy: "0.35em" }, { text: String(turn), parent: group });
  }
  // Turned as the page's ring turns its name outward, but standing on the
  // seat's inner side: it ends at the seat on the right half and starts
  // there on the left, reading left to right on either.
  const inside = SEAT + LABEL_GAP;
  const at = { x: x - inside * Math.cos(angle), y: y - inside * Math.sin(angle) };
  svgElement(document, "text", {
    class: "sheet-label", x: at.x, y: at.y, dy: "0.35em", "text-anchor": label.anchor === "start" ? "end" : "start",
    transform: `rotate(${label.rotate} ${at.x} ${at.y})`,
  }, { text: name, parent: group });
}

// The ring: every fruit round it, in the program's order from the top, the
// step and the start in its centre, each turn the sheet holds in its
// fruit's seat when the answers show. Every name stands inside the ring, so
// its box is the ring's own, whatever the names.
function drawRing(section, sheet, { blank, held }) {
  const { ownerDocument: document } = section;
  const svg = svgElement(document, "svg", {
    class: "sheet-ring", viewBox: `${-REACH} ${-REACH} ${2 * REACH} ${2 * REACH}`,
  }, { parent: section });
  svgElement(document, "circle", { class: "sheet-track", cx: 0, cy: 0, r: RADIUS }, { parent: svg });
  const marks = svgElement(document, "g", { class: "sheet-marks" }, { parent: svg });
  const seats = svgElement(document, "g", { class: "sheet-seats" }, { parent: svg });
  const every = held === sheet.taken.length;
  sheet.order.forEach((name, position) => {
    const { turn, start, last } = sheet.marks.get(name);
    drawSeat(document, { seats, marks }, name, seatPlace(position, sheet.order.length),
             { turn: blank || turn > held ? 0 : turn, start, last: last && every && !blank });
  });
  svgElement(document, "text", { class: "sheet-centre", x: 0, y: -5 }, { text: `Step ${sheet.step}`, parent: svg });
  svgElement(document, "text", { class: "sheet-centre", x: 0, y: 11 }, { text: `from ${sheet.start}`, parent: svg });
}

// What the ring's marks mean, in words beside each shape: on a blank sheet,
// what to write in a seat.
function drawLegend(section, sheet, { blank, held }) {
  const { ownerDocument: document } = section;
  const legend = htmlElement(section, "ul", "sheet-legend");
  const entry = (text, draw) => {
    const item = htmlElement(legend, "li");
    const svg = svgElement(document, "svg", { viewBox: "-17 -17 34 34" }, { parent: item });
    draw(svg);
    item.append(` ${text}`);
  };
  const seat = (svg) => svgElement(document, "circle", { class: "sheet-seat", r: SEAT }, { parent: svg });
  entry("the start", (svg) => {
    svgElement(document, "rect", {
      class: "sheet-start-mark", x: -SQUARE / 2, y: -SQUARE / 2, width: SQUARE, height: SQUARE,
    }, { parent: svg });
    seat(svg);
  });
  if (blank) {
    entry("write in its seat the turn a fruit is taken at", seat);
    return;
  }
  entry("taken at this turn", (svg) => {
    seat(svg);
    svgElement(document, "text", { class: "sheet-turn", dy: "0.35em" }, { text: "7", parent: svg });
  });
  if (held === sheet.taken.length) {
    entry("the last", (svg) => {
      svgElement(document, "polygon", { class: "sheet-last-mark", points: star(0, 0, SEAT + MARKED) }, { parent: svg });
      seat(svg);
    });
  }
}

// The order the fruits were taken, turn by turn as far as the sheet holds:
// a table of the turns, each with its fruit, or with a line to write it on.
function drawOrder(section, sheet, { blank, held }) {
  const all = sheet.taken.length;
  const order = htmlElement(section, "div", "sheet-order");
  const turns = held === all ? `All ${all} turns` : `Turns 1 to ${held} of ${all}`;
  htmlElement(order, "h3", "", blank
    ? `${turns}: write the fruit each turn takes`
    : `${turns}: the fruit each turn took`);
  const table = htmlElement(htmlElement(order, "div", "sheet-columns"), "table");
  const head = htmlElement(htmlElement(table, "thead"), "tr");
  for (const title of ["Turn", "Fruit taken"]) {
    htmlElement(head, "th", "", title).scope = "col";
  }
  const body = htmlElement(table, "tbody");
  sheet.taken.slice(0, held).forEach((name, at) => {
    const row = htmlElement(body, "tr");
    htmlElement(row, "th", "", String(at + 1)).scope = "row";
    htmlElement(row, "td", "", blank ? "" : name);  // blank: a line to write on
  });
}

// Draws the worksheet into section as chosen ({ kind, turns }, as the
// page's state holds it), or a note that there is no game to print yet;
// the section's data-shows says which: "none", or its kind and how many
// turns it holds ("blank 10").
function draw(section, sheet, { kind, turns }) {
  section.replaceChildren();
  if (sheet === null) {
    section.dataset.shows = "none";
    htmlElement(section, "p", "sheet-none",
                "No game to print yet: type a step and a fruit to start with, then print its worksheet.");
    return;
  }
  const chosen = { blank: kind === "blank", held: turnsHeld(sheet, turns) };
  section.dataset.shows = `${kind} ${chosen.held}`;  // what it is drawn as, for a test to wait for
  const first = htmlElement(section, "div", "sheet-first");
  drawHead(first, sheet, chosen);
  drawRing(first, sheet, chosen);
  drawLegend(first, sheet, chosen);
  drawOrder(section, sheet, chosen);
}

// Returns the worksheet drawn in section (an element the page shows only in
// print), as first chosen: clear() for a new game, show(record) once the
// program has exited, which returns whether there is a worksheet to print,
// and choose(chosen) for another kind or other turns ({ kind, turns }, as
// the page's state holds them).
export function makeWorksheet(section, chosen) {
  const state = { sheet: null, chosen };
  draw(section, null, chosen);
  return {
    clear() {
      state.sheet = null;
      draw(section, null, state.chosen);
    },
    show(record) {
      state.sheet = worksheetOf(record);
      draw(section, state.sheet, state.chosen);
      return state.sheet !== null;
    },
    choose(next) {
      state.chosen = next;
      draw(section, state.sheet, next);
    },
  };
}
