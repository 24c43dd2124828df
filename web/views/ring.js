// The circle, drawn: an SVG ring of the fruits in the order the program listed
// them, and the same fruits as a list for assistive technology and for
// screens too small for names round the ring. The ring shows the count at any
// turn it has reached: the fruits taken by then with their turns, the start
// fruit framed, the fruits the count passed on its way to that turn's fruit
// numbered, with a pointer on the one reached, and at the end the last fruit
// starred. Each mark differs in shape as well as in colour. The ring knows
// only what the program printed: no catalogue and no counting rule.

import { whenIdle } from "../common/idle.js";
import { svgElement } from "../common/svg.js";
import { RADIUS, SEAT, centreText, marksAt, nearby, seatPlace, star } from "./ring_geometry.js";
import { nearestSeat } from "./ring_band.js";

const COUNT_RADIUS = RADIUS - SEAT - 24;  // where the fruits passed are numbered
const BAND_INNER = COUNT_RADIUS - SEAT;  // the band a finger picks a seat in starts here
const CENTRE_ROOM = 2 * (COUNT_RADIUS - 14);  // how wide the centre's name may be, clear of the numbers

// --- Drawing the seats and the list -----------------------------------------

// The ring as drawn: a plain record that the functions below share.
//   seats: name -> { group, item, x, y, angle, degrees, position, drawn },
//     position being its place in the order and drawn what the seat shows now;
//   marker: the pointer; centre: the two lines of text in the middle (both
//     null until the fruits are drawn); reached: the seat the marker stands
//     on, or null; pending: names shown but not drawn yet; drawing: whether
//     a drawing is scheduled; reach: how far the drawing's box reaches from
//     the centre; counted: what the centre says of the count; named: the
//     fruit named before it is taken, { name, lines }, or null; verdict:
//     the answer of a guess shown (see setVerdict); tilt: the labels' tilt;
//     keyed: the fruit the arrow keys are on, or null; asked: whether a
//     question waits; near: the names shown round the fruit pointed at, as
//     drawn (see setNear); nearSize: their size, in the drawing's units;
//     fitted: the centre's name as drawn and fitted to its room, or null.
function newRing(svg, list) {
  return {
    svg, list, document: svg.ownerDocument,
    seats: new Map(), marker: null, centre: null, reached: null, pending: null, drawing: false,
    reach: 0, counted: ["", ""], named: null, verdict: null, tilt: 0,
    keyed: null, asked: false, near: null, nearSize: 13, fitted: null,
  };
}

// What the centre says of the fruit the arrow keys are on.
const KEYED = "Enter picks";
// The least size of a name, in CSS pixels, as the names elsewhere.
const NAME_PX = 12;

// Sets the drawing's box to what it holds, labels included, so that no
// label is cut whatever the font; a narrow ring leaves its labels to the
// list and needs room for its seats alone.
function fit(ring) {
  const { svg } = ring;
  if (svg.classList.contains("present") && !svg.classList.contains("compact")) {
    fitPresented(ring);
    return;
  }
  tiltLabels(ring, 0);
  const compact = svg.classList.contains("compact");
  const half = compact ? RADIUS + 2 * SEAT : boxReach(svg.querySelector(".fruits").getBBox()) + 4;
  ring.reach = half;
  svg.setAttribute("viewBox", `${-half} ${-half} ${2 * half} ${2 * half}`);
  // The names round the fruit pointed at are never smaller than the list's.
  const across = Math.min(svg.clientWidth, svg.clientHeight);
  const size = across > 0 ? Math.max(13, (NAME_PX + 0.5) * (2 * half) / across) : 13;
  if (size !== ring.nearSize) {
    ring.nearSize = size;
    ring.near = null;
  }
  setNear(ring);
}

// How far a box reaches from the origin along either axis.
function boxReach(box) {
  return Math.max(-box.x, -box.y, box.x + box.width, box.y + box.height);
}

// Draws the seat of `name`, at `position` of `total`, into `fruits`, and its
// line of the list; returns the seat.
function drawSeat(ring, fruits, name, position, total) {
  const { document } = ring;
  const { x, y, angle, degrees, label } = seatPlace(position, total);
  const group = svgElement(document, "g", { class: "fruit", "data-fruit": name }, { parent: fruits });
  svgElement(document, "circle", { class: "seat", cx: x, cy: y, r: SEAT }, { parent: group });
  svgElement(document, "text", { class: "turn", x, y, dy: "0.35em" }, { parent: group });
  svgElement(document, "text", {
    class: "label",
    x: label.x,
    y: label.y,
    dy: "0.35em",
    "text-anchor": label.anchor,
    transform: `rotate(${label.rotate} ${label.x} ${label.y})`,
  }, { text: name, parent: group });
  const item = document.createElement("li");
  item.dataset.fruit = name;
  const named = document.createElement("span");
  named.className = "name";
  named.textContent = name;
  const turn = document.createElement("span");
  turn.className = "turn";
  item.append(named, " ", turn);
  ring.list.append(item);
  return { name, group, item, x, y, angle, degrees, position, drawn: {} };
}

