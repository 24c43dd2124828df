import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { makeGame, makeInput } from "./game.js";
import { makeStore } from "./store.js";
import { readLink } from "../game/link.js";
import { makePacer } from "../game/pacing.js";
import { countOf, isPicking, setMode, setPace, startPage } from "../game/state.js";
import { makeLinesView } from "../terminal/lines_view.js";
import { programOf } from "../views/body_view.js";
import { linkOf } from "../views/link_view.js";
import { makeRingView } from "../views/ring_view.js";
import { turnText } from "../views/status.js";
import { makeStatusView } from "../views/status_view.js";
import { traceOf } from "../game/trace_test_support.js";

const RING = ["A", "B", "C", "D", "E", "F"];
const STEP_PROMPT = "step?: ";
const START_PROMPT = "From the fruit above, which would you like to start with?: ";

// A program that talks as the real one does, with the turns it is given
// (the page must show whatever the program reports, rule or none), its
// trace on descriptor 3, each turn's line before the line reporting it.
function fakeProgram(taken) {
  return async ({ read, write }) => {
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    const out = (text) => write(1, encoder.encode(text));
    const readLine = async () => {
      let line = "";
      while (!line.endsWith("\n")) {
        const bytes = await read(64);
        if (bytes.length === 0) {
          return null;
        }
        line += decoder.decode(bytes);
      }
      return line;
    };
    out(`This program will cycle through these fruits: \n${RING.slice(0, 3).join(", ")}, \n`);
    out(`${RING.slice(3).join(", ")}, \n\n${STEP_PROMPT}`);
    if ((await readLine()) === null) {
      write(2, encoder.encode("raised CONSOLE.END_ERROR : whole-number read: input ended at line 1, column 1\n"));
      return 1;
    }
    out(`\n${START_PROMPT}`);
    let start;
    do {
      start = await readLine();  // blank lines are read past, as the program does
    } while (start?.trim() === "");
    out("\n");
    const trace = traceOf(RING, taken).trimEnd().split("\n");
    write(3, encoder.encode(trace.slice(0, RING.length + 1).map((line) => `${line}\n`).join("")));
    taken.forEach((name, at) => {
      write(3, encoder.encode(`${trace[RING.length + 1 + at]}\n`));
      out(`Now adding ${name} to the salad.\n`);
    });
    out(`The last fruit added is: ${taken.at(-1)}\nProgram has ended normally.\n`);
    return 0;
  };
}

// The game on fakes: a terminal that keeps what it is given, a transcript,
// a ring, a status and an announcer that record what they are asked to
// show, with the views that draw them from the page's state, a log of what
// the rest of the page would show, and a pacer on a clock the test moves by
// hand. guessing: the mode to start with; store, the page's store, the
// game before's, on its clock. leave() lets the game go, as the next one
// would take the page.
function setUp({ taken = ["A", "C", "E", "B", "F", "D"], speed = "normal", run = null, store: shared = null, guessing = false, ...options } = {}) {
  const timers = [];
  let now = 0;
  const clock = {
    advance(ms) {
      const end = now + ms;
      for (;;) {
        timers.sort((a, b) => a.at - b.at);
        if (timers.length === 0 || timers[0].at > end) {
          break;
        }
        const { at, callback } = timers.shift();
        now = at;
        callback();
      }
      now = end;
    },
  };
  const seen = { draws: 0, flashes: [], errors: [], rings: [], guesses: [], hidden: [], screen: "", picking: [], asking: [], said: [], pointed: [], lines: [], marks: [], positions: [], statuses: [], states: [], live: [], links: [], addresses: [], counts: [], turns: [], takes: [], started: [], statusTurns: [], spoken: [], paused: [] };
  const display = {
    cols: 80,
    write: (text) => {
      seen.screen += text;
    },
    reset: () => {
      seen.screen = "";
    },
    show: ({ marked, hiddenFrom }) => {
      seen.marks.push(marked);
      seen.hidden.push(hiddenFrom);
    },
    // The turns whose line starts where the screen stands.
    turnLine: (turn) => {
      seen.lines[turn] = seen.screen.length;
    },
  };
  let log = "";
  const transcript = {
    add: (text, { error = false } = {}) => {
      log += text;
      if (error) {
        seen.errors.push(text);
      }
    },
    flush: () => {},
    clear: () => {
      log = "";
    },
    quiet: (on) => seen.live.push(!on),
    text: () => log,
  };
  const ring = {
    reset: () => {},
    present: () => {},
    show: (order) => seen.rings.push(order),
    point: (name) => seen.pointed.push(name),
    ask: () => {},
    at: (count, { turn, hop }, { total, guess, flash }) => {
      const passed = turn > 0 ? count.turns[turn - 1].passed : [];
      // The last fruit, as the ring shows it: at the last turn alone.
      const last = turn === count.turns.length ? count.last : null;
      seen.positions.push({ turn, hop, fruit: passed[hop - 1] ?? null, total, last });
      seen.guesses.push(guess ? { ...guess } : null);
      seen.flashes.push(flash);
    },
  };
  // The status as shown, with how it was told: "now" once the announcer
  // says it at once, and what the announcer says at once of itself.
  let statusSet = false;
  const status = {
    set textContent(text) {
      seen.statuses.push([text, "shown"]);
      statusSet = true;
    },
  };
  const announcer = {
    forget: () => {},
    take: (turn, name) => seen.takes.push([turn, name]),
    now: (text, at = Infinity) => {
      if (statusSet) {
        seen.statuses.at(-1)[1] = "now";
        seen.statusTurns.push(at);  // the turn said at
        seen.spoken.push(text);
      } else {
        seen.said.push(text);
      }
      statusSet = false;
    },
  };
  const lines = makeLinesView({ display, transcript });
  const store = shared ?? makeStore(startPage({ pace: speed, mode: guessing ? "guess" : "watch" }), {
    views: [lines, makeRingView(ring), makeStatusView({ status, announcer }), pageLog(seen)],
    pacer: makePacer({
      schedule: (callback, ms) => {
        const timer = { callback, at: now + ms };
        timers.push(timer);
        return timer;
      },
      cancel: (timer) => timers.splice(timers.indexOf(timer), 1),
      now: () => now,
    }),
  });
  games += 1;
  const game = makeGame({ run: run ?? fakeProgram(taken), store, id: games, lines, ...options });
  const settle = () => new Promise((resolve) => setImmediate(resolve));
  const type = async (text) => {
    game.receive(text);
    await settle();
  };
  return {
    game, store, clock, seen, settle, type, log: () => log, status: () => seen.statuses.at(-1),
    mode: (mode) => store.commit(setMode, mode),
    leave: () => store.commit((state) => ({ ...state, game: null })),
  };
}
let games = 0;

