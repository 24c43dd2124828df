import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { makeTurnMarks } from "./turn_marks.js";

// A terminal of `rows` rows that has drawn all it was given: each write's
// callback runs at once, and a marker stands on the line the cursor is on.
function fakeTerminal(rows) {
  const terminal = {
    rows, cols: 40, line: 0, top: 0, decorations: [], scrolled: [], listeners: [],
    buffer: { active: { getLine: (line) => ({ isWrapped: line === 7 }) } },  // line 6 wraps onto line 7
    write(text, then) {
      terminal.line += (text.match(/\n/g) ?? []).length;
      then?.();
    },
    registerMarker: () => ({ line: terminal.line, isDisposed: false, dispose() {} }),
    registerDecoration(options) {
      const element = { style: {}, classList: new Set() };
      const decoration = { options, element, disposed: false, dispose() {
        decoration.disposed = true;
      } };
      decoration.onRender = (listener) => listener(element);
      terminal.decorations.push(decoration);
      return decoration;
    },
    scrollToLine(line) {
      terminal.top = line;
      terminal.scrolled.push(line);
      terminal.listeners.forEach((listener) => listener(line));
    },
    scrollToBottom: () => terminal.scrolled.push("bottom"),
    onResize(listener) {
      terminal.resized = listener;
    },
    onScroll(listener) {
      terminal.listeners.push(listener);
      return { dispose: () => terminal.listeners.splice(terminal.listeners.indexOf(listener), 1) };
    },
  };
  return terminal;
}

// The listing's lines, then the lines of turns 1 to 5, from line 4 on; the
// line of turn 3 (line 6) is wrapped over two rows.
function marked(rows) {
  const terminal = fakeTerminal(rows);
  const marks = makeTurnMarks({ background: () => "#1d1f21" });
  marks.activate(terminal);
  terminal.write("listing\n\n\n\n");
  for (const turn of [1, 2, 3, 4, 5]) {
    marks.turnLine(turn);
    terminal.write(turn === 3 ? "Now adding a long one\n\n" : "Now adding\n");
  }
  return { terminal, marks, live: () => terminal.decorations.filter(({ disposed }) => !disposed) };
}

describe("the turns' lines in the terminal", () => {
  it("marks a turn gone back to, and keeps every later line out of view, inside the terminal", () => {
    for (const [rows, top, curtain] of [
      [4, 4, null],  // the rows before turn 4's line (line 8) fill the terminal: scrolled to them
      [20, 0, 12],  // too few to fill it: a curtain covers the later lines, down to the last row
      [9, 0, 1],  // one row left below them
    ]) {
      const { terminal, marks, live } = marked(rows);
      marks.show({ marked: 3, hiddenFrom: 4 });
      const [mark, cover] = live();
      assert.deepEqual([mark.options.marker.line, mark.options.height], [6, 2], "turn 3's line, both its rows");
      assert.deepEqual(cover ? [cover.options.marker.line, cover.options.height, cover.options.layer] : null,
                       curtain && [8, curtain, "top"], `${rows} rows`);
      if (cover) {
        assert.equal(cover.element.style.backgroundColor, "#1d1f21", "a curtain one sees through");
        assert.ok(cover.element.classList.has("turn-curtain"));
      }
      assert.equal(terminal.top, top);
      terminal.scrollToLine(9);  // a swipe further down
      assert.equal(terminal.top, top, "scrolled past the curtain");
    }
  });

  it("draws the curtain again for the terminal's new size", () => {
    const { terminal, marks, live } = marked(20);
    marks.show({ marked: 3, hiddenFrom: 4 });
    terminal.rows = 12;
    terminal.resized();
    assert.deepEqual(live().map(({ options }) => options.height), [2, 4]);
    terminal.rows = 6;
    terminal.resized();
    assert.deepEqual(live().map(({ options }) => options.height), [2], "rows enough: no curtain");
  });

  it("takes the mark and the curtain away for the count as it stands, the newest line in view", () => {
    for (const [rows, shown] of [[4, { marked: 2, hiddenFrom: 3 }], [4, { marked: null, hiddenFrom: 5 }]]) {
      const { terminal, marks, live } = marked(rows);
      marks.show(shown);
      marks.show({ marked: null, hiddenFrom: null });
      assert.deepEqual(live(), []);
      assert.equal(terminal.scrolled.at(-1), "bottom", "the newest line out of view, with no curtain drawn");
      terminal.scrollToLine(9);
      assert.equal(terminal.top, 9, "scrolling is free again");
    }
  });

  it("forgets the turns of a screen cleared", () => {
    const { marks, live } = marked(4);
    marks.reset();
    marks.show({ marked: 3, hiddenFrom: 4 });
    assert.deepEqual(live(), []);
  });
});