// Draws the ring anew with these fruits, in this order, and the list with
// them: the seats, the pointer (hidden) and the centre (empty).
function drawRing(ring, names) {
  const { svg, list, document } = ring;
  svg.replaceChildren();
  list.replaceChildren();
  ring.seats = new Map();
  ring.reached = null;
  ring.named = null;
  svgElement(document, "circle", { class: "track", cx: 0, cy: 0, r: RADIUS }, { parent: svg });
  const fruits = svgElement(document, "g", { class: "fruits" }, { parent: svg });
  names.forEach((name, position) => ring.seats.set(name, drawSeat(ring, fruits, name, position, names.length)));
  // The pointer: a triangle inside the ring, its tip at the seat reached.
  const tip = RADIUS - SEAT - 2;
  ring.marker = svgElement(document, "path", {
    class: "marker",
    d: `M ${tip} 0 L ${tip - 15} -8 L ${tip - 15} 8 Z`,
    visibility: "hidden",
  }, { parent: svg });
  const middle = svgElement(document, "g", { class: "centre" }, { parent: svg });
  ring.centre = [
    svgElement(document, "text", { class: "centre-above", x: 0, y: -22 }, { parent: middle }),
    svgElement(document, "text", { class: "centre-below", x: 0, y: 16 }, { parent: middle }),
    svgElement(document, "text", { class: "centre-verdict", x: 0, y: -54 }, { parent: middle }),
  ];
  svgElement(document, "g", { class: "near" }, { parent: middle });
  ring.verdict = null;
  ring.tilt = 0;
  ring.keyed = null;
  ring.near = null;
  ring.fitted = null;
  svg.setAttribute("aria-label", `The circle of ${names.length} fruits; the list below gives each one's turn`);
  fit(ring);
}

// Draws what was shown last, if it is not drawn yet: anything that marks
// the ring needs it drawn.
function drawPending(ring) {
  ring.drawing = false;
  if (ring.pending) {
    const names = ring.pending;
    ring.pending = null;
    drawRing(ring, names);
  }
}

// Empties the ring and its list until fruits are shown again.
function clearRing(ring) {
  ring.pending = null;
  ring.svg.replaceChildren();
  ring.list.replaceChildren();
  ring.seats = new Map();
  ring.marker = null;
  ring.centre = null;
  ring.reached = null;
  ring.named = null;
  ring.verdict = null;
  ring.keyed = null;
  ring.asked = false;
  ring.near = null;
  ring.fitted = null;
  ring.svg.setAttribute("aria-label", "The circle of fruits, once the program has listed them");
}

// --- Marking a seat ---------------------------------------------------------
// Each setter touches the seat only where what it shows (seat.drawn) changes.

// The seat's turn: its number on the seat, and the seat and its line taken
// out of the ring, or, for a fruit the program reported yet left in the
// ring, staying.
function setTurn({ group, item, drawn }, turn, out) {
  if (drawn.turn === turn && drawn.out === out) {
    return;
  }
  group.querySelector(".turn").textContent = turn ? String(turn) : "";
  group.classList.toggle("taken", out);
  item.classList.toggle("taken", out);
  group.classList.toggle("stays", Boolean(turn) && !out);
  item.classList.toggle("stays", Boolean(turn) && !out);
  drawn.out = out;
  if (turn) {
    group.setAttribute("data-turn", String(turn));
    item.dataset.turn = String(turn);
  } else {
    group.removeAttribute("data-turn");
    delete item.dataset.turn;
  }
  drawn.turn = turn;
}

// The seat's number on the walk shown, inside the ring. Its text is made the
// first time the seat is marked, not with the ring: the ring's first drawing
// is the page's to wait for.
function setNumber(document, seat, count) {
  const { group, drawn } = seat;
  if (drawn.count === count) {
    return;
  }
  const number = group.querySelector(".count") ?? svgElement(document, "text", {
    class: "count",
    x: COUNT_RADIUS * Math.cos(seat.angle),
    y: COUNT_RADIUS * Math.sin(seat.angle),
    dy: "0.35em",
  }, { parent: group });
  number.textContent = count ? String(count) : "";
  drawn.count = count;
}