// What the rest of the page shows of the state, each as it changes: the
// program's state, whether a fruit is picked to start with or a guess
// asked, the turn controls, Pause, the link and the address, how the count
// stands, and what Explore and the worksheet are handed.
function pageLog(seen) {
  const logged = {};
  const change = (name, value, into = seen[name]) => {
    if (!Object.hasOwn(logged, name) || logged[name] !== value) {
      logged[name] = value;
      into.push(value);
    }
  };
  return {
    draw(state, old) {
      seen.draws += 1;
      const { game } = state;
      change("counts", countOf(state));
      if (game === null) {
        return;
      }
      const { record, showing, heard } = game;
      change("states", programOf(game).name);
      change("picking", isPicking(state));
      change("asking", showing.asking !== null);
      change("paused", showing.paused);
      change("links", linkOf(state));
      change("addresses", linkOf(state, { address: true }));
      const turns = { reached: showing.reached.turn, at: showing.position.turn, text: turnText(record, showing.position) };
      change("turns", JSON.stringify(turns), { push: () => seen.turns.push(turns) });
      if (heard.turns > 0 && !(old.game?.id === game.id && old.game.heard.turns > 0)) {
        seen.started.push(record.count.turns[0].name);
      }
      if (heard.exit !== null && old.game?.id === game.id && old.game.heard.exit === null) {
        seen.recorded = record;
      }
    },
  };
}

