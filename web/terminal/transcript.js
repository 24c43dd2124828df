// The transcript: everything the terminal showed, echoed input included, in
// the page's log (role="log"), so that a screen reader can follow the game and
// read it back. The log grows by whole lines: a screen reader speaks what is
// added to a live region, and a line added in pieces would be spoken in pieces.

import { linePieces } from "../program/lines.js";

// Returns { add, flush, clear, quiet, text } writing into element, the log.
// add(text, { error }) adds text; error marks the program's standard error,
// shown as <span class="error"> inside the line(s) it falls in. Each line is
// one <span class="line"> child of the log holding the line's text and its
// "\n", so that element.textContent is everything shown. A line goes into the
// log once its "\n" comes, or at flush() (call it when the program waits for
// input, after a prompt); what then completes that line is appended to the
// same node. clear() empties the log. text() is everything added since the
// last clear, a partial line not yet in the log included.
// Some lines are never spoken, as the page says them another way: those
// added while quiet(true) holds, as the count is said; those that hold an
// error, a report the page says in plain words; and after a clear, those
// up to the first flush, the notice, the listing and the first prompt,
// which would be a dozen lines at once (the page says what to type).
// quiet(false) speaks what comes next again: at once if nothing went into
// the log unspoken since the last clear, and otherwise once it has been
// drawn (afterDrawn(run), by default after the next frame), as a screen
// reader would speak lines that a live log has just been given.
export function makeTranscript(element, {
  afterDrawn = (run) => requestAnimationFrame(() => setTimeout(run)),
} = {}) {
  const log = {
    element,
    afterDrawn,
    pending: [],  // { text, error } runs of the line not yet in the log
    open: null,  // the line node in the log whose "\n" has not come yet
    unspoken: false,  // something went into the log while it was not live
    quiet: false,  // what quiet() last asked
    opening: false,  // a clear, and no flush since
    asked: null,  // the last time the log was to turn live, so that a later change wins over it
  };
  return {
    add(text, { error = false } = {}) {
      for (const piece of linePieces(text)) {
        hold(log, piece, error);
        if (piece.endsWith("\n")) {
          show(log);
          log.open = null;
        }
      }
    },
    flush() {
      show(log);
      if (log.opening) {
        log.opening = false;
        settle(log);
      }
    },
    quiet(on) {
      log.quiet = on;
      settle(log);
    },
    clear() {
      log.pending = [];
      log.open = null;
      log.unspoken = false;
      log.opening = true;
      element.textContent = "";
      settle(log);
    },
    text() {
      return element.textContent + log.pending.map((run) => run.text).join("");
    },
  };
}

const live = (log, on) => log.element.setAttribute("aria-live", on ? "polite" : "off");

// The log turns live, or not, as it now should: once what went in unspoken
// has been drawn.
function settle(log) {
  const call = {};
  log.asked = call;
  if (log.quiet || log.opening || !log.unspoken) {
    live(log, !log.quiet && !log.opening);
    return;
  }
  log.afterDrawn(() => {
    if (call === log.asked) {
      log.unspoken = false;
      live(log, true);
    }
  });
}

function hold(log, text, error) {
  const last = log.pending.at(-1);
  if (last && last.error === error) {
    last.text += text;
  } else {
    log.pending.push({ text, error });
  }
}

// Moves the held runs into the log; a new line node is filled before it is
// attached, so that it arrives whole. A line that holds a report goes in
// unspoken.
function show(log) {
  const { element, pending } = log;
  if (pending.length === 0) {
    return;
  }
  const line = log.open ?? element.ownerDocument.createElement("span");
  for (const { text, error } of pending) {
    if (error) {
      const span = element.ownerDocument.createElement("span");
      span.className = "error";
      span.textContent = text;
      line.append(span);
    } else {
      line.append(text);
    }
  }
  log.pending = [];
  const report = pending.some((run) => run.error);
  if (report) {
    live(log, false);
  }
  if (log.open === null) {
    line.className = "line";
    element.append(line);
    log.open = line;
  }
  log.unspoken ||= element.getAttribute("aria-live") === "off";
  if (report) {
    settle(log);
  }
}
