import assert from "node:assert/strict";
import { test } from "node:test";

import { makeAnnouncer } from "./announcer.js";
import { MOST_WORDS } from "./speech.js";

// An announcer on a clock the test moves, with what its region said and when.
function setUp({ loaded = (run) => run() } = {}) {
  let now = 0;
  let timer = null;
  const said = [];
  const region = {
    get textContent() {
      return said.at(-1)?.[0] ?? "";
    },
    set textContent(text) {
      said.push([text, now]);
    },
  };
  const announcer = makeAnnouncer(region, {
    gap: 1000,
    now: () => now,
    schedule: (callback, ms) => {
      assert.equal(timer, null, "a second timer");
      timer = { callback, at: now + ms };
      return timer;
    },
    cancel: (cancelled) => {
      assert.equal(cancelled, timer);
      timer = null;
    },
    loaded,
  });
  // The timer set, or null: { callback, at }.
  const pending = () => timer;
  // Runs the timer now, whether it is due or not.
  const fire = () => {
    const { callback } = timer;
    timer = null;
    callback();
  };
  // Moves the clock on by ms, running the timer when it is due; a timer
  // due now runs too, as a browser's runs after the task that set it.
  const advance = (ms) => {
    const end = now + ms;
    while (timer && timer.at <= end) {
      const { callback, at } = timer;
      timer = null;
      now = at;
      callback();
    }
    now = end;
  };
  return { announcer, said, advance, pending, fire };
}

const NAMES = Array.from({ length: 54 }, (_, ii) => `FRUIT_${String.fromCharCode(65 + (ii % 26))}${ii}`);

// What the messages say of the takes, in the order said: [first turn,
// last turn, the names said] of each, every name for takes said by name,
// the latest alone for takes counted, none for the word on them before
// the end.
function takesSaid(said) {
  const takes = [];
  const pattern = /Turns? (\d+)(?: to (\d+))?: (?:(\d+) fruits(?:, the last ([A-Z0-9_]+))?|([A-Z0-9_]+(?:, [A-Z0-9_]+)*))/g;
  for (const [text] of said) {
    for (const [, first, last = first, count, latest, names] of text.matchAll(pattern)) {
      const turns = Number(last) - Number(first) + 1;
      assert.equal(Number(count ?? names.split(", ").length), turns, text);
      takes.push([Number(first), Number(last), names?.split(", ") ?? (latest ? [latest] : [])]);
    }
  }
  return takes;
}

// A game of 54 turns, one every `each` ms (slow with steps 3 and 1, normal,
// fast, all at once), and its end as the last turn shows: the messages say
// every turn once, in order, each in about ten words at most, and each
// waits until the one before could have been said, but the end, said at
// once with a word on the takes not said yet. The takes that come slower
// than speech are said each alone, those at the slow pace each by name.
test("every take of a game is said once, in order, in few words, as fast as speech goes", () => {
  for (const each of [1800, 600, 140, 45, 0]) {
    const { announcer, said, advance } = setUp();
    for (let turn = 1; turn <= 54; turn += 1) {
      if (turn > 1 && each > 0) {
        advance(each);  // all at once, the turns come in one task
      }
      announcer.take(turn, NAMES[turn - 1]);
    }
    announcer.now(`${NAMES[53]} is the last fruit.`);
    advance(5000);
    const ranges = takesSaid(said);
    assert.deepEqual(ranges.map(([first]) => first), [1, ...ranges.slice(0, -1).map(([, last]) => last + 1)],
                     `every ${each} ms: ${said}`);
    assert.equal(ranges.at(-1)[1], 54);
    for (const [first, last, names] of ranges) {
      const named = names.length === last - first + 1 ? names : names.slice(-1);
      assert.deepEqual(named, NAMES.slice(last - named.length, last), `every ${each} ms: ${said}`);
    }
    assert.ok(said.every(([text]) => text.split(" ").length <= MOST_WORDS), `every ${each} ms: ${said}`);
    const spoken = said.slice(0, -1).map(([text, at], ii) => [said[ii + 1][1] - at, text.split(" ").length]);
    assert.ok(spoken.slice(0, -1).every(([gap, words]) => gap >= Math.max(1000, words * 1000 / 3) - 1e-6),
              `every ${each} ms: ${spoken}`);
    assert.ok(said.at(-1)[0].endsWith(`${NAMES[53]} is the last fruit.`));
    assert.equal(said.at(-1)[1], 53 * each, "the end waited");
    if (each >= 1000) {
      assert.deepEqual(said.slice(0, 53), NAMES.slice(0, 53).map((name, ii) => [`Turn ${ii + 1}: ${name}`, ii * each]));
    }
    if (each === 600) {
      assert.ok(ranges.slice(0, -1).every(([first, last, names]) => names.length === last - first + 1), said);
    }
    if (each === 0) {
      assert.deepEqual(said, [["Turns 1 to 54: 54 fruits. FRUIT_B53 is the last fruit.", 0]],
                       "all at once is one message");
    }
  }
});

// What a person does is said at once, at the turn it stands at: the takes
// held before it are left to the log.
test("what a person does is said at once, in place of the takes held", () => {
  const { announcer, said, advance } = setUp();
  announcer.take(1, "PEACH");
  advance(0);
  advance(100);
  announcer.take(2, "LIME");
  announcer.take(3, "FIG");
  announcer.now("Paused at turn 3 of 54: FIG, after counting 3 fruits.", 3);
  advance(5000);
  assert.deepEqual(said, [["Turn 1: PEACH", 0], ["Paused at turn 3 of 54: FIG, after counting 3 fruits.", 100]]);
});