describe("a game", () => {
  it("shows the program's output, with what is typed where it was typed", async () => {
    const { seen, settle, type, log, status, clock, game } = setUp();
    assert.deepEqual([seen.states[0], seen.statuses[0]], ["running", ["Playing: answer in the terminal.", "now"]]);
    await settle();
    assert.ok(seen.screen.endsWith(STEP_PROMPT));
    assert.equal(seen.states.at(-1), "waiting");
    assert.deepEqual(seen.rings.at(-1), RING, "the ring, as the fruits are listed");
    game.receive("2\r");
    assert.equal(seen.states.at(-1), "running", "as it is sent, before the program reads it");
    assert.equal(game.counted, false);
    await type("");
    assert.deepEqual(seen.states.slice(-2), ["running", "waiting"], "running once the step is sent");
    await type("a\r");
    clock.advance(60000);
    await settle();
    assert.equal(game.ended, true);
    assert.equal(game.counted, true);
    assert.equal(seen.lines[0], undefined, "what comes before the count is no turn's line");
    assert.ok(log().includes(`${STEP_PROMPT}2\n\n${START_PROMPT}a\n\nNow adding A to the salad.\n`));
    assert.ok(seen.screen.includes(`${STEP_PROMPT}2\r\n\n${START_PROMPT}a\r\n`), JSON.stringify(seen.screen));
    assert.ok(log().endsWith("The last fruit added is: D\nProgram has ended normally.\n"));
    assert.equal(seen.states.at(-1), "ended");
    // The result: the last fruit, the step as it was typed, the start fruit.
    assert.match(status()[0], /^D is the last fruit, with the step typed as 2, from A\. .*status 0/);
    assert.equal(status()[1], "now");
    assert.equal(seen.spoken.at(-1), "D is the last fruit.", "said in a few words");
    assert.deepEqual(seen.positions.at(-1), { turn: 6, hop: 1, fruit: "D", total: 6, last: "D" });
    // The terminal is told where each turn's line starts.
    assert.deepEqual(seen.lines.slice(1).map((at) => seen.screen.slice(at).split("\n", 1)[0]),
                     ["A", "C", "E", "B", "F", "D"].map((name) => `Now adding ${name} to the salad.`));
  });

  // The marker walks over the fruits still in the circle, from the fruit
  // taken last to the next one reported, numbering them; a fruit reported
  // again is reached at once, however far the program's step.
  it("numbers the fruits the count passes, a fruit at a time", async () => {
    for (const [taken, walks] of [
      [["A", "C", "E", "B", "F", "D"],
       [["A"], ["B", "C"], ["D", "E"], ["F", "B"], ["D", "F"], ["D"]]],
      [["B", "B", "B"], [["B"], ["B"], ["B"]]],  // taken again and again
      [["C", "B"], [["C"], ["D", "E", "F", "A", "B"]]],  // never more than once round
    ]) {
      const { seen, settle, type, clock } = setUp({ taken });
      await settle();
      await type("2\r");
      await type("x\r");
      clock.advance(60000);
      const reached = [];
      for (const { turn, hop, fruit } of seen.positions.filter((position) => position.turn > 0)) {
        reached[turn - 1] ??= [];
        if (reached[turn - 1].length < hop) {
          reached[turn - 1].push(fruit);
        }
      }
      assert.deepEqual(reached, walks, taken.join());
    }
  });

  // A fruit picked while the program asks for the fruit to start with is
  // typed, in place of what was typed on the line, with its Enter; at any
  // other time it types nothing.
  it("takes a fruit picked as the answer to the start prompt alone", async () => {
    const { game, seen, settle, type, clock, log } = setUp();
    await settle();
    assert.equal(game.answerStart("C"), false, "picked at the step prompt");
    assert.deepEqual(seen.picking.filter(Boolean), []);
    await type("2\r");
    assert.equal(seen.picking.at(-1), true);
    await type("\r");
    assert.equal(seen.picking.at(-1), true, "a blank line, which the program reads past");
    await type("xy");
    assert.equal(game.answerStart("C"), true);
    await settle();
    assert.equal(seen.picking.at(-1), false);
    assert.ok(log().includes(`${START_PROMPT}\nC\n`), "the program was not sent the fruit alone");
    assert.equal(game.answerStart("D"), false, "picked during the count");
    clock.advance(60000);
    await settle();
    assert.equal(game.answerStart("D"), false, "picked after the game");
    assert.ok(log().endsWith("Program has ended normally.\n"));
  });

  // Pause at a prompt, then answer: the prompts and the echo show at once;
  // the count waits for Step, which shows one turn at a time.
  it("never paces typing: a paused count still shows the prompts and the echo", async () => {
    const { game, seen, settle, type, clock, status } = setUp();
    await settle();
    game.pauseOrGoOn();
    assert.match(status()[0], /^Paused: answer in the terminal/);
    await type("2");
    assert.ok(seen.screen.endsWith(`${STEP_PROMPT}2`), "the echo waited");
    await type("\r");
    assert.ok(seen.screen.endsWith(START_PROMPT), "the next prompt waited");
    await type("a\r");
    clock.advance(60000);
    assert.equal(seen.positions.filter((position) => position.turn > 0).length, 0, "the count went on");
    game.step();
    assert.equal(seen.positions.at(-1).turn, 1);
    game.step();
    assert.deepEqual(seen.positions.at(-1), { turn: 2, hop: 2, fruit: "C", total: 6, last: null });
    assert.deepEqual(status(), ["Paused at turn 2 of 6: C, after 2 links.", "now"]);
    clock.advance(60000);
    assert.equal(seen.positions.at(-1).turn, 2, "a step left the count going");
    await type("x");  // typed while the count is held
    assert.ok(seen.screen.endsWith("x"), "the echo waited for the count");
  });

  it("does nothing at Step before the count, and says why", async () => {
    const { game, settle, status, seen } = setUp();
    await settle();
    game.step();
    assert.match(status()[0], /once it begins: answer both prompts first/);
    assert.equal(game.paused, false);
    assert.equal(seen.positions.length, 0);
  });

  // Back, On and the slider go through the turns shown: the ring shows the
  // chosen turn, the terminal marks its line, and the link carries it.
  it("goes back and forth through the turns shown", async () => {
    const { game, seen, settle, type, clock, status } = setUp();
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(3 * 140);  // three turns at the normal pace
    const shown = seen.positions.at(-1).turn;
    assert.ok(shown >= 3 && shown < 6, `turn ${shown}`);
    game.back();
    assert.equal(game.paused, true, "going back pauses the count");
    assert.equal(seen.positions.at(-1).turn, shown - 1);
    assert.equal(seen.marks.at(-1), shown - 1);
    assert.match(status()[0], new RegExp(`^Turn ${shown - 1} of 6: `));
    assert.equal(status()[1], "now");
    assert.equal(readLink(seen.links.at(-1)).turn, shown - 1);
    game.goTo(1);
    game.back();  // nothing before the first
    assert.deepEqual(seen.positions.at(-1), { turn: 1, hop: 1, fruit: "A", total: 6, last: null });
    game.goTo(99);  // no further than the turns shown
    assert.equal(seen.positions.at(-1).turn, shown);
    assert.equal(seen.marks.at(-1), null, "the count as shown needs no mark");
    assert.deepEqual(seen.turns.at(-1), { reached: shown, at: shown, text: `Turn ${shown}: ${"ACEBFD"[shown - 1]}` });
    game.on();  // at the last turn shown, On shows the next one
    assert.equal(seen.positions.at(-1).turn, shown + 1);
    game.goTo(2);
    game.step();  // Step goes on from the turn shown
    assert.equal(seen.positions.at(-1).turn, 3);
    game.back();
    game.pauseOrGoOn();  // goes on from where the count stands
    clock.advance(60000);
    await settle();
    assert.equal(game.ended, true);
    assert.match(status()[0], /^D is the last fruit/);
    game.goTo(3);
    assert.match(status()[0], /^Turn 3 of 6: E, after 2 links\.$/);
    assert.equal(readLink(seen.links.at(-1)).turn, 3);
    game.on();
    game.on();
    game.on();  // back at the end: the result again, and a link without a turn
    assert.match(status()[0], /^D is the last fruit/);
    assert.equal(readLink(seen.links.at(-1)).turn, null);
  });

  // Paused part way through a turn's walk, Back goes to the turn before,
  // and On comes back to the count where it stood.
  it("comes back to a walk paused part way", async () => {
    const { game, seen, settle, type, clock } = setUp({ speed: "slow" });
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(600 + 600 + 10);  // turn 1, and the first fruit of turn 2's walk
    game.pauseOrGoOn();
    assert.deepEqual(seen.positions.at(-1), { turn: 2, hop: 1, fruit: "B", total: 6, last: null });
    game.back();
    assert.deepEqual([seen.positions.at(-1).turn, seen.marks.at(-1)], [1, 1]);
    assert.deepEqual(seen.turns.at(-1), { reached: 2, at: 1, text: "Turn 1: A" });
    game.on();
    assert.deepEqual(seen.positions.at(-1), { turn: 2, hop: 1, fruit: "B", total: 6, last: null });
    assert.equal(seen.marks.at(-1), null);
    assert.equal(game.paused, true);
  });

  // The end is said whatever turn is shown when it comes, and stays said.
  // In Guess mode the count stops before each turn after the first, and
  // Step goes no further; a pick, by name or by keyboard round the ring,
  // any fruit taken or not, lets the turn play to the program's fruit, and
  // the status says whether it was right, with the score.
  it("asks for each turn's fruit in Guess mode, and answers from the program", async () => {
    let guessing = true;
    const { game, seen, settle, type, clock, status, mode } = setUp({ guessing });
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(60000);
    assert.equal(game.asking, true);
    assert.equal(seen.positions.at(-1).turn, 1, "the count went past the question");
    assert.match(status()[0], /^Turn 2 of 6: which fruit will the count take\? Pick it on the circle\.$/);
    assert.equal(status()[1], "now");
    assert.equal(seen.asking.at(-1), true);
    game.countOne();
    assert.deepEqual(status(), ["Pick the fruit you think turn 2 will take first: on the circle, or with the arrow " +
                                "keys and Enter there.", "now"], "a fruit on waits for the pick too");
    game.step();
    clock.advance(60000);
    assert.equal(seen.positions.at(-1).turn, 1, "Step went past the question");
    assert.deepEqual(status(), ["Pick the fruit you think turn 2 will take first: on the circle, or with the arrow " +
                                "keys and Enter there.", "now"]);
    assert.equal(game.guess("A"), true);  // taken at turn 1: a pick all the same
    assert.equal(seen.asking.at(-1), false);
    clock.advance(60000);
    assert.equal(seen.positions.at(-1).turn, 2);
    assert.equal(game.asking, true, "no question for turn 3");
    assert.deepEqual(status(), ["Not A: the count took C. Turn 3 of 6: which fruit will the count take? " +
                                "Pick it on the circle. 0 of 1 right so far.", "now"]);
    assert.deepEqual(seen.guesses.at(-1), { pick: "A", taken: "C", right: false }, "the ring shows the answer");
    game.back();
    assert.equal(seen.guesses.at(-1), null, "turn 1 had no guess");
    assert.equal(status()[0], "Turn 1 of 6: A, the fruit to start with.");
    assert.deepEqual(readLink(seen.links.at(-1)), { answers: ["2\r", "a\r"], turn: 1, fruit: null, pace: null, mode: "guess", view: null });
    game.on();
    assert.match(status()[0], /^Not A: .*Turn 3 of 6: which fruit/);
    game.point(1);  // from C, the fruit taken last, to D
    game.point(-4);  // back past C and A, round to F
    assert.deepEqual(seen.pointed.slice(-2), ["D", "F"]);
    assert.deepEqual(seen.said.slice(-2), ["D", "F"]);
    game.point(1);
    assert.equal(seen.said.at(-1), "A, taken at turn 1");
    game.point(2);
    assert.equal(seen.said.at(-1), "C, taken at turn 2");
    game.point(2);
    assert.equal(game.guessPointed(), true);  // E
    clock.advance(60000);
    assert.match(status()[0], /^Right: E\. Turn 4 of 6: .* 1 of 2 right so far\.$/);
    game.goTo(2);  // a turn answered keeps its answer
    assert.equal(status()[0], "Turn 2 of 6: C, after 2 links. Not A: the count took C.");
    game.goTo(3);
    assert.equal(game.asking, true);
    game.guess("B");
    clock.advance(60000);
    assert.equal(game.asking, true, "no question for turn 5");
    guessing = false;  // back to watching: the question is let go, and the count plays on to the end
    mode(guessing ? "guess" : "watch");
    assert.equal(seen.asking.at(-1), false);
    assert.equal(status()[1], "now");
    const said = seen.said.length;
    game.point(1);
    assert.equal(seen.said.length, said, "no pick to point at without a question");
    clock.advance(60000);
    await settle();
    assert.equal(game.ended, true);
    assert.match(game.result, /\. You guessed 2 of 3 right\./);
    assert.deepEqual([game.picked, game.score], [3, "2 of 3 right"]);
    const statuses = seen.statuses.length;
    mode(guessing ? "guess" : "watch");
    assert.equal(seen.statuses.length, statuses, "an ended game stays as it is");
    assert.equal(game.guess("D"), false, "a guess after the end");
  });

  it("says the end, from a turn gone back to, after a trap, after a game without a count", async () => {
    const interrupted = setUp();
    await interrupted.settle();
    await interrupted.type("2\r");
    await interrupted.type("a\r");
    interrupted.clock.advance(3 * 140);
    interrupted.game.back();
    interrupted.game.receive("\x03");  // Ctrl-C
    assert.match(interrupted.status()[0], /^Interrupted \(status 130\)/);
    assert.equal(interrupted.seen.marks.at(-1), null);
    assert.ok(interrupted.log().endsWith("^C\n"));
    const shown = [interrupted.log(), interrupted.seen.statuses.length];
    interrupted.game.receive("\x03");  // after the end
    assert.deepEqual([interrupted.log(), interrupted.seen.statuses.length], shown);

    const atStart = setUp();
    await atStart.settle();
    await atStart.type("2\r");
    assert.equal(atStart.seen.picking.at(-1), true);
    atStart.game.receive("\x03");
    assert.equal(atStart.seen.picking.at(-1), false, "a fruit may still be picked after the end");

    const trapped = setUp({ run: () => Promise.reject(new Error("unreachable")) });
    await trapped.settle();
    trapped.game.pauseOrGoOn();
    trapped.game.back();
    assert.match(trapped.status()[0], /no turn to go to/);
    trapped.game.pauseOrGoOn();
    assert.deepEqual(trapped.status(), [
      "The program could not go on (unreachable). Press Enter, or New game, to start again.", "now"]);
    assert.equal(trapped.seen.states.at(-1), "failed");
    assert.equal(trapped.seen.links.at(-1), null, "nothing typed, nothing to link to");
  });

  it("opens paused at a turn, with the turns before it shown", async () => {
    const { seen, settle, clock, status, game } = setUp({ typeAhead: ["2\r", "a\r"], openAt: 3 });
    for (let ii = 0; ii < 5; ii += 1) {
      await settle();
    }
    clock.advance(60000);
    assert.equal(game.paused, true);
    assert.equal(seen.positions.at(-1).turn, 3);
    assert.deepEqual(status(), ["Paused at turn 3 of 6: E, after 2 links.", "now"]);
    assert.equal(seen.statusTurns.at(-1), 3);
    assert.deepEqual(seen.statuses.filter(([, how]) => how === "now").map(([text]) => text).slice(1),
                     ["Paused at turn 3 of 6: E, after 2 links."], "said before the link's turn");
    assert.deepEqual(readLink(seen.links.at(-1)), { answers: ["2\r", "a\r"], turn: 3, fruit: null, pace: null, mode: null, view: null });
  });

  // The log is not spoken during the count: each take is handed on to be
  // said, once and in order, and the fruits counted between takes are only
  // shown, at every pace. The end is said at once, after every take not
  // said yet, and the log speaks again for what follows.
  it("hands on each take as the count plays, and quiets the log meanwhile", async () => {
    for (const speed of ["slow", "normal", "instant"]) {
      const { seen, settle, type, clock } = setUp({ speed });
      await settle();
      await type("2\r");
      await type("a\r");
      assert.deepEqual(seen.started, ["A"], speed);
      clock.advance(speed === "slow" ? 2 * 600 : 140);
      assert.deepEqual(seen.live, speed === "instant" ? [true, false, true] : [true, false], speed);
      clock.advance(60000);
      await settle();
      assert.deepEqual(seen.live, [true, false, true], speed);
      assert.deepEqual(seen.takes, [[1, "A"], [2, "C"], [3, "E"], [4, "B"], [5, "F"], [6, "D"]], speed);
      const during = seen.statuses.slice(seen.statuses.findIndex(([text]) => text.startsWith("Turn ")), -1);
      assert.ok(during.length >= 6, speed);
      assert.ok(during.every(([text, how]) => how === "shown" && text.startsWith("Turn ")), during);
      assert.match(seen.statuses.at(-1)[0], /^D is the last fruit/);
      assert.equal(seen.statuses.at(-1)[1], "now");
      assert.equal(seen.statusTurns.at(-1), Infinity);
      assert.deepEqual(seen.started, ["A"], speed);
    }
  });

  // A person who counts one fruit at a time hears each fruit counted, at
  // once, and a step is said at once with its turn: the count's own takes
  // are not handed on for either.
  it("says a fruit counted, and a turn stepped to, at once", async () => {
    const { game, seen, settle, type, clock } = setUp({ speed: "slow" });
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(600);
    game.countOne();
    assert.deepEqual(seen.statuses.at(-1), ["Paused at turn 2 of 6: counting 1, B.", "now"]);
    assert.equal(seen.statusTurns.at(-1), 2);
    game.countOne();
    assert.deepEqual(seen.statuses.at(-1), ["Paused at turn 2 of 6: C, after 2 links.", "now"]);
    game.step();
    assert.deepEqual(seen.statuses.at(-1), ["Paused at turn 3 of 6: E, after 2 links.", "now"]);
    assert.equal(seen.statusTurns.at(-1), 3, "its own take said by the status");
    game.back();
    assert.equal(seen.statusTurns.at(-1), 2);
    assert.deepEqual(seen.takes, [[1, "A"], [3, "E"]], "handed on as the count played");
  });

  // The worksheet prints the whole game while the count is still shown:
  // the record is handed over once, whole, as the program exits.
  it("hands over the whole record as the program exits, however far the count is shown", async () => {
    const { seen, settle, type, game, clock } = setUp();
    await settle();
    await type("2\r");
    assert.equal(seen.recorded, undefined);
    await type("a\r");
    await settle();
    const { recorded } = seen;
    assert.equal(game.ended, false);
    assert.deepEqual(recorded.count.turns.map(({ name }) => name), ["A", "C", "E", "B", "F", "D"]);
    assert.equal(recorded.count.last, "D");
    assert.deepEqual(recorded.exit, { status: 0, interrupted: false });
    clock.advance(60000);
    await settle();
    assert.equal(seen.recorded, recorded);

    const stopped = setUp();
    await stopped.settle();
    stopped.game.receive("\x04");  // no answer: the program ends with its report
    await stopped.settle();
    await stopped.settle();
    assert.equal(stopped.seen.recorded.count.last, null);
    assert.equal(stopped.seen.recorded.exit.status, 1);
  });

  it("ends at the end of the input with the report, in plain words, and keeps nothing once left", async () => {
    const { game, seen, settle, log } = setUp();
    await settle();
    game.receive("\x04");  // Ctrl-D on an empty line: the end of the input
    await settle();
    await settle();
    assert.ok(log().endsWith("input ended at line 1, column 1\n"));
    assert.match(seen.statuses.at(-1)[0], /^The input ended before a step was typed\. The program ended with status 1/);
    assert.equal(seen.states.at(-1), "ended");
    assert.equal(seen.links.at(-1), null, "no link can type an end of input");
    for (const move of [() => game.back(), () => game.step()]) {
      move();
      assert.deepEqual(seen.statuses.at(-1), ["This game has no turn to go to: its count never began.", "now"]);
    }

    let heard = null;
    const left = setUp({
      run: async ({ read, write }) => {
        write(1, new TextEncoder().encode(STEP_PROMPT));
        heard = await read(64);
        return 0;
      },
    });
    await left.settle();
    left.leave();
    const states = [...left.seen.states];
    await left.type("2\r");
    await left.type("\x7f");
    assert.ok(left.seen.screen.endsWith(STEP_PROMPT));
    assert.deepEqual([left.seen.states, heard], [states, null], "nothing is sent");
  });
});

