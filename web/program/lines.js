// Text cut into lines, for every module that takes text a line at a time.

// The pieces of text, each cut after its "\n": the lines it completes, each
// with its "\n", then what follows the last "\n", if anything.
export function linePieces(text) {
  return text.split(/(?<=\n)/).filter((piece) => piece !== "");
}

// Returns { push(text), rest() } that assembles lines from the pieces the
// program writes. push gives the lines its text completes, in order, each with
// its "\n" (an empty array if none). rest gives the partial line held so far
// ("" if none) and forgets it: call it when the program waits for input, as a
// prompt has no line end and would otherwise run into the next line.
export function makeLineSplitter() {
  let pending = "";
  return {
    push(text) {
      const lines = [];
      for (const piece of linePieces(text)) {
        pending += piece;
        if (piece.endsWith("\n")) {
          lines.push(pending);
          pending = "";
        }
      }
      return lines;
    },
    rest() {
      const partial = pending;
      pending = "";
      return partial;
    },
  };
}
