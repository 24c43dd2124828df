// One game of the program on the page. What is typed goes to the program
// through the line discipline; what the program writes goes into the game's
// record (model.js), at the program's own speed. The showing of it
// (showing.js) is one value, changed in one place, commit: each command,
// the pace's among them, is a pure move of the record and the showing to a
// new showing, and commit then draws every view (the terminal, the ring,
// the status, the link, the controls) from the record and the new showing,
// comparing it with the old, and asks it what the pace is to do next.
//
// The terminal is never rewritten: it is written up to the furthest position
// reached, and a position before that hides what came after in it.

import { makeLineDiscipline } from "../terminal/line_discipline.js";
import { makeScreen } from "../terminal/screen.js";
import { resultText, spokenText, statusText, totalTurns, turnText } from "../views/status.js";
import { linkTo } from "../game/link.js";
import {
  before, isWhole, makeRecord, readOutput, readPrompt, readReport, recordExit, recordSent, shownAt, stateOf,
} from "../game/model.js";
import * as moves from "../game/showing.js";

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
//   transcript (transcript.js), ring (ring.js) and pacer (pacing.js), the
//     timer that makes the count's next move at the pace.
//   page: what the page shows of the game, { state(name, exitStatus),
//     status(text, how, turn, spoken), take(turn, name),
//     turns({ reached, at, text, paused }), link(fragment),
//     address(fragment), count(how), picking(on), asking(on), say(text),
//     listed(names), started(name), recorded(record) }. state is
//     "running", "waiting", "ended" or "failed";
//     how is "now" for what a person asked for or the end, said at once
//     (as spoken, in a few words) at `turn` (of no turn at the end, where
//     turn is Infinity: see announcer.js), and "shown" for what is only
//     shown, such as the count's walk as it plays. take gives each fruit the
//     count takes as it plays, to be said at speech's pace. turns gives the
//     turn the count has reached, the turn shown, what the turn slider
//     says of it and whether the count is paused. link gives the link to
//     the game (null for none), address the same for the page's address,
//     with the turn shown only while the count is at rest (null for none:
//     the address is left as it is). count says how the count stands:
//     "playing", "held" or "idle" (see tellCount). picking says whether a
//     fruit may be picked to start with, asking whether a guess of the next
//     fruit is awaited; say has a screen reader say text at once. listed
//     gives the fruits the program has listed so far, in its order; started
//     the fruit its first turn took; recorded the record once the program
//     has exited, all of it there, however far the count is shown.
//   typeAhead: pieces to type, one each time the program waits for input
//     with nothing left to read. openAt: a turn to open the game paused at,
//     and openFruit a fruit its count passes on the way, to open at instead.
//   guessing(): whether the player guesses each turn's fruit, read as the
//     game starts and as the mode changes: before each turn after the
//     first that has no pick, the count then waits for guess(name).
// Returns the game's commands (see commandsOf).
export function makeGame({
  run, display, transcript, ring, pacer, page, typeAhead = [], openAt = null, openFruit = null,
  // Stryker disable next-line ArrowFunction: no mode at all is watching, as false is
  guessing = () => false,
}) {
  const game = {
    record: makeRecord(),
    showing: moves.startShowing({ guessing: guessing(), openAt, openFruit }),
    written: 0,  // how many of the record's writes the terminal has been given
    // Stryker disable next-line ObjectLiteral: else the first marks, none, are told once more
    shownMarks: { marked: null, hiddenFrom: null },  // what the terminal was last told to show
    armed: null,  // the move the pacer is armed for, as its key
    left: false,  // a newer game took the page
    started: false,  // the page was told the fruit the first turn took
    queued: [...typeAhead],
    guessing,
    input: makeInput(),
    decoders: { 1: new TextDecoder(), 2: new TextDecoder() },
    screen: makeScreen(display),
    display, transcript, ring, pacer, page,
  };
  game.listed = game.record.count.order;  // the listing the ring was given: none yet
  game.receive = makeLineDiscipline(typing(game));
  pacer.clear();
  display.reset();
  transcript.clear();
  transcript.quiet(false);
  ring.reset();
  page.state("running");
  draw(game, game.showing);
  run({ read: (size) => read(game, size), write: (fd, bytes) => write(game, fd, bytes) }).then(
    (status) => exited(game, { status, interrupted: false }),
    (error) => exited(game, { error }));
  return commandsOf(game);
}

const live = (game) => !game.left && !game.showing.ended;

