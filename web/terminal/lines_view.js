// The game's lines, drawn from the state (game/state.js): the terminal and
// the transcript are given what the program wrote, as far as the count has
// reached, and the terminal is told which turn's line to mark and from which
// on nothing may be in view. The terminal is never rewritten: it is written
// up to the furthest position reached, and a position before that hides
// what came after in it. What is typed shows at once, whatever the pace: the
// count alone waits.

import { before, isWhole } from "../game/model.js";
import { isNewGame } from "../game/state.js";
import { makeScreen } from "./screen.js";

const ERROR = "\x1b[31m";  // the theme's red, readable on its background
const PLAIN = "\x1b[0m";
// What a view has drawn of a game before its first state: nothing.
const BLANK = Object.freeze({
  written: 0, prompts: 0, heard: { sent: "", exit: null },
  marks: Object.freeze({ marked: null, hiddenFrom: null }),
});

// Returns the view { draw(state, old), echo(text), erase(text) } of the
// game's lines on display, the terminal: { write(text), reset(), cols,
// turnLine(turn), show({ marked, hiddenFrom }) }. turnLine(turn) says that
// what is written next is the line of that turn's fruit. show marks the line
// of the turn `marked` and brings it into view, and keeps the line of the
// turn `hiddenFrom` and every line after it out of view; null for either
// takes it away, the newest line shown again. transcript is the log
// (transcript.js), given what is sent, with what the program wrote.
// echo(text) shows what is typed, and erase(text) takes it
// back off the line, if the line ends with it.
export function makeLinesView({ display, transcript }) {
  let screen = makeScreen(display);
  return {
    draw(state, old) {
      const { game } = state;
      if (game === null) {
        return;
      }
      const fresh = isNewGame(state, old);
      if (fresh) {
        screen = makeScreen(display);
        display.reset();
        transcript.clear();
        transcript.quiet(false);
      }
      const was = fresh ? BLANK : old.game;
      const { sent, exit } = game.heard;
      if (exit?.interrupted && !was.heard.exit?.interrupted) {
        transcript.add("^C\n");
      }
      writeLines(screen, display, transcript, game, was.written);
      // What was sent goes into the log as it is sent: nothing the program
      // wrote since can have been shown yet.
      transcript.add(sent.slice(was.heard.sent.length));
      if (game.prompts > was.prompts) {
        transcript.flush();  // the prompt goes into the log as the program reads it
      }
      if (!fresh && game.showing.ended && !old.game.showing.ended) {
        transcript.quiet(false);  // the log is spoken again, for what follows
      }
      const marks = marksOf(game);
      const shown = fresh ? BLANK.marks : marksOf(was);
      if (marks.marked !== shown.marked || marks.hiddenFrom !== shown.hiddenFrom) {
        display.show(marks);
      }
    },
    echo: (text) => screen.write(text),
    erase(text) {
      try {
        screen.erase(text);
      } catch {
        // nothing on this line to take back
      }
    },
  };
}

// Writes the writes shown since `from`, each turn's line told to the
// terminal as it starts.
function writeLines(screen, display, transcript, { record, written }, from) {
  const { writes } = record;
  for (let at = from; at < written; at += 1) {
    const { text, error, turn } = writes[at];
    // Stryker disable next-line OptionalChaining: the listing is written before any turn
    if (turn > 0 && writes[at - 1]?.turn !== turn) {
      if (turn === 1) {
        // The count's takes are said apart, at speech's pace, from here to
        // the end of the game.
        transcript.quiet(true);
      }
      display.turnLine(turn);
    }
    screen.write(error ? ERROR + text + PLAIN : text);
    transcript.add(text, { error });
  }
}

// The turn whose line is marked, and the turn from whose line on nothing
// may be in view: at a position before the furthest reached, the lines of
// the turns after it.
function marksOf({ record, showing }) {
  const { position, reached } = showing;
  const back = before(position, reached);
  const whole = isWhole(record, position);
  return {
    marked: back && whole && position.turn > 0 ? position.turn : null,
    hiddenFrom: back ? position.turn + (whole ? 1 : 0) : null,
  };
}