describe("what goes to and comes from the program", () => {
  it("gives what is typed in pieces no larger than asked, each end of input once", async () => {
    const input = makeInput();
    const text = (bytes) => new TextDecoder().decode(bytes);
    assert.equal(input.empty, true);
    input.push("abc");
    assert.equal(input.empty, false);
    assert.equal(text(await input.read(2)), "ab");
    assert.equal(text(await input.read(1)), "c", "the rest, just as large as asked");
    const later = input.read(8);
    input.push("d");
    input.end();
    assert.equal(text(await later), "d");
    assert.equal((await input.read(8)).length, 0, "the end of the input");
    assert.equal(input.empty, true);
  });

  it("decodes each stream apart, a character split across writes, and shows the report in red", async () => {
    const run = async ({ write }) => {
      const bytes = (text) => new TextEncoder().encode(text);
      const e = bytes("\u00e9");
      write(1, e.subarray(0, 1));
      write(2, bytes("raised "));  // the report, between the two halves
      write(1, e.subarray(1));
      write(2, bytes("X\n"));
      return 1;
    };
    const { seen, settle, log } = setUp({ run });
    await settle();
    assert.equal(log(), "raised \u00e9X\n", "the character once whole");
    assert.ok(seen.screen.includes("\x1b[31mraised \x1b[0m"), JSON.stringify(seen.screen));
    assert.deepEqual(seen.errors, ["raised ", "X\n"], "the report marked as such in the log");
  });

  it("takes in what the program wrote at a time once, as it reads, ends or gives way", async () => {
    const bytes = (text) => new TextEncoder().encode(text);
    const drawn = [];
    let seen = null;
    let goOn = null;
    const run = async ({ read, write }) => {
      await null;  // once the test holds what the page drew
      let from = seen.draws;
      const writes = (...texts) => texts.forEach((text) => write(1, bytes(text)));
      writes("This program will cycle through these fruits: \n", `${RING.join(", ")}, \n\n`, STEP_PROMPT);
      const step = read(64);
      await null;  // what the writes left to do done
      drawn.push(seen.draws - from);
      await step;
      from = seen.draws;
      writes(`\n${START_PROMPT}`, "raised ");
      await new Promise((resolve) => (goOn = resolve));
      drawn.push(seen.draws - from);
      from = seen.draws;
      writes("X", "\n");
      await new Promise((resolve) => (goOn = resolve));
      drawn.push(seen.draws - from);
      return 1;
    };
    const set = setUp({ run });
    ({ seen } = set);
    await set.settle();
    await set.type("2\r");
    goOn();
    await set.settle();
    goOn();
    await set.settle();
    assert.deepEqual(drawn, [1, 1, 1], "the listing read with the prompt; each later piece once it gave way");
    assert.ok(set.log().endsWith("raised X\n"), "all of it in the record");
  });

  it("goes on with the count while the program is still writing it, and hears nothing once left", async () => {
    const bytes = (text) => new TextEncoder().encode(text);
    let goOn = null;
    const run = async ({ read, write }) => {
      write(1, bytes(`This program will cycle through these fruits: \n${RING.join(", ")}, \n\n${STEP_PROMPT}`));
      await read(64);
      write(1, bytes(`\n${START_PROMPT}`));
      await read(64);
      write(1, bytes("\n"));
      for (const name of ["A", "C", "E"]) {
        write(1, bytes(`Now adding ${name} to the salad.\n`));
        await new Promise((resolve) => (goOn = resolve));  // the rest comes later
      }
      write(1, bytes("The last fruit added is: E\nProgram has ended normally.\n"));
      return 0;
    };
    const { game, seen, settle, type, clock } = setUp({ run });
    await settle();
    await type("2\r");
    await type("a\r");
    for (let turn = 0; turn < 3; turn += 1) {
      clock.advance(1000);
      goOn();
      await settle();
    }
    clock.advance(60000);
    await settle();
    const turns = seen.positions.map(({ turn }) => turn);
    assert.ok(turns.every((turn, ii) => ii === 0 || turn >= turns[ii - 1]), `never back: ${turns}`);
    assert.equal(game.ended, true);

    let exit = null;
    const left = setUp({ run: () => new Promise((resolve) => (exit = resolve)) });
    await left.settle();
    left.leave();
    const states = [...left.seen.states];
    exit(0);
    await left.settle();
    assert.deepEqual(left.seen.states, states, "a game left behind does not end on the page");
  });

  it("takes back what is typed, and links no game whose input ended", async () => {
    const { seen, settle, type } = setUp();
    await settle();
    await type("2x");
    await type("\x7f");
    assert.ok(seen.screen.endsWith(`${STEP_PROMPT}2x\r\x1b[8C\x1b[J`), JSON.stringify(seen.screen.slice(-20)));
    await type("\x04");  // sends the 2
    await type("\x04");  // then ends the input
    await settle();
    assert.equal(seen.states.at(-1), "ended");
    assert.equal(seen.links.at(-1), null, "no link can type an end of input");

    const blank = setUp();
    await blank.settle();
    await blank.type("2\r");
    await blank.type("\r");  // a blank line at the start's prompt: it is still asked
    assert.equal(blank.seen.picking.at(-1), true);
    blank.game.countOne();
    assert.deepEqual(blank.status(), ["The count shows a turn at a time once it begins: answer both prompts first.", "now"]);
    assert.equal(blank.seen.links.at(-1), null, "no link while the game plays");
  });
});

