// What a screen reader is told, through a live region of the page's own
// (role="status"). Speech is slower than the count: while the count plays,
// a message goes out at most once a `gap`, the latest one kept for when the
// gap is over and the ones between dropped. What a person does is said at
// once.

// Returns { now(text), soon(text) } writing into element. now says text at
// once, and drops a message held back; soon says it at once if nothing was
// said in the last gap, and otherwise holds it for the gap's end, in place of
// any message held before. now and schedule stand for performance.now and
// setTimeout, cancel for clearTimeout (which takes null for no timer).
export function makeAnnouncer(element, {
  gap = 1000,
  // Stryker disable next-line ArrowFunction: the tests keep the time with a clock of their own
  now = () => performance.now(),
  schedule = setTimeout,
  cancel = clearTimeout,
} = {}) {
  let saidAt = -Infinity;
  let held = null;
  let timer = null;

  function say(text) {
    // The same words again would not be spoken: a live region speaks changes.
    element.textContent = element.textContent === text ? `${text}\u00a0` : text;
    saidAt = now();
  }

  return {
    now(text) {
      held = null;
      cancel(timer);
      timer = null;
      say(text);
    },
    soon(text) {
      const wait = saidAt + gap - now();
      if (wait <= 0 && timer === null) {
        say(text);
        return;
      }
      held = text;
      timer ??= schedule(() => {
        timer = null;
        say(held);  // now() takes the timer away with what it held
        held = null;
      }, Math.max(wait, 0));
    },
  };
}
