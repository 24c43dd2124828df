// Work for when the page has nothing else to do.

// Runs then() once the browser is idle, or after timeout ms at the latest;
// on the next task where the browser cannot tell when it is idle.
export function whenIdle(then, timeout) {
  if (typeof requestIdleCallback === "function") {
    requestIdleCallback(then, { timeout });
  } else {
    setTimeout(then);
  }
}
