// The turns' lines in the terminal, as an add-on of the terminal's own kind
// (loadAddon calls activate): where each turn's line starts, a mark on the
// line of a turn gone back to, and a curtain over every line after it, so
// that what the count showed later is not in view. The terminal is never
// rewritten: the curtain only covers, and the log beside the terminal keeps
// every line for a screen reader.
//
// A marker stays on its line as rows scroll off or wrap anew. Each change
// waits until the terminal has drawn all it was given (write("", then)).

// Returns the add-on: activate(terminal), dispose(), turnLine(turn) (what is
// written next is the line of that turn's fruit), show({ marked, hiddenFrom })
// (marks the line of turn `marked` and scrolls it into view; keeps the line
// of turn `hiddenFrom` and all after it out of view; null takes either
// away, the newest line shown again), reset() (forgets every turn, as the
// screen is cleared). background() gives the colour the curtain is drawn in.
export function makeTurnMarks({ background }) {
  const marks = {
    terminal: null,
    lines: new Map(),  // turn -> the marker at the start of its line
    shown: { marked: null, hiddenFrom: null },
    decorations: [],  // the mark and the curtain drawn now
    scrolling: null,  // the terminal's onScroll listener while a curtain is up
    background,
  };
  return {
    activate(terminal) {
      marks.terminal = terminal;
      // A terminal of other rows needs a curtain of other rows.
      terminal.onResize(() => terminal.write("", () => draw(marks)));
    },
    dispose() {
      clear(marks);
    },
    turnLine(turn) {
      const { terminal } = marks;
      const lines = marks.lines;
      terminal.write("", () => {
        if (lines === marks.lines) {  // not reset meanwhile
          lines.set(turn, terminal.registerMarker(0));
        }
      });
    },
    show(shown) {
      marks.shown = shown;
      marks.terminal.write("", () => draw(marks));
    },
    reset() {
      clear(marks);
      marks.lines.forEach((marker) => marker.dispose());
      marks.lines = new Map();
      marks.shown = { marked: null, hiddenFrom: null };
    },
  };
}

function clear(marks) {
  marks.decorations.forEach((decoration) => decoration.dispose());
  marks.decorations = [];
  marks.scrolling?.dispose();
  marks.scrolling = null;
}

const lineOf = (marks, turn) => {
  const marker = marks.lines.get(turn);
  return marker && !marker.isDisposed ? marker : null;
};

// The rows a line takes, wrapped rows and all.
function rowsOf(terminal, marker) {
  const buffer = terminal.buffer.active;
  let rows = 1;
  while (buffer.getLine(marker.line + rows)?.isWrapped) {
    rows += 1;
  }
  return rows;
}

// Draws the mark and the curtain asked for, in place of those drawn before.
function draw(marks) {
  const { terminal } = marks;
  const hadAny = marks.decorations.length > 0 || marks.scrolling !== null;
  clear(marks);
  const marked = lineOf(marks, marks.shown.marked);
  const hidden = lineOf(marks, marks.shown.hiddenFrom);
  if (marked) {
    const decoration = terminal.registerDecoration({
      marker: marked, width: terminal.cols, height: rowsOf(terminal, marked),
    });
    decoration?.onRender((element) => element.classList.add("turn-mark"));
    marks.decorations.push(decoration);
  }
  if (hidden) {
    hideFrom(marks, hidden);
  } else if (marked) {
    terminal.scrollToLine(Math.max(0, marked.line - Math.floor(terminal.rows / 2)));
  } else if (hadAny) {
    terminal.scrollToBottom();  // where the count goes on
  }
  marks.decorations = marks.decorations.filter(Boolean);
}

// Keeps the line at this marker and every line after it out of view: the
// rows before it are scrolled to the foot of the terminal, and where there
// are too few of them to fill it, a curtain in the background's colour
// covers the rest of the terminal, and no further: it ends at the
// terminal's last row, takes no click, and is drawn again as the terminal
// changes its size. Scrolling further down goes no further than that.
function hideFrom(marks, marker) {
  const { terminal } = marks;
  const top = () => Math.max(0, marker.line - terminal.rows);
  const below = terminal.rows - (marker.line - top());  // the rows from its line to the foot
  if (below > 0) {
    const curtain = terminal.registerDecoration({ marker, width: terminal.cols, height: below, layer: "top" });
    curtain?.onRender((element) => {
      element.classList.add("turn-curtain");
      element.style.backgroundColor = marks.background();
    });
    marks.decorations.push(curtain);
  }
  terminal.scrollToLine(top());
  marks.scrolling = terminal.onScroll((line) => {
    if (line > top()) {
      terminal.scrollToLine(top());
    }
  });
}
