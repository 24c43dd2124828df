// The circle, drawn: an SVG ring of the fruits in the order the program listed
// them, and the same fruits as a list for assistive technology and for
// screens too small for names round the ring. The ring shows the count at any
// turn it has reached: the fruits taken by then with their turns, the start
// fruit framed, the fruits the count passed on its way to that turn's fruit
// numbered, with a pointer on the one reached, and at the end the last fruit
// starred. Each mark differs in shape as well as in colour. The ring knows
// only what the program printed: no catalogue and no counting rule.

import { whenIdle } from "./idle.js";

const SVG = "http://www.w3.org/2000/svg";
const RADIUS = 150;  // of the circle the seats stand on, in the drawing's units
const SEAT = 9;  // a seat's radius
const COUNT_RADIUS = RADIUS - SEAT - 24;  // where the fruits passed are numbered

// The fruits a marker passes, going forward round `order` from `from` to
// `to` over those not in `taken` (a Set, or a Map keyed by them): each one
// after `from`, up to and including `to`. From nowhere, or from a fruit to
// itself, the walk is `to` alone.
export function walk(order, taken, from, to) {
  const start = order.indexOf(from);
  if (start < 0 || from === to) {
    return [to];
  }
  const passed = [];
  for (let ii = 1; ii <= order.length; ii += 1) {
    const name = order[(start + ii) % order.length];
    if (name === to) {
      passed.push(name);
      return passed;
    }
    if (!taken.has(name)) {
      passed.push(name);
    }
  }
  return [to];  // not on the ring: go straight there
}

// The count as the program reported it. list(names) gives the ring's order;
// take(name) records the next turn and returns it as { turn, name, passed },
// passed being the fruits the marker walks over from the fruit taken last,
// the turn's own fruit last; finish(name) records the last fruit. turns holds
// every turn so far, in order; firstTurn(name, upTo) is the first turn, up to
// turn upTo, that took the fruit, or 0.
export function makeCount() {
  let order = [];
  const turns = [];
  const first = new Map();  // name -> the first turn that took it; its keys are the fruits taken
  let last = null;
  return {
    turns,
    get order() {
      return order;
    },
    get last() {
      return last;
    },
    list(names) {
      order = [...names];
    },
    take(name) {
      const passed = walk(order, first, turns.at(-1)?.name ?? null, name);
      const turn = { turn: turns.length + 1, name, passed };
      turns.push(turn);
      if (!first.has(name)) {
        first.set(name, turn.turn);
      }
      return turn;
    },
    finish(name) {
      last = name;
    },
    firstTurn(name, upTo = turns.length) {
      const turn = first.get(name) ?? 0;
      return turn <= upTo ? turn : 0;
    },
  };
}

function element(document, name, attributes, parent) {
  const made = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    made.setAttribute(key, String(value));
  }
  parent.append(made);
  return made;
}

// The points of a five-pointed star of this outer radius round (x, y).
function star(x, y, outer) {
  const points = [];
  for (let ii = 0; ii < 10; ii += 1) {
    const radius = ii % 2 === 0 ? outer : outer * 0.5;
    const angle = (Math.PI * ii) / 5 - Math.PI / 2;
    points.push(`${(x + radius * Math.cos(angle)).toFixed(2)},${(y + radius * Math.sin(angle)).toFixed(2)}`);
  }
  return points.join(" ");
}

// What the ring's centre says at a position of the count: a line above, and
// a larger line below, which names the fruit the count is on or has taken.
export function centreText(count, { turn, hop }, total) {
  if (turn === 0) {
    return ["", ""];
  }
  const { name, passed } = count.turns[turn - 1];
  if (count.last !== null && turn === count.turns.length) {
    return ["The last fruit", count.last];
  }
  // While the count walks, the fruit it is on, numbered: the names round a
  // small ring are left to the list.
  const above = `Turn ${turn} of ${total}`;
  return hop < passed.length ? [above, `${hop} · ${passed[hop - 1]}`] : [above, name];
}

