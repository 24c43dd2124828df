// The circle, drawn: an SVG ring of the fruits in the order the program listed
// them, and the same fruits as a list for assistive technology and for
// screens too small for names round the ring. Each fruit the program reports
// taken shows its turn, the start fruit is ringed, the last one is gold, and a
// marker stands on the fruit the count has reached. The ring knows only what
// the program printed: no catalogue and no counting rule.

const SVG = "http://www.w3.org/2000/svg";
const RADIUS = 150;  // of the circle the seats stand on, in the drawing's units
const SEAT = 9;  // a seat's radius

// The fruits a marker passes, going forward round `order` from `from` to
// `to` over those not in `taken`: each one after `from`, up to and including
// `to`. From nowhere, or from a fruit to itself, the walk is `to` alone.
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

function element(document, name, attributes, parent) {
  const made = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    made.setAttribute(key, String(value));
  }
  parent.append(made);
  return made;
}

// Returns the ring drawn in `svg`, with its list in `list` (an <ol>).
export function makeRing(svg, list) {
  const document = svg.ownerDocument;
  let seats = new Map();  // name -> { group, item }
  let turns = 0;
  let marker = null;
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
      seats.set(name, { group, item, x, y });
    });
    marker = element(document, "circle", { class: "marker", r: SEAT + 5, cx: 0, cy: 0 }, svg);
    marker.setAttribute("visibility", "hidden");
    svg.setAttribute("aria-label",
                     `The circle of ${names.length} fruits; the list below gives each one's turn`);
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

  return {
    reset() {
      pending = null;
      svg.replaceChildren();
      list.replaceChildren();
      seats = new Map();
      turns = 0;
      marker = null;
      svg.setAttribute("aria-label", "The circle of fruits, once the program has listed them");
    },

    // Draws the ring anew with these fruits, in this order, once the page is
    // idle: the listing comes a line at a time, and the first prompt should
    // not wait for the drawing.
    show(names) {
      pending = names;
      if (!drawing) {
        drawing = true;
        if (typeof requestIdleCallback === "function") {
          requestIdleCallback(drawPending, { timeout: 500 });
        } else {
          setTimeout(drawPending, 50);
        }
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

    // Puts the marker on this fruit.
    mark(name) {
      drawPending();
      const seat = seats.get(name);
      if (!seat || !marker) {
        return;
      }
      marker.setAttribute("cx", String(seat.x));
      marker.setAttribute("cy", String(seat.y));
      marker.removeAttribute("visibility");
    },

    // Marks the fruit as taken in the next turn; the first one taken is the
    // start fruit. A fruit taken again keeps its first turn and is marked again.
    take(name) {
      drawPending();
      const seat = seats.get(name);
      if (!seat) {
        return;
      }
      turns += 1;
      this.mark(name);
      const { group, item } = seat;
      if (turns === 1) {
        group.classList.add("start");
        item.classList.add("start");
        // A ring round the seat, with the ground between them: it stands out
        // against the ground whatever colour the seat takes.
        element(document, "circle", { class: "start-mark", cx: seat.x, cy: seat.y, r: SEAT + 4 },
                group);
      }
      if (!group.hasAttribute("data-turn")) {
        group.setAttribute("data-turn", String(turns));
        group.querySelector(".turn").textContent = String(turns);
        item.dataset.turn = String(turns);
        item.querySelector(".turn").textContent = `turn ${turns}`;
        group.classList.add("taken");
        item.classList.add("taken");
      } else {
        // Restart the mark's flash, as for a fruit taken anew.
        group.classList.remove("again");
        void group.getBBox?.();
        group.classList.add("again");
      }
    },

    last(name) {
      drawPending();
      const seat = seats.get(name);
      if (seat) {
        seat.group.classList.add("last");
        seat.item.classList.add("last");
        marker?.setAttribute("visibility", "hidden");
      }
    },
  };
}
