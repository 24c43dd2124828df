// One game of the program on the page. What is typed goes to the program
// through the line discipline; what the program writes goes into the game's
// record (model.js), at the program's own speed. The showing of it stands at
// a position, which the pace, Pause, Step, Back, Next, the slider, a link's
// turn and Guess move, and nothing else; every view (the terminal, the ring,
// the status, the link) is drawn from the record and the position.
//
// The terminal is never rewritten: it is written up to the furthest position
// reached, and a position before that hides what came after in it.

import { makeLineDiscipline } from "../terminal/line_discipline.js";
import { makeScreen } from "../terminal/screen.js";
import { atQuestion, resultText, spokenText, statusText, totalTurns, turnText } from "../views/status.js";
import { makeGuesses } from "./guess.js";
import { linkTo } from "./link.js";
import {
  START, before, isAtEnd, isWhole, makeRecord, nextHop, readOutput, readPrompt, readReport,
  recordExit, recordSent, shownAt, stateOf, turnEnd,
} from "./model.js";

const ERROR = "\x1b[31m";  // the theme's red, readable on its background
const PLAIN = "\x1b[0m";

// The program's standard input: what the line discipline sends, in order,
// each end of input among it read once, as from a terminal.
export function makeInput() {
  const encoder = new TextEncoder();
  const queue = [];  // Uint8Arrays; an empty one is an end of input
  let waiting = null;  // the read that waits for something to come
  function serve() {
    if (!waiting || queue.length === 0) {
      return;
    }
    const { size, resolve } = waiting;
    waiting = null;
    const first = queue[0];
    if (first.length <= size) {
      queue.shift();
      resolve(first);
    } else {
      queue[0] = first.subarray(size);
      resolve(first.subarray(0, size));
    }
  }
  return {
    get empty() {
      return queue.length === 0;
    },
    push(text) {
      queue.push(encoder.encode(text));
      serve();
    },
    end() {
      queue.push(new Uint8Array(0));
      serve();
    },
    read(size) {
      return new Promise((resolve) => {
        waiting = { size, resolve };
        serve();
      });
    },
  };
}

// Starts a game. What it needs:
//   run({ read, write }) runs the program once, with these as its standard
//     streams (see fruitsalad_host.js), and resolves to its exit status.
//   display: the terminal, { write(text), reset(), cols, turnLine(turn),
//     show({ marked, hiddenFrom }) }. turnLine(turn) says that what is
//     written next is the line of that turn's fruit. show marks the line of
//     the turn `marked` and brings it into view, and keeps the line of the
//     turn `hiddenFrom` and every line after it out of view; null for either
//     takes it away, the newest line shown again.
//   transcript (transcript.js), ring (ring.js) and pacer (pacing.js).
//   page: what the page shows of the game, { state(name, exitStatus),
//     status(text, how, turn, spoken), take(turn, name), turns({ reached, at }),
//     link(fragment), picking(on), asking(on), say(text), listed(names),
//     started(name), recorded(record) }. state is "running", "waiting", "ended" or "failed";
//     how is "now" for what a person asked for or the end, said at once
//     (as spoken, in a few words) at `turn` (of no turn at the end, where
//     turn is Infinity: see announcer.js), and "shown" for what is only
//     shown, such as the count's walk as it plays. take gives each fruit the
//     count takes as it plays, to be said at speech's pace. turns gives the
//     turn the count has reached, the turn shown and what the turn slider
//     says of it. picking says whether a
//     fruit may be picked to start with, asking whether a guess of the next
//     fruit is awaited; say has a screen reader say text at once. listed
//     gives the fruits the program has listed so far, in its order; started
//     the fruit its first turn took; recorded the record once the program
//     has exited, all of it there, however far the count is shown.
//   typeAhead: pieces to type, one each time the program waits for input
//     with nothing left to read. openAt: a turn to open the game paused at.
//   guessing(): whether the player guesses each turn's fruit, asked before
//     each turn after the first that has no pick: the count then waits for
//     guess(name).
// Returns the game's commands (see commandsOf).
export function makeGame({
  // Stryker disable next-line ArrowFunction: no mode at all is watching, as false is
  run, display, transcript, ring, pacer, page, typeAhead = [], openAt = null, guessing = () => false,
}) {
  const game = {
    record: makeRecord(),
    position: START,  // where the showing stands
    reached: START,  // the furthest position shown, up to which the terminal is written
    written: 0,  // how many of the record's writes the terminal has been given
    guesses: makeGuesses(),
    pointed: null,  // the fruit under the keyboard's focus while a guess is awaited
    // Stryker disable next-line ObjectLiteral: else the first marks, none, are told once more
    shownMarks: { marked: null, hiddenFrom: null },  // what the terminal was last told to show
    result: null,  // what the status says at the end, once the end is shown
    ended: false,  // the end is shown
    left: false,  // a newer game took the page
    queued: [...typeAhead],
    openAt,
    guessing,
    input: makeInput(),
    decoders: { 1: new TextDecoder(), 2: new TextDecoder() },
    screen: makeScreen(display),
    display, transcript, ring, pacer, page,
  };
  game.receive = makeLineDiscipline(typing(game));
  pacer.clear();
  if (openAt === null) {
    pacer.resume();
  } else {
    pacer.pause();
  }
  display.reset();
  transcript.clear();
  transcript.quiet(false);
  ring.reset();
  page.state("running");
  present(game, { how: "now" });
  run({ read: (size) => read(game, size), write: (fd, bytes) => write(game, fd, bytes) }).then(
    (status) => exited(game, { status, interrupted: false }),
    (error) => exited(game, { error }));
  return commandsOf(game);
}

