// Explore: the last fruit for each of many steps from one start fruit, found
// by running the program itself once for each step, in a worker. A chart
// draws them, a table holds them, and a fruit chosen to be made last marks
// the steps that leave it last. Each answer is kept for the visit.
//
// The page holds no counting rule: every answer is a run's own report, and
// a fruit's place on the chart is only where the program listed it.

import { whenIdle } from "./idle.js";
import { counted } from "./words.js";

export const MOST_STEPS = 1000;
const INT_MIN = -2147483648;
const INT_MAX = 2147483647;
const SVG = "http://www.w3.org/2000/svg";

// The steps asked for, from the form's two fields: { from, to }, whole
// numbers the program reads (32-bit), with at most MOST_STEPS of them; or
// { error } saying what is wrong.
export function readSteps(fromText, toText) {
  const whole = (text) => (/^\s*[-+]?\d+\s*$/.test(text) ? Number(text) : NaN);
  const from = whole(fromText);
  const to = whole(toText);
  if (!Number.isSafeInteger(from) || !Number.isSafeInteger(to)) {
    return { error: "The steps are whole numbers, such as 1 and 100." };
  }
  if (from < INT_MIN || to > INT_MAX) {
    return { error: `The steps go from ${INT_MIN} to ${INT_MAX}.` };
  }
  if (from > to) {
    return { error: "The first step comes before the last." };
  }
  if (to - from + 1 > MOST_STEPS) {
    return { error: `At most ${MOST_STEPS.toLocaleString("en")} steps at a time.` };
  }
  return { from, to };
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

// The link that opens the game of one step from one start.
export const gameLink = (step, start) => `#step=${step}&start=${start}`;

// Sets up the view in `view`, the section holding it. `startWorker()` makes
// the worker (it may throw); `compiled` resolves to the program's compiled
// module, handed to the worker; `open(fragment)` opens a game's link.
// Returns { listed(names) }, for the names as the program lists them.
export function makeExplore(view, { startWorker, compiled, open }) {
  const find = (name) => view.querySelector(`[data-explore=${name}]`);
  const form = find("ask");
  const startField = find("start");
  const fromField = find("from");
  const toField = find("to");
  const status = find("status");
  const progress = find("progress");
  const progressText = find("progress-text");
  const chart = find("chart");
  const svg = chart.querySelector("svg");
  const point = find("point");
  const target = find("target");
  const marked = find("marked");
  const failures = find("failures");
  const table = find("table");
  const rows = table.querySelector("tbody");

  const known = new Map();  // start -> Map(step -> last), for the visit
  let names = [];
  let worker = null;  // the worker while it runs the program, and only then
  // What is shown: the start, the steps, their answers and failures.
  let shown = null;
  let chosen = null;  // the step the chart's slider is on
  let drawSoon = 0;

  // The names, kept as the program lists them, and put in the two fields
  // once the page is idle: the game's first screen comes first.
  let fillSoon = false;
  function listed(list) {
    names = list;
    if (!fillSoon) {
      fillSoon = true;
      whenIdle(fill, 500);
    }
  }

  function fill() {
    fillSoon = false;
    if (startField.options.length >= names.length) {
      return;
    }
    for (const field of [startField, target]) {
      const kept = field.value;
      for (const name of names.slice(field === target ? field.options.length - 1 : field.options.length)) {
        field.append(new Option(name, name));
      }
      if (kept !== "") {
        field.value = kept;
      }
    }
  }

  function ask(start, from, to) {
    stop();
    const answers = new Map();
    shown = { start, from, to, answers, failed: new Map() };
    chosen = null;
    rows.replaceChildren();
    failures.replaceChildren();
    failures.hidden = true;
    chart.hidden = false;
    table.closest("details").hidden = false;
    target.disabled = false;
    const ofStart = known.get(start) ?? new Map();
    known.set(start, ofStart);
    const missing = [];
    const found = [];
    for (let step = from; step <= to; step += 1) {
      if (ofStart.has(step)) {
        found.push([step, ofStart.get(step)]);
      } else {
        missing.push(step);
      }
    }
    const total = to - from + 1;
    progress.max = total;
    take(found);
    if (missing.length === 0) {
      finish();
      return;
    }
    let started;
    try {
      started = worker = startWorker();
    } catch (error) {
      fail(`Explore needs a worker, which could not start here (${error.message}).`);
      return;
    }
    progress.hidden = false;
    showProgress();
    status.textContent = `Running the program for ${counted(missing.length, "step")} from ${start}…`;
    started.onmessage = ({ data }) => {
      if (started !== worker) {
        return;  // a question replaced
      }
      if (data.kind === "answers") {
        for (const [step, last] of data.answers) {
          ofStart.set(step, last);
        }
        take(data.answers);
        showProgress();
      } else if (data.kind === "failed") {
        shown.failed.set(data.step, data.report);
        const item = document.createElement("li");
        item.textContent = `Step ${data.step}: ${data.report}`;
        failures.append(item);
        failures.hidden = false;
        showProgress();
      } else if (data.kind === "done") {
        stop();  // with everything it made
        finish();
      }
    };
    started.onerror = (event) => {
      event.preventDefault();
      fail("Explore's worker stopped, or could not start here, so the program did not run for these steps.");
    };
    compiled.then(
      (module) => started === worker && started.postMessage({ compiled: module, start, steps: missing }),
      (error) => started === worker && fail(`The program could not load: ${error.message}`),
    );
  }

  // Ends the worker, and its runs if any: a newer question replaces them.
  function stop() {
    worker?.terminate();
    worker = null;
  }

  function fail(report) {
    stop();
    progress.hidden = true;
    status.textContent = report;
    status.classList.add("error");
  }

  function showProgress() {
    const done = shown.answers.size + shown.failed.size;
    progress.value = done;
    progressText.textContent = `${done.toLocaleString("en")} of ${Number(progress.max).toLocaleString("en")}`;
  }

  function finish() {
    progress.hidden = true;
    progressText.textContent = "";
    status.classList.toggle("error", shown.failed.size > 0);
    const { start, from, to } = shown;
    const steps = `steps ${from} to ${to}`;
    status.textContent = shown.failed.size === 0
      ? `The last fruit for ${steps} from ${start}.`
      : `The last fruit for ${steps} from ${start}, but for ${counted(shown.failed.size, "run")} that failed.`;
    if (chosen === null && shown.answers.size > 0) {
      choose(shown.answers.has(from) ? from : shown.answers.keys().next().value, { quiet: true });
    }
  }

  // Shows answers as they come: kept, drawn, tabled and marked.
  function take(answers) {
    const { start } = shown;
    const cells = document.createDocumentFragment();
    for (const [step, last] of answers) {
      shown.answers.set(step, last);
      const row = document.createElement("tr");
      for (const text of [step, last, placesAfter(names, start, last)]) {
        const cell = document.createElement("td");
        cell.textContent = text;
        row.append(cell);
      }
      cells.append(row);
    }
    rows.append(cells);
    drawLater();
    showMarked();
  }

  // The chart, drawn in its box's own pixels, so that its text keeps the
  // page's size: a frame after the answers or the box change.
  function drawLater() {
    drawSoon ||= requestAnimationFrame(() => {
      drawSoon = 0;
      draw();
    });
  }

  const margin = { left: 44, right: 24, top: 12, bottom: 40 };
  function scales() {
    const width = chart.clientWidth;
    const height = Math.round(Math.min(Math.max(width * 0.5, 200), 420));
    const { from, to } = shown;
    const plotWidth = width - margin.left - margin.right;
    const plotHeight = height - margin.top - margin.bottom;
    const most = Math.max(names.length - 1, 1);
    return {
      width,
      height,
      x: (step) => margin.left + (to === from ? plotWidth / 2 : ((step - from) / (to - from)) * plotWidth),
      y: (places) => margin.top + (1 - places / most) * plotHeight,
      step: (x) => from + Math.round(((x - margin.left) / plotWidth) * (to - from)),
    };
  }

  function element(name, attributes, text) {
    const made = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) {
      made.setAttribute(key, value);
    }
    if (text !== undefined) {
      made.textContent = text;
    }
    return made;
  }

  function draw() {
    if (shown === null || chart.hidden) {
      return;
    }
    const { width, height, x, y } = scales();
    const { start, from, to, answers } = shown;
    svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
    svg.setAttribute("height", height);
    const parts = [];
    const bottom = height - margin.bottom;
    parts.push(element("path", { class: "axis", d: `M ${margin.left} ${margin.top} V ${bottom} H ${width - margin.right}` }));
    for (const step of ticks(from, to)) {
      parts.push(element("text", { class: "tick", x: x(step), y: bottom + 16, "text-anchor": "middle" }, step));
    }
    for (const places of ticks(0, names.length - 1, 6)) {
      parts.push(element("text", { class: "tick", x: margin.left - 6, y: y(places) + 4, "text-anchor": "end" }, places));
    }
    parts.push(element("text", { class: "label", x: margin.left + (width - margin.left - margin.right) / 2, y: height - 4,
                                 "text-anchor": "middle" }, "step"));
    parts.push(element("text", { class: "label", transform: `translate(12 ${margin.top + (bottom - margin.top) / 2}) rotate(-90)`,
                                 "text-anchor": "middle" }, `places after ${start}`));
    let dots = "";
    let marks = "";
    for (const [step, last] of answers) {
      const dot = `M ${x(step).toFixed(1)} ${y(placesAfter(names, start, last)).toFixed(1)} h 0 `;
      dots += dot;
      if (last === target.value) {
        marks += dot;
      }
    }
    parts.push(element("path", { class: "dots", d: dots }));
    parts.push(element("path", { class: "marks", d: marks }));
    if (chosen !== null && answers.has(chosen)) {
      const cx = x(chosen);
      parts.push(element("path", { class: "cursor", d: `M ${cx} ${margin.top} V ${bottom}` }));
      parts.push(element("circle", { class: "cursor", cx, cy: y(placesAfter(names, start, answers.get(chosen))), r: 6 }));
    }
    svg.replaceChildren(...parts);
  }
  new ResizeObserver(drawLater).observe(chart);

  // What one step's answer says, in words.
  function words(step) {
    const { start, answers, failed } = shown;
    if (failed.has(step)) {
      return `Step ${step}: the run failed.`;
    }
    const last = answers.get(step);
    const places = placesAfter(names, start, last);
    return `Step ${step} leaves ${last} last, ${counted(places, "place")} after ${start}.`;
  }

  // Puts the chart's slider on a step answered, and says what it leaves last.
  function choose(step, { quiet = false } = {}) {
    chosen = step;
    chart.setAttribute("aria-valuemin", shown.from);
    chart.setAttribute("aria-valuemax", shown.to);
    chart.setAttribute("aria-valuenow", step);
    chart.setAttribute("aria-valuetext", words(step));
    tell(step);
    drawLater();
    if (!quiet) {
      chart.focus({ preventScroll: true });
    }
  }

  // The words for a step, with a link to its game.
  function tell(step) {
    const play = document.createElement("a");
    play.href = gameLink(step, shown.start);
    play.textContent = `Play step ${step} from ${shown.start}`;
    point.replaceChildren(`${words(step)} `, play);
  }

  // The nearest step answered to a step asked for, going `by` when that one
  // has no answer.
  function nearest(step, by = 1) {
    const { from, to, answers } = shown;
    for (let at = Math.min(Math.max(step, from), to); at >= from && at <= to; at += by) {
      if (answers.has(at)) {
        return at;
      }
    }
    return chosen;
  }

  const KEYS = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -10, PageUp: 10 };
  chart.addEventListener("keydown", (event) => {
    if (shown === null || chosen === null) {
      return;
    }
    let step = null;
    if (event.key in KEYS) {
      step = nearest(chosen + KEYS[event.key], Math.sign(KEYS[event.key]));
    } else if (event.key === "Home") {
      step = nearest(shown.from, 1);
    } else if (event.key === "End") {
      step = nearest(shown.to, -1);
    } else if (event.key === "Enter") {
      open(gameLink(chosen, shown.start));
    } else {
      return;
    }
    event.preventDefault();
    if (step !== null) {
      choose(step);
    }
  });

  const stepAt = (event) => {
    const box = svg.getBoundingClientRect();
    return nearest(scales().step(event.clientX - box.left));
  };
  // A mouse names the step it is over and opens the one clicked; a touch or
  // a pen puts the slider on the step touched, whose link then opens it.
  svg.addEventListener("pointermove", (event) => {
    if (shown !== null && event.pointerType === "mouse" && stepAt(event) !== null) {
      tell(stepAt(event));
    }
  });
  svg.addEventListener("pointerleave", () => chosen !== null && tell(chosen));
  svg.addEventListener("click", (event) => {
    const step = shown === null ? null : stepAt(event);
    if (step === null) {
      return;
    }
    if (event.pointerType === "mouse") {
      open(gameLink(step, shown.start));
    } else {
      choose(step);
    }
  });

  // The steps that leave the fruit chosen last, each a link to its game.
  function showMarked() {
    const name = target.value;
    if (shown === null || name === "") {
      marked.replaceChildren();
      return;
    }
    const steps = [...shown.answers].filter(([, last]) => last === name).map(([step]) => step).sort((a, b) => a - b);
    const { start, from, to } = shown;
    if (steps.length === 0) {
      marked.textContent = worker !== null
        ? `No step leaves ${name} last from ${start} so far.`
        : `No step from ${from} to ${to} leaves ${name} last from ${start}.`;
      return;
    }
    const list = document.createElement("ul");
    list.className = "steps";
    for (const step of steps) {
      const item = document.createElement("li");
      const link = document.createElement("a");
      link.href = gameLink(step, start);
      link.textContent = step;
      link.setAttribute("aria-label", `step ${step}`);
      item.append(link);
      list.append(item);
    }
    const leave = steps.length === 1 ? "leaves" : "leave";
    marked.replaceChildren(`${counted(steps.length, "step")} from ${from} to ${to} ${leave} ${name} last from ${start}:`, list);
  }
  target.addEventListener("change", () => {
    showMarked();
    drawLater();
  });

  // A link to a game opens it here, unless it is asked to open elsewhere.
  view.addEventListener("click", (event) => {
    const link = event.target.closest?.("a[href^='#step=']");
    if (link && event.button === 0 && !(event.ctrlKey || event.metaKey || event.shiftKey || event.altKey)) {
      event.preventDefault();
      open(link.getAttribute("href"));
    }
  });

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    const steps = readSteps(fromField.value, toField.value);
    toField.setCustomValidity(steps.error ?? "");
    if (steps.error || !form.reportValidity()) {
      toField.reportValidity();
      return;
    }
    status.classList.remove("error");
    ask(startField.value, steps.from, steps.to);
  });
  for (const field of [fromField, toField]) {
    field.addEventListener("input", () => toField.setCustomValidity(""));
  }

  return { listed };
}
