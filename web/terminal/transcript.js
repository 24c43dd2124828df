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
// last clear, a partial line not yet in the log included. quiet(true) keeps
// what is added from being spoken, while the count is said another way;
// quiet(false) speaks what comes next again: at once if nothing was added
// while quiet since the last clear, and otherwise once what was added has
// been drawn (afterDrawn(run), by default after the next frame), as a
// screen reader would speak lines that a live log has just been given.
export function makeTranscript(element, {
  afterDrawn = (run) => requestAnimationFrame(() => setTimeout(run)),
} = {}) {
  const doc = element.ownerDocument;
  let pending = [];  // { text, error } runs of the line not yet in the log
  let open = null;  // the line node in the log whose "\n" has not come yet
  let addedQuiet = false;  // something went into the log while it was quiet
  let asked = null;  // the last call of quiet, so that a later one wins over a live log still to come
  const live = (on) => element.setAttribute("aria-live", on ? "polite" : "off");

  function hold(text, error) {
    const last = pending[pending.length - 1];
    if (last && last.error === error) {
      last.text += text;
    } else {
      pending.push({ text, error });
    }
  }

  // Moves the held runs into the log; a new line node is filled before it is
  // attached, so that it arrives whole.
  function show() {
    if (pending.length === 0) {
      return;
    }
    const line = open ?? doc.createElement("span");
    for (const { text, error } of pending) {
      if (error) {
        const span = doc.createElement("span");
        span.className = "error";
        span.textContent = text;
        line.append(span);
      } else {
        line.append(text);
      }
    }
    pending = [];
    if (open === null) {
      line.className = "line";
      element.append(line);
      open = line;
    }
    addedQuiet ||= element.getAttribute("aria-live") === "off";
  }

  return {
    add(text, { error = false } = {}) {
      for (const piece of linePieces(text)) {
        hold(piece, error);
        if (piece.endsWith("\n")) {
          show();
          open = null;
        }
      }
    },
    flush() {
      show();
    },
    quiet(on) {
      const call = {};
      asked = call;
      if (on || !addedQuiet) {
        live(!on);
        return;
      }
      afterDrawn(() => {
        if (call === asked) {
          addedQuiet = false;
          live(true);
        }
      });
    },
    clear() {
      pending = [];
      open = null;
      addedQuiet = false;
      element.textContent = "";
    },
    text() {
      return element.textContent + pending.map((run) => run.text).join("");
    },
  };
}
