// One game of the program on the page: its input and output. What is typed
// goes to the program through the line discipline; what the program writes
// goes into the game's record (game/model.js), at the program's own speed,
// and once the program waits for input or ends, what the record now holds
// is committed to the page's state (game/state.js) with the move of the
// showing that follows (game/showing.js): the views are drawn once for
// all a run wrote at a time, which no one sees before it ends. The state's
// views draw it; the game's commands are moves of the showing, committed
// the same way.

import { makeLineDiscipline } from "../terminal/line_discipline.js";
import { resultText } from "../views/status.js";
import { makeRecord, readOutput, readPrompt, readReport, readTrace, recordExit, recordSent } from "../game/model.js";
import * as moves from "../game/showing.js";
import { inGame, isLive, isPicking, reading, startGame } from "../game/state.js";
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

// Starts a game, as the game in play of the store (store.js), with this id,
// a number no other game of the store has. What it needs:
//   run({ read, write }) runs the program once, with these as its standard
//     streams (see fruitsalad_host.js), and resolves to its exit status.
//   lines: { echo(text), erase(text) }, which show what is typed at once,
//     and take it back (the terminal's lines, lines_view.js).
//   typeAhead: pieces to type, one each time the program waits for input
//     with nothing left to read. openAt: a turn to open the game paused at,
//     and openFruit a fruit its count passes on the way, to open at instead;
//     fromLink, whether a link asked for the game, and page the page's
//     own that it asks for (any of view, pace and mode: see state.js).
// Returns the game's commands (see commandsOf).
export function makeGame({
  run, store, id, lines, typeAhead = [], openAt = null, openFruit = null, fromLink = false, page = {},
}) {
  const game = {
    id, store, lines,
    record: makeRecord(),
    queued: [...typeAhead],
    input: makeInput(),
    decoders: { 1: new TextDecoder(), 2: new TextDecoder(), [TRACE]: new TextDecoder() },
    // Stryker disable next-line BooleanLiteral: the program's first read or its end takes it in either way
    arrived: false,  // whether the record holds output not yet committed
  };
  game.receive = makeLineDiscipline(typing(game));
  store.commit(startGame, { id, record: game.record, openAt, openFruit, ahead: game.queued.length, fromLink, page });
  run({ read: (size) => read(game, size), write: (fd, bytes) => write(game, fd, bytes) }).then(
    (status) => exited(game, { status, interrupted: false }),
    (error) => exited(game, { error }));
  return commandsOf(game);
}

// The descriptor the program writes its trace to: the one the page's host
// opens for `--trace` (see app.js).
export const TRACE = 3;

const live = (game) => isLive(game.store.state, game.id);
// What a game left behind shows: its end, and nothing more.
const LEFT = Object.freeze({ ...moves.startShowing(), ended: true });
const commit = (game, move, ...with_) => game.store.commit(inGame, game.id, move, ...with_);

// The program reads: what it waits after is shown, and it waits for what
// is typed, or what was typed ahead.
function read(game, size) {
  const { record, input, store, id } = game;
  game.arrived = false;  // taken in as the program reads
  readPrompt(record);
  const ahead = input.empty && game.queued.length > 0;  // an answer typed ahead is due
  store.commit(reading, id, { waiting: input.empty && !ahead, ahead: game.queued.length, prompted: input.empty });
  if (ahead) {
    game.receive(game.queued.shift());  // sent only while the game is live
  }
  return input.read(size);
}

// The program writes: its output goes into the record, committed once the
// program reads, ends or gives way, and shows as far as the count has
// reached. Its trace, on the descriptor TRACE, goes into the record as it
// comes; the output that reports a turn comes after the turn's line of it.
function write(game, fd, bytes) {
  if (!live(game)) {
    return bytes.length;  // a game left behind, or ended, says nothing more
  }
  const { record, decoders } = game;
  const text = decoders[fd].decode(bytes, { stream: true });
  if (fd === TRACE) {
    readTrace(record, text);
    return bytes.length;
  }
  if (fd === 2) {
    readReport(record, text);
  } else {
    readOutput(record, text);
  }
  game.arrived = true;
  queueMicrotask(() => arrived(game));  // at the latest, once the program's run has given way
  return bytes.length;
}

