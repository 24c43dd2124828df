// Where the terminal's cursor stands after some text, computed the way the
// terminal lays text out (auto-wrap on, "\n" taken as "\r\n"), so that typed
// text can be taken off the screen again: back over wrapped rows, the gap a
// wide character leaves at a row's end, and the room a tab took.
import { codepointWidth, graphemes } from "./cells.js";

const ESC = 0x1b;

// The index just past the escape sequence that starts at `start` (an ESC):
// ESC [ parameters and a final byte, or ESC and one other character. A
// sequence cut off by the end of the text runs to that end.
function pastEscape(text, start) {
  let index = start + 1;
  if (text[index] !== "[") {
    return Math.min(index + 1, text.length);
  }
  index += 1;
  // Stryker disable next-line EqualityOperator: past the text's end, layout stops all the same
  while (index < text.length) {
    const code = text.charCodeAt(index);
    index += 1;
    if (code >= 0x40 && code <= 0x7e) {
      break;
    }
  }
  return index;
}

// Where the cursor is, as { row, column }, after `text` is written from
// `from` in a terminal `columns` wide. Rows count from the row of `from`.
// `column === columns` is the pending wrap after the last column was filled:
// the cursor shows on that column, and the next printed character wraps first.
// Escape sequences are taken to move nothing: this follows printed text, not
// cursor addressing.
export function layout(text, columns, from = { row: 0, column: 0 }) {
  let { row, column } = from;
  let index = 0;
  while (index < text.length) {
    const codepoint = text.codePointAt(index);
    if (codepoint === ESC) {
      index = pastEscape(text, index);
      continue;
    }
    index += codepoint > 0xffff ? 2 : 1;
    if (codepoint === 0x0a) {
      row += 1;
      column = 0;
    } else if (codepoint === 0x0d) {
      column = 0;
    } else if (codepoint === 0x09) {
      // Tab stops every 8 columns; a tab never wraps, and stops at the last
      // column. From the pending wrap it does nothing.
      if (column < columns) {
        column = Math.min(Math.floor(column / 8) * 8 + 8, columns - 1);
      }
    } else if (codepoint === 0x08) {
      // From the pending wrap the terminal first steps onto the last column.
      column = Math.max(Math.min(column, columns - 1) - 1, 0);
    } else {
      // Controls and width-0 characters take no room: a combining mark joins
      // the cell before it, and does not wrap even from the pending wrap.
      const width = codepointWidth(codepoint);
      if (column + width > columns) {
        row += 1;
        column = 0;  // a wide character at the last column leaves that cell empty
      }
      column += width;
    }
  }
  return { row, column };
}

// The moves that bring the cursor from `now` back to `target`, then the erase
// of everything from there to the end of the screen.
function moveBack(now, target) {
  let moves = "\r";
  const up = now.row - target.row;
  if (up > 0) {
    moves += `\x1b[${up}A`;
  }
  if (target.column > 0) {
    moves += `\x1b[${target.column}C`;  // CSI C takes 0 as 1: never send it
  }
  return moves + "\x1b[J";
}

// A writer on `terminal` (with `cols` and `write(text)`) that keeps the line
// the cursor is on, since the last "\n", so that it can take typed text off
// the screen. `write(text)` writes text to the terminal. `erase(tail)`, when
// the line ends with `tail`, brings the cursor back to where it stood before
// `tail` was written and erases from there to the end of the screen; it throws
// if the line does not end with `tail`. Everything written to the terminal
// must go through `write`, or the kept line no longer matches the screen.
export function makeScreen(terminal) {
  let line = "";
  return {
    write(text) {
      terminal.write(text);
      const lineEnd = text.lastIndexOf("\n");
      // Stryker disable next-line all: the lines before take only time to lay out, ending at their line end
      line = lineEnd < 0 ? line + text : text.slice(lineEnd + 1);
    },
    erase(tail) {
      if (!line.endsWith(tail)) {
        throw new Error(`cannot erase ${JSON.stringify(tail)}: the line does not end with it`);
      }
      // The width is read now: the terminal is refitted when the page resizes.
      const columns = terminal.cols;
      const kept = line.slice(0, line.length - tail.length);
      const before = layout(kept, columns);
      const now = layout(tail, columns, before);
      line = kept;
      if (before.column < columns) {
        terminal.write(moveBack(now, before));
        return;
      }
      if (now.row === before.row) {
        return;  // the tail took no room after a full row: nothing to take off
      }
      // The cursor cannot be moved into a pending wrap: it goes back to the
      // last character kept, which is written again to leave the cursor
      // waiting to wrap, just where a further erase or echo expects it.
      // Tabs after it took no room there, and are not written again.
      const printed = kept.replace(/\t+$/, "");
      // Stryker disable next-line MethodExpression: the whole line ends in the same cluster, only slower
      const last = graphemes(printed.slice(-32)).at(-1);
      const at = layout(printed.slice(0, printed.length - last.length), columns);
      terminal.write(moveBack(now, at) + last);
    },
  };
}