// A shape round the seat, "start" or "last": made by make() the first time
// the seat needs it, under the seat, then shown or hidden by the seat's class.
function setShape(seat, kind, on, make) {
  const { group, item, drawn } = seat;
  if (drawn[kind] === on) {
    return;
  }
  if (on && !group.querySelector(`.${kind}-mark`)) {
    group.insertBefore(make(), group.firstChild);
  }
  group.classList.toggle(kind, on);
  item.classList.toggle(kind, on);
  drawn[kind] = on;
}

// Sets what a seat and its line show: its marks from marksAt().
function setSeat(document, seat, { turn, out, count, start, last }) {
  setTurn(seat, turn, out);
  setNumber(document, seat, count);
  setShape(seat, "start", start, () => {
    // Turned with the seat, so that its corners stay clear of the seat's name.
    const side = 2 * (SEAT + 4);
    return svgElement(document, "rect", {
      class: "start-mark", x: seat.x - side / 2, y: seat.y - side / 2, width: side, height: side,
      transform: `rotate(${seat.degrees} ${seat.x} ${seat.y})`,
    });
  });
  setShape(seat, "last", last,
           () => svgElement(document, "polygon", { class: "last-mark", points: star(seat.x, seat.y, SEAT + 9) }));
  // The list says in words what the ring shows by shape.
  const { drawn, item } = seat;
  const said = [turn ? `turn ${turn}` : "", start ? "the first" : "", last ? "the last" : ""].filter(Boolean).join(", ");
  if (drawn.said !== said) {
    item.querySelector(".turn").textContent = said;
    drawn.said = said;
  }
}

// --- The count at a position ------------------------------------------------

// Stands the pointer on this seat, the count's hop-th fruit, or hides it.
function placePointer(ring, seat, hop) {
  ring.reached?.group.removeAttribute("data-count");
  ring.reached = seat;
  if (seat) {
    seat.group.setAttribute("data-count", String(hop));
    ring.marker.setAttribute("transform", `rotate(${seat.degrees})`);
    ring.marker.removeAttribute("visibility");
  } else {
    ring.marker.setAttribute("visibility", "hidden");
  }
}

// Restarts the flash of a seat's mark, as for a fruit taken anew.
function flashAgain(seat) {
  const group = seat?.group;
  group?.classList.remove("again");
  void group?.getBBox?.();  // a style read between: else the animation does not start again
  group?.classList.add("again");
}

// What the centre says: of the fruit named, of the arrow keys' one, or of the count.
function centreLines(ring) {
  return ring.named?.lines ?? (ring.keyed === null ? ring.counted : [KEYED, ring.keyed]);
}

// Draws the centre as the ring stands: its lines, then the names round the
// fruit pointed at.
function drawCentre(ring) {
  if (ring.centre) {
    setCentre(ring, centreLines(ring));
    setNear(ring);
  }
}

function setCentre(ring, [above, below]) {
  ring.centre[0].textContent = above;
  const named = ring.centre[1];
  if (below === ring.fitted) {
    return;  // drawn and measured as it stands
  }
  named.textContent = below;
  // Long names get a smaller size, to stay inside the numbers the count
  // puts round the pointer, wherever it stands: as measured once drawn.
  const size = Math.min(34, 320 / Math.max(below.length, 1));
  named.setAttribute("font-size", String(size));
  const length = below === "" ? 0 : named.getComputedTextLength();
  if (length > CENTRE_ROOM) {
    named.setAttribute("font-size", String(size * CENTRE_ROOM / length));
  }
  // A ring not drawn yet measures nothing: measured again next time.
  ring.fitted = length > 0 || below === "" ? below : null;
}

// Shows the count at a position on the ring: see makeRing's at().
function showAt(ring, count, position, { total, flash = false, guess = null } = {}) {
  drawPending(ring);
  if (!ring.marker) {
    return;
  }
  const { marks, pointed, again } = marksAt(count, position, [...ring.seats.keys()]);
  for (const [name, seat] of ring.seats) {
    setSeat(ring.document, seat, marks.get(name));
  }
  placePointer(ring, ring.seats.get(pointed) ?? null, position.hop);
  if (flash && again !== null) {
    flashAgain(ring.seats.get(again));
  }
  ring.counted = centreText(count, position, total);
  setVerdict(ring, guess);
  drawCentre(ring);
}

// --- The names round the fruit pointed at -----------------------------------

// The fruit pointed at, whose name and its neighbours' a ring too small for
// all names shows: the one a tap named, else the arrow keys' one, else,
// while a question waits, the one the count stands on.
function pointedAt(ring) {
  return ring.named?.name ?? ring.keyed ?? (ring.asked ? ring.reached?.name ?? null : null);
}

