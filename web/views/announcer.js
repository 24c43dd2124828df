// What a screen reader is told, through a live region of the page's own
// (role="status"): the takes of the count at speech's pace, said together
// when they come faster than that, and what a person does at once
// (speech.js works out what is said and when; this keeps the timer).

import { dueAt, forgetTakes, holdTake, makeSpeech, sayDue, sayNow } from "./speech.js";

// Returns { take(turn, name), now(text, before), forget() } writing into
// element. take holds a take of the count, said once a gap has passed since
// the last message, with any others held by then; now says text at once,
// after the takes held of the turns before `before` (all of them without
// it); forget drops the takes held, of a game left behind. now and
// schedule stand for performance.now and setTimeout, cancel for
// clearTimeout (given null too, as clearTimeout is).
export function makeAnnouncer(element, {
  gap = 1000,
  now = () => performance.now(),
  schedule = setTimeout,
  cancel = clearTimeout,
} = {}) {
  const speech = makeSpeech(gap);
  let timer = null;

  function say(text) {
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
    now(text, before = Infinity) {
      cancel(timer);  // nothing is held after it: the takes are said here
      timer = null;
      say(sayNow(speech, text, now(), before));
    },
    forget() {
      cancel(timer);
      timer = null;
      forgetTakes(speech);
    },
  };
}
