// Explore: the last fruit for each of many steps from one start fruit, found
// by running the program itself once for each step, in a worker. A chart
// draws them, a table holds them, and a fruit chosen to be made last marks
// the steps that leave it last. Each answer is kept for the visit.
//
// The page holds no counting rule: every answer is a run's own report, and
// a fruit's place on the chart is only where the program listed it.
//
// Explore's state is one plain record (exploreState), which the functions
// here and in the modules beside it take first: the worker's side in
// ../program/explore_asking.js, the chart in chart.js (its arithmetic in
// plot.js), the table and the marked steps in table.js, the slider and the
// buttons a step back and on in slider.js and the form and links in
// form.js.

import { askWorker, lookUp, makeKnown } from "../program/explore_asking.js";
import { drawLater, drawOnResize } from "./chart.js";
import { fill, fitSteps, followStart, listenToChoices, listenToForm } from "./form.js";
import { choose, listenToKeys, listenToPointer, listenToSteppers, showSteppers } from "./slider.js";
import { addFailure, addRows, clearAnswers, showMarked } from "./table.js";
import { whenIdle } from "../common/idle.js";
import { counted } from "../common/words.js";

// The elements of the view in `view`, by their data-explore names.
function findParts(view) {
  const find = (name) => view.querySelector(`[data-explore=${name}]`);
  const parts = {};
  for (const [key, name] of [["form", "ask"], ["startField", "start"], ["fromField", "from"], ["toField", "to"],
                             ["status", "status"], ["progress", "progress"], ["progressText", "progress-text"],
                             ["chart", "chart"], ["stepper", "stepper"], ["backStep", "back-step"],
                             ["onStep", "on-step"], ["said", "said"], ["point", "point"], ["target", "target"],
                             ["marked", "marked"], ["failures", "failures"], ["table", "table"]]) {
    parts[key] = find(name);
  }
  parts.svg = parts.chart.querySelector("svg");
  parts.rows = parts.table.querySelector("tbody");
  return parts;
}

// Explore's state, for the view in `view`, with what makeExplore is handed.
function exploreState(view, { startWorker, compiled, open }) {
  return {
    view,
    parts: findParts(view),
    startWorker,
    compiled,
    open,
    names: [],  // as the program lists them
    gameStart: null,  // the fruit the game's first turn took, which the start field follows
    startChosen: false,  // a person has chosen the start: it no longer follows the game's
    stepsWritten: false,  // a person has written steps: they no longer follow the chart's width
    known: makeKnown(),  // every answer, for the visit
    asked: null,  // the question put to a worker, while it runs, and only then
    // What is shown: { start, from, to, answers: Map(step -> last),
    // failed: Map(step -> report) }.
    shown: null,
    chosen: null,  // the step the chart's slider is on
    drawSoon: 0,  // the frame the chart is drawn in, if asked
    fillSoon: false,  // whether the fruit fields are to be filled when idle
  };
}

// Sets up the view in `view`, the section holding it. `startWorker()` makes
// the worker (it may throw); `compiled` resolves to the program's compiled
// module, handed to the worker; `open(fragment)` opens a game's link;
// `names`, if given, the fruits the program listed, put in the fields at
// once, and `start` the game's start fruit. Returns { listed(names),
// started(name) }, for the names as the program lists them and the fruit
// each game starts from: the start field follows it until a person
// chooses a start there.
export function makeExplore(view, { startWorker, compiled, open, names = null, start = null }) {
  const state = exploreState(view, { startWorker, compiled, open });
  drawOnResize(state);
  fitSteps(state);
  listenToKeys(state);
  listenToPointer(state);
  listenToSteppers(state);
  listenToChoices(state);
  listenToForm(state, (start, from, to) => ask(state, start, from, to));
  state.gameStart = start;
  if (names !== null) {
    state.names = names;
    fill(state);
  }
  return {
    listed: (list) => listed(state, list),
    started(name) {
      state.gameStart = name;
      followStart(state);
    },
  };
}

// The names, kept as the program lists them, and put in the two fields
// once the page is idle: the game's first screen comes first.
function listed(state, list) {
  state.names = list;
  if (!state.fillSoon) {
    state.fillSoon = true;
    whenIdle(() => {
      state.fillSoon = false;
      fill(state);
    }, 500);
  }
}

// Shows the steps from `from` to `to` from `start`: those kept at once,
// the others as a worker of their own finds them.
function ask(state, start, from, to) {
  stop(state);
  const { progress, chart, stepper, table, target, status } = state.parts;
  state.shown = { start, from, to, answers: new Map(), failed: new Map() };
  state.chosen = null;
  showSteppers(state);
  clearAnswers(state);
  chart.hidden = false;
  stepper.hidden = false;
  table.closest("details").hidden = false;
  target.disabled = false;
  const { found, missing } = lookUp(state.known, start, from, to);
  progress.max = to - from + 1;
  take(state, found);
  if (missing.length === 0) {
    finish(state);
    return;
  }
  state.asked = askWorker({ startWorker: state.startWorker, compiled: state.compiled, known: state.known,
                            start, steps: missing, on: heard(state) });
  if (state.asked.running()) {
    progress.hidden = false;
    showProgress(state);
    status.textContent = `Running the program for ${counted(missing.length, "step")} from ${start}…`;
  }
}

// What the view does with what the worker says.
function heard(state) {
  return {
    answers(answers) {
      take(state, answers);
      showProgress(state);
    },
    failed(step, report) {
      state.shown.failed.set(step, report);
      addFailure(state, step, report);
      showProgress(state);
    },
    done: () => finish(state),
    error: (report) => fail(state, report),
  };
}

// Ends the worker, and its runs if any: a newer question replaces them.
function stop(state) {
  state.asked?.stop();
  state.asked = null;
}

function fail(state, report) {
  const { progress, status } = state.parts;
  stop(state);
  progress.hidden = true;
  status.textContent = report;
  status.classList.add("error");
}

function showProgress(state) {
  const { progress, progressText } = state.parts;
  const done = state.shown.answers.size + state.shown.failed.size;
  progress.value = done;
  progressText.textContent = `${done.toLocaleString("en")} of ${Number(progress.max).toLocaleString("en")}`;
}

// Once every step has run: says so, and puts the slider on the first step
// answered.
function finish(state) {
  const { progress, progressText, status } = state.parts;
  const { start, from, to, answers, failed } = state.shown;
  state.asked = null;
  progress.hidden = true;
  progressText.textContent = "";
  status.classList.toggle("error", failed.size > 0);
  const steps = `steps ${from} to ${to}`;
  status.textContent = failed.size === 0
    ? `The last fruit for ${steps} from ${start}.`
    : `The last fruit for ${steps} from ${start}, but for ${counted(failed.size, "run")} that failed.`;
  if (state.chosen === null && answers.size > 0) {
    choose(state, answers.has(from) ? from : answers.keys().next().value, { quiet: true });
  }
}

// Shows answers as they come: kept, drawn, tabled and marked.
function take(state, answers) {
  for (const [step, last] of answers) {
    state.shown.answers.set(step, last);
  }
  addRows(state, answers);
  drawLater(state);
  showMarked(state);
  showSteppers(state);
}
