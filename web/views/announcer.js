// What a screen reader is told, through a live region of the page's own
// (role="status"): the takes of the count at speech's pace, said together
// when they come faster than that, and what a person does at once, each in
// a few words (speech.js works out what is said and when; this keeps the
// timer).

import { dueAt, forgetTakes, holdTake, makeSpeech, sayDue, sayNow } from "./speech.js";

// Returns { take(turn, name), now(text, at), forget() } writing into
// element. take holds a take of the count, said once the last message could
// have been said, with any others held by then; now says text at once, in a
// few words: at a turn (`at`) in place of the takes held, and of no turn
// after a word on them; forget drops the takes held, of a game left behind.
// now and schedule stand for performance.now and setTimeout, cancel for
// clearTimeout (given null too, as clearTimeout is). A live region changed
// while the page loads is not spoken: what is said before loaded(run) runs
// run waits for it, the last of it said then (by default, once the page's
// load event has come).
export function makeAnnouncer(element, {
  gap = 1000,
  now = () => performance.now(),
  schedule = setTimeout,
  cancel = clearTimeout,
  loaded = onLoad,
} = {}) {
  const speech = makeSpeech(gap);
  let timer = null;
  let waiting = "";  // the last words said before the page had loaded
  let loading = true;
  loaded(() => {
    loading = false;
    if (waiting !== "") {
      say(waiting);
    }
  });

  function say(text) {
    if (loading) {
      waiting = text;
      return;
    }
    // The same words again would not be spoken: a live region speaks changes.
    element.textContent = element.textContent === text ? `${text}\u00a0` : text;
  }

  // Sets the timer for the takes held, unless it is set: they are said
  // together when it runs, even those that come in the same moment, as at
  // the pace "all at once".
  function plan() {
    const at = dueAt(speech);
    if (at !== null && timer === null) {
      timer = schedule(() => {
        timer = null;
        const words = sayDue(speech, now());
        if (words !== null) {
          say(words);
        }
        plan();
      }, Math.max(at - now(), 0));
    }
  }

  return {
    take(turn, name) {
      holdTake(speech, turn, name);
      plan();
    },
    now(text, at = Infinity) {
      cancel(timer);  // nothing is held after it: the takes are said here, or left
      timer = null;
      say(sayNow(speech, text, now(), at));
    },
    forget() {
      cancel(timer);
      timer = null;
      forgetTakes(speech);
    },
  };
}

// Runs run once the page has loaded: at once if it has.
function onLoad(run) {
  if (document.readyState === "complete") {
    run();
  } else {
    addEventListener("load", run, { once: true });
  }
}
