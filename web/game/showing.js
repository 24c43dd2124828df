// The showing of one game: where it stands in the program's record, and
// everything a person has done to it, as one plain value that nothing
// changes in place. Each command is a pure function of the record and the
// showing to a new showing (state.js holds it in the page's state, which
// the page's store commits, drawing every view from it and arming the pace
// for what comes next):
//   tick            the pace's next move: a fruit on, or Guess's question
//   arrive          the program wrote more, or exited
//   step, countOne  a turn on, a fruit on, paused there
//   goTo, back, on  a turn the count has reached, paused there
//   linkBack        a link back, paused there
//   pauseOrGoOn     Pause, or Go on
//   pick, point     Guess's pick, and the keyboard's way round the ring to it
//   changeMode      watch, or guess each fruit
//   finish, note    the end shown; nothing moved, only what is drawn anew
//   tell            a notice said in place of the status
// A showing holds:
//   position, reached  where it stands, and the furthest it has stood (see
//                      model.js for positions)
//   paused             held by a person: the pace makes no move
//   guessing           whether the player guesses each turn's fruit (the
//                      mode "guess each fruit"), or watches
//   asking             the turn whose fruit Guess asks for, or null
//   picks              { turn: name }: the fruit picked for each turn asked
//   pointed            the place round the ring the keyboard is on, or null
//   ended              the end is shown
//   openAt, openFruit  a link's turn, and its fruit, to open at
//   told               how this change is told: { how, flash, takes, say,
//                      notice }; how is "now" (said at once), "shown" (only
//                      shown) or null (nothing drawn anew but the terminal's
//                      lines), takes the turns the count took on its own,
//                      say what a screen reader is to say at once, notice a
//                      status said at once in place of the turn's.

import { START, before, hopBack, isAtEnd, isWhole, nextHop, turnEnd } from "./model.js";

// A change told by nothing but what it changed.
export const QUIET = Object.freeze({ how: null, flash: false, takes: [], say: null, notice: null });
const told = (how, more = {}) => ({ ...QUIET, how, ...more });

// A game's showing before the program has written anything: paused for a
// link's turn, or as asked.
export function startShowing({ guessing = false, openAt = null, openFruit = null, paused = openAt !== null } = {}) {
  return {
    position: START, reached: START, paused, guessing, asking: null, picks: {}, pointed: null,
    ended: false, openAt, openFruit, told: told("now"),
  };
}

// Whether the count has shown a turn: it has begun, and the program reads
// no more.
export const hasBegun = ({ reached }) => reached.turn > 0;

// Whether the showing stands at the game's end, shown: not gone back from it.
export const showsEnd = ({ ended, position, reached }) => ended && !before(position, reached);

// The guesses as the status and the ring read them: asking, of(turn) (the
// pick, the fruit taken and whether it was right, taken and right null
// until the count has shown that turn's fruit), picked, answered and score.
export function guessesOf(record, { asking, picks, reached }) {
  const of = (turn) => {
    if (!Object.hasOwn(picks, turn)) {
      return null;
    }
    const taken = before(reached, turnEnd(record, turn)) ? null : record.count.turns[turn - 1].name;
    return { pick: picks[turn], taken, right: taken === null ? null : picks[turn] === taken };
  };
  const answered = Object.keys(picks).map((turn) => of(Number(turn))).filter(({ taken }) => taken !== null);
  const right = answered.filter((guess) => guess.right).length;
  return {
    asking,
    of,
    picked: Object.keys(picks).length,
    answered: answered.length,
    score: `${right} of ${answered.length} right`,
  };
}

// Whether the showing stands at the question asked: at the fruit of the
// turn before it. The pace makes no move there until a pick.
export function atQuestion(record, { asking, position }) {
  // Stryker disable next-line ConditionalExpression: with none asked, null - 1 is no turn either
  return asking !== null && position.turn === asking - 1 && isWhole(record, position);
}