// Names the fruit pointed at and its neighbours in the centre of a small
// ring, one under the other in the ring's order, clockwise downwards, the
// fruit pointed at in the middle and bold: inside the numbers the count
// puts by the seats, clear of the seats, at the list's size at the least.
// The line above and the guess's verdict move up over them, and the name
// the centre gives below is left to them; their seats are ringed. Each name
// is a fruit to pick.
function setNear(ring) {
  if (!ring.centre) {
    return;
  }
  const names = ring.svg.classList.contains("compact") ? nearby([...ring.seats.keys()], pointedAt(ring)) : [];
  const key = names.join();
  if (ring.near === key) {
    return;
  }
  ring.near = key;
  const group = ring.svg.querySelector(".near");
  const size = ring.nearSize;
  const line = 1.3 * size;
  const middle = (names.length - 1) / 2;
  group.replaceChildren(...names.map((name, ii) => svgElement(ring.document, "text", {
    class: ii === middle ? "near-name pointed-at" : "near-name",
    "data-fruit": name,
    x: 0,
    y: (ii - middle) * line,
    dy: "0.35em",
    "font-size": size,
  }, { text: name })));
  const on = names.length > 0;
  group.parentNode.classList.toggle("naming", on);
  for (const [name, seat] of ring.seats) {
    seat.group.classList.toggle("near-seat", names.includes(name));
  }
  const top = -(middle + 1) * line - 4;
  ring.centre[0].setAttribute("y", String(on ? top : -22));
  ring.centre[2].setAttribute("y", String(on ? top - 22 : -54));
}

// --- A guess answered -------------------------------------------------------

// What the ring's centre says of a guess answered ({ pick, taken, right }
// from game/guess.js), a tick or a cross before the words, or "" for none.
export function verdictText(guess) {
  if (guess === null || guess.right === null) {
    return "";
  }
  return guess.right ? `\u2713 Right: ${guess.taken}` : `\u2717 Not ${guess.pick}`;
}

// Shows a guess answered, or none: the words in the ring's centre and on
// the picked fruit's line of the list, where a pick in the list sees them,
// and, for a wrong pick, a cross over the fruit picked.
function setVerdict(ring, guess) {
  const text = verdictText(guess);
  const missed = guess?.right === false ? guess.pick : null;
  if (ring.verdict?.text === text && ring.verdict?.missed === missed) {
    return;
  }
  ring.list.querySelector(".verdict")?.remove();
  const picked = text === "" ? null : ring.seats.get(guess.pick);
  if (picked) {
    const said = ring.document.createElement("span");
    said.className = guess.right ? "verdict right" : "verdict wrong";
    said.textContent = ` ${text}`;
    picked.item.append(said);
  }
  const line = ring.centre[2];
  line.textContent = text;
  line.classList.toggle("right", guess?.right === true);
  line.classList.toggle("wrong", guess?.right === false);
  line.setAttribute("font-size", String(Math.min(17, 230 / Math.max(text.length, 1))));
  ring.svg.querySelector(".miss-mark")?.remove();
  const seat = ring.seats.get(missed);
  if (seat) {
    const { x, y } = seat;
    const arm = SEAT + 4;
    svgElement(ring.document, "path", {
      class: "miss-mark",
      d: `M ${x - arm} ${y - arm} L ${x + arm} ${y + arm} M ${x - arm} ${y + arm} L ${x + arm} ${y - arm}`,
    }, { parent: seat.group });
  }
  ring.verdict = { text, missed };
}

// --- The presentation view --------------------------------------------------

// The labels' tilts the presentation view chooses from, in degrees.
const TILTS = [0, -30, 30];

// Turns every label by this tilt from straight out.
function tiltLabels(ring, tilt) {
  if (ring.tilt === tilt) {
    return;
  }
  const total = ring.seats.size;
  for (const { group, position } of ring.seats.values()) {
    const { label } = seatPlace(position, total, tilt);
    const text = group.querySelector(".label");
    text.setAttribute("x", String(label.x));
    text.setAttribute("y", String(label.y));
    text.setAttribute("text-anchor", label.anchor);
    text.setAttribute("transform", `rotate(${label.rotate} ${label.x} ${label.y})`);
  }
  ring.tilt = tilt;
}

