// The circle, drawn: an SVG ring of the fruits in the order the program listed
// them. Each fruit the program reports taken fades and shows its turn, the
// start fruit is marked, and the last one is highlighted. The ring knows only
// what the program printed.
"use strict";

const SVG = "http://www.w3.org/2000/svg";

function makeRing(svg) {
  let fruits = new Map();  // name -> its <g>
  let turns = 0;

  function element(name, attributes, parent) {
    const made = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) {
      made.setAttribute(key, value);
    }
    parent.append(made);
    return made;
  }

  return {
    reset() {
      svg.replaceChildren();
      fruits = new Map();
      turns = 0;
    },

    // Draws the ring anew with these fruits, in this order.
    show(names) {
      svg.replaceChildren();
      fruits = new Map();
      const centre = 320;
      const radius = 165;
      element("circle", { class: "track", cx: centre, cy: centre, r: radius }, svg);
      names.forEach((name, position) => {
        const degrees = (360 * position) / names.length - 90;
        const angle = (degrees * Math.PI) / 180;
        const x = centre + radius * Math.cos(angle);
        const y = centre + radius * Math.sin(angle);
        const group = element("g", { class: "fruit", "data-fruit": name }, svg);
        element("title", {}, group).textContent = name;
        element("circle", { class: "seat", cx: x, cy: y, r: 9 }, group);
        const turn = element("text", { class: "turn", x, y, dy: "0.35em" }, group);
        turn.textContent = "";
        // Labels point outward, and read left to right on either side.
        const left = degrees > 90 && degrees < 270;
        const labelX = centre + (radius + 16) * Math.cos(angle);
        const labelY = centre + (radius + 16) * Math.sin(angle);
        const label = element(
          "text",
          {
            class: "label",
            x: labelX,
            y: labelY,
            dy: "0.35em",
            "text-anchor": left ? "end" : "start",
            transform: `rotate(${left ? degrees - 180 : degrees} ${labelX} ${labelY})`,
          },
          group,
        );
        label.textContent = name;
        fruits.set(name, group);
      });
    },

    // Marks the fruit as taken in the next turn; the first one taken is the
    // start fruit.
    taken(name) {
      const group = fruits.get(name);
      if (!group) {
        return;
      }
      turns += 1;
      if (turns === 1) {
        group.classList.add("start");
      }
      if (!group.hasAttribute("data-turn")) {
        group.setAttribute("data-turn", String(turns));
        group.querySelector(".turn").textContent = String(turns);
      }
      group.classList.add("taken");
    },

    last(name) {
      fruits.get(name)?.classList.add("last");
    },
  };
}
