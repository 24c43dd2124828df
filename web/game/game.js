// One game of the program on the page: what is typed goes to the program
// through the line discipline, and what the program writes goes to the
// terminal, the transcript and the ring. The program runs at its own speed;
// its count is queued on the pacer and shown a fruit at a time, while its
// prompts, the echo of what is typed and its reports show at once. Each turn
// reached can be seen again: the ring and the status go back to it, and the
// terminal, never rewritten, marks its line.
//
// The page holds no counting rule: the turns are the program's, and the
// fruits the marker passes are only the walk between two fruits it reported.

import { makeLineDiscipline } from "../terminal/line_discipline.js";
import { makeGuesses } from "./guess.js";
import { linkTo } from "./link.js";
import { makeLineSplitter } from "../program/lines.js";
import { asksForStart, makeOutputWatcher } from "../program/output_watcher.js";
import { makeCount } from "../views/ring.js";
import { plainWords } from "../program/report.js";
import { makeScreen } from "../terminal/screen.js";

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

const fruits = (count) => `${count} ${count === 1 ? "fruit" : "fruits"}`;

// Starts a game. What it needs:
//   run({ read, write }) runs the program once, with these as its standard
//     streams (see fruitsalad_host.js), and resolves to its exit status.
//   display: the terminal, { write(text), reset(), cols, turnLine(turn),
//     mark(turn) }. turnLine(turn) says that what is written next is the
//     line of that turn's fruit; mark(turn) brings that line into view and
//     marks it, mark(null) takes the mark away and shows the newest line.
//   transcript (transcript.js), ring (ring.js) and pacer (pacing.js).
//   page: what the page shows of the game, { state(name, exitStatus),
//     status(text, how), turns({ reached, at }), link(fragment),
//     picking(on), asking(on), say(text), listed(names) }. state is
//     "running", "waiting", "ended" or "failed";
//     how is "now" for what a person asked for or the end, "soon" for the
//     count as it plays. turns gives the turn the count has reached and the
//     turn shown. picking says whether a fruit may be picked to start with,
//     asking whether a guess of the next fruit is awaited; say has a screen
//     reader say text at once. listed gives the fruits the program has
//     listed so far, in its order.
//   typeAhead: pieces to type, one each time the program waits for input
//     with nothing left to read. openAt: a turn to open the game paused at.
//   guessing(): whether the player guesses each turn's fruit, asked as each
//     turn after the first comes up: the count then waits for guess(name).
// Returns the game: receive(data) takes what is typed, answerStart(name) a
// fruit picked to start with, guess(name) a guess of the turn asked, and
// point(by) and guessPointed() the same by keyboard; pauseOrGoOn(), step(),
// back(), on() and goTo(turn) move through the count; asking tells whether
// a guess is awaited, ended whether the game is over,
// and result what the status said at its end; leave() lets it go, for the
// next game.
export function makeGame({
  run, display, transcript, ring, pacer, page, typeAhead = [], openAt = null, guessing = () => false,
}) {
  const queued = [...typeAhead];
  const screen = makeScreen(display);
  const input = makeInput();
  const lines = makeLineSplitter();
  const classify = makeOutputWatcher();
  const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
  const count = makeCount();
  const guesses = makeGuesses();
  let pointed = null;  // the fruit under the keyboard's focus while a guess is awaited
  let reached = { turn: 0, hop: 0 };  // how far the count has been shown
  let viewing = null;  // the turn a person went back to, or null for the count as reached
  let marked = null;  // the turn whose line the terminal marks
  let sent = "";
  let startAsked = false;  // the program waits for the fruit to start with
  let report = "";  // what the program wrote to its standard error
  let endedInput = false;
  let exited = false;  // the program has ended, whether that is shown yet or not
  let result = null;  // the status to end with, once the end is shown
  let ended = false;
  let left = false;

  const live = () => !left && !ended;
  function askStart(on) {
    startAsked = on;
    page.picking(on);
  }
  const show = (then, options) => pacer.push(() => live() && then(), options);

  function put(text, { error = false } = {}) {
    screen.write(error ? ERROR + text + PLAIN : text);
    transcript.add(text, { error });
  }

  const total = () => (exited ? count.turns.length : Math.max(count.order.length, count.turns.length));
  const isWhole = ({ turn, hop }) => turn === 0 || hop >= count.turns[turn - 1].passed.length;
  const position = () => (viewing === null
    ? reached
    : { turn: viewing, hop: count.turns[viewing - 1].passed.length });

  function describe() {
    if (result !== null && viewing === null) {
      return result;
    }
    if (guesses.asking !== null && viewing === null) {
      return `${verdict(guesses.asking - 1)}Turn ${guesses.asking} of ${total()}: ` +
        `which fruit will the count take? Pick it on the circle. ${guesses.score} so far.`;
    }
    const { turn, hop } = position();
    if (turn === 0) {
      return pacer.paused
        ? "Paused: answer in the terminal, then Step shows the count a turn at a time."
        : "Playing: answer in the terminal.";
    }
    const { name, passed } = count.turns[turn - 1];
    const said = hop < passed.length
      ? `counting ${hop}, ${passed[hop - 1]}`
      : `${name}, after counting ${fruits(passed.length)}`;
    const paused = pacer.paused && !ended && viewing === null;
    // A turn gone back to says its answer; the count as it plays says it
    // with the next question, or with the result.
    const answer = viewing === null ? "" : ` ${verdict(turn)}`.trimEnd();
    return `${paused ? "Paused at turn" : "Turn"} ${turn} of ${total()}: ${said}.${answer}`;
  }

  // Whether the guess of this turn was right, or "" if it was not guessed.
  function verdict(turn) {
    const guess = guesses.of(turn);
    if (guess === null || guess.right === null) {
      return "";
    }
    return guess.right ? `Right: ${guess.taken}. ` : `Not ${guess.pick}: the count took ${guess.taken}. `;
  }

  // The link to this game, at the turn shown while paused or gone back to.
  function link() {
    if (sent === "" || endedInput) {
      return null;  // no link can type an end of input
    }
    const turn = viewing ?? (pacer.paused && !ended && isWhole(reached) ? reached.turn : 0);
    return ended || turn > 0 ? linkTo(sent, { turn: turn || null, mode: guessing() ? "guess" : null }) : null;
  }

  // Shows the count where it stands, or at the turn a person went to.
  function present({ how = "soon", flash = false } = {}) {
    if (left) {
      return;
    }
    const at = position();
    if (count.order.length > 0) {
      ring.at(count, at, { total: total(), flash });
    }
    if (marked !== viewing) {
      marked = viewing;
      display.mark(viewing);
    }
    page.turns({ reached: reached.turn, at: at.turn });
    page.link(link());
    page.status(describe(), how);
  }

  // The count has reached this fruit of this turn's walk.
  function reach(turn, hop) {
    reached = { turn, hop };
    if (viewing === null) {
      present({ flash: isWhole(reached) });
    }
  }

  // Asks which fruit this turn will take, in Guess mode, and holds the
  // count until the player picks one.
  function question(turn) {
    if (!guessing()) {
      return;
    }
    guesses.ask(turn);
    pacer.hold();
    pointed = null;
    viewing = null;
    page.asking(true);
    present({ how: "now" });
  }

  function guess(name) {
    if (!live() || guesses.asking === null) {
      return false;
    }
    guesses.pick(name);
    pointed = null;
    ring.point(null);
    page.asking(false);
    pacer.release();
    pacer.resume();  // the turn asked plays to its fruit, and on to the next question
    return true;
  }

  // A line of the program's output, shown in its turn. A fruit taken is a
  // turn of its own: the marker walks to it over the fruits still there.
  function showLine(line) {
    const said = classify(line.slice(0, -1));
    if (said?.kind === "taken") {
      const { turn, passed } = count.take(said.name);
      if (turn > 1) {
        show(() => question(turn), { holds: true });
      }
      passed.forEach((_, index) => {
        const hop = index + 1;
        const takes = hop === passed.length;
        show(() => {
          if (turn === 1) {
            // The count is said by the status, at speech's pace, from here
            // to the end of the game.
            transcript.quiet(true);
          }
          if (takes) {
            display.turnLine(turn);
            put(line);
            guesses.answer(turn, said.name);
          }
          reach(turn, hop);
        }, { wait: 1 / passed.length, fruits: 1, endsTurn: takes });
      });
      // A game opened at a turn shows the turns up to it at once.
      if (openAt !== null && turn <= openAt) {
        pacer.step();
      }
      return;
    }
    if (said?.kind === "listing") {
      count.list(said.names);
      page.listed(said.names);
    }
    show(() => {
      put(line);
      if (said?.kind === "listing") {
        ring.show(said.names);
      } else if (said?.kind === "last") {
        count.finish(said.name);
        present();
      }
    });
  }

  // Shows the line the program has not ended yet, and returns it.
  function showPartialLine() {
    const rest = lines.rest();
    if (rest !== "") {
      show(() => put(rest));
    }
    return rest;
  }

  function finish(exitStatus, interrupted = false) {
    ended = true;
    viewing = null;
    askStart(false);
    pacer.resume();  // nothing is left to hold
    const program = interrupted
      ? `Interrupted (status ${exitStatus}).`
      : `The program ended with status ${exitStatus}${exitStatus === 0 ? "." : ": an error."}`;
    const last = count.last === null
      ? ""
      : `${count.last} is the last fruit, with the step typed as ${stepTyped()}, ` +
        `from ${count.turns[0].name}. `;
    const plain = interrupted ? null : plainWords(report, count.order[0]);
    const score = guesses.of(2) === null ? "" : `${verdict(count.turns.length)}You guessed ${guesses.score}. `;
    result = `${plain ? `${plain} ` : ""}${last}${score}${program} Press Enter, or New game, for a new game.`;
    page.state("ended", exitStatus);
    present({ how: "now" });
  }

  // The answer to the first prompt as it was typed, up to its first blank.
  function stepTyped() {
    return sent.trimStart().split(/\s/, 1)[0];
  }

  function fail(error) {
    ended = true;
    viewing = null;
    askStart(false);
    pacer.resume();
    result = `The program could not go on (${error?.message ?? error}). ` +
      "Press Enter, or New game, to start again.";
    page.state("failed");
    present({ how: "now" });
  }

  const receive = makeLineDiscipline({
    // What is typed shows at once, whatever the pace: the count alone waits.
    echo: (text) => live() && screen.write(text),
    erase: (text) => {
      if (!live()) {
        return;
      }
      try {
        screen.erase(text);
      } catch {
        // nothing on this line to take back
      }
    },
    send: (text) => {
      if (!live()) {
        return;
      }
      if (text.trim() !== "") {
        askStart(false);  // answered, or the program reads on in a name
      }
      sent += text;
      transcript.add(text);
      page.state("running");
      input.push(text);
    },
    end: () => {
      endedInput = true;
      input.end();
    },
    interrupt: () => {
      if (live()) {
        transcript.add("^C\n");
        finish(130, true);
      }
    },
  });

  const read = (size) => {
    const prompt = showPartialLine();
    if (input.empty) {
      show(() => {
        transcript.flush();
        // A blank line read, the program reads on without asking again.
        if (prompt !== "") {
          askStart(asksForStart(prompt));
        }
        page.state("waiting");
        if (queued.length > 0 && input.empty) {
          receive(queued.shift());
        }
      });
    }
    return input.read(size);
  };
  const write = (fd, bytes) => {
    if (left) {
      return bytes.length;  // a game left behind says nothing more
    }
    const text = decoders[fd === 2 ? 2 : 1].decode(bytes, { stream: true });
    if (fd === 2) {
      report += text;
      showPartialLine();
      show(() => put(text, { error: true }));
    } else {
      lines.push(text).forEach(showLine);
    }
    return bytes.length;
  };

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
  present({ how: "now" });
  run({ read, write }).then((exitStatus) => {
    exited = true;
    showPartialLine();
    show(() => finish(exitStatus));
  }, (error) => {
    showPartialLine();
    show(() => fail(error));
  });

  // Why there is no turn to go to.
  function noTurn() {
    page.status(ended
      ? "This game has no turn to go to: its count never began."
      : "The count shows a turn at a time once it begins: answer both prompts first.", "now");
  }

  // Goes to a turn the count has reached, pausing the count first. The turn
  // the count stands at is the count as it plays on from there.
  function goTo(turn) {
    if (reached.turn === 0) {
      noTurn();
      return;
    }
    if (!ended) {
      pacer.pause();
    }
    const to = Math.min(Math.max(turn, 1), reached.turn);
    viewing = to === reached.turn ? null : to;
    present({ how: "now" });
  }

  // Shows the next turn not yet shown, and pauses there.
  function step() {
    if (count.turns.length === 0) {
      noTurn();
      return;
    }
    if (guesses.asking !== null) {
      viewing = null;
      page.status(`Pick the fruit you think turn ${guesses.asking} will take first: ` +
                  "on the circle, or with the arrow keys and Enter there.", "now");
      return;
    }
    viewing = null;
    pacer.step();
    present({ how: "now" });
  }

  return {
    get ended() {
      return ended;
    },
    get result() {
      return result;
    },
    get asking() {
      return guesses.asking !== null;
    },
    guess,
    // Moves the keyboard's pick round the ring, by places clockwise, from
    // the fruit the count last took; says the fruit it comes to.
    point(by) {
      if (guesses.asking === null || count.order.length === 0) {
        return;
      }
      const { order } = count;
      const from = pointed ?? order.indexOf(count.turns[reached.turn - 1]?.name);
      pointed = (((from + by) % order.length) + order.length) % order.length;
      const name = order[pointed];
      const taken = count.firstTurn(name, reached.turn);
      ring.point(name);
      page.say(taken === 0 ? name : `${name}, taken at turn ${taken}`);
    },
    guessPointed() {
      return pointed !== null && guess(count.order[pointed]);
    },
    // Back to watching: a question waiting is let go, and the count plays on.
    stopAsking() {
      if (guesses.asking !== null) {
        guesses.ask(null);
        ring.point(null);
        page.asking(false);
        pacer.release();
        present({ how: "now" });
      }
    },
    receive(data) {
      receive(data);
    },
    // Answers the prompt for the fruit to start with by this fruit, typed
    // in place of anything typed on the line so far, with its Enter. Returns
    // whether the program was waiting for it.
    answerStart(name) {
      if (!live() || !startAsked) {
        return false;
      }
      receive(`\x15${name}\r`);  // Ctrl-U, the name, Enter
      return true;
    },
    pauseOrGoOn() {
      viewing = null;
      if (ended) {
        // nothing to hold: back to the end
      } else if (pacer.paused) {
        pacer.resume();
      } else {
        pacer.pause();
      }
      present({ how: "now" });
    },
    step,
    back() {
      goTo(position().turn - 1);
    },
    on() {
      if (viewing === null) {
        step();
      } else {
        goTo(viewing + 1);
      }
    },
    goTo,
    leave() {
      left = true;
    },
  };
}
