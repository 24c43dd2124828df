// Explore's chart on the page: drawn in its box's own pixels, so that its
// text keeps the page's size, a frame after the answers or the box change.
// What it shows is worked out in plot.js.

import { plot, scales } from "./plot.js";
import { svgElement } from "../common/svg.js";

// The chart's scales for what `state` shows, in the box's width now.
export function chartScales(state) {
  return scales(state.parts.chart.clientWidth, state.shown, state.names.length);
}

// Draws the chart of `state` in the next frame, once however often asked.
export function drawLater(state) {
  state.drawSoon ||= requestAnimationFrame(() => {
    state.drawSoon = 0;
    draw(state);
  });
}

// Redraws it whenever its box changes size.
export function drawOnResize(state) {
  new ResizeObserver(() => drawLater(state)).observe(state.parts.chart);
}

function draw(state) {
  const { chart, svg, target } = state.parts;
  if (state.shown === null || chart.hidden) {
    return;
  }
  const scale = chartScales(state);
  svg.setAttribute("viewBox", `0 0 ${scale.width} ${scale.height}`);
  svg.setAttribute("height", scale.height);
  const shapes = plot(state.shown, state.names, scale, { target: target.value, chosen: state.chosen });
  svg.replaceChildren(...shapes.map(([name, attributes, text]) => svgElement(document, name, attributes, { text })));
}
