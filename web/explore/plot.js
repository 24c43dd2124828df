// Explore's chart as arithmetic alone: where each answer goes in a box of a
// given width, the axes' round numbers, and the chart as a list of shapes
// to draw, [name, attributes, text]. No page is needed: chart.js
// draws the shapes.

// Room round the plot for the axes' numbers and labels, in pixels.
export const MARGIN = { left: 44, right: 24, top: 12, bottom: 40 };

// The width a finger needs of the chart for a step, in pixels.
export const FINGER_STEP = 24;

// How many steps a chart `width` pixels wide holds, `spacing` pixels or
// more apart: one at the least.
export function stepsThatFit(width, spacing) {
  return Math.max(Math.floor((width - MARGIN.left - MARGIN.right) / spacing), 0) + 1;
}

// How many places round the circle `last` comes after `start`, in the order
// the program listed the fruits: 0 for the start itself, up to the number of
// fruits less one.
export function placesAfter(names, start, last) {
  return (names.indexOf(last) - names.indexOf(start) + names.length) % names.length;
}

// About `count` round numbers from `from` to `to`, for an axis.
export function ticks(from, to, count = 5) {
  const span = Math.max(to - from, 1);
  const rough = span / count;
  const power = 10 ** Math.floor(Math.log10(rough));
  const size = [1, 2, 5, 10].map((times) => times * power).find((size) => size >= rough);
  const found = [];
  for (let tick = Math.ceil(from / size) * size; tick <= to; tick += size) {
    found.push(tick);
  }
  return found;
}

// The chart's scales in a box `width` pixels wide, for the steps from `from`
// to `to` and `count` fruits: { width, height, x(step), y(places),
// step(x) }, step(x) the step nearest an x, which may lie beyond the steps.
// One step stands in the middle.
export function scales(width, { from, to }, count) {
  const height = Math.round(Math.min(Math.max(width * 0.5, 200), 420));
  const plotWidth = width - MARGIN.left - MARGIN.right;
  const plotHeight = height - MARGIN.top - MARGIN.bottom;
  const most = Math.max(count - 1, 1);
  return {
    width,
    height,
    x: (step) => MARGIN.left + (to === from ? plotWidth / 2 : ((step - from) / (to - from)) * plotWidth),
    y: (places) => MARGIN.top + (1 - places / most) * plotHeight,
    step: (x) => from + Math.round(((x - MARGIN.left) / plotWidth) * (to - from)),
  };
}

// The shapes of the chart of `shown` ({ start, from, to, answers }, answers
// a Map(step -> last)) at `scale`, for the fruits `names`: the axes with
// their numbers and labels, a dot for each answer, those that leave
// `target` last marked, and the slider's cursor on the step `chosen` if it
// is answered.
export function plot(shown, names, scale, { target = null, chosen = null } = {}) {
  const { width, height, x, y } = scale;
  const { start, from, to, answers } = shown;
  const bottom = height - MARGIN.bottom;
  const shapes = [["path", { class: "axis", d: `M ${MARGIN.left} ${MARGIN.top} V ${bottom} H ${width - MARGIN.right}` }]];
  for (const step of ticks(from, to)) {
    shapes.push(["text", { class: "tick", x: x(step), y: bottom + 16, "text-anchor": "middle" }, step]);
  }
  for (const places of ticks(0, names.length - 1, 6)) {
    shapes.push(["text", { class: "tick", x: MARGIN.left - 6, y: y(places) + 4, "text-anchor": "end" }, places]);
  }
  shapes.push(["text", { class: "label", x: MARGIN.left + (width - MARGIN.left - MARGIN.right) / 2, y: height - 4,
                         "text-anchor": "middle" }, "step"]);
  shapes.push(["text", { class: "label", transform: `translate(12 ${MARGIN.top + (bottom - MARGIN.top) / 2}) rotate(-90)`,
                         "text-anchor": "middle" }, `places after ${start}`]);
  let dots = "";
  let marks = "";
  for (const [step, last] of answers) {
    const dot = `M ${x(step).toFixed(1)} ${y(placesAfter(names, start, last)).toFixed(1)} h 0 `;
    dots += dot;
    if (last === target) {
      marks += dot;
    }
  }
  shapes.push(["path", { class: "dots", d: dots }], ["path", { class: "marks", d: marks }]);
  if (answers.has(chosen)) {
    const cx = x(chosen);
    shapes.push(["path", { class: "cursor", d: `M ${cx} ${MARGIN.top} V ${bottom}` }]);
    shapes.push(["circle", { class: "cursor", cx, cy: y(placesAfter(names, start, answers.get(chosen))), r: 6 }]);
  }
  return shapes;
}
