// The terminal's line discipline, as a Unix terminal has it in canonical
// mode: typed characters echo and gather in a line, Backspace erases the last
// one, Enter sends the line with its line end, Ctrl-D sends what is typed
// (on an empty line: the end of the input), and Ctrl-C interrupts. A paste
// goes through it as if typed.
"use strict";

// Returns the function that takes what the terminal received from the
// keyboard or a paste. `echo(text)` shows text on the terminal, `send(text)`
// hands typed text to the program, `end()` ends its input, `interrupt()`
// interrupts it.
function makeLineDiscipline({ echo, send, end, interrupt }) {
  let line = "";
  let afterReturn = false;  // a line feed right after a carriage return ends no second line
  return function receive(data) {
    if (data.startsWith("\x1b")) {
      return;  // a key that sends an escape sequence (an arrow, a function key) edits nothing here
    }
    for (const character of data) {
      const wasAfterReturn = afterReturn;
      afterReturn = character === "\r";
      if (character === "\r" || (character === "\n" && !wasAfterReturn)) {
        echo("\r\n");
        send(line + "\n");
        line = "";
      } else if (character === "\x7f" || character === "\b") {
        if (line !== "") {
          line = [...line].slice(0, -1).join("");
          echo("\b \b");
        }
      } else if (character === "\x04") {
        if (line === "") {
          end();
        } else {
          send(line);
          line = "";
        }
      } else if (character === "\x03") {
        echo("^C\r\n");
        line = "";
        interrupt();
        return;
      } else if (character >= " " && character !== "\x7f") {
        line += character;
        echo(character);
      }
    }
  };
}
