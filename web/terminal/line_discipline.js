// The terminal's line discipline, as a Unix terminal has it in canonical
// mode: typed characters echo and gather in a line that can still be edited
// (Backspace, Ctrl-U, Ctrl-W), Enter sends the line with its line end, Ctrl-D
// sends what is typed (on an empty line: the end of the input), and Ctrl-C
// interrupts. A paste goes through it as if typed; keys that send escape
// sequences (arrows, function keys) edit nothing and are dropped.
import { graphemes } from "./cells.js";

// A run of characters that are simply typed: everything but the C0 and C1
// controls and DEL (together, Unicode's Cc). Tab is handled on its own.
const plainRun = /\P{Cc}+/uy;

const regionalIndicator = /\p{Regional_Indicator}/u;

// Where an escape sequence stands, between calls: a key's sequence may come
// split across two of them.
const GROUND = 0;
const ESCAPE = 1;  // after ESC
const CSI = 2;  // after ESC [, in the parameters and intermediates
const SS3 = 3;  // after ESC O: one more character

function isBlank(character) {
  return character === " " || character === "\t";
}

// The last grapheme cluster of a non-empty line. Segmenting the whole line
// for each Backspace would make a long pasted line slow to take back, so only
// its end is segmented, wider until the answer is sure. Cut off from what
// precedes it, the window may show a boundary that is not one (an emoji
// sequence's joiner whose emoji lies before the window), but only as its
// first: the rules look back no further than the cluster before. Pairs of
// regional indicators (flags) are the exception, counted from the line's start.
function lastCluster(line) {
  for (let size = 64; ; size *= 2) {
    if (size >= line.length) {
      return graphemes(line).at(-1);
    }
    const clusters = graphemes(line.slice(line.length - size));
    const last = clusters.at(-1);
    if (clusters.length >= 3 && !regionalIndicator.test(last)) {
      return last;
    }
  }
}

// The end of the line that Ctrl-W takes away: trailing blanks, then the word
// before them.
function lastWord(line) {
  let start = line.length;
  while (start > 0 && isBlank(line[start - 1])) {
    start -= 1;
  }
  while (start > 0 && !isBlank(line[start - 1])) {
    start -= 1;
  }
  return line.slice(start);
}

// Returns `receive(data)`, which takes whatever the terminal received from
// the keyboard or a paste: one key, a whole paste, or part of an escape
// sequence. It calls `echo(text)` to show text, `erase(text)` to take that
// typed text off the end of what is shown, `send(text)` to hand text to the
// program, `end()` to end the program's input and `interrupt()` to interrupt
// it. The calls come in the order their effects must happen; echoes may be
// gathered into fewer calls.
export function makeLineDiscipline({ echo, erase, send, end, interrupt }) {
  let line = "";
  let escape = GROUND;
  let afterReturn = false;  // a line feed right after a carriage return ends no second line
  let shown = "";  // echoed text not yet handed to `echo`

  function flush() {
    if (shown !== "") {
      echo(shown);
      shown = "";
    }
  }

  function takeBack(tail) {
    if (tail !== "") {
      flush();
      line = line.slice(0, line.length - tail.length);
      erase(tail);
    }
  }

  function endLine(text) {
    flush();
    line = "";
    send(text);
  }

  // Takes one control character; false when the rest of the data is to be dropped.
  function control(character) {
    const wasAfterReturn = afterReturn;
    afterReturn = character === "\r";
    switch (character) {
      case "\r":
        shown += "\r\n";
        endLine(line + "\n");
        break;
      case "\n":
        if (!wasAfterReturn) {
          shown += "\r\n";
          endLine(line + "\n");
        }
        break;
      case "\t":
        line += "\t";
        shown += "\t";
        break;
      case "\x7f":
      case "\b":
        if (line !== "") {
          takeBack(lastCluster(line));
        }
        break;
      case "\x15":  // Ctrl-U
        takeBack(line);
        break;
      case "\x17":  // Ctrl-W
        takeBack(lastWord(line));
        break;
      case "\x04":  // Ctrl-D
        if (line === "") {
          flush();
          end();
        } else {
          endLine(line);
        }
        break;
      case "\x03":  // Ctrl-C
        shown += "^C\r\n";
        flush();
        line = "";
        escape = GROUND;
        interrupt();
        return false;
      case "\x1b":
        escape = ESCAPE;
        break;
      default:
        break;  // other controls do nothing in a line
    }
    return true;
  }

  return function receive(data) {
    let index = 0;
    while (index < data.length) {
      if (escape !== GROUND) {
        const code = data.codePointAt(index);
        if (escape === CSI && (code < 0x20 || code > 0x7e)) {
          escape = GROUND;  // not part of a sequence after all: the character counts on its own
          continue;
        }
        index += code > 0xffff ? 2 : 1;
        if (escape === ESCAPE) {
          escape = code === 0x5b ? CSI : code === 0x4f ? SS3 : GROUND;  // "[", "O"
        } else if (escape === SS3 || code >= 0x40) {
          escape = GROUND;  // SS3's one character, or CSI's final byte
        }
        continue;
      }
      plainRun.lastIndex = index;
      const run = plainRun.exec(data);
      if (run !== null) {
        line += run[0];
        shown += run[0];
        afterReturn = false;
        index = plainRun.lastIndex;
        continue;
      }
      const character = data[index];
      index += 1;
      if (!control(character)) {
        return;  // Ctrl-C drops what came after it
      }
    }
    flush();
  };
}