const live = (game) => !game.left && !game.ended;

// The program reads: what it waits after is shown, and it waits for what
// is typed, or what was typed ahead.
function read(game, size) {
  const { record, input, page } = game;
  readPrompt(record);
  writeShown(game);
  if (input.empty && live(game)) {
    game.transcript.flush();
    page.picking(stateOf(record) === "start");
    page.state("waiting");
    if (game.queued.length > 0) {
      game.receive(game.queued.shift());
    }
  }
  return input.read(size);
}

// The program writes: its output goes into the record, and shows as far as
// the count has reached.
function write(game, fd, bytes) {
  if (!live(game)) {
    return bytes.length;  // a game left behind, or ended, says nothing more
  }
  const { record } = game;
  const { turns } = record.count;
  const turnsBefore = turns.length;
  // Stryker disable next-line EqualityOperator: the two decoders are alike, and each stream keeps one of its own either way
  const text = game.decoders[fd === 2 ? 2 : 1].decode(bytes, { stream: true });
  if (fd === 2) {
    readReport(record, text);
  } else if (readOutput(record, text)) {
    game.ring.show(record.count.order);
    game.page.listed(record.count.order);
  }
  if (turnsBefore === 0 && turns.length > 0) {
    game.page.started(turns[0].name);
  }
  arrived(game);
  return bytes.length;
}

function exited(game, exit) {
  if (!game.left && game.record.exit === null) {
    recordExit(game.record, exit);
    game.page.recorded(game.record);
    arrived(game);
  }
}

// What came from the program shows where the count has reached, and the
// count goes on to it: at once to a link's turn, otherwise at the pace.
function arrived(game) {
  const { record, openAt, position } = game;
  writeShown(game);
  const { turns } = record.count;
  // Stryker disable next-line ConditionalExpression,EqualityOperator: with no link no turn is below it (null is 0), and at the link's turn, or with no turn new, it moves to where it stands
  if (openAt !== null && position.turn < openAt && turns.length > position.turn) {
    // Said once the link's turn is reached: the turns before it come in a moment.
    const turn = Math.min(openAt, turns.length);
    moveTo(game, turnEnd(record, turn), { how: turn === openAt ? "now" : "shown" });
  } else if (!game.ended && isAtEnd(record, game.reached)) {
    finish(game);
  }
  schedule(game);
}

// Writes to the terminal and the transcript what is shown at the furthest
// position reached and was not written yet.
function writeShown(game) {
  const { record, display, transcript } = game;
  const { writes } = record;
  while (game.written < writes.length && shownAt(record, writes[game.written], game.reached)) {
    const { text, error, turn } = writes[game.written];
    // Stryker disable next-line OptionalChaining: the listing is written before any turn
    if (turn > 0 && writes[game.written - 1]?.turn !== turn) {
      if (turn === 1) {
        // The count's takes are said apart, at speech's pace, from here to
        // the end of the game.
        transcript.quiet(true);
      }
      display.turnLine(turn);
    }
    game.written += 1;
    game.screen.write(error ? ERROR + text + PLAIN : text);
    transcript.add(text, { error });
  }
}