// Returns the ring drawn in `svg`, with its list in `list` (an <ol>).
export function makeRing(svg, list) {
  const document = svg.ownerDocument;
  let seats = new Map();  // name -> { group, item, x, y, angle, degrees, drawn }
  let marker = null;
  let centre = null;  // the two lines of text in the middle
  let reached = null;  // the seat the marker stands on
  let pending = null;  // names shown but not drawn yet
  let drawing = false;  // a drawing is scheduled

  function fit() {
    // The drawing's box is what it holds, labels included, so that no label
    // is cut whatever the font; a narrow ring leaves its labels to the list.
    const compact = svg.classList.contains("compact");
    const reach = compact ? RADIUS + 2 * SEAT : svg.querySelector(".fruits").getBBox();
    if (typeof reach === "number") {
      svg.setAttribute("viewBox", `${-reach} ${-reach} ${2 * reach} ${2 * reach}`);
    } else {
      const half = Math.max(-reach.x, -reach.y, reach.x + reach.width, reach.y + reach.height) + 4;
      svg.setAttribute("viewBox", `${-half} ${-half} ${2 * half} ${2 * half}`);
    }
  }

  function draw(names) {
    svg.replaceChildren();
    list.replaceChildren();
    seats = new Map();
    reached = null;
    element(document, "circle", { class: "track", cx: 0, cy: 0, r: RADIUS }, svg);
    const fruits = element(document, "g", { class: "fruits" }, svg);
    names.forEach((name, position) => {
      const degrees = (360 * position) / names.length - 90;
      const angle = (degrees * Math.PI) / 180;
      const x = RADIUS * Math.cos(angle);
      const y = RADIUS * Math.sin(angle);
      const group = element(document, "g", { class: "fruit", "data-fruit": name }, fruits);
      element(document, "circle", { class: "seat", cx: x, cy: y, r: SEAT }, group);
      element(document, "text", { class: "turn", x, y, dy: "0.35em" }, group);
      // Labels point outward, and read left to right on either side.
      const left = degrees > 90 && degrees < 270;
      const lx = (RADIUS + SEAT + 7) * Math.cos(angle);
      const ly = (RADIUS + SEAT + 7) * Math.sin(angle);
      const label = element(document, "text", {
        class: "label",
        x: lx,
        y: ly,
        dy: "0.35em",
        "text-anchor": left ? "end" : "start",
        transform: `rotate(${left ? degrees - 180 : degrees} ${lx} ${ly})`,
      }, group);
      label.textContent = name;
      const item = document.createElement("li");
      item.dataset.fruit = name;
      const named = document.createElement("span");
      named.className = "name";
      named.textContent = name;
      const turn = document.createElement("span");
      turn.className = "turn";
      item.append(named, " ", turn);
      list.append(item);
      seats.set(name, { group, item, x, y, angle, degrees, drawn: {} });
    });
    // The pointer: a triangle inside the ring, its tip at the seat reached.
    const tip = RADIUS - SEAT - 2;
    marker = element(document, "path", {
      class: "marker",
      d: `M ${tip} 0 L ${tip - 15} -8 L ${tip - 15} 8 Z`,
    }, svg);
    marker.setAttribute("visibility", "hidden");
    const middle = element(document, "g", { class: "centre" }, svg);
    centre = [
      element(document, "text", { class: "centre-above", x: 0, y: -22 }, middle),
      element(document, "text", { class: "centre-below", x: 0, y: 16 }, middle),
    ];
    svg.setAttribute("aria-label", `The circle of ${names.length} fruits; the list below gives each one's turn`);
    fit();
  }

  // Draws what was shown last, if it is not drawn yet: anything that marks
  // the ring needs it drawn.
  function drawPending() {
    drawing = false;
    if (pending) {
      const names = pending;
      pending = null;
      draw(names);
    }
  }

  // A mark drawn round a seat the first time it is needed, then shown or
  // hidden by the seat's class.
  function markOnce(seat, kind, make) {
    if (!seat.group.querySelector(`.${kind}`)) {
      seat.group.insertBefore(make(), seat.group.firstChild);
    }
  }

  // Sets what a seat shows, touching only what changed.
  function setSeat(seat, { turn, count, start, last }) {
    const { group, item, drawn } = seat;  // drawn: what the seat shows now
    if (drawn.turn !== turn) {
      const words = turn ? `turn ${turn}` : "";
      group.querySelector(".turn").textContent = turn ? String(turn) : "";
      group.classList.toggle("taken", Boolean(turn));
      item.classList.toggle("taken", Boolean(turn));
      if (turn) {
        group.setAttribute("data-turn", String(turn));
        item.dataset.turn = String(turn);
      } else {
        group.removeAttribute("data-turn");
        delete item.dataset.turn;
      }
      drawn.turn = turn;
      drawn.words = words;
    }
    if (drawn.count !== count) {
      // Where the count numbers the fruit it passed, made the first time it
      // does: the ring's first drawing is the page's to wait for.
      const number = group.querySelector(".count") ?? element(document, "text", {
        class: "count",
        x: COUNT_RADIUS * Math.cos(seat.angle),
        y: COUNT_RADIUS * Math.sin(seat.angle),
        dy: "0.35em",
      }, group);
      number.textContent = count ? String(count) : "";
      drawn.count = count;
    }
    if (drawn.start !== start) {
      if (start) {
        markOnce(seat, "start-mark", () => {
          const side = 2 * (SEAT + 4);
          return element(document, "rect", {
            class: "start-mark", x: seat.x - side / 2, y: seat.y - side / 2, width: side, height: side,
          }, group);
        });
      }
      group.classList.toggle("start", start);
      item.classList.toggle("start", start);
      drawn.start = start;
    }
    if (drawn.last !== last) {
      if (last) {
        markOnce(seat, "last-mark",
                 () => element(document, "polygon", { class: "last-mark", points: star(seat.x, seat.y, SEAT + 9) },
                               group));
      }
      group.classList.toggle("last", last);
      item.classList.toggle("last", last);
      drawn.last = last;
    }
    const said = [drawn.words, start ? "the first" : "", last ? "the last" : ""].filter(Boolean).join(", ");
    if (drawn.said !== said) {
      item.querySelector(".turn").textContent = said;
      drawn.said = said;
    }
  }

  return {
    // Marks the fruit under the keyboard's focus, or none.
    point(name) {
      drawPending();
      for (const [seatName, { group }] of seats) {
        group.classList.toggle("pointed", seatName === name);
      }
    },

    reset() {
      pending = null;
      svg.replaceChildren();
      list.replaceChildren();
      seats = new Map();
      marker = null;
      centre = null;
      reached = null;
      svg.setAttribute("aria-label", "The circle of fruits, once the program has listed them");
    },

    // Draws the ring anew with these fruits, in this order, once the page is
    // idle: the listing comes a line at a time, and the first prompt should
    // not wait for the drawing.
    show(names) {
      pending = names;
      if (!drawing) {
        drawing = true;
        whenIdle(drawPending, 500);
      }
    },

    // Lays the ring out again for its box: `compact` leaves the names to the list.
    compact(narrow) {
      svg.classList.toggle("compact", narrow);
      list.classList.toggle("shown", narrow);
      if (seats.size > 0) {
        fit();
      }
    },

    // Shows the count (from makeCount) at a position: turn 0 before its
    // first turn; otherwise the turn, and how many of that turn's fruits
    // passed the marker has reached (all of them once the fruit is taken).
    // total is the number of turns the game has. flash marks a fruit taken
    // again afresh, as the count reaches it.
    at(count, { turn, hop }, { total, flash = false } = {}) {
      drawPending();
      if (!marker) {
        return;
      }
      const current = count.turns[turn - 1];
      const whole = turn === 0 || hop >= current.passed.length;
      const upTo = whole ? turn : turn - 1;  // the turns whose fruit is taken
      const over = whole && count.last !== null && turn === count.turns.length;
      const numbered = new Map(over || turn === 0 ? [] : current.passed.slice(0, hop).map((name, at) => [name, at + 1]));
      const first = upTo > 0 ? count.turns[0].name : null;
      for (const [name, seat] of seats) {
        setSeat(seat, {
          turn: count.firstTurn(name, upTo),
          count: numbered.get(name) ?? 0,
          start: name === first,
          last: over && name === count.last,
        });
      }
      reached?.group.removeAttribute("data-count");
      reached = turn > 0 && !over ? seats.get(current.passed[hop - 1]) ?? null : null;
      if (reached) {
        reached.group.setAttribute("data-count", String(hop));
        marker.setAttribute("transform", `rotate(${reached.degrees})`);
        marker.removeAttribute("visibility");
      } else {
        marker.setAttribute("visibility", "hidden");
      }
      if (flash && whole && turn > 0 && count.firstTurn(current.name) < turn) {
        // Restart the mark's flash, as for a fruit taken anew.
        const { group } = seats.get(current.name) ?? {};
        group?.classList.remove("again");
        void group?.getBBox?.();
        group?.classList.add("again");
      }
      const [above, below] = centreText(count, { turn, hop }, total);
      centre[0].textContent = above;
      centre[1].textContent = below;
      // Long names get a smaller size, to stay inside the ring.
      centre[1].setAttribute("font-size", String(Math.min(34, 320 / Math.max(below.length, 1))));
    },
  };
}
