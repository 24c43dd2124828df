// Explore's form and links: the fruit fields filled from the program's
// list, the question asked, the fruit to make last, and a link to a game
// opened here.

import { readSteps } from "./steps.js";
import { drawLater } from "./chart.js";
import { FINGER_STEP, stepsThatFit } from "./plot.js";
import { showMarked } from "./table.js";

// Adds the fruits of state.names not yet there to the two fruit fields,
// keeping what each has chosen.
export function fill(state) {
  const { startField, target } = state.parts;
  if (startField.options.length >= state.names.length) {
    return;
  }
  for (const field of [startField, target]) {
    const kept = field.value;
    const there = field === target ? field.options.length - 1 : field.options.length;  // the target's "a fruit"
    for (const name of state.names.slice(there)) {
      field.append(new Option(name, name));
    }
    if (kept !== "") {
      field.value = kept;
    }
  }
  followStart(state);
}

// The start field shows the game's start fruit, once it is there, until a
// person chooses a start of their own.
export function followStart(state) {
  const { startField } = state.parts;
  if (!state.startChosen && [...startField.options].some((option) => option.value === state.gameStart)) {
    startField.value = state.gameStart;
  }
}

// A touch screen, as page.css knows it too: there the chart is aimed by a
// finger.
const TOUCH = "(pointer: coarse)";

// On a touch screen the steps asked for at first are as many as the chart
// holds at FINGER_STEP px a step across the view's width, which it spans
// once shown, until a person writes steps of their own or asks: they
// follow the width as it changes (a phone turned). Elsewhere they stay the
// form's own.
export function fitSteps(state) {
  const { fromField, toField } = state.parts;
  const touch = matchMedia(TOUCH);
  const fit = () => {
    if (state.stepsWritten || state.shown !== null) {
      watching.disconnect();  // the steps are a person's now
    } else if (touch.matches) {
      toField.value = String(Number(fromField.value) + stepsThatFit(state.view.clientWidth, FINGER_STEP) - 1);
    }
  };
  for (const field of [fromField, toField]) {
    field.addEventListener("input", () => {
      state.stepsWritten = true;
    });
  }
  const watching = new ResizeObserver(fit);
  watching.observe(state.view);
  fit();
}

// The form asks `ask(start, from, to)` once its steps read right, and says
// what is wrong with them otherwise.
export function listenToForm(state, ask) {
  const { form, startField, fromField, toField, status } = state.parts;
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
  startField.addEventListener("change", () => {
    state.startChosen = true;
  });
}

// A fruit chosen to be made last marks its steps on the chart and lists
// them; a link to a game opens it here, unless it is asked to open
// elsewhere.
export function listenToChoices(state) {
  state.parts.target.addEventListener("change", () => {
    showMarked(state);
    drawLater(state);
  });
  state.view.addEventListener("click", (event) => {
    const link = event.target.closest?.("a[href^='#step=']");
    if (link && event.button === 0 && !(event.ctrlKey || event.metaKey || event.shiftKey || event.altKey)) {
      event.preventDefault();
      state.open(link.getAttribute("href"));
    }
  });
}
