import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { layout, makeScreen } from "./screen.js";

const family = "\u{1f468}\u200d\u{1f469}\u200d\u{1f467}\u200d\u{1f466}";

describe("layout", () => {
  // [name, text, columns, expected { row, column }, from]
  const cases = [
    ["nothing", "", 10, { row: 0, column: 0 }],
    ["a row filled exactly waits to wrap", "abcdefghij", 10, { row: 0, column: 10 }],
    ["one more character wraps", "abcdefghijk", 10, { row: 1, column: 1 }],
    ["a line feed from the pending wrap", "abcdefghij\nx", 10, { row: 1, column: 1 }],
    ["a wide character that fits", "abcdefgh\u4e2d", 10, { row: 0, column: 10 }],
    ["a wide character at the last column wraps", "abcdefghi\u4e2d", 10, { row: 1, column: 2 }],
    ["a tab from column 0", "\t", 10, { row: 0, column: 8 }],
    ["a tab from column 3", "abc\t", 20, { row: 0, column: 8 }],
    ["a tab from a tab stop", "abcdefgh\t", 20, { row: 0, column: 16 }],
    ["a tab stops at the last column", "abcdefgh\t", 10, { row: 0, column: 9 }],
    ["a tab at the last column stays", "abcdefghi\t", 10, { row: 0, column: 9 }],
    ["a tab from the pending wrap", "abcdefghij\t", 10, { row: 0, column: 10 }],
    ["a tab from the pending wrap, then a character", "abcdefghij\tx", 10, { row: 1, column: 1 }],
    ["a character after a tab at the end", "abcdefghi\tx", 10, { row: 0, column: 10 }],
    ["a combining accent takes no room", "e\u0301", 10, { row: 0, column: 1 }],
    ["an accent does not wrap", "abcdefghij\u0301", 10, { row: 0, column: 10 }],
    ["a family emoji is four wide ones", family, 10, { row: 0, column: 8 }],
    ["a family emoji across a wrap", `abc${family}`, 10, { row: 1, column: 2 }],
    ["carriage return and line feed", "ab\r\ncd", 10, { row: 1, column: 2 }],
    ["a carriage return alone", "abcdef\rgh", 10, { row: 0, column: 2 }],
    ["a backspace", "abc\b", 10, { row: 0, column: 2 }],
    ["a backspace at column 0", "\b", 10, { row: 0, column: 0 }],
    ["a backspace from the pending wrap", "abcdefghij\b", 10, { row: 0, column: 8 }],
    ["a bell takes no room", "a\x07b", 10, { row: 0, column: 2 }],
    ["colour sequences take no room", "\x1b[1;31mab\x1b[0m", 10, { row: 0, column: 2 }],
    ["a cursor move is not followed", "ab\x1b[5Cc", 10, { row: 0, column: 3 }],
    ["ESC and one character", "a\x1b7b\x1b8", 10, { row: 0, column: 2 }],
    ["a sequence cut off at the end", "ab\x1b[3", 10, { row: 0, column: 2 }],
    ["the lowest final byte ends a sequence", "\x1b[2@x", 10, { row: 0, column: 1 }],
    ["the highest final byte ends a sequence", "\x1b[3~x", 10, { row: 0, column: 1 }],
    ["DEL in a sequence ends nothing", "\x1b[1\x7fmx", 10, { row: 0, column: 1 }],
    ["the last character of the first plane", "\uffffx", 10, { row: 0, column: 2 }],
    ["from a given place", "cd", 10, { row: 3, column: 1 }, { row: 2, column: 9 }],
  ];
  for (const [name, text, columns, expected, from] of cases) {
    test(name, () => {
      assert.deepEqual(layout(text, columns, from), expected);
    });
  }
});

// A terminal that keeps what is written to it.
function fakeTerminal(cols) {
  return {
    cols,
    written: [],
    write(text) {
      this.written.push(text);
    },
  };
}