// The one place the showing changes: the move's new showing is stored,
// every view drawn from it, and the pace armed for what comes next.
function commit(game, move, ...with_) {
  if (game.left) {
    return;
  }
  const old = game.showing;
  game.showing = move(game.record, old, ...with_);
  draw(game, old);
  arm(game);
}

// The program reads: what it waits after is shown, and it waits for what
// is typed, or what was typed ahead.
function read(game, size) {
  const { record, input, page } = game;
  readPrompt(record);
  commit(game, moves.note);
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
  // Stryker disable next-line EqualityOperator: the two decoders are alike, and each stream keeps one of its own either way
  const text = game.decoders[fd === 2 ? 2 : 1].decode(bytes, { stream: true });
  if (fd === 2) {
    readReport(record, text);
  } else {
    readOutput(record, text);
  }
  commit(game, moves.arrive);
  return bytes.length;
}

function exited(game, exit) {
  if (!game.left && game.record.exit === null) {
    recordExit(game.record, exit);
    game.page.recorded(game.record);
    commit(game, moves.arrive);
  }
}

// Arms the pacer for the showing's next move, unless it is armed for it
// already: a move armed keeps its time.
function arm(game) {
  const { record, showing, pacer } = game;
  const move = game.left ? null : moves.due(record, showing);
  const key = move && `${move.turn}.${move.hop}.${move.ask}`;
  if (key === game.armed) {
    return;
  }
  game.armed = key;
  if (move === null) {
    pacer.clear();
  } else {
    const made = () => {
      game.armed = null;
      commit(game, moves.tick);
    };
    pacer.arm(made, move.ask ? {} : { wait: move.wait, fruits: 1 });  // a question comes at once
  }
  tellCountSoon(game);
}

// Draws every view from the record and the showing, comparing it with the
// showing before.
function draw(game, old) {
  const { record, showing, page, ring } = game;
  const { told } = showing;
  writeShown(game);
  const { order, turns } = record.count;
  if (order !== game.listed) {
    game.listed = order;
    ring.show(order);
    page.listed(order);
  }
  if (!game.started && turns.length > 0) {
    game.started = true;
    page.started(turns[0].name);
  }
  for (const turn of told.takes) {
    page.take(turn, turns[turn - 1].name);
  }
  if (old.asking !== showing.asking) {
    page.asking(showing.asking !== null);
  }
  if (old.pointed !== showing.pointed) {
    ring.point(showing.pointed === null ? null : order[showing.pointed]);
  }
  if (!old.ended && showing.ended) {
    ended(game);
  }
  if (told.how !== null) {
    present(game, told);
  } else if (old.paused !== showing.paused) {
    page.turns(turnsOf(game));  // Pause says what it does now
  }
  if (told.notice !== null) {
    page.status(told.notice, "now");
  }
  if (told.say !== null) {
    page.say(told.say);
  }
  tellCountSoon(game);
}