// In the presentation view the drawing fills its box, whatever its shape:
// its box is what it holds, labels and all, with the labels at the tilt
// that lets the drawing be largest in the box it has.
function fitPresented(ring) {
  const { svg } = ring;
  const [width, height] = [svg.clientWidth, svg.clientHeight];
  let best = null;
  for (const tilt of width > 0 && height > 0 ? TILTS : [0]) {
    tiltLabels(ring, tilt);
    const box = svg.querySelector(".fruits").getBBox();
    const scale = Math.min(width / (box.width + 8), height / (box.height + 8));
    if (best === null || scale > best.scale) {
      best = { tilt, scale, box };
    }
  }
  tiltLabels(ring, best.tilt);
  const { x, y, width: across, height: down } = best.box;
  ring.reach = boxReach(best.box) + 4;
  svg.setAttribute("viewBox", `${x - 4} ${y - 4} ${across + 8} ${down + 8}`);
}

// Switches the presentation view's drawing on or off.
function setPresented(ring, on) {
  ring.svg.classList.toggle("present", on);
  if (ring.seats.size > 0) {
    fit(ring);
  }
}

// --- The ring ---------------------------------------------------------------

// Marks the seat of `name` and its line as the keyboard's, and names it in
// the centre, or none.
function pointAt(ring, name) {
  drawPending(ring);
  for (const [seatName, { group, item }] of ring.seats) {
    group.classList.toggle("pointed", seatName === name);
    item.classList.toggle("pointed", seatName === name);
  }
  ring.keyed = name;
  drawCentre(ring);
}

// Says whether a question waits, which points at the fruit the count stands on.
function setAsked(ring, on) {
  ring.asked = on;
  setNear(ring);
}

// Names the fruit `name` before it is taken, its seat and line marked and
// `lines` in the centre in place of what it says of the count; null for none.
function nameSeat(ring, name, lines) {
  if (name === null && ring.named === null) {
    return;  // nothing to take away, and no drawing to hurry
  }
  drawPending(ring);
  ring.named = name === null ? null : { name, lines };
  for (const [seatName, { group, item }] of ring.seats) {
    group.classList.toggle("named", seatName === name);
    item.classList.toggle("named", seatName === name);
  }
  drawCentre(ring);
}

// The fruit whose seat a finger at this point of the screen picks: the
// nearest in direction, among the seats drawn, anywhere in the band round
// the ring (labels included); null elsewhere.
function seatAt(ring, clientX, clientY) {
  drawPending(ring);
  const matrix = ring.svg.getScreenCTM();
  if (!matrix || ring.seats.size === 0) {
    return null;
  }
  const point = new DOMPoint(clientX, clientY).matrixTransform(matrix.inverse());
  const seats = [...ring.seats].map(([name, { angle }]) => ({ name, angle }));
  return nearestSeat(seats, point, { inner: BAND_INNER, outer: ring.reach });
}

// Draws the fruits once the page is idle, the last ones shown if more come.
function showNames(ring, names) {
  ring.pending = names;
  if (!ring.drawing) {
    ring.drawing = true;
    whenIdle(() => drawPending(ring), 500);
  }
}

function setCompact(ring, narrow) {
  ring.svg.classList.toggle("compact", narrow);
  ring.list.classList.toggle("shown", narrow);
  if (ring.seats.size > 0) {
    fit(ring);
  }
}

// Returns the ring drawn in `svg`, with its list in `list` (an <ol>).
export function makeRing(svg, list) {
  const ring = newRing(svg, list);
  return {
    // Marks the fruit under the keyboard's focus, or none.
    point: (name) => pointAt(ring, name),

    // Says whether a question waits for a fruit to be picked.
    ask: (on) => setAsked(ring, on),

    // Names a fruit before it is taken (see nameSeat), or none.
    name: (name, lines) => nameSeat(ring, name, lines),

    // The fruit a finger at this point of the screen picks, or null.
    seatAt: (clientX, clientY) => seatAt(ring, clientX, clientY),

    reset: () => clearRing(ring),

    // Draws the ring anew with these fruits, in this order, once the page is
    // idle: the listing comes a line at a time, and the first prompt should
    // not wait for the drawing.
    show: (names) => showNames(ring, names),

    // Lays the ring out again for its box: `compact` leaves the names to the list.
    compact: (narrow) => setCompact(ring, narrow),

    // Lays the ring out for the presentation view, or back for the page.
    present: (on) => setPresented(ring, on),

    // Shows the count (from game/model.js) at a position: turn 0 before its
    // first turn; otherwise the turn, and how many of that turn's fruits
    // passed the marker has reached (all of them once the fruit is taken).
    // total is the number of turns the game has. flash marks a fruit taken
    // again afresh, as the count reaches it. guess is the guess of the turn
    // shown, once answered, or null.
    at: (count, position, options) => showAt(ring, count, position, options),
  };
}