// The count's next move from where the showing stands, paused or not: a
// position, with ask true where Guess first asks for that turn's fruit,
// wait the part of a turn's time it takes, and whole whether it reaches the
// turn's fruit; null where there is none, or none past an end shown.
export function nextMove(record, showing) {
  const next = nextHop(record, showing.position);
  if (next === null || (showing.ended && before(showing.reached, next))) {
    return null;
  }
  const ask = next.turn !== showing.position.turn && next.turn > 1 && showing.guessing && !showing.ended &&
    !Object.hasOwn(showing.picks, next.turn);
  if (next.turn === 0) {
    return { ...next, ask, wait: 1, whole: true };  // an operation that built the circle, gone back to
  }
  const { passed } = record.count.turns[next.turn - 1];
  // A walk that takes no link takes a turn's time all the same.
  return { ...next, ask, wait: 1 / Math.max(passed.length, 1), whole: next.hop === passed.length };
}

// What the pace is to do next: the count's next move, unless the showing is
// paused or waits for a pick; null for nothing.
export function due(record, showing) {
  return showing.paused || atQuestion(record, showing) ? null : nextMove(record, showing);
}

// Moves to a position after the start: how is "count" for the count as it
// plays on its own, its takes handed on and the rest only shown, or as
// told's. The end shows once the position is at it.
function moveTo(record, showing, position, { how = "count", flash = false } = {}) {
  const moved = {
    ...showing,
    position,
    reached: before(showing.reached, position) ? position : showing.reached,
    told: told(how === "count" ? "shown" : how, {
      flash, takes: how === "count" && position.turn > 0 && isWhole(record, position) ? [position.turn] : [],
    }),
  };
  return !moved.ended && isAtEnd(record, position) ? finish(record, moved, moved.told.takes) : moved;
}

// Guess asks for the fruit of this turn.
function ask(showing, turn) {
  return { ...showing, asking: turn, pointed: null, told: told("now") };
}

// The end shown, said at once, at the furthest position reached, whatever
// was shown: an interrupted count goes no further, and a question waiting
// goes, with the move's takes that came to the end.
export function finish(record, showing, takes = []) {
  return {
    ...showing, ended: true, position: showing.reached, paused: false, asking: null, pointed: null,
    told: told("now", { takes }),
  };
}

// Nothing moved: the views draw what changed in the record.
export const note = (record, showing, how = null) => ({ ...showing, told: told(how) });

export function tick(record, showing) {
  const move = nextMove(record, showing);
  if (move === null) {
    return note(record, showing);
  }
  return move.ask ? ask(showing, move.turn) : moveTo(record, showing, move, { flash: move.whole });
}

// The program wrote more, or exited: a link's game goes on to its turn at
// once, saying it there, and the end shows once it is reached.
export function arrive(record, showing) {
  const { openAt, position, reached } = showing;
  const { turns } = record.count;
  // Stryker disable next-line ConditionalExpression,EqualityOperator: with no link no turn is below it (null is 0), and at the link's turn, or with no turn new, it moves to where it stands
  if (openAt !== null && position.turn < openAt && turns.length > position.turn) {
    const turn = Math.min(openAt, turns.length);
    const to = turn === openAt ? opening(record, showing) : turnEnd(record, turn);
    return moveTo(record, showing, to, { how: turn === openAt ? "now" : "shown" });
  }
  return !showing.ended && isAtEnd(record, reached) ? finish(record, showing) : note(record, showing);
}

// Where a link's game opens once its turn has come: the fruit of the turn
// it names, no further than the turn's own fruit, or that fruit.
function opening(record, { openAt, openFruit }) {
  const end = turnEnd(record, openAt);
  return openFruit === null ? end : { turn: openAt, hop: Math.min(openFruit, end.hop) };
}

// Why there is no turn to go to, said in place of the turn.
function noTurn(showing) {
  const notice = showing.ended
    ? "This game has no turn to go to: its count never began."
    : "The count shows a turn at a time once it begins: answer both prompts first.";
  return { ...showing, told: told(null, { notice }) };
}

// A question waits: the showing goes to it, and says to pick.
function heldByQuestion(record, showing) {
  const { asking } = showing;
  return {
    ...showing,
    position: turnEnd(record, asking - 1),
    told: told("shown", {
      notice: `Pick the fruit you think turn ${asking} will take first: ` +
              "on the circle, or with the arrow keys and Enter there.",
    }),
  };
}