// Writes to the terminal and the transcript what is shown at the furthest
// position reached and was not written yet.
function writeShown(game) {
  const { record, display, transcript } = game;
  const { writes } = record;
  const { reached } = game.showing;
  while (game.written < writes.length && shownAt(record, writes[game.written], reached)) {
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

// The end is shown: the log is spoken again, for what follows, and no
// fruit is picked to start with.
function ended(game) {
  const { record, page } = game;
  game.transcript.quiet(false);
  page.picking(false);
  if ("error" in record.exit) {
    page.state("failed");
  } else {
    page.state("ended", record.exit.status);
  }
}

// Draws the ring, the terminal's marks, the turn controls, the link and
// the status from the record and the showing; how is "now" to say the
// status at once, "shown" to show it only.
function present(game, { how, flash }) {
  const { record, showing, page } = game;
  const { position, reached, paused } = showing;
  const guesses = moves.guessesOf(record, showing);
  if (record.count.order.length > 0) {
    const guess = isWhole(record, position) ? guesses.of(position.turn) : null;  // turn 0 has none
    game.ring.at(record.count, position, { total: totalTurns(record), flash, guess });
  }
  showLines(game);
  page.turns(turnsOf(game));
  page.link(linkOf(game));
  page.address(linkOf(game, { address: true }));
  // The status says the turn shown, or the end with every take not said yet.
  const end = showing.ended && !before(position, reached);
  const shown = { record, ...showing, guesses, queued: game.queued };
  page.status(statusText(shown, paused), how, end ? Infinity : position.turn, spokenText(shown, paused));
}

// What the turn controls show: the turn reached, the turn shown, what the
// slider says of it, and whether the count is paused.
function turnsOf({ record, showing }) {
  const { position, reached, paused } = showing;
  return { reached: reached.turn, at: position.turn, text: turnText(record, position), paused };
}

// Has the page told how the count stands once this change has armed the
// pace for what comes next.
function tellCountSoon(game) {
  queueMicrotask(() => tellCount(game));
}

// Tells the page whether the count is "playing" (a move of it due at the
// pace), "held" (paused with more to show, or waiting for a pick), or
// "idle" (nothing to show until the program writes more, or the end).
function tellCount(game) {
  const { record, showing } = game;
  if (!game.left) {
    const next = moves.nextMove(record, showing);
    const held = moves.atQuestion(record, showing) || (showing.paused && next !== null);
    game.page.count(held ? "held" : (next === null ? "idle" : "playing"));
  }
}

// Tells the terminal which turn's line to mark, and from which turn's line
// on nothing may be in view: at a position before the furthest reached, the
// lines of the turns after it.
function showLines(game) {
  const { record } = game;
  const { position, reached } = game.showing;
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

// The link to this game, at the turn shown (and the fruit of it) while
// paused or gone back to; null while there is nothing to link to. The
// address, given with `address`, holds the turn shown only while the count
// is at rest, paused or at its end (a reload shows the end again), and so
// changes not at every fruit as the count plays on from a turn gone back to.
function linkOf(game, { address = false } = {}) {
  const { record } = game;
  const { position, reached, paused, ended, guessing } = game.showing;
  if (record.sent === "" || record.endedInput) {
    return null;  // no link can type an end of input
  }
  const held = address ? paused || ended : before(position, reached) || (paused && !ended);
  const at = held && position.turn > 0 ? position : null;
  return ended || at !== null || address
    ? linkTo(record.sent, {
      turn: at?.turn ?? null,
      fruit: at !== null && !isWhole(record, at) ? at.hop : null,
      mode: guessing ? "guess" : null,
    })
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
        commit(game, moves.note, "shown");  // the address holds what was sent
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
        commit(game, moves.finish);
      }
    },
  };
}

// The game as the page uses it: receive(data) takes what is typed,
// answerStart(name) a fruit picked to start with, guess(name) a guess of the
// turn asked, and point(by) and guessPointed() the same by keyboard;
// pauseOrGoOn(), step(), countOne(), back(), on() and goTo(turn) move the
// showing; modeChanged() follows a change of mode. asking tells whether a
// guess is awaited, picked how many turns were guessed, score how many
// rightly, ended whether the end is shown, result what the status said
// there, paused whether a person holds the count, underWay whether a new
// game would take it from a person, and shownTurn the turn shown; leave()
// lets the game go, for the next one.
function commandsOf(game) {
  const guesses = () => moves.guessesOf(game.record, game.showing);
  const command = (move) => (...with_) => commit(game, move, ...with_);
  return {
    get ended() {
      return game.showing.ended;
    },
    get result() {
      return game.showing.ended ? resultText(game.record, guesses()) : null;
    },
    get asking() {
      return game.showing.asking !== null;
    },
    get picked() {
      return guesses().picked;
    },
    get score() {
      return guesses().score;
    },
    get paused() {
      return game.showing.paused;
    },
    // A game under way is one that a new game would take from a person: its
    // count has shown a turn (as it has for any pick), and it is short of
    // its end or gone back from it.
    get underWay() {
      const { position, reached, ended } = game.showing;
      return reached.turn > 0 && (!ended || before(position, reached));
    },
    get shownTurn() {
      return game.showing.position.turn;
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
    // Returns whether a turn was asked for it.
    guess(name) {
      const asked = live(game) && game.showing.asking !== null;
      commit(game, moves.pick, name);
      return asked;
    },
    point: command(moves.point),
    guessPointed() {
      const { pointed } = game.showing;
      return pointed !== null && this.guess(game.record.count.order[pointed]);
    },
    modeChanged: () => commit(game, moves.changeMode, game.guessing()),
    pauseOrGoOn: command(moves.pauseOrGoOn),
    step: command(moves.step),
    countOne: command(moves.countOne),
    back: command(moves.back),
    on: command(moves.on),
    goTo: command(moves.goTo),
    leave() {
      game.left = true;
    },
  };
}