// Moves the showing to a position after the start, and shows it: how is
// "count" for the count as it plays, whose takes are said at speech's pace
// and the fruits between them only shown, or as for present. Everything
// shown at the furthest position reached is written by then, so the end
// shows once the position is at it.
function moveTo(game, position, { how = "count", flash = false } = {}) {
  const { record } = game;
  game.position = position;
  if (before(game.reached, position)) {
    game.reached = position;
    writeShown(game);
  }
  if (isWhole(record, position)) {
    const { name } = record.count.turns[position.turn - 1];
    game.guesses.answer(position.turn, name);
    if (how === "count") {
      game.page.take(position.turn, name);
    }
  }
  if (!game.ended && isAtEnd(record, position)) {
    finish(game);
  } else {
    present(game, { how: how === "count" ? "shown" : how, flash });
  }
}

// Queues the next move of the count from the position, at the pace: the
// next fruit of the walk, or the question of the next turn in Guess mode,
// unless something is queued already. The queue holds one move at a time,
// made from the position as it stands.
function schedule(game) {
  const { record, pacer } = game;
  const next = game.left || !pacer.idle ? null : nextHop(record, game.position);
  if (next === null || (game.ended && before(game.reached, next))) {
    return;  // nothing to show, or nothing past where an ended game stopped
  }
  if (questionDue(game, next)) {
    pacer.push(() => ask(game, next.turn), { holds: true });
    return;
  }
  const { passed } = record.count.turns[next.turn - 1];
  const whole = next.hop === passed.length;
  pacer.push(() => {
    moveTo(game, next, { flash: whole });
    schedule(game);
  }, { wait: 1 / passed.length, fruits: 1, endsTurn: whole });
}

// Whether the count, going on to this position, first asks which fruit its
// turn will take: in Guess mode, at the start of a turn after the first that
// has no pick.
function questionDue(game, next) {
  return next.hop === 1 && next.turn > 1 && game.guessing() && game.guesses.of(next.turn) === null;
}

// Asks which fruit this turn will take, and holds the count until a pick.
// A question queued is dropped when the mode changes, and no turn is picked
// before it is asked, so it is still due when it comes.
function ask(game, turn) {
  game.guesses.ask(turn);
  game.pacer.hold();
  game.pointed = null;
  game.page.asking(true);
  present(game, { how: "now" });
}

// Drops what the count had queued, and queues its next move from the
// position as it now stands.
function reschedule(game) {
  game.pacer.clear();
  schedule(game);
}

// Shows the end: the result, said at once. The log is spoken again, for
// what follows.
function finish(game) {
  const { record, page } = game;
  game.ended = true;
  game.transcript.quiet(false);
  game.position = game.reached;
  game.result = resultText(record, game.guesses);
  page.picking(false);
  game.pacer.clear();  // an interrupted count goes no further
  game.pacer.resume();
  if ("error" in record.exit) {
    page.state("failed");
  } else {
    page.state("ended", record.exit.status);
  }
  present(game, { how: "now" });
}

// Draws every view from the record and the position; how is "now" to say
// the status at once, "shown" to show it only.
function present(game, { how = "shown", flash = false } = {}) {
  if (game.left) {
    return;
  }
  const { record, position, reached, page } = game;
  if (record.count.order.length > 0) {
    const guess = isWhole(record, position) ? game.guesses.of(position.turn) : null;  // turn 0 has none
    game.ring.at(record.count, position, { total: totalTurns(record), flash, guess });
  }
  showLines(game);
  page.turns({ reached: reached.turn, at: position.turn, text: turnText(record, position) });
  page.link(linkOf(game));
  // The status says the turn shown, or the end with every take not said yet.
  const end = game.result !== null && !before(position, reached);
  page.status(statusText(game, game.pacer.paused), how, end ? Infinity : position.turn,
              spokenText(game, game.pacer.paused));
}

