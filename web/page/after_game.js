// What is typed once a game has ended. Enter on an empty line starts the
// next game; what is typed as if the game went on is not taken, as its
// Enter would wipe a report not read yet.

const ESCAPE_SEQUENCE = /\x1b(?:\[[0-?]*[ -/]*[@-~]|O.|.)?/g;

// Returns take(data), which reads what the terminal sent after a game and
// returns "new" for a new game, "refused" for a line typed and ended, and
// null otherwise. Keys that send escape sequences, and controls, type
// nothing; Backspace and Ctrl-U take back. clear() forgets the line, and
// typing tells whether a line is being typed.
export function makeAfterGame() {
  let line = "";
  return {
    take(data) {
      if (data === "\r" && line === "") {
        return "new";  // a key's Enter, not a paste's
      }
      let said = null;
      for (const character of data.replace(ESCAPE_SEQUENCE, "")) {
        if (character === "\r" && line !== "") {
          line = "";
          said = "refused";
        } else if (character === "\x7f" || character === "\b") {
          line = line.slice(0, -1);
        } else if (character === "\x15") {
          line = "";
        } else if (character >= " ") {
          line += character;
        }
      }
      return said;
    },
    clear() {
      line = "";
    },
    get typing() {
      return line !== "";
    },
  };
}
