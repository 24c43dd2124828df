// One game, as the page knows it: a record of what the program wrote, and a
// position, where the showing of it stands. Every view is drawn from these
// two; the program's output is the only thing that changes the record, and
// people's commands (and the pace) only move the position.
//
// The states a game goes through, as its record tells them (stateOf):
//   "running"   the program runs: it lists the fruits, or reads what was
//               typed; it waits for nothing
//   "step"      it waits for the step, its first prompt written
//   "start"     it waits for the fruit to start with
//   "counting"  it has taken its first fruit; the turns come in as it takes
//               them, far faster than they are shown
//   "ended"     it has exited, with its status (130 when interrupted), and
//               its report, if it wrote one
//   "failed"    it could not run on: the host failed, and there is no status
// A game runs, asks for the step, runs on once it is answered, asks for the
// start, runs on, and counts; a blank line read, it asks again. It may end
// in any state, and fail in any state before it ends.
//
// A position is { turn, hop }: turn 0 before the first turn, at hop 0, or,
// gone back to as the circle was built, after the hop-th operation of the
// trace (setfruit, then each add); otherwise that
// turn's walk has gone its hop-th link, and the turn is whole once the walk
// has gone all of them (hop = passed.length; a walk that takes no link is
// whole at once, at hop 0). The page holds no counting rule: the turns are
// the program's, and each walk is the one its trace says the cursor went
// (circle.js).

import { makeLineSplitter } from "../program/lines.js";
import { asksForStart, makeOutputWatcher } from "../program/output_watcher.js";
import { turnOf } from "./circle.js";

// The count as the program reported it. list(names) gives the ring's order;
// take(name, line) records the next turn, from its line of the trace, and
// returns it as { turn, name, passed, skipped, ring, stays } (circle.js's
// turnOf): passed the fruits whose nodes the cursor went to; finish(name)
// records the last fruit. turns holds every turn so far, in order;
// firstTurn(name, upTo) is the first turn, up to turn upTo, that took the
// fruit, or 0.
export function makeCount() {
  let order = [];
  const turns = [];
  const first = new Map();  // name -> the first turn that took it; its keys are the fruits taken
  let last = null;
  return {
    turns,
    get order() {
      return order;
    },
    get last() {
      return last;
    },
    list(names) {
      order = [...names];
    },
    take(name, line) {
      const turn = { turn: turns.length + 1, name, ...turnOf(line, name) };
      turns.push(turn);
      if (!first.has(name)) {
        first.set(name, turn.turn);
      }
      return turn;
    },
    finish(name) {
      last = name;
    },
    firstTurn(name, upTo = turns.length) {
      const turn = first.get(name) ?? 0;
      return turn <= upTo ? turn : 0;
    },
  };
}

// A new record, before the program has written anything.
export function makeRecord() {
  return {
    writes: [],  // { text, error, turn }: the output in the pieces shown, each with the turns taken when it came
    count: makeCount(),  // the listing, the turns with their walks, the last fruit
    trace: [],  // the trace's lines, each read from its JSON: what the circle held after each operation
    taking: 0,  // the place in trace of the first turn's line, once it has come
    asked: null,  // "step" or "start": what the program waits for, or null while it runs
    sent: "",  // what the program was sent, the answers with their line ends
    endedInput: false,  // an end of input was sent
    report: "",  // what the program wrote to its standard error
    exit: null,  // { status, interrupted } once it has exited, { error } if it failed
    reading: { lines: makeLineSplitter(), classify: makeOutputWatcher(), trace: makeLineSplitter() },
  };
}

// The state the record is in: one of the states above.
export function stateOf(record) {
  if (record.exit !== null) {
    return "error" in record.exit ? "failed" : "ended";
  }
  if (record.count.turns.length > 0) {
    return "counting";
  }
  return record.asked ?? "running";
}

// Reads a piece the program wrote to standard output (text, decoded): its
// complete lines go into the record. Returns whether they listed fruits.
export function readOutput(record, text) {
  let listed = false;
  for (const line of record.reading.lines.push(text)) {
    const said = record.reading.classify(line);
    if (said?.kind === "taken") {
      // The turn's line of the trace comes before the line that reports it:
      // the program writes the trace as each operation ends.
      const { count } = record;
      count.take(said.name, record.trace[record.taking + count.turns.length]);
    } else if (said?.kind === "listing") {
      record.count.list(said.names);
      listed = true;
    } else if (said?.kind === "last") {
      record.count.finish(said.name);
    }
    addWrite(record, line);
  }
  return listed;
}

