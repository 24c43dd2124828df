// Explore's chart as a slider over the steps answered: its keys, a mouse
// naming the step it is over and opening the one clicked, a touch or a pen
// putting the slider on the step touched, and the buttons a finger goes a
// step back and on by; and the words for the step shown, with a link to
// its game, brought into view after a tap.

import { gameLink } from "../game/link.js";
import { chartScales, drawLater } from "./chart.js";
import { placesAfter } from "./plot.js";
import { counted } from "../common/words.js";

// What one step's answer says, in words.
function words(state, step) {
  const { start, answers, failed } = state.shown;
  if (failed.has(step)) {
    return `Step ${step}: the run failed.`;
  }
  const last = answers.get(step);
  const places = placesAfter(state.names, start, last);
  return `Step ${step} leaves ${last} last, ${counted(places, "place")} after ${start}.`;
}

// Puts the slider on a step answered, says what it leaves last, and moves
// the focus to the chart unless `quiet`.
export function choose(state, step, { quiet = false } = {}) {
  const { chart } = state.parts;
  state.chosen = step;
  chart.setAttribute("aria-valuemin", state.shown.from);
  chart.setAttribute("aria-valuemax", state.shown.to);
  chart.setAttribute("aria-valuenow", step);
  chart.setAttribute("aria-valuetext", words(state, step));
  tell(state, step);
  showSteppers(state);
  drawLater(state);
  if (!quiet) {
    chart.focus({ preventScroll: true });
  }
}

// The words for a step, with a link to its game.
function tell(state, step) {
  const play = document.createElement("a");
  play.href = gameLink(step, state.shown.start);
  play.textContent = `Play step ${step} from ${state.shown.start}`;
  state.parts.point.replaceChildren(`${words(state, step)} `, play);
}

// The nearest step answered to a step asked for, going `by` when that one
// has no answer; the step chosen if none is.
function nearest(state, step, by = 1) {
  const { from, to, answers } = state.shown;
  for (let at = Math.min(Math.max(step, from), to); at >= from && at <= to; at += by) {
    if (answers.has(at)) {
      return at;
    }
  }
  return state.chosen;
}

// The step answered next to the one chosen, going `by` (-1 or 1), or null
// for none.
function nextTo(state, by) {
  const step = nearest(state, state.chosen + by, by);
  return step === state.chosen ? null : step;
}

// The buttons a step back and on are there with the chart, each disabled
// where no step answered lies its way.
export function showSteppers(state) {
  const { backStep, onStep } = state.parts;
  const back = state.chosen === null || nextTo(state, -1) === null;
  const on = state.chosen === null || nextTo(state, 1) === null;
  // A button disabled as it has the focus would drop it to the page: the
  // other button takes it, at either end of the steps.
  const focused = backStep.ownerDocument.activeElement;
  if ((focused === backStep && back && !on) || (focused === onStep && on && !back)) {
    (focused === backStep ? onStep : backStep).focus();
  }
  backStep.disabled = back;
  onStep.disabled = on;
}

// Brings the words for the step shown, and its link, into view, scrolling
// the page no further than that: what the finger tapped stays as near
// under it as it can.
function reveal(state) {
  state.parts.point.scrollIntoView({ block: "nearest", inline: "nearest", behavior: "instant" });
}

// The buttons a step back and on, for a finger: each puts the slider on
// the step answered next to the one shown, its way, and says it.
export function listenToSteppers(state) {
  const { backStep, onStep, said } = state.parts;
  for (const [button, by] of [[backStep, -1], [onStep, 1]]) {
    button.addEventListener("click", () => {
      const step = state.chosen === null ? null : nextTo(state, by);
      if (step !== null) {
        choose(state, step, { quiet: true });
        said.textContent = words(state, step);
        reveal(state);
      }
    });
  }
}

const KEYS = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -10, PageUp: 10 };

// The step a key takes the slider to, or undefined for a key it leaves.
function keyed(state, key) {
  if (key in KEYS) {
    return nearest(state, state.chosen + KEYS[key], Math.sign(KEYS[key]));
  }
  if (key === "Home") {
    return nearest(state, state.shown.from, 1);
  }
  if (key === "End") {
    return nearest(state, state.shown.to, -1);
  }
  return undefined;
}

// The slider's keys on the chart; Enter plays the step shown.
export function listenToKeys(state) {
  state.parts.chart.addEventListener("keydown", (event) => {
    if (state.shown === null || state.chosen === null) {
      return;
    }
    const step = keyed(state, event.key);
    if (event.key === "Enter") {
      state.open(gameLink(state.chosen, state.shown.start));
    } else if (step === undefined) {
      return;
    }
    event.preventDefault();
    if (step !== undefined && step !== null) {
      choose(state, step);
    }
  });
}

// A mouse names the step it is over and opens the one clicked; a touch or
// a pen puts the slider on the step touched, whose link then opens it.
export function listenToPointer(state) {
  const { svg } = state.parts;
  const stepAt = (event) => nearest(state, chartScales(state).step(event.clientX - svg.getBoundingClientRect().left));
  svg.addEventListener("pointermove", (event) => {
    if (state.shown !== null && event.pointerType === "mouse" && stepAt(event) !== null) {
      tell(state, stepAt(event));
    }
  });
  svg.addEventListener("pointerleave", () => state.chosen !== null && tell(state, state.chosen));
  svg.addEventListener("click", (event) => {
    const step = state.shown === null ? null : stepAt(event);
    if (step === null) {
      return;
    }
    if (event.pointerType === "mouse") {
      state.open(gameLink(step, state.shown.start));
    } else {
      choose(state, step);
      reveal(state);
    }
  });
}