describe("makeScreen", () => {
  test("write passes text to the terminal unchanged", () => {
    const terminal = fakeTerminal(10);
    const screen = makeScreen(terminal);
    screen.write("\x1b[31mhi\x1b[0m\n> ");
    assert.deepEqual(terminal.written, ["\x1b[31mhi\x1b[0m\n> "]);
  });

  // [name, columns, written (one write each), tail, what erase writes]
  const cases = [
    ["a character on the row", 10, ["> ", "abc"], "c", "\r\x1b[4C\x1b[J"],
    ["everything typed at column 0", 10, ["abc"], "abc", "\r\x1b[J"],
    ["characters back across a wrap", 10, ["> ", "abcdefghi"], "hi", "\r\x1b[1A\x1b[9C\x1b[J"],
    ["the character that wrapped", 10, ["> ", "abcdefghi"], "i", "\r\x1b[1A\x1b[9C\x1b[Jh"],
    ["a wide character that wrapped", 10, ["> abcdef\u4e2d", "x"], "x", "\r\x1b[1A\x1b[8C\x1b[J\u4e2d"],
    ["the last character of a full row", 10, ["> abcdefgh"], "h", "\r\x1b[9C\x1b[J"],
    ["a tab", 10, ["> 1", "\t"], "\t", "\r\x1b[3C\x1b[J"],
    ["a tab that stopped at the last column", 10, ["> abcdefg", "\t"], "\t", "\r\x1b[9C\x1b[J"],
    // A tab at a full row does nothing: the character after it starts the next row.
    ["a character after a tab at a full row", 10, ["> abcdefgh", "\tx"], "x", "\r\x1b[1A\x1b[9C\x1b[Jh"],
    ["a character after tabs at a full row", 10, ["> abcdefgh", "\t\tx"], "x", "\r\x1b[1A\x1b[9C\x1b[Jh"],
    ["the character that wrapped, with a tab before", 10, ["a\tbc", "x"], "x", "\r\x1b[1A\x1b[9C\x1b[Jc"],
    ["a wide character", 10, ["> ", "a\u4e2d"], "\u4e2d", "\r\x1b[3C\x1b[J"],
    [
      "a wide character past a gap",
      10,
      ["> abcdefg", "\u4e2d"],
      "\u4e2d",
      "\r\x1b[1A\x1b[9C\x1b[J",
    ],
    ["a letter with its accent", 10, ["> e", "\u0301"], "e\u0301", "\r\x1b[2C\x1b[J"],
    ["a family emoji", 10, ["> ", family], family, "\r\x1b[2C\x1b[J"],
    [
      "a whole line wrapped twice",
      10,
      ["> ", "abcdefghijklmnopqrstuvwxy"],
      "abcdefghijklmnopqrstuvwxy",
      "\r\x1b[2A\x1b[2C\x1b[J",
    ],
    ["only the line since a line feed", 10, ["abcdefghijkl\n> ", "xy"], "y", "\r\x1b[3C\x1b[J"],
    ["text after colour changes", 10, ["\x1b[1m> \x1b[0m", "ab"], "b", "\r\x1b[3C\x1b[J"],
  ];
  for (const [name, columns, writes, tail, expected] of cases) {
    test(`erases ${name}`, () => {
      const terminal = fakeTerminal(columns);
      const screen = makeScreen(terminal);
      writes.forEach((text) => screen.write(text));
      terminal.written = [];
      screen.erase(tail);
      assert.deepEqual(terminal.written, [expected]);
    });
  }

  test("erases back across a wrap a character at a time", () => {
    const terminal = fakeTerminal(10);
    const screen = makeScreen(terminal);
    screen.write("> abcdefghij");
    terminal.written = [];
    ["j", "i", "h"].forEach((tail) => screen.erase(tail));
    // Taking "i" off the second row leaves the cursor waiting to wrap after
    // the "h" written again, on the first row, where the next erase starts.
    assert.deepEqual(terminal.written,
                     ["\r\x1b[1C\x1b[J", "\r\x1b[1A\x1b[9C\x1b[Jh", "\r\x1b[9C\x1b[J"]);
  });

  test("erases with the width the terminal has now", () => {
    const terminal = fakeTerminal(10);
    const screen = makeScreen(terminal);
    screen.write("> abcdefghijkl");
    terminal.cols = 20;
    terminal.written = [];
    screen.erase("jkl");
    // At 10 columns this would have been "\r\x1b[1C\x1b[J", on the second row.
    assert.deepEqual(terminal.written, ["\r\x1b[11C\x1b[J"]);
    terminal.cols = 5;
    terminal.written = [];
    screen.erase("ghi");
    assert.deepEqual(terminal.written, ["\r\x1b[1A\x1b[3C\x1b[J"]);
  });

  test("drops what it erased from the line", () => {
    const terminal = fakeTerminal(10);
    const screen = makeScreen(terminal);
    screen.write("abc");
    screen.erase("c");
    screen.write("d");
    terminal.written = [];
    screen.erase("bd");
    assert.deepEqual(terminal.written, ["\r\x1b[1C\x1b[J"]);
  });

  test("moves nothing for a tail that took no room after a full row", () => {
    const terminal = fakeTerminal(10);
    const screen = makeScreen(terminal);
    screen.write("abcdefghij\u200b");
    terminal.written = [];
    screen.erase("\u200b");
    assert.deepEqual(terminal.written, []);
    screen.erase("j");
    assert.deepEqual(terminal.written, ["\r\x1b[9C\x1b[J"]);
  });

  test("refuses to erase what the line does not end with", () => {
    const terminal = fakeTerminal(10);
    const screen = makeScreen(terminal);
    screen.write("abc\nde");
    terminal.written = [];
    assert.throws(() => screen.erase("c"), /does not end with/);
    assert.throws(() => screen.erase("cde"), /does not end with/);
    assert.deepEqual(terminal.written, []);
    screen.erase("de");
    assert.deepEqual(terminal.written, ["\r\x1b[J"]);
  });
});