// A teacher's lesson: the count at the slow pace, paused, gone back over,
// guessed and stepped through. Whatever the position, the game shows it
// alone: nothing of a later turn, and the count goes on from there.
describe("a lesson", () => {
  const SLOW_TURN = (fruits) => fruits * 600;  // the slow pace gives each fruit passed 600 ms

  // The game of six turns, at the slow pace, answered and counted to turn 5.
  async function atTurnFive(options = {}) {
    const lesson = setUp({ speed: "slow", ...options });
    await lesson.settle();
    await lesson.type("2\r");
    await lesson.type("a\r");
    // The walks: A (1 fruit), B C (2), D E (2), F B (2), D F (2), D (1).
    lesson.clock.advance(SLOW_TURN(1 + 2 + 2 + 2) + 10);
    lesson.game.pauseOrGoOn();
    assert.deepEqual(lesson.seen.turns.at(-1), { reached: 4, at: 4, text: "Turn 4: B" });
    lesson.game.step();
    assert.deepEqual(lesson.seen.turns.at(-1), { reached: 5, at: 5, text: "Turn 5: F" });
    return lesson;
  }
  const lineOf = (seen, turn) => seen.screen.slice(seen.lines[turn]).split("\n", 1)[0];

  it("hides what came after a turn gone back to, and shows it again as the count goes on", async () => {
    const { game, seen, clock } = await atTurnFive();
    game.back();
    game.back();
    assert.deepEqual(seen.positions.at(-1), { turn: 3, hop: 2, fruit: "E", total: 6, last: null });
    assert.equal(seen.marks.at(-1), 3);
    assert.equal(seen.hidden.at(-1), 4, "the lines of turns 4 and 5 stay in view");
    assert.equal(lineOf(seen, 5), "Now adding F to the salad.", "the terminal is never rewritten");
    game.countOne();  // one fruit into turn 4's walk: its own line is not shown yet
    assert.deepEqual([seen.marks.at(-1), seen.hidden.at(-1)], [null, 4]);
    game.on();  // the rest of turn 4
    assert.deepEqual([seen.marks.at(-1), seen.hidden.at(-1)], [4, 5]);
    game.on();
    assert.deepEqual([seen.marks.at(-1), seen.hidden.at(-1)], [null, null]);
    assert.equal(seen.lines[6], undefined, "turn 6 was shown before it was reached");
    game.pauseOrGoOn();
    clock.advance(60000);
    assert.equal(lineOf(seen, 6), "Now adding D to the salad.");
  });

  it("goes on from the turn shown, whatever was reached before", async () => {
    for (const goOn of [(game) => game.pauseOrGoOn(), (game) => game.on(), (game) => game.step()]) {
      const { game, seen, clock } = await atTurnFive();
      game.goTo(2);
      goOn(game);
      clock.advance(SLOW_TURN(2) + 10);
      const after = seen.positions.filter(({ turn }) => turn > 0).at(-1);
      assert.equal(after.turn, 3, goOn.toString());
      assert.deepEqual(seen.turns.at(-1), { reached: 5, at: 3, text: "Turn 3: E" });
    }
  });

  it("counts one fruit at a time from a paused position", async () => {
    const { game, seen, clock, status } = await atTurnFive();
    game.countOne();
    assert.deepEqual(seen.positions.at(-1), { turn: 6, hop: 1, fruit: "D", total: 6, last: "D" });
    assert.match(status()[0], /^Turn 6 of 6|^D is the last fruit/);
    assert.equal(status()[1], "now", "a fruit counted by hand is said at once");
    game.goTo(3);
    game.countOne();
    game.countOne();
    assert.deepEqual(seen.positions.at(-1), { turn: 4, hop: 2, fruit: "B", total: 6, last: null });
    assert.deepEqual(status(), ["Turn 4 of 6: B, after 2 links.", "now"]);
    clock.advance(60000);
    assert.equal(seen.positions.at(-1).turn, 4, "counting by hand left the count going");
  });

  it("asks in Guess mode the very next turn shown, and keeps each answer", async () => {
    let guessing = false;
    const { game, seen, clock, status, mode } = await atTurnFive({ guessing });
    game.goTo(2);  // the turns 3 to 5, reached before, were never asked
    guessing = true;
    mode(guessing ? "guess" : "watch");
    game.step();
    assert.equal(game.asking, true);
    assert.match(status()[0], /^Turn 3 of 6: which fruit will the count take\?/);
    assert.equal(seen.hidden.at(-1), 3, "the turn asked is not in view");
    game.guess("E");
    clock.advance(SLOW_TURN(2) + 10);
    assert.match(status()[0], /^Right: E\. Turn 4 of 6: which fruit/);
    game.back();  // turn 2: going on from it asks nothing of turn 3 again
    game.pauseOrGoOn();
    clock.advance(SLOW_TURN(2) + 10);
    assert.match(status()[0], /^Right: E\. Turn 4 of 6: which fruit/);
    guessing = false;  // watching again: the count goes on, and the answer is kept
    mode(guessing ? "guess" : "watch");
    assert.equal(game.asking, false);
    clock.advance(60000);
    game.goTo(3);
    assert.equal(status()[0], "Turn 3 of 6: E, after 2 links. Right: E.");
  });
});