// Tells the terminal which turn's line to mark, and from which turn's line
// on nothing may be in view: at a position before the furthest reached, the
// lines of the turns after it.
function showLines(game) {
  const { record, position, reached } = game;
  const back = before(position, reached);
  const whole = isWhole(record, position);
  const marks = {
    marked: back && whole ? position.turn : null,
    hiddenFrom: back ? position.turn + (whole ? 1 : 0) : null,
  };
  // Stryker disable next-line ConditionalExpression,EqualityOperator: the marks told again change nothing, and a fruit at a time never moves one without the other
  if (marks.marked !== game.shownMarks.marked || marks.hiddenFrom !== game.shownMarks.hiddenFrom) {
    game.shownMarks = marks;
    game.display.show(marks);
  }
}

// The link to this game, at the turn shown while paused or gone back to;
// null while there is nothing to link to.
function linkOf(game) {
  const { record, position, reached, pacer, ended } = game;
  if (record.sent === "" || record.endedInput) {
    return null;  // no link can type an end of input
  }
  const back = before(position, reached);
  const turn = back ? position.turn : (pacer.paused && !ended && isWhole(record, reached) ? reached.turn : 0);
  return ended || turn > 0
    ? linkTo(record.sent, { turn: turn || null, mode: game.guessing() ? "guess" : null })
    : null;
}

// The line discipline's ends: what is typed, echoed and sent.
function typing(game) {
  const { screen, transcript, page, input, record } = game;
  return {
    // What is typed shows at once, whatever the pace: the count alone waits.
    echo: (text) => live(game) && screen.write(text),
    erase: (text) => {
      if (!live(game)) {
        return;
      }
      try {
        screen.erase(text);
      } catch {
        // nothing on this line to take back
      }
    },
    send: (text) => {
      if (live(game)) {
        recordSent(record, text);
        transcript.add(text);
        page.picking(stateOf(record) === "start");
        page.state("running");
        input.push(text);
      }
    },
    end: () => {
      record.endedInput = true;
      input.end();
    },
    interrupt: () => {
      if (live(game)) {
        transcript.add("^C\n");
        recordExit(record, { status: 130, interrupted: true });
        finish(game);
      }
    },
  };
}

// Why there is no turn to go to.
function noTurn(game) {
  game.page.status(game.ended
    ? "This game has no turn to go to: its count never began."
    : "The count shows a turn at a time once it begins: answer both prompts first.", "now");
}

// Whether a question holds the count, said instead of moving it.
function heldByQuestion(game) {
  const { guesses } = game;
  if (guesses.asking === null) {
    return false;
  }
  game.position = turnEnd(game.record, guesses.asking - 1);
  present(game);  // the status then says the question at once
  game.page.status(`Pick the fruit you think turn ${guesses.asking} will take first: ` +
                   "on the circle, or with the arrow keys and Enter there.", "now");
  return true;
}

// Goes to a turn the count has reached, and pauses there. The turn the
// count has reached is the count as it stands, part way through its walk
// or not.
function goTo(game, turn) {
  const { record, reached } = game;
  if (reached.turn === 0) {
    noTurn(game);
    return;
  }
  game.pacer.pause();
  const to = Math.min(Math.max(turn, 1), reached.turn);
  game.position = to === reached.turn ? reached : turnEnd(record, to);
  reschedule(game);
  present(game, { how: "now" });
}

// Shows the rest of the turn the position is in, or the next turn, and
// pauses there.
function step(game) {
  if (game.record.count.turns.length === 0) {
    noTurn(game);
    return;
  }
  if (!heldByQuestion(game)) {
    game.pacer.step();
    present(game, { how: "now" });
  }
}

// Counts one fruit on from the position, and pauses there, so that a class
// can count aloud with the one who counts.
function countOne(game) {
  const { record, pacer } = game;
  if (record.count.turns.length === 0) {
    noTurn(game);
    return;
  }
  if (heldByQuestion(game)) {
    return;
  }
  pacer.pause();
  pacer.clear();
  const next = nextHop(record, game.position);
  if (next !== null && questionDue(game, next)) {
    ask(game, next.turn);
  } else if (next !== null) {
    moveTo(game, next, { how: "now" });
    schedule(game);
  } else {
    present(game, { how: "now" });
  }
}