// A game left behind, mid-count, says nothing more: neither when its timer
// would have run nor before the next game's first words.
test("forgets the takes of a game left behind", () => {
  const { announcer, said, advance } = setUp();
  announcer.take(1, "PEACH");
  advance(100);
  announcer.take(2, "LIME");
  announcer.take(3, "FIG");
  announcer.forget();
  advance(5000);
  assert.deepEqual(said, [["Turn 1: PEACH", 0]]);
  announcer.now("Playing: answer in the terminal.");
  assert.deepEqual(said.at(-1), ["Playing: answer in the terminal.", 5100]);
  announcer.take(1, "APPLE");
  advance(2000);
  assert.deepEqual(said.at(-1), ["Turn 1: APPLE", 5100 + 5000 / 3], "five words said first");
});

// A person pausing and stepping over and over says the same words again,
// and a live region that is given its own text says nothing: the words
// change in a way speech does not hear.
test("the same words said again are still spoken", () => {
  const { announcer, said } = setUp();
  const words = "Paused at turn 3 of 54: FIG, after counting 3 fruits.";
  announcer.now(words);
  announcer.now(words);
  announcer.now(words);
  assert.equal(said.length, 3);
  assert.ok(said.every(([text]) => text.trim() === words), said);
  assert.notEqual(said[1][0], said[0][0]);
  assert.notEqual(said[2][0], said[1][0]);
});

// What is said at once takes the takes held with it, and leaves no timer
// to wake for them; a take after it waits its gap from that message.
test("what is said at once leaves no timer, and the next take waits its gap", () => {
  const { announcer, said, advance, pending } = setUp();
  announcer.take(1, "PEACH");
  advance(0);
  announcer.take(2, "LIME");
  assert.notEqual(pending(), null);
  advance(300);
  announcer.now("Paused at turn 2 of 54: LIME, after counting 2 fruits.");
  assert.equal(pending(), null);
  announcer.now("Paused.");
  assert.equal(pending(), null);
  advance(500);
  announcer.take(3, "FIG");
  assert.equal(pending().at, 1300);
  advance(5000);
  assert.deepEqual(said.at(-1), ["Turn 3: FIG", 1300]);
});

// A timer may run a little before its time (a browser's clock and its
// timers are apart): the takes are then not said early, and the timer is
// set again for them.
test("a timer that runs early says nothing and is set again", () => {
  const { announcer, said, advance, pending, fire } = setUp();
  announcer.take(1, "PEACH");
  advance(0);
  announcer.take(2, "LIME");
  advance(999);
  assert.equal(pending().at, 1000);
  fire();
  assert.deepEqual(said, [["Turn 1: PEACH", 0]]);
  assert.equal(pending().at, 1000);
  advance(1);
  assert.deepEqual(said.at(-1), ["Turn 2: LIME", 1000]);
});

// Without a clock handed in, the announcer keeps the page's: a take after
// a message waits the gap on it.
test("the page's own clock and timer keep the gap", async () => {
  const said = [];
  const region = { textContent: "" };
  const announcer = makeAnnouncer(region, { gap: 40, loaded: (run) => run() });
  const start = performance.now();
  announcer.now("Paused.");
  announcer.take(2, "LIME");
  assert.equal(region.textContent, "Paused.");
  await new Promise((done) => {
    const look = () => {
      if (region.textContent === "Paused.") {
        setTimeout(look, 5);
      } else {
        said.push([region.textContent, performance.now() - start]);
        done();
      }
    };
    look();
  });
  assert.equal(said[0][0], "Turn 2: LIME");
  assert.ok(said[0][1] >= 35, `said after ${said[0][1]} ms`);
});

// A live region changed while the page loads is not spoken: what is said
// by then waits for the page to load, and only the last of it is said.
test("what is said while the page loads is said once it has loaded, the last of it", () => {
  let load = null;
  const { announcer, said } = setUp({ loaded: (run) => {
    load = run;
  } });
  announcer.now("Presenting.");
  announcer.now("Type a step size, then Enter.");
  assert.deepEqual(said, []);
  load();
  assert.deepEqual(said, [["Type a step size, then Enter.", 0]]);
  announcer.now("Paused.");
  assert.deepEqual(said.at(-1), ["Paused.", 0]);
});

// Loaded before the announcer is made, the page speaks at once; otherwise
// on its load event.
test("the page's load is its document's", () => {
  const { document, addEventListener } = globalThis;
  const listeners = [];
  try {
    for (const [state, spoken] of [["complete", "Playing."], ["interactive", ""], ["loading", ""]]) {
      globalThis.document = { readyState: state };
      globalThis.addEventListener = (name, run, options) => listeners.push([name, run, options]);
      const region = { textContent: "" };
      makeAnnouncer(region).now("Playing.");
      assert.equal(region.textContent, spoken, state);
      if (spoken === "") {
        const [name, run, options] = listeners.pop();
        assert.deepEqual([name, options], ["load", { once: true }]);
        run();
        assert.equal(region.textContent, "Playing.");
      }
    }
    assert.deepEqual(listeners, []);
  } finally {
    globalThis.document = document;
    globalThis.addEventListener = addEventListener;
  }
});