// What a game leaves to the game after it, and what it no longer takes.
describe("a game among others", () => {
  const bytes = (text) => new TextEncoder().encode(text);
  const LISTING = `This program will cycle through these fruits: \n${RING.join(", ")}, \n\n`;

  // The page has one pacer: a game left paused, or part way, holds nothing
  // of the next.
  it("plays a new game though the one before was left paused", async () => {
    const before = setUp({ speed: "slow" });
    await before.settle();
    await before.type("2\r");
    await before.type("a\r");
    before.clock.advance(700);
    before.game.pauseOrGoOn();
    before.leave();
    assert.deepEqual([before.game.ended, before.game.paused], [true, false], "left: ended");
    const { game, settle, type } = setUp({ store: before.store });
    await settle();
    assert.deepEqual([before.game.ended, game.ended], [true, false], "the game before, not this one");
    await type("2\r");
    await type("a\r");
    before.clock.advance(60000);  // the pacer's clock
    await settle();
    assert.equal(game.ended, true);
    assert.equal(game.paused, false);
  });

  // Answers typed in one go are read one after the other: the page never
  // waits for, nor offers to pick, an answer already typed.
  it("reads answers typed ahead without waiting between them", async () => {
    const { seen, settle, type } = setUp();
    await settle();
    await type("2\ra\r");
    await settle();
    assert.equal(seen.states.filter((state) => state === "waiting").length, 1, seen.states.join());
    assert.deepEqual(seen.picking.filter(Boolean), [], "the start's prompt offered a pick");
  });

  // An answer typed ahead is typed once the program has read all before it,
  // however little it reads at a time.
  it("types each answer ahead once the one before is read", async () => {
    const program = fakeProgram(["A", "C", "E", "B", "F", "D"]);
    const { seen, settle, log, clock, store } = setUp({
      run: ({ read, write }) => program({ read: () => read(1), write }),
      typeAhead: ["2\r", "a\r"],
    });
    await settle();
    clock.advance(60000);
    await settle();
    assert.ok(log().includes(`${STEP_PROMPT}2\n\n${START_PROMPT}a\n`), JSON.stringify(log().slice(0, 400)));
    assert.deepEqual(seen.states.filter((state) => state === "waiting"), [], seen.states.join());
    assert.equal(store.state.game.prompts, 2, "each prompt read whole, for the log");
  });

  // The page draws the newest game; an older one's program may still be
  // writing, and is told all it wrote was taken.
  it("shows nothing more of a game left behind", async () => {
    let goOn = null;
    let written = null;
    const run = async ({ write }) => {
      await new Promise((resolve) => (goOn = resolve));
      written = write(1, bytes(`${LISTING}${STEP_PROMPT}`));
      return 0;
    };
    const { seen, settle, leave } = setUp({ run });
    await settle();
    leave();
    goOn();
    await settle();
    assert.equal(written, bytes(`${LISTING}${STEP_PROMPT}`).length);
    assert.deepEqual([seen.rings, seen.screen, seen.positions.length], [[], "", 0]);
  });

  // Ctrl-C ends the game on the page at once; the program's own exit,
  // coming after, changes nothing of it.
  it("keeps an interrupted game's end when its program exits after", async () => {
    let exit = null;
    const run = ({ write }) => {
      write(1, bytes(`${LISTING}${STEP_PROMPT}`));
      return new Promise((resolve) => (exit = resolve));
    };
    const { game, seen, settle } = setUp({ run });
    await settle();
    game.receive("\x03");
    const shown = [[...seen.states], [...seen.statuses]];
    exit(0);
    await settle();
    assert.deepEqual([seen.states, seen.statuses], shown);
    assert.ok(seen.recorded === undefined || seen.recorded.exit.interrupted, "the end became the program's");
  });

  // The terminal is the newest game's: what was typed into an older one
  // stays as it was, and an older count that was still going stops.
  it("takes back nothing typed into a game left behind, nor goes on with its count", async () => {
    const { seen, settle, type, leave } = setUp();
    await settle();
    await type("2");
    leave();
    await type("\x7f");
    assert.ok(seen.screen.endsWith(`${STEP_PROMPT}2`), JSON.stringify(seen.screen.slice(-20)));

    const playing = setUp();
    await playing.settle();
    await playing.type("2\r");
    await playing.type("a\r");
    playing.clock.advance(140);
    playing.leave();
    const shown = [playing.seen.positions.length, playing.seen.statuses.length];
    playing.clock.advance(60000);
    assert.deepEqual([playing.seen.positions.length, playing.seen.statuses.length], shown);
  });
});

