// The terminal's line discipline, as a Unix terminal has it in canonical
// mode: typed characters echo and gather in a line that can still be edited
// (Backspace, Ctrl-U, Ctrl-W), Enter sends the line with its line end, Ctrl-D
// sends what is typed (on an empty line: the end of the input), and Ctrl-C
// interrupts. A paste goes through it as if typed; keys that send escape
// sequences (arrows, function keys) edit nothing and are dropped.
import { graphemes } from "./cells.js";

// A run of characters that are simply typed: everything but the C0 and C1
// controls and DEL (together, Unicode's Cc). Tab is handled on its own.
// Stryker disable next-line Regex: a run of one character at a time is the same, only slower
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
  // The window only saves time: the whole line, segmented, gives the same cluster.
  for (let size = 64; ; size *= 2) {
    // Stryker disable next-line ConditionalExpression,EqualityOperator: the whole line gives the same
    if (size >= line.length) {
      return graphemes(line).at(-1);
    }
    // Stryker disable next-line MethodExpression,ArithmeticOperator: the whole line gives the same
    const clusters = graphemes(line.slice(line.length - size));
    const last = clusters.at(-1);
    // Stryker disable next-line ConditionalExpression,EqualityOperator,BlockStatement: a wider window gives the same
    if (clusters.length >= 3 && !regionalIndicator.test(last)) {
      return last;
    }
  }
}

// The end of the line that Ctrl-W takes away: trailing blanks, then the word
// before them.
function lastWord(line) {
  let start = line.length;
  while (isBlank(line[start - 1])) {  // before the line's start, nothing is blank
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
  const discipline = {
    line: "",  // the line typed so far, not sent yet
    escape: GROUND,  // where an escape sequence being read stands
    afterReturn: false,  // a line feed right after a carriage return ends no second line
    shown: "",  // echoed text not yet handed to `echo`
    echo, erase, send, end, interrupt,
  };
  return (data) => receive(discipline, data);
}

function flush(discipline) {
  if (discipline.shown !== "") {
    discipline.echo(discipline.shown);
    discipline.shown = "";
  }
}

function takeBack(discipline, tail) {
  if (tail !== "") {
    flush(discipline);
    discipline.line = discipline.line.slice(0, discipline.line.length - tail.length);
    discipline.erase(tail);
  }
}

function endLine(discipline, text) {
  flush(discipline);
  discipline.line = "";
  discipline.send(text);
}

// Takes one control character; false when the rest of the data is to be dropped.
function control(discipline, character) {
  const wasAfterReturn = discipline.afterReturn;
  const { line } = discipline;
  discipline.afterReturn = character === "\r";
  switch (character) {
    case "\r":
      discipline.shown += "\r\n";
      endLine(discipline, line + "\n");
      break;
    case "\n":
      if (!wasAfterReturn) {
        discipline.shown += "\r\n";
        endLine(discipline, line + "\n");
      }
      break;
    case "\t":
      discipline.line += "\t";
      discipline.shown += "\t";
      break;
    case "\x7f":
    case "\b":
      if (line !== "") {
        takeBack(discipline, lastCluster(line));
      }
      break;
    case "\x15":  // Ctrl-U
      takeBack(discipline, line);
      break;
    case "\x17":  // Ctrl-W
      takeBack(discipline, lastWord(line));
      break;
    case "\x04":  // Ctrl-D
      if (line === "") {
        flush(discipline);
        discipline.end();
      } else {
        endLine(discipline, line);
      }
      break;
    case "\x03":  // Ctrl-C
      discipline.shown += "^C\r\n";
      flush(discipline);
      discipline.line = "";
      discipline.escape = GROUND;
      discipline.interrupt();
      return false;
    case "\x1b":
      discipline.escape = ESCAPE;
      break;
  }
  return true;  // other controls do nothing in a line
}

// Reads on in an escape sequence from data[index]; returns where to go on.
function inEscape(discipline, data, index) {
  const code = data.codePointAt(index);
  if (discipline.escape === CSI && (code < 0x20 || code > 0x7e)) {
    discipline.escape = GROUND;  // not part of a sequence after all: the character counts on its own
    return index;
  }
  if (discipline.escape === ESCAPE) {
    discipline.escape = code === 0x5b ? CSI : code === 0x4f ? SS3 : GROUND;  // "[", "O"
  } else if (discipline.escape === SS3 || code >= 0x40) {
    discipline.escape = GROUND;  // SS3's one character, or CSI's final byte
  }
  return index + (code > 0xffff ? 2 : 1);
}

function receive(discipline, data) {
  let index = 0;
  while (index < data.length) {
    if (discipline.escape !== GROUND) {
      index = inEscape(discipline, data, index);
      continue;
    }
    plainRun.lastIndex = index;
    const run = plainRun.exec(data);
    if (run !== null) {
      discipline.line += run[0];
      discipline.shown += run[0];
      discipline.afterReturn = false;
      index = plainRun.lastIndex;
      continue;
    }
    const character = data[index];
    index += 1;
    if (!control(discipline, character)) {
      return;  // Ctrl-C drops what came after it
    }
  }
  flush(discipline);
}
