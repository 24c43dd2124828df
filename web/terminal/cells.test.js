import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { codepointWidth, graphemes, unicodeProvider } from "./cells.js";

describe("codepointWidth", () => {
  const cases = [
    ["ASCII letter", 0x61, 1],
    ["Latin letter with accent", 0xe9, 1],
    ["Cyrillic letter", 0x410, 1],
    ["space", 0x20, 1],
    ["tilde, the last printable ASCII", 0x7e, 1],
    ["no-break space", 0xa0, 1],
    ["C0 control", 0x07, 0],
    ["DEL", 0x7f, 0],
    ["C1 control", 0x85, 0],
    ["combining acute accent (Mn)", 0x301, 0],
    ["combining enclosing circle (Me)", 0x20dd, 0],
    ["soft hyphen (Cf)", 0xad, 0],
    ["zero width space", 0x200b, 0],
    ["zero width joiner", 0x200d, 0],
    ["right-to-left mark", 0x200f, 0],
    ["word joiner", 0x2060, 0],
    ["invisible plus", 0x2064, 0],
    ["byte order mark", 0xfeff, 0],
    ["Hangul leading consonant", 0x1100, 2],
    ["last Hangul leading consonant", 0x115f, 2],
    ["Hangul vowel, joins its syllable", 0x1161, 0],
    ["ideographic space", 0x3000, 2],
    ["combining mark inside a wide block", 0x302a, 0],
    ["kana voiced sound mark", 0x3099, 0],
    ["ideographic half fill space, narrow", 0x303f, 1],
    ["hiragana", 0x3042, 2],
    ["CJK ideograph", 0x4e2d, 2],
    ["last CJK ideograph", 0x9fff, 2],
    ["Yi syllable", 0xa000, 2],
    // Just past a wide range, or between two, a character is narrow again.
    ["Yijing hexagram, between two CJK blocks", 0x4dc0, 1],
    ["vertical comma", 0xfe10, 2],
    ["just past the vertical forms", 0xfe1a, 1],
    ["Tangut ideograph", 0x17000, 2],
    ["just past Tangut and Khitan", 0x18e00, 1],
    ["just past the kana supplements and Nushu", 0x1b300, 1],
    ["thermometer, past the enclosed ideographs", 0x1f321, 1],
    ["just past CJK extension B and on", 0x2fffe, 1],
    ["just past CJK extension G and on", 0x3fffe, 1],
    ["past every table, in the last plane", 0x100000, 1],
    ["Hangul syllable", 0xac00, 2],
    ["last Hangul syllable", 0xd7a3, 2],
    ["just past the Hangul syllables", 0xd7a4, 1],
    ["fullwidth exclamation mark", 0xff01, 2],
    ["halfwidth ideographic full stop", 0xff61, 1],
    ["fullwidth won sign", 0xffe6, 2],
    ["CJK extension B", 0x20000, 2],
    ["CJK extension G", 0x30000, 2],
    ["emoji", 0x1f600, 2],
    ["watch, an emoji in the symbols", 0x231a, 2],
    ["heart, text presentation by default", 0x2764, 1],
    ["emoji skin tone modifier", 0x1f3fb, 2],
  ];
  for (const [name, codepoint, width] of cases) {
    test(`${name} (U+${codepoint.toString(16).toUpperCase()}) is ${width} wide`, () => {
      assert.equal(codepointWidth(codepoint), width);
      assert.equal(unicodeProvider.wcwidth(codepoint), width);
    });
  }
});

describe("unicodeProvider.charProperties", () => {
  const widthOf = (properties) => (properties >> 1) & 3;
  const joins = (properties) => (properties & 1) === 1;

  // Feeds the code points as the terminal does, each with the properties of
  // the one before (0 at the start), and gives [width, joins] for each.
  function properties(codepoints) {
    let preceding = 0;
    return codepoints.map((codepoint) => {
      preceding = unicodeProvider.charProperties(codepoint, preceding);
      return [widthOf(preceding), joins(preceding)];
    });
  }

  const cases = [
    ["a letter starts a cell", [0x61], [[1, false]]],
    ["an accent joins the letter before", [0x65, 0x301], [[1, false], [1, true]]],
    ["an accent at the start joins nothing", [0x301], [[0, false]]],
    ["a second accent joins too", [0x65, 0x301, 0x302], [[1, false], [1, true], [1, true]]],
    ["a joiner takes the width of a wide cell", [0x1f468, 0x200d], [[2, false], [2, true]]],
    [
      "the emoji after a joiner starts a cell of its own",
      [0x1f468, 0x200d, 0x1f469],
      [[2, false], [2, true], [2, false]],
    ],
    ["a wide character never joins", [0x61, 0x4e2d], [[1, false], [2, false]]],
    ["a letter after a wide character is narrow", [0x4e2d, 0x61], [[2, false], [1, false]]],
  ];
  for (const [name, codepoints, expected] of cases) {
    test(name, () => {
      assert.deepEqual(properties(codepoints), expected);
    });
  }

  test("a width-0 property before stops the join", () => {
    // Only the width bits count: a preceding value with width 0 joins nothing.
    assert.equal(unicodeProvider.charProperties(0x301, 1 << 3), 0);
  });

  test("names its version", () => {
    assert.equal(unicodeProvider.version, "fruitsalad");
  });
});

describe("graphemes", () => {
  const family = "\u{1f468}\u200d\u{1f469}\u200d\u{1f467}\u200d\u{1f466}";
  const cases = [
    ["empty text", "", []],
    ["plain letters", "abc", ["a", "b", "c"]],
    ["a letter with its accent", "e\u0301x", ["e\u0301", "x"]],
    ["a family emoji", `a${family}b`, ["a", family, "b"]],
    ["a flag", "\u{1f1eb}\u{1f1f7}!", ["\u{1f1eb}\u{1f1f7}", "!"]],
    ["a carriage return and line feed", "a\r\nb", ["a", "\r\n", "b"]],
  ];
  for (const [name, text, expected] of cases) {
    test(name, () => {
      assert.deepEqual(graphemes(text), expected);
    });
  }
});
