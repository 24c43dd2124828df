// Explore's answers in words: the table, the runs that failed, and the
// steps that leave the fruit chosen last, each a link to its game.

import { gameLink } from "../game/link.js";
import { placesAfter } from "./plot.js";
import { counted } from "../common/words.js";

// Adds a row for each of `answers`, [[step, last], ...], to the table.
export function addRows(state, answers) {
  const { start } = state.shown;
  const cells = document.createDocumentFragment();
  for (const [step, last] of answers) {
    const row = document.createElement("tr");
    for (const text of [step, last, placesAfter(state.names, start, last)]) {
      const cell = document.createElement("td");
      cell.textContent = text;
      row.append(cell);
    }
    cells.append(row);
  }
  state.parts.rows.append(cells);
}

// Lists a run that failed, with its report.
export function addFailure(state, step, report) {
  const { failures } = state.parts;
  const item = document.createElement("li");
  item.textContent = `Step ${step}: ${report}`;
  failures.append(item);
  failures.hidden = false;
}

// Empties the table and the failures, for a new question.
export function clearAnswers(state) {
  const { rows, failures } = state.parts;
  rows.replaceChildren();
  failures.replaceChildren();
  failures.hidden = true;
}

// Says which steps shown leave the fruit chosen last, each a link to its
// game, or that none does (so far, while the program runs), and why when
// the fruit is the start itself.
export function showMarked(state) {
  const { marked, target } = state.parts;
  const name = target.value;
  if (state.shown === null || name === "") {
    marked.replaceChildren();
    return;
  }
  const { start, from, to, answers } = state.shown;
  const steps = [...answers].filter(([, last]) => last === name).map(([step]) => step).sort((a, b) => a - b);
  if (steps.length === 0 && name === start) {
    marked.textContent = `No step from ${from} to ${to} leaves ${name} last from ${start}: ` +
      "the start fruit is always taken first.";
    return;
  }
  if (steps.length === 0) {
    marked.textContent = state.asked?.running()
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