describe("what the count shows as it plays", () => {
  // The ring flashes a turn's fruit as the count, playing or stepped, comes
  // to it; a position a person goes back to, counts to or opens at is only
  // shown.
  it("flashes each fruit the count takes as it plays, and nothing else", async () => {
    const { game, seen, settle, type, clock } = setUp();
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(140 * 4);
    game.pauseOrGoOn();
    const flashed = () => seen.positions.filter((_, ii) => seen.flashes[ii]).map(({ turn, hop }) => [turn, hop]);
    const played = [[1, 1], [2, 2], [3, 2], [4, 2]];
    assert.deepEqual(flashed(), played);
    const before = seen.flashes.length;
    game.back();
    game.countOne();
    game.countOne();
    assert.ok(seen.flashes.length > before);
    assert.deepEqual(flashed(), played, "moved by hand");

    const linked = setUp({ typeAhead: ["2\r", "a\r"], openAt: 3 });
    for (let ii = 0; ii < 5; ii += 1) {
      await linked.settle();
    }
    assert.equal(linked.seen.positions.at(-1).turn, 3);
    assert.deepEqual(linked.seen.flashes.filter(Boolean), [], "opened at a link's turn");
  });

  // A link gives a turn to open at: there is none while the count plays.
  it("links to no turn while the count plays, and to the turn paused at", async () => {
    const { game, seen, settle, type, clock } = setUp();
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(140 * 4);
    assert.ok(seen.positions.at(-1).turn >= 2);
    assert.equal(seen.links.at(-1), null);
    game.pauseOrGoOn();
    assert.equal(readLink(seen.links.at(-1)).turn, seen.positions.at(-1).turn);
  });

  // A link made at a fruit of a turn opens at that fruit; the address holds
  // the game all along, and the turn shown once the count is held or ended.
  it("opens a link at the fruit of its turn, and the address follows the game", async () => {
    for (const [openFruit, hop] of [[1, 1], [2, 2], [9, 2]]) {  // turn 3 passes 2 fruits: no 9th
      const { seen, settle } = setUp({ typeAhead: ["2\r", "a\r"], openAt: 3, openFruit });
      for (let ii = 0; ii < 5; ii += 1) {
        await settle();
      }
      assert.deepEqual([seen.positions.at(-1).turn, seen.positions.at(-1).hop], [3, hop], `fruit ${openFruit}`);
      const linked = readLink(seen.links.at(-1));
      assert.deepEqual([linked.turn, linked.fruit], [3, hop === 2 ? null : hop], "the link to the fruit shown");
    }
    const { game, seen, settle, type, clock } = setUp();
    await settle();
    assert.equal(seen.addresses.at(-1), "", "nothing typed: the page alone");
    await type("2\r");
    assert.equal(seen.addresses.at(-1), "#step=2&pace=normal");
    game.pauseOrGoOn();
    assert.deepEqual([seen.links.at(-1), seen.addresses.at(-1)], [null, "#step=2&pace=normal"], "held at no turn");
    game.pauseOrGoOn();
    await type("a\r");
    clock.advance(140 * 2);
    assert.equal(seen.addresses.at(-1), "#step=2&start=a&pace=normal", "no turn while the count plays");
    game.countOne();
    const { turn, hop } = seen.positions.at(-1);
    assert.equal(seen.addresses.at(-1), `#step=2&start=a&turn=${turn}&link=${hop}&pace=normal`);
    game.pauseOrGoOn();
    clock.advance(60000);
    await settle();
    assert.equal(seen.addresses.at(-1), "#step=2&start=a&turn=6&pace=normal", "the end, shown again by a reload");
    assert.equal(seen.links.at(-1), "#step=2&start=a", "a link plays the whole game");
  });

  // What a new game would take from a person: a turn shown short of the
  // end or gone back from it, or guesses made.
  it("is under way once a turn is shown, until its end is shown and kept", async () => {
    const { game, settle, type, clock } = setUp();
    await settle();
    const underWay = [game.underWay];
    await type("2\r");
    await type("a\r");
    clock.advance(140);
    underWay.push(game.underWay);  // the first turn shown
    clock.advance(60000);
    await settle();
    underWay.push(game.underWay);  // at the end
    game.goTo(3);
    underWay.push(game.underWay, game.shownTurn);
    game.goTo(6);
    underWay.push(game.underWay);
    assert.deepEqual(underWay, [false, true, false, true, 3, false]);
  });

  // The page is told how the count stands once each move has queued what
  // comes next, for what waits on it.
  it("says whether the count plays, is held or is idle", async () => {
    let mode = "watch";
    const { game, seen, settle, type, clock, mode: changeMode } = setUp({ guessing: mode === "guess" });
    const told = async () => {
      await settle();
      return seen.counts.at(-1);
    };
    const counts = [await told()];  // the program waits for the step
    await type("2\r");
    await type("a\r");
    counts.push(await told());
    game.pauseOrGoOn();
    counts.push(await told());
    mode = "guess";
    changeMode(mode);
    game.pauseOrGoOn();
    clock.advance(1000);
    counts.push(await told(), game.asking);
    game.guess("C");
    mode = "watch";
    changeMode(mode);
    clock.advance(60000);
    counts.push(await told());
    assert.deepEqual(counts, ["idle", "playing", "held", "held", true, "idle"]);
  });

  // At the end, Pause has nothing to pause: it says the end again, and
  // the pace stays as it was for the game after.
  it("says the end again at Pause once it is shown", async () => {
    const { game, seen, settle, type, clock, status } = setUp();
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(60000);
    await settle();
    const end = status();
    // Pause twice, then one fruit on, which pauses as it does anywhere.
    for (const [move, paused] of [[game.pauseOrGoOn, false], [game.pauseOrGoOn, false], [game.countOne, true]]) {
      const said = seen.statuses.length;
      move();
      assert.equal(seen.statuses.length, said + 1, "said again");
      assert.deepEqual(status(), end);
      assert.equal(game.paused, paused);
    }
  });

  // After Ctrl-C the count shows no further than it had come, even where
  // the program had written more.
  it("goes no further than an interrupt, gone back from", async () => {
    const { game, seen, settle, type, clock } = setUp();
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(140 * 4);
    game.receive("\x03");
    const { reached } = seen.turns.at(-1);
    game.back();
    game.pauseOrGoOn();
    clock.advance(60000);
    assert.ok(reached < 6);
    assert.equal(Math.max(...seen.positions.map(({ turn }) => turn)), reached);
  });
});