// Reads a piece of the trace the program writes (text, decoded): each
// complete line goes into the record, read from its JSON.
export function readTrace(record, text) {
  for (const line of record.reading.trace.push(text)) {
    const read = JSON.parse(line);
    if (read.operation === "removestart") {
      record.taking = record.trace.length;
    }
    record.trace.push(read);
  }
}

// Reads a piece of the program's standard error, which ends any line of
// standard output it broke into.
export function readReport(record, text) {
  readPartialLine(record);
  record.report += text;
  addWrite(record, text, true);
}

// The program waits for input: its partial line, a prompt, goes into the
// record, and with it what it asks for. A blank line read, the program reads
// on without a prompt, and still asks for the same.
export function readPrompt(record) {
  const prompt = readPartialLine(record);
  if (prompt !== "") {
    record.asked = asksForStart(prompt) ? "start" : "step";
  }
}

// What was sent to the program. A line that is not blank answers what it
// asked for, or is read on as part of a name.
export function recordSent(record, text) {
  record.sent += text;
  if (text.trim() !== "") {
    record.asked = null;
  }
}

// The program has exited with this status, or was interrupted (with 130),
// or failed with this error.
export function recordExit(record, exit) {
  readPartialLine(record);
  record.asked = null;
  record.exit = exit;
}

function readPartialLine(record) {
  const rest = record.reading.lines.rest();
  if (rest !== "") {
    addWrite(record, rest);
  }
  return rest;
}

function addWrite(record, text, error = false) {
  record.writes.push({ text, error, turn: record.count.turns.length });
}

// Positions.

export const START = Object.freeze({ turn: 0, hop: 0 });

// Whether the position has reached its turn's fruit (turn 0 is whole), in
// a record, or in its count alone.
export function isWholeIn(count, { turn, hop }) {
  return turn === 0 || hop >= count.turns[turn - 1].passed.length;
}

export const isWhole = (record, position) => isWholeIn(record.count, position);

// The position one link back from this one: the link before in its turn,
// the turn before whole, or, before the first turn, the operation before
// as the circle was built; null where there is nothing before.
export function hopBack(record, { turn, hop }) {
  if (turn === 0) {
    return hop > 1 ? { turn, hop: hop - 1 } : null;
  }
  if (hop > 1) {
    return { turn, hop: hop - 1 };
  }
  return turn > 1 ? turnEnd(record, turn - 1) : (record.taking > 0 ? { turn: 0, hop: record.taking } : null);
}

// The position of a turn's fruit.
export function turnEnd(record, turn) {
  return turn === 0 ? START : { turn, hop: record.count.turns[turn - 1].passed.length };
}

// Whether position a comes before position b.
export function before(a, b) {
  return a.turn < b.turn || (a.turn === b.turn && a.hop < b.hop);
}

// The position one link on from this one, or null at the last turn
// recorded: the next turn's first link, or the next turn whole if it takes
// none; as the circle is built, its next operation.
export function nextHop(record, position) {
  const { turns } = record.count;
  if (position.turn === 0 && position.hop > 0 && position.hop < record.taking) {
    return { turn: 0, hop: position.hop + 1 };
  }
  if (!isWhole(record, position)) {
    return { turn: position.turn, hop: position.hop + 1 };
  }
  return position.turn < turns.length
    ? { turn: position.turn + 1, hop: Math.min(1, turns[position.turn].passed.length) }
    : null;
}

// Whether a piece of output is shown at this position: all that came before
// the first turn, and each turn's line with what follows it once the count
// has reached that turn's fruit.
export function shownAt(record, write, position) {
  return position.turn > write.turn || (position.turn === write.turn && isWhole(record, position));
}

// Whether everything recorded is shown at this position, the program having
// exited: the game's end can be shown there.
export function isAtEnd(record, position) {
  const { turns } = record.count;
  return record.exit !== null && position.turn === turns.length && isWhole(record, position);
}
