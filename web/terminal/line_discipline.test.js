import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { makeLineDiscipline } from "./line_discipline.js";

const family = "\u{1f468}\u200d\u{1f469}\u200d\u{1f467}\u200d\u{1f466}";

// A line discipline whose calls are written down in order, each as
// [name, argument]; echoes in a row are merged, as their batching is free.
function recorded() {
  const calls = [];
  const record = (name) => (text) => {
    const last = calls.at(-1);
    if (name === "echo" && last !== undefined && last[0] === "echo") {
      last[1] += text;
    } else {
      calls.push(text === undefined ? [name] : [name, text]);
    }
  };
  const receive = makeLineDiscipline({
    echo: record("echo"),
    erase: record("erase"),
    send: record("send"),
    end: record("end"),
    interrupt: record("interrupt"),
  });
  return { calls, receive };
}

// Each case: [name, what arrives (one receive call each), the calls expected].
function runCases(cases) {
  for (const [name, chunks, expected] of cases) {
    test(name, () => {
      const { calls, receive } = recorded();
      chunks.forEach((chunk) => receive(chunk));
      assert.deepEqual(calls, expected);
    });
  }
}

describe("typing and ending lines", () => {
  runCases([
    ["Enter sends the line", ["ab", "\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["a tab reaches the program", ["1", "\t", "5", "\r"], [
      ["echo", "1\t5\r\n"], ["send", "1\t5\n"],
    ]],
    [
      "CR LF ends one line",
      ["a\r\nb\r\n"],
      [["echo", "a\r\n"], ["send", "a\n"], ["echo", "b\r\n"], ["send", "b\n"]],
    ],
    [
      "CR LF split across calls ends one line",
      ["a\r", "\nb\r"],
      [["echo", "a\r\n"], ["send", "a\n"], ["echo", "b\r\n"], ["send", "b\n"]],
    ],
    [
      "each line feed alone ends a line",
      ["a\n\n"],
      [["echo", "a\r\n"], ["send", "a\n"], ["echo", "\r\n"], ["send", "\n"]],
    ],
    [
      "LF CR is two line ends",
      ["\n\r"],
      [["echo", "\r\n"], ["send", "\n"], ["echo", "\r\n"], ["send", "\n"]],
    ],
    ["other controls are dropped", ["a\x07\x01\x1ab\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["nothing typed, nothing called", ["", "\x00"], []],
  ]);
});

describe("escape sequences", () => {
  runCases([
    ["an arrow in the middle", ["ab\x1b[Acd\r"], [["echo", "abcd\r\n"], ["send", "abcd\n"]]],
    ["with parameters", ["a\x1b[1;5Cb\x1b[3~\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["ending in the lowest final byte", ["a\x1b[2@b\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["split after ESC", ["ab\x1b", "[Acd\r"], [["echo", "abcd\r\n"], ["send", "abcd\n"]]],
    ["split in the parameters", ["ab\x1b[1;", "5Dcd\r"], [
      ["echo", "abcd\r\n"], ["send", "abcd\n"],
    ]],
    ["SS3, a function key", ["a\x1bOPb\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["SS3 split", ["a\x1bO", "Pb\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["ESC and one character, Alt", ["a\x1bxb\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["one after another", ["\x1b[A\x1b[B\x1bOQa\r"], [["echo", "a\r\n"], ["send", "a\n"]]],
    ["a control ends a broken sequence", ["a\x1b[1\r"], [["echo", "a\r\n"], ["send", "a\n"]]],
    ["a character past ASCII ends a broken sequence", ["a\x1b[1\u00e9\r"], [["echo", "a\u00e9\r\n"], ["send", "a\u00e9\n"]]],
    ["with a blank among its intermediates", ["a\x1b[2 qb\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["Alt with a letter past ASCII", ["a\x1b\u00e9b\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["Alt with an emoji, all of it", ["a\x1b\u{1f600}b\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["Alt with the last character of the first plane", ["a\x1b\uffffb\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
    ["SS3 takes one character, whatever it is", ["a\x1bO1b\r"], [["echo", "ab\r\n"], ["send", "ab\n"]]],
  ]);
});

describe("erasing", () => {
  const pad = "x".repeat(100);
  // Enough accents that the 64 code units at the line's end start with them,
  // the emoji they belong to left out.
  const accents = "\u0301".repeat(61);
  runCases([
    ["Backspace (DEL) erases a character", ["abc\x7f\r"], [
      ["echo", "abc"], ["erase", "c"], ["echo", "\r\n"], ["send", "ab\n"],
    ]],
    ["Backspace (BS) erases a character", ["ab", "\b"], [["echo", "ab"], ["erase", "b"]]],
    ["Backspace erases a tab", ["1\t\x7f"], [["echo", "1\t"], ["erase", "\t"]]],
    ["an accent typed apart goes with its letter", ["e", "\u0301", "\x7f"], [
      ["echo", "e\u0301"], ["erase", "e\u0301"],
    ]],
    ["a family emoji goes in one", [`a${family}\x7f`], [
      ["echo", `a${family}`], ["erase", family],
    ]],
    ["a wide character goes in one", ["\u4e2d\u6587\x7f"], [
      ["echo", "\u4e2d\u6587"], ["erase", "\u6587"],
    ]],
    ["Backspace on an empty line does nothing", ["\x7f\b\r"], [["echo", "\r\n"], ["send", "\n"]]],
    ["Backspace twice", ["ab\x7f\x7f\x7f"], [["echo", "ab"], ["erase", "b"], ["erase", "a"]]],
    ["Ctrl-U erases the line", ["ab cd\x15x\r"], [
      ["echo", "ab cd"], ["erase", "ab cd"], ["echo", "x\r\n"], ["send", "x\n"],
    ]],
    ["Ctrl-U on an empty line does nothing", ["\x15"], []],
    ["Ctrl-W erases the last word", ["one two\x17"], [["echo", "one two"], ["erase", "two"]]],
    ["Ctrl-W takes trailing blanks with the word", ["one two \t \x17\r"], [
      ["echo", "one two \t "], ["erase", "two \t "], ["echo", "\r\n"], ["send", "one \n"],
    ]],
    ["Ctrl-W twice", ["a b\x17\x17"], [["echo", "a b"], ["erase", "b"], ["erase", "a "]]],
    ["Ctrl-W on blanks only", ["\t \x17"], [["echo", "\t "], ["erase", "\t "]]],
    ["Ctrl-W on an empty line does nothing", ["\x17"], []],
    // A long line is segmented from its end: the clusters must still be whole.
    ["a long line's last letter", [`${pad}ab\x7f`], [["echo", `${pad}ab`], ["erase", "b"]]],
    ["a long cluster at a long line's end", [`${pad}a${"\u0301".repeat(150)}\x7f`], [
      ["echo", `${pad}a${"\u0301".repeat(150)}`], ["erase", `a${"\u0301".repeat(150)}`],
    ]],
    ["an emoji sequence whose start lies far back", [
      `${pad}\u{1f600}${accents}\u200d\u{1f469}\x7f`,
    ], [
      ["echo", `${pad}\u{1f600}${accents}\u200d\u{1f469}`],
      ["erase", `\u{1f600}${accents}\u200d\u{1f469}`],
    ]],
    ["flags are paired from the start of the line", [
      `${pad}${"\u{1f1eb}\u{1f1f7}".repeat(40)}\u{1f1e9}\x7f\x7f`,
    ], [
      ["echo", `${pad}${"\u{1f1eb}\u{1f1f7}".repeat(40)}\u{1f1e9}`],
      ["erase", "\u{1f1e9}"],
      ["erase", "\u{1f1eb}\u{1f1f7}"],
    ]],
  ]);
});

describe("Ctrl-D and Ctrl-C", () => {
  runCases([
    ["Ctrl-D on an empty line ends the input", ["\x04"], [["end"]]],
    ["Ctrl-D sends what is typed, without a line end", ["ab\x04", "\x04"], [
      ["echo", "ab"], ["send", "ab"], ["end"],
    ]],
    ["Ctrl-D after a line end ends the input", ["ab\r\x04"], [
      ["echo", "ab\r\n"], ["send", "ab\n"], ["end"],
    ]],
    ["Ctrl-C drops the line and the rest of the data", ["ab\x03cd\r"], [
      ["echo", "ab^C\r\n"], ["interrupt"],
    ]],
    ["after Ctrl-C the line starts empty", ["ab\x03cd", "e\r"], [
      ["echo", "ab^C\r\n"], ["interrupt"], ["echo", "e\r\n"], ["send", "e\n"],
    ]],
    ["Ctrl-C ends a sequence cut off", ["\x1b[1\x03", "A\r"], [
      ["echo", "^C\r\n"], ["interrupt"], ["echo", "A\r\n"], ["send", "A\n"],
    ]],
  ]);
});

describe("a large paste", () => {
  const cases = [
    ["many lines", "12345 678\r".repeat(30_000), 30_000, "12345 678\n"],
    ["one long line", `${"7".repeat(300_000)}\r`, 1, `${"7".repeat(300_000)}\n`],
  ];
  for (const [name, paste, lines, line] of cases) {
    test(`of ${name} goes through whole`, () => {
      const sent = [];
      let echoed = "";
      const receive = makeLineDiscipline({
        echo: (text) => {
          echoed += text;
        },
        erase: () => assert.fail("nothing to erase"),
        send: (text) => sent.push(text),
        end: () => assert.fail("no end of input"),
        interrupt: () => assert.fail("no interrupt"),
      });
      receive(paste);
      assert.equal(sent.length, lines);
      assert.ok(sent.every((text) => text === line));
      assert.equal(echoed, paste.replaceAll("\r", "\r\n"));
    });
  }
});
