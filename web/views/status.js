// What the status line says of a game, in words drawn from its record, its
// position and its guesses (game/model.js, game/showing.js), shown under the
// ring, and what a screen reader is told of the same in a few words.

import { plainWords } from "../program/report.js";
import { before, isWhole } from "../game/model.js";
import { atQuestion, showsEnd } from "../game/showing.js";
import { counted } from "../common/words.js";

// The number of turns the game will have: every listed fruit is taken at
// least once, the program may take more, and once it has exited the turns
// taken are all.
export function totalTurns(record) {
  const { order, turns } = record.count;
  return record.exit !== null ? turns.length : Math.max(order.length, turns.length);
}

// Whether the guess of this turn was right, or "" if it was not guessed or
// is not answered yet.
export function verdict(guesses, turn) {
  const guess = guesses.of(turn);
  if (guess === null || guess.right === null) {
    return "";
  }
  return guess.right ? `Right: ${guess.taken}. ` : `Not ${guess.pick}: the count took ${guess.taken}. `;
}

// The status of a game { record, position, reached, asking, guesses,
// ended }, paused or not.
export function statusText(game, paused) {
  const { record, position, reached, asking, guesses } = game;
  if (showsEnd(game)) {
    return resultText(record, guesses);
  }
  const back = before(position, reached);  // a turn gone back to
  if (atQuestion(record, game)) {
    // No score is said before the first answer.
    const score = guesses.answered === 0 ? "" : ` ${guesses.score} so far.`;
    return `${verdict(guesses, asking - 1)}Turn ${asking} of ${totalTurns(record)}: ` +
      `which fruit will the count take? Pick it on the circle.${score}`;
  }
  const { turn } = position;
  if (turn === 0 && position.hop > 0) {
    return building(record, position.hop);
  }
  if (turn === 0) {
    return paused
      ? "Paused: answer in the terminal, then Step shows the count a turn at a time."
      : "Playing: answer in the terminal.";
  }
  const said = isWhole(record, position) ? walked(record.count.turns[turn - 1]) : counting(record, position);
  // A turn gone back to says its answer; the count as it plays says it with
  // the next question, or with the result.
  const answer = back ? ` ${verdict(guesses, turn)}`.trimEnd() : "";
  const pausedHere = paused && !game.ended && !back;
  return `${pausedHere ? "Paused at turn" : "Turn"} ${turn} of ${totalTurns(record)}: ${said}.${answer}`;
}

// What a screen reader is told of the status, in a few words (the
// announcer says a longer text in brief, speech.js): the end's last fruit or
// what went wrong, a question with the answer before it, and what to type
// while the program asks, unless the answers are typed ahead; otherwise the
// status itself.
export function spokenText(game, paused) {
  const { record, position, asking, guesses } = game;
  if (showsEnd(game)) {
    return spokenResult(record, guesses);
  }
  if (atQuestion(record, game)) {
    const guess = guesses.of(asking - 1);
    const answer = guess === null ? "" : guess.right ? `Right: ${guess.taken}. ` : `Not ${guess.pick}: it took ${guess.taken}. `;
    return `${answer}Which fruit will turn ${asking} take?`;
  }
  if (position.turn === 0 && !paused && game.ahead === 0) {
    return record.asked === "start" ? "Type the fruit to start with, then Enter." : "Type a step size, then Enter.";
  }
  return statusText(game, paused);
}

// What a screen reader is told at the end: the last fruit and the score,
// or the report's plain words, or how the program ended.
export function spokenResult(record, guesses) {
  const { exit, count } = record;
  if ("error" in exit) {
    return "The program could not go on.";
  }
  if (exit.interrupted) {
    return "Interrupted.";
  }
  const plain = plainWords(record.report, count.order[0]);
  if (plain !== null) {
    return plain;
  }
  if (count.last === null) {
    return `The program ended with status ${exit.status}.`;
  }
  const score = guesses.picked === 0 ? "" : ` You guessed ${guesses.score}.`;
  return `${count.last} is the last fruit.${score}`;
}

// What the turn slider says of a position: the turn and its fruit, or the
// fruit the count is on while it walks to it.
export function turnText(record, position) {
  const { turn } = position;
  if (turn === 0) {
    return "No turn yet";
  }
  return `Turn ${turn}: ${isWhole(record, position) ? record.count.turns[turn - 1].name : counting(record, position)}`;
}

// What the status says as the circle is built, after the hop-th
// operation of the trace: setfruit's first node, then each add with the
// fruit it gave a node.
function building(record, hop) {
  if (hop === 1) {
    return "The circle being built: setfruit makes its first node, empty.";
  }
  // Each add after the first obtains the node it fills.
  const { nodes } = record.trace[hop - 1];
  return `The circle being built: add ${nodes.length} of ${record.taking - 1}, ${nodes.at(-1).info}.`;
}

// What a turn whole says of the walk the program's cursor took to its
// fruit: the links it went, the whole turns of the ring it left out, and
// whether the fruit stays in the ring, as the program left it.
function walked({ turn, name, passed, skipped, stays }) {
  if (turn === 1) {
    return `${name}, the fruit to start with`;
  }
  if (passed.length === 0) {
    return `${name} again: the walk takes no link`;
  }
  const round = skipped > 0 ? ` and ${counted(skipped, "whole turn")} of the ring` : "";
  return `${name}, after ${counted(passed.length, "link")}${round}${stays ? "; it stays in the circle" : ""}`;
}

// The fruit the count is on while it walks to its turn's fruit.
function counting(record, { turn, hop }) {
  return `counting ${hop}, ${record.count.turns[turn - 1].passed[hop - 1]}`;
}

// What the status says at the end of a game: the report in plain words, the
// last fruit with the step as typed and the start fruit, the score, and how
// the program ended.
export function resultText(record, guesses) {
  const { exit, count } = record;
  if ("error" in exit) {
    // Stryker disable next-line OptionalChaining: the host fails with an Error or a text, never with nothing
    return `The program could not go on (${exit.error?.message ?? exit.error}). ` +
      "Press Enter, or New game, to start again.";
  }
  const program = exit.interrupted
    ? `Interrupted (status ${exit.status}).`
    : `The program ended with status ${exit.status}${exit.status === 0 ? "." : ": an error."}`;
  // An interrupted count ends where it was shown, before any last fruit.
  const last = count.last === null || exit.interrupted
    ? ""
    : `${count.last} is the last fruit, with the step typed as ${stepTyped(record)}, ` +
      `from ${count.turns[0].name}. `;
  const plain = exit.interrupted ? null : plainWords(record.report, count.order[0]);
  const score = guesses.picked === 0
    ? ""
    : `${verdict(guesses, count.turns.length)}You guessed ${guesses.score}. `;
  return `${plain ? `${plain} ` : ""}${last}${score}${program} Press Enter, or New game, for a new game.`;
}

// What game it is, once its count has begun: "Step 3 from PEACH", the step
// as it was typed and the fruit the program started with.
export function gameTitle(record) {
  return `Step ${stepTyped(record)} from ${record.count.turns[0].name}`;
}

// The answer to the first prompt as it was typed, up to its first blank.
export function stepTyped(record) {
  return record.sent.trimStart().split(/\s/, 1)[0];
}