// Commits what the program wrote since it was last committed, if anything.
function arrived(game) {
  if (game.arrived) {
    game.arrived = false;
    commit(game, moves.arrive);
  }
}

function exited(game, exit) {
  if (game.record.exit === null) {  // the end of an interrupted game is kept
    recordExit(game.record, exit);
    game.arrived = true;
  }
  arrived(game);
}

// The line discipline's ends: what is typed, echoed and sent.
function typing(game) {
  const { lines, input, record, store, id } = game;
  return {
    echo: (text) => live(game) && lines.echo(text),
    erase: (text) => live(game) && lines.erase(text),
    send: (text) => {
      if (live(game)) {
        recordSent(record, text);
        // The address and the log hold what was sent.
        store.commit(reading, id, { waiting: false, ahead: game.queued.length });
        input.push(text);
      }
    },
    end: () => {
      record.endedInput = true;
      input.end();
    },
    interrupt: () => {
      if (live(game)) {
        recordExit(record, { status: 130, interrupted: true });
        commit(game, moves.finish);
      }
    },
  };
}

// The game as the page uses it: receive(data) takes what is typed,
// answerStart(name) a fruit picked to start with, guess(name) a guess of the
// turn asked, and point(by) and guessPointed() the same by keyboard;
// pauseOrGoOn(), step(), countOne(), linkBack(), back(), on() and goTo(turn) move the
// showing; tell(notice) says a notice in place of the status. asking
// tells whether a guess is awaited, picked how many turns were guessed,
// score how many rightly, ended whether the end is shown, result what the
// status said there, paused whether a person holds the count, counted
// whether the count has begun, underWay whether a new game would take it
// from a person, and shownTurn the turn shown. A game another has taken
// the page from is ended, and its commands do nothing.
function commandsOf(game) {
  const showing = () => {
    const { game: playing } = game.store.state;
    return playing?.id === game.id ? playing.showing : LEFT;
  };
  const guesses = () => moves.guessesOf(game.record, showing());
  const command = (move) => (...with_) => commit(game, move, ...with_);
  return {
    get ended() {
      return showing().ended;
    },
    get result() {
      return showing().ended ? resultText(game.record, guesses()) : null;
    },
    get asking() {
      return showing().asking !== null;
    },
    get picked() {
      return guesses().picked;
    },
    get score() {
      return guesses().score;
    },
    get paused() {
      return showing().paused;
    },
    get counted() {
      return moves.hasBegun(showing());
    },
    // A game under way is one that a new game would take from a person: its
    // count has shown a turn (as it has for any pick), and it is short of
    // its end or gone back from it.
    get underWay() {
      return moves.hasBegun(showing()) && !moves.showsEnd(showing());
    },
    get shownTurn() {
      return showing().position.turn;
    },
    receive: (data) => game.receive(data),
    // Answers the prompt for the fruit to start with by this fruit, typed in
    // place of anything typed on the line so far, with its Enter. Returns
    // whether the program was waiting for it.
    answerStart(name) {
      if (!live(game) || !isPicking(game.store.state)) {
        return false;
      }
      game.receive(`\x15${name}\r`);  // Ctrl-U, the name, Enter
      return true;
    },
    // Returns whether a turn was asked for it.
    guess(name) {
      const asked = live(game) && showing().asking !== null;
      commit(game, moves.pick, name);
      return asked;
    },
    point: command(moves.point),
    guessPointed() {
      const { pointed } = showing();
      return pointed !== null && this.guess(game.record.count.order[pointed]);
    },
    pauseOrGoOn: command(moves.pauseOrGoOn),
    step: command(moves.step),
    countOne: command(moves.countOne),
    back: command(moves.back),
    linkBack: command(moves.linkBack),
    on: command(moves.on),
    goTo: command(moves.goTo),
    tell: command(moves.tell),
  };
}