// Pauses the count, or goes on from the position.
function pauseOrGoOn(game) {
  const { pacer, position, reached } = game;
  if (game.ended && !before(position, reached)) {
    // nothing to go on to: the end again
  } else if (pacer.paused) {
    pacer.resume();
  } else {
    pacer.pause();
  }
  present(game, { how: "now" });
}

// Takes a pick for the turn asked: the count goes on from the question, to
// the program's fruit and on to the next question.
function guess(game, name) {
  const { guesses, pacer } = game;
  if (!live(game) || guesses.asking === null) {
    return false;
  }
  const question = turnEnd(game.record, guesses.asking - 1);
  const moved = before(question, game.position);
  game.position = question;
  guesses.pick(name);
  game.pointed = null;
  game.ring.point(null);
  game.page.asking(false);
  reschedule(game);
  pacer.release();
  pacer.resume();
  if (moved) {
    present(game);
  }
  return true;
}

// Moves the keyboard's pick round the ring, by places clockwise, from the
// fruit the count last took; says the fruit it comes to.
function point(game, by) {
  const { record, position } = game;
  const { order, turns } = record.count;
  if (!atQuestion(game)) {
    return;  // a question comes after a turn, the fruits listed by then
  }
  const from = game.pointed ?? order.indexOf(turns[position.turn - 1].name);
  game.pointed = (((from + by) % order.length) + order.length) % order.length;
  const name = order[game.pointed];
  const taken = record.count.firstTurn(name, position.turn);
  game.ring.point(name);
  game.page.say(taken === 0 ? name : `${name}, taken at turn ${taken}`);
}

// The mode changed: a question waiting is let go in Watch mode, and the
// count's next move is made again in the new mode, so that Guess asks the
// very next turn not yet shown.
function modeChanged(game) {
  const { guesses } = game;
  // Stryker disable next-line ConditionalExpression,LogicalOperator: letting go of no question changes nothing
  if (!game.guessing() && guesses.asking !== null) {
    guesses.ask(null);
    game.ring.point(null);
    game.page.asking(false);
    game.pacer.release();
  }
  if (live(game)) {
    reschedule(game);
    present(game, { how: "now" });
  }
}

// The game as the page uses it: receive(data) takes what is typed,
// answerStart(name) a fruit picked to start with, guess(name) a guess of the
// turn asked, and point(by) and guessPointed() the same by keyboard;
// pauseOrGoOn(), step(), countOne(), back(), on() and goTo(turn) move the
// position; modeChanged() follows a change of mode. asking tells whether a
// guess is awaited, picked how many turns were guessed, score how many
// rightly, ended whether the end is shown, and result what the status said
// there; leave() lets the game go, for the next one.
function commandsOf(game) {
  return {
    get ended() {
      return game.ended;
    },
    get result() {
      return game.result;
    },
    get asking() {
      return game.guesses.asking !== null;
    },
    get picked() {
      return game.guesses.picked;
    },
    get score() {
      return game.guesses.score;
    },
    receive: (data) => game.receive(data),
    // Answers the prompt for the fruit to start with by this fruit, typed in
    // place of anything typed on the line so far, with its Enter. Returns
    // whether the program was waiting for it.
    answerStart(name) {
      if (!live(game) || stateOf(game.record) !== "start") {
        return false;
      }
      game.receive(`\x15${name}\r`);  // Ctrl-U, the name, Enter
      return true;
    },
    guess: (name) => guess(game, name),
    point: (by) => point(game, by),
    guessPointed: () => game.pointed !== null && guess(game, game.record.count.order[game.pointed]),
    modeChanged: () => modeChanged(game),
    pauseOrGoOn: () => pauseOrGoOn(game),
    step: () => step(game),
    countOne: () => countOne(game),
    back: () => goTo(game, game.position.turn - 1),
    on() {
      const { position, reached, record } = game;
      if (before(position, reached) && isWhole(record, position)) {
        goTo(game, position.turn + 1);
      } else {
        step(game);
      }
    },
    goTo: (turn) => goTo(game, turn),
    leave() {
      game.left = true;
    },
  };
}
