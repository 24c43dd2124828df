// One game of the program on the page: what is typed goes to the program
// through the line discipline, and what the program writes goes to the
// terminal, the transcript and the ring. The program runs at its own speed;
// its count is queued on the pacer and shown a fruit at a time, while its
// prompts, the echo of what is typed and its reports show at once. Each turn
// shown can be seen again: the ring and the status go back to it, and the
// terminal, never rewritten, marks its line.
//
// The page holds no counting rule: the turns are the program's, and the
// fruits the marker passes are only the walk between two fruits it reported.

import { makeLineDiscipline } from "./line_discipline.js";
import { linkTo } from "./link.js";
import { makeLineSplitter, makeOutputWatcher } from "./output_watcher.js";
import { makeCount } from "./ring.js";
import { makeScreen } from "./screen.js";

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
//   display: the terminal, { write(text), reset(), cols, mark(turn) };
//     mark(turn) brings the line of that turn's fruit into view and marks
//     it, mark(null) takes the mark away.
//   transcript (transcript.js), ring (ring.js) and pacer (pacing.js).
//   page: what the page shows of the game, { state(name, exitStatus),
//     status(text, how), turns({ shown, at }), link(fragment) }. state is
//     "running", "waiting", "ended" or "failed"; how is "now" for what a
//     person asked for or the end, "soon" for the count as it plays.
//   typeAhead: pieces to type, one each time the program waits for input
//     with nothing left to read. openAt: a turn to open the game paused at.
// Returns the game: receive(data) takes what is typed; pauseOrGoOn(),
// step(), back(), on() and goTo(turn) move through the count; ended tells
// whether the game is over; leave() lets it go, for the next game.
export function makeGame({ run, display, transcript, ring, pacer, page, typeAhead = [], openAt = null }) {
  const queued = [...typeAhead];
  const screen = makeScreen(display);
  const input = makeInput();
  const lines = makeLineSplitter();
  const classify = makeOutputWatcher();
  const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
  const count = makeCount();
  let shown = { turn: 0, hop: 0 };  // how far the count has been shown
  let viewing = null;  // the turn a person went back to, or null for the count as shown
  let marked = null;  // the turn whose line the terminal marks
  let sent = "";
  let endedInput = false;
  let exited = false;  // the program has ended, whether that is shown yet or not
  let result = null;  // the status to end with, once the end is shown
  let ended = false;
  let left = false;

  const live = () => !left && !ended;
  const show = (then, options) => pacer.push(() => live() && then(), options);

  function put(text, { error = false } = {}) {
    screen.write(error ? ERROR + text + PLAIN : text);
    transcript.add(text, { error });
  }

  const total = () => (exited ? count.turns.length : Math.max(count.order.length, count.turns.length));
  const isWhole = ({ turn, hop }) => turn === 0 || hop >= count.turns[turn - 1].passed.length;
  // The turns shown whole: their fruit taken.
  const wholeTurns = () => (isWhole(shown) ? shown.turn : shown.turn - 1);
  const position = () => (viewing === null
    ? shown
    : { turn: viewing, hop: count.turns[viewing - 1].passed.length });
  const atTheEnd = () => ended && viewing === null;

  function describe() {
    if (result !== null && atTheEnd()) {
      return result;
    }
    const { turn, hop } = position();
    if (turn === 0) {
      return pacer.paused
        ? "Paused: answer in the terminal, then Step shows the count a turn at a time."
        : "Playing: answer in the terminal.";
    }
    const { name, passed } = count.turns[turn - 1];
    const said = hop < passed.length
      ? `counting ${hop}`
      : `${name}, after counting ${fruits(passed.length)}`;
    const paused = pacer.paused && !ended && viewing === null;
    return `${paused ? "Paused at turn" : "Turn"} ${turn} of ${total()}: ${said}.`;
  }

  function link() {
    if (sent === "" || endedInput) {
      return null;  // no link can type an end of input
    }
    const paused = pacer.paused && !ended && wholeTurns() > 0;
    if (!(ended || paused)) {
      return null;
    }
    return linkTo(sent, { turn: viewing ?? (paused ? wholeTurns() : null) });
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
    page.turns({ shown: wholeTurns(), at: at.turn });
    page.link(link());
    page.status(describe(), how);
  }

  // The count has reached this fruit of this turn's walk.
  function reach(turn, hop) {
    shown = { turn, hop };
    if (viewing === null) {
      present({ flash: isWhole(shown) });
    }
  }

  // A line of the program's output, shown in its turn. A fruit taken is a
  // turn of its own: the marker walks to it over the fruits still there.
  function showLine(line) {
    const said = classify(line.slice(0, -1));
    if (said?.kind === "taken") {
      const { turn, passed } = count.take(said.name);
      passed.forEach((_, index) => {
        const hop = index + 1;
        const takes = hop === passed.length;
        show(() => {
          if (turn === 1) {
            transcript.quiet(true);  // the count is said by the status, at speech's pace
          }
          if (takes) {
            put(line);
          }
          reach(turn, hop);
        }, { wait: 1 / passed.length, fruits: 1, endsTurn: takes });
      });
      // A game opened at a turn shows the turns up to it at once.
      while (openAt !== null && turn <= openAt && shown.turn < turn && pacer.step()) {
        // each step shows one more turn
      }
      return;
    }
    if (said?.kind === "listing") {
      count.list(said.names);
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

  function showPartialLine() {
    const rest = lines.rest();
    if (rest !== "") {
      show(() => put(rest));
    }
  }

  // The log stays quiet after a count, to the next game: the end is said by
  // the status, with the result.
  function finish(exitStatus, interrupted = false) {
    ended = true;
    const program = interrupted
      ? `Interrupted (status ${exitStatus}).`
      : `The program ended with status ${exitStatus}${exitStatus === 0 ? "." : ": an error."}`;
    const last = count.last === null
      ? ""
      : `${count.last} is the last fruit, with the step typed as ${stepTyped()}, ` +
        `from ${count.turns[0].name}. `;
    result = `${last}${program} Press Enter, or New game, for a new game.`;
    page.state("ended", exitStatus);
    present({ how: "now" });
  }

  // The answer to the first prompt as it was typed, up to its first blank.
  function stepTyped() {
    return sent.trimStart().split(/\s/, 1)[0];
  }

  function fail(error) {
    ended = true;
    page.state("failed");
    page.status(`The program could not go on (${error?.message ?? error}). ` +
                "Press Enter, or New game, to start again.", "now");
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
    showPartialLine();
    if (input.empty) {
      show(() => {
        transcript.flush();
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
  page.turns({ shown: 0, at: 0 });
  page.link(null);
  page.status(describe(), "now");
  run({ read, write }).then((exitStatus) => {
    exited = true;
    showPartialLine();
    show(() => finish(exitStatus));
  }, (error) => {
    showPartialLine();
    show(() => fail(error));
  });

  // Goes to a turn shown whole, pausing the count first.
  function goTo(turn) {
    const last = wholeTurns();
    if (last === 0) {
      page.status(ended
        ? "This game has no turn to go to: its count never began."
        : "No turn has been shown yet: the count starts once both answers are in.", "now");
      return;
    }
    if (!ended && !pacer.paused) {
      pacer.pause();
    }
    const to = Math.min(Math.max(turn, 1), last);
    viewing = to === shown.turn && isWhole(shown) ? null : to;
    present({ how: "now" });
  }

  return {
    get ended() {
      return ended;
    },
    receive(data) {
      receive(data);
    },
    pauseOrGoOn() {
      if (pacer.paused) {
        viewing = null;
        pacer.resume();
      } else {
        pacer.pause();
      }
      present({ how: "now" });
    },
    step() {
      if (count.turns.length === 0) {
        page.status("Step shows the count a turn at a time, once it begins: " +
                    "answer both prompts first.", "now");
        return;
      }
      viewing = null;
      pacer.step();
      present({ how: "now" });
    },
    back() {
      goTo(position().turn - 1);
    },
    on() {
      if (viewing !== null) {
        goTo(viewing + 1);
      } else {
        this.step();
      }
    },
    goTo,
    leave() {
      left = true;
    },
  };
}