// Shows the rest of the turn the showing is in, or the next turn, and
// pauses there; a question due first is asked. With nothing to show yet,
// it only says where the count stands.
export function step(record, showing) {
  if (record.count.turns.length === 0) {
    return noTurn(showing);
  }
  if (showing.asking !== null) {
    return heldByQuestion(record, showing);
  }
  let move = nextMove(record, showing);
  if (move === null) {
    return note(record, showing, "now");  // nothing to step to
  }
  let stepped = { ...showing, paused: true };
  const takes = [];
  for (; move !== null && !move.ask; move = move.whole ? null : nextMove(record, stepped)) {
    stepped = moveTo(record, stepped, move, { flash: move.whole });
    takes.push(...stepped.told.takes);
  }
  return move?.ask ? ask(stepped, move.turn) : { ...stepped, told: { ...stepped.told, how: "now", takes } };
}

// Counts one fruit on, and pauses there, so that a class can count aloud
// with the one who counts.
export function countOne(record, showing) {
  if (record.count.turns.length === 0) {
    return noTurn(showing);
  }
  if (showing.asking !== null) {
    return heldByQuestion(record, showing);
  }
  const paused = { ...showing, paused: true };
  const move = nextMove(record, paused);
  if (move === null) {
    return note(record, paused, "now");
  }
  return move.ask ? ask(paused, move.turn) : moveTo(record, paused, move, { how: "now" });
}

// Goes to a turn the count has reached, and pauses there: the turn reached
// is the count as it stands, part way through its walk or not.
export function goTo(record, showing, turn) {
  const { reached } = showing;
  if (reached.turn === 0) {
    return noTurn(showing);
  }
  const to = Math.min(Math.max(turn, 1), reached.turn);
  const position = to === reached.turn ? reached : turnEnd(record, to);
  return { ...showing, position, paused: true, told: told("now") };
}

export const back = (record, showing) => goTo(record, showing, showing.position.turn - 1);

// One link back, paused there: through a turn's walk, and before the first
// turn through the operations that built the circle. Nothing before the
// first of them.
export function linkBack(record, showing) {
  if (showing.reached.turn === 0) {
    return noTurn(showing);
  }
  const position = hopBack(record, showing.position);
  return position === null
    ? note(record, showing, "now")
    : { ...showing, position, paused: true, asking: null, pointed: null, told: told("now") };
}

// A turn on: the next turn gone back over, or Step's.
export function on(record, showing) {
  const { position, reached } = showing;
  return before(position, reached) && isWhole(record, position)
    ? goTo(record, showing, position.turn + 1)
    : step(record, showing);
}

// Pauses, or goes on from where the showing stands; at the end, shown
// again, there is nothing to go on to.
export function pauseOrGoOn(record, showing) {
  const { paused } = showing;
  return { ...showing, paused: showsEnd(showing) ? paused : !paused, told: told("now") };
}

// Takes a pick for the turn asked: the count goes on from the question, to
// the program's fruit. Anything else is no pick.
export function pick(record, showing, name) {
  const { asking } = showing;
  if (showing.ended || asking === null) {
    return note(record, showing);
  }
  const question = turnEnd(record, asking - 1);
  return {
    ...showing,
    position: question,
    picks: { ...showing.picks, [asking]: name },
    asking: null,
    pointed: null,
    paused: false,
    told: told(before(question, showing.position) ? "shown" : null),
  };
}

// Moves the keyboard round the ring, by places clockwise, from the fruit
// the count last took, while a question waits; says the fruit it comes to.
export function point(record, showing, by) {
  if (!atQuestion(record, showing)) {
    return note(record, showing);
  }
  const { order, turns } = record.count;
  const from = showing.pointed ?? order.indexOf(turns[showing.position.turn - 1].name);
  const pointed = (((from + by) % order.length) + order.length) % order.length;
  const name = order[pointed];
  const taken = record.count.firstTurn(name, showing.position.turn);
  return { ...showing, pointed, told: told(null, { say: taken === 0 ? name : `${name}, taken at turn ${taken}` }) };
}

// The mode changed: a question waiting is let go in watching, and Guess
// asks the very next turn not yet shown. The same mode again changes
// nothing.
export function changeMode(record, showing, guessing) {
  if (guessing === showing.guessing) {
    return note(record, showing);  // the mode it is in: nothing to tell
  }
  return {
    ...showing,
    guessing,
    asking: guessing ? showing.asking : null,
    pointed: guessing ? showing.pointed : null,
    told: told(showing.ended ? null : "now"),
  };
}

// A notice said at once in place of the status, as when what was typed
// after the game is refused.
export const tell = (record, showing, notice) => ({ ...showing, told: told(null, { notice }) });
