// The transcript: everything the terminal showed, echoed input included, as
// text with a line end as a new line, in the page's log (role="log"), so that a
// screen reader can follow the game and read it back.
"use strict";

function makeTranscript(element) {
  return {
    clear() {
      element.textContent = "";
    },
    // Adds text; an error report is marked as one.
    add(text, { error = false } = {}) {
      if (text === "") {
        return;
      }
      const piece = document.createElement("span");
      if (error) {
        piece.className = "error";
      }
      piece.textContent = text;
      element.append(piece);
    },
    text() {
      return element.textContent;
    },
  };
}