// The showing arms the pace once for each move: a change that moves nothing
// keeps the move's time; what is drawn anew is only what changed.
describe("the pace and the views, from the showing", () => {
  // A faster pace makes the moves due at once; the pace is then armed from
  // where they left the count, and the question is asked once.
  it("asks once when the pace is made faster as the count plays", async () => {
    const { seen, settle, type, store } = setUp({ guessing: true });
    await settle();
    await type("2\r");
    await type("a\r");
    store.commit(setPace, "instant");
    await settle();
    const asked = seen.spoken.filter((said) => said.startsWith("Which fruit will turn 2"));
    assert.deepEqual(asked, ["Which fruit will turn 2 take?"]);
    assert.equal(seen.counts.at(-1), "held");
  });

  it("keeps a move's time through changes that move nothing, and asks at once after a turn", async () => {
    let guessing = false;
    const { game, seen, settle, type, clock, mode } = setUp({ speed: "slow", guessing });
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(600 + 400);  // turn 1, and most of a fruit's time
    const drawn = seen.turns.length;
    game.point(1);  // no question: nothing moves, nor is drawn again
    assert.equal(seen.turns.length, drawn);
    clock.advance(200);
    assert.deepEqual(seen.positions.at(-1), { turn: 2, hop: 1, fruit: "B", total: 6, last: null });
    guessing = true;
    mode(guessing ? "guess" : "watch");
    clock.advance(600);  // turn 2's fruit, and the question of turn 3 with it
    assert.equal(game.asking, true);
    game.point(1);
    game.guessPointed();
    assert.equal(seen.pointed.at(-1), null, "the pick's pointer taken away");
    clock.advance(60000);
    const runs = (list) => list.filter((value, ii) => ii > 0 && value === list[ii - 1]);
    assert.deepEqual([runs(seen.asking), runs(seen.pointed)], [[], []], "told again, unchanged");

    guessing = false;
    const switched = setUp({ speed: "slow", guessing });
    await switched.settle();
    await switched.type("2\r");
    await switched.type("a\r");
    switched.clock.advance(600);  // turn 1's fruit: turn 2's first fruit is next
    guessing = true;
    switched.mode(guessing ? "guess" : "watch");
    switched.clock.advance(1);
    assert.equal(switched.game.asking, true, "the question of turn 2 waited for the fruit's time");
  });

  // The address holds a turn only at rest: not at every fruit as the count
  // plays on from a turn gone back to. Pause says at once what it does.
  it("holds the turn in the address at rest, and says Pause as soon as a pick lets the count go", async () => {
    let guessing = false;
    const { game, seen, settle, type, clock, mode } = setUp({ speed: "slow", guessing });
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(600 * 5 + 10);
    game.goTo(2);
    assert.equal(seen.addresses.at(-1), "#step=2&start=a&turn=2&pace=slow");
    game.pauseOrGoOn();
    const playing = seen.addresses.length;
    clock.advance(600 * 2 + 10);
    assert.deepEqual(seen.addresses.slice(playing - 1), Array(seen.addresses.length - playing + 1).fill("#step=2&start=a&pace=slow"));
    guessing = true;
    mode(guessing ? "guess" : "watch");
    clock.advance(60000);
    assert.equal(game.asking, true);
    game.pauseOrGoOn();
    assert.equal(seen.paused.at(-1), true);
    game.guess("A");
    assert.equal(seen.paused.at(-1), false, "Go on, while the count plays on");
  });

  it("tells how the count stands as it changes", async () => {
    const { game, seen, settle, type } = setUp();
    game.pauseOrGoOn();
    await settle();
    assert.equal(seen.counts.at(-1), "idle", "paused with nothing to show");
    game.pauseOrGoOn();
    await type("2\r");
    await type("a\r");
    assert.equal(seen.counts.at(-1), "playing");
    game.pauseOrGoOn();
    assert.equal(seen.counts.at(-1), "held", "paused with more to show");
  });

  // What the program writes after an interrupt is not taken: the game ends
  // where the interrupt stopped it.
  it("takes nothing the program writes after an interrupt", async () => {
    let more;
    const run = async ({ read, write }) => {
      const out = (text) => write(1, new TextEncoder().encode(text));
      out(`This program will cycle through these fruits: \n${RING.join(", ")}, \n\n${STEP_PROMPT}`);
      await read(64);
      out("Now adding A to the salad.\nNow adding C to the salad.\n");
      await new Promise((resolve) => {
        more = resolve;
      });
      out("Now adding E to the salad.\nNow adding B to the salad.\n");
      return 0;
    };
    const { game, settle, type, clock, status } = setUp({ run });
    await settle();
    await type("2\r");
    clock.advance(60000);
    game.receive("\x03");
    more();
    await settle();
    game.goTo(1);
    assert.equal(status()[0], "Turn 1 of 2: A, the fruit to start with.");
  });
});

describe("Guess mode, from the keyboard and by hand", () => {
  it("takes no guess before a question, nor a pointed pick before a fruit is pointed at", async () => {
    let guessing = false;
    const { game, settle, type, clock, mode } = setUp({ speed: "slow", guessing });
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(600);
    assert.equal(game.guess("A"), false, "watching");
    guessing = true;
    mode(guessing ? "guess" : "watch");
    clock.advance(60000);
    assert.equal(game.asking, true);
    assert.equal(game.guessPointed(), false);
    assert.equal(game.asking, true, "nothing pointed at was picked");
  });

  // Guess mode turned on part way through a walk lets the walk end, and
  // asks at the start of the next turn; counting a fruit on asks first.
  it("asks at the next turn's start, whatever the move that comes to it", async () => {
    let guessing = false;
    const { game, seen, settle, type, clock, status, mode } = setUp({ speed: "slow", guessing });
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(600 + 600 + 10);  // turn 1's fruit, and one fruit into turn 2's walk
    assert.deepEqual(seen.positions.at(-1), { turn: 2, hop: 1, fruit: "B", total: 6, last: null });
    guessing = true;
    mode(guessing ? "guess" : "watch");
    assert.equal(game.asking, false, "asked part way through a walk");
    clock.advance(600);
    assert.deepEqual(seen.positions.at(-1), { turn: 2, hop: 2, fruit: "C", total: 6, last: null });
    assert.equal(seen.guesses.at(-1), null);
    clock.advance(60000);
    assert.equal(game.asking, true);
    game.guess("D");
    clock.advance(600);
    assert.deepEqual(seen.positions.at(-1), { turn: 3, hop: 1, fruit: "D", total: 6, last: null });
    assert.equal(seen.guesses.at(-1), null, "the answer shown before the turn's fruit");
    game.pauseOrGoOn();
    game.countOne();
    assert.deepEqual(seen.guesses.at(-1), { pick: "D", taken: "E", right: false });
    assert.equal(game.asking, false);
    game.countOne();
    assert.equal(game.asking, true, "one fruit on went past the question");
    assert.match(status()[0], /^Not D: the count took E\. Turn 4 of 6: which fruit will the count take\?/);
  });

  // A pick made while a later turn is shown brings the showing back to the
  // question at once; a pick at the question itself is said once the count
  // shows its answer.
  it("shows the question's place at a pick made from a later turn", async () => {
    let guessing = false;
    const { game, seen, settle, type, clock, mode } = setUp({ speed: "slow", guessing });
    await settle();
    await type("2\r");
    await type("a\r");
    clock.advance(600 + 1200 + 1200 + 10);  // to turn 3
    game.pauseOrGoOn();
    game.goTo(1);
    guessing = true;
    mode(guessing ? "guess" : "watch");
    game.step();
    assert.equal(game.asking, true);
    const statuses = seen.statuses.length;
    game.guess("C");
    assert.equal(seen.statuses.length, statuses, "said before its answer is shown");
    clock.advance(60000);
    assert.equal(game.asking, true);
    game.goTo(3);
    game.guess("E");
    assert.equal(seen.positions.at(-1).turn, 2, "left at the later turn");
  });
});
