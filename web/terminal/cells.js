// How many terminal cells a character takes. The page registers
// `unicodeProvider` with the terminal so that the terminal lays text out with
// exactly these widths; screen.js then computes the same layout on its own,
// which is what lets an erase move the cursor back over the right cells.

// Characters that take no cell of their own: combining marks, format
// characters (zero width space, joiners, the byte order mark...), and the
// conjoining Hangul vowels and finals, which join the leading consonant's cell.
const zeroWidth = /[\p{Mn}\p{Me}\p{Cf}\u1160-\u11ff\ud7b0-\ud7ff]/u;

const emojiPresentation = /\p{Emoji_Presentation}/u;

// East Asian Wide and Fullwidth characters, as sorted, disjoint ranges.
// Emoji shown as emoji are wide too, but are matched by property instead.
const wide = [
  [0x1100, 0x115f],  // Hangul Jamo, leading consonants
  [0x2329, 0x232a],  // angle brackets
  [0x2e80, 0x303e],  // CJK radicals, Kangxi radicals, CJK symbols and punctuation
  [0x3041, 0x33ff],  // kana, Bopomofo, Hangul compatibility Jamo, CJK compatibility
  [0x3400, 0x4dbf],  // CJK unified ideographs, extension A
  [0x4e00, 0x9fff],  // CJK unified ideographs
  [0xa000, 0xa4cf],  // Yi
  [0xa960, 0xa97f],  // Hangul Jamo extended A
  [0xac00, 0xd7a3],  // Hangul syllables
  [0xf900, 0xfaff],  // CJK compatibility ideographs
  [0xfe10, 0xfe19],  // vertical forms
  [0xfe30, 0xfe6f],  // CJK compatibility forms, small form variants
  [0xff00, 0xff60],  // fullwidth forms
  [0xffe0, 0xffe6],  // fullwidth signs
  [0x16fe0, 0x16fe4],  // ideographic symbols
  [0x17000, 0x18d7f],  // Tangut, Khitan
  [0x1aff0, 0x1b2ff],  // kana supplements, Nushu
  [0x1f200, 0x1f265],  // enclosed ideographic supplement
  [0x20000, 0x2fffd],  // CJK extensions B and on
  [0x30000, 0x3fffd],  // CJK extensions G and on
];

function isWide(codepoint) {
  let low = 0;
  let high = wide.length - 1;
  while (low <= high) {
    const middle = (low + high) >> 1;
    const [first, last] = wide[middle];
    if (codepoint < first) {
      high = middle - 1;
    } else if (codepoint > last) {
      low = middle + 1;
    } else {
      return true;
    }
  }
  return false;
}

// The number of cells (0, 1 or 2) the code point takes: 0 for controls,
// combining marks and format characters, 2 for wide characters and emoji, 1
// for the rest.
export function codepointWidth(codepoint) {
  if (codepoint >= 0x20 && codepoint < 0x7f) {
    return 1;  // the common case, before any table
  }
  if (codepoint < 0xa0) {
    return 0;  // the rest below U+00A0: the C0 controls, DEL and the C1 controls
  }
  const character = String.fromCodePoint(codepoint);
  // Zero width comes first: some marks lie inside the wide ranges (U+302A, U+3099).
  if (zeroWidth.test(character)) {
    return 0;
  }
  return isWide(codepoint) || emojiPresentation.test(character) ? 2 : 1;
}

// The terminal packs a character's properties in one number: bit 0 says it
// joins the preceding cell, bits 1-2 hold its width, the bits above a state
// this provider does not use.
function widthOf(properties) {
  return (properties >> 1) & 3;
}

function packProperties(width, joins) {
  return ((width & 3) << 1) | (joins ? 1 : 0);
}

// The widths above as the terminal's Unicode version provider. Register it
// with `terminal.unicode.register(unicodeProvider)` and make it active with
// `terminal.unicode.activeVersion = unicodeProvider.version`. A width-0
// character right after a printed one joins that cell and keeps its width;
// anything else starts a cell of its own.
export const unicodeProvider = Object.freeze({
  version: "fruitsalad",
  wcwidth: codepointWidth,
  charProperties(codepoint, preceding) {
    const width = codepointWidth(codepoint);
    const joined = width === 0 ? widthOf(preceding) : 0;  // the width of the cell it would join
    return joined > 0 ? packProperties(joined, true) : packProperties(width, false);
  },
});

// Made at its first use: making one loads the browser's break rules, which
// the page's first screen does not need.
let segmenter = null;

// The grapheme clusters of text, in order: what a reader sees as one
// character each (a letter with its accents, a whole emoji sequence).
export function graphemes(text) {
  segmenter ??= new Intl.Segmenter();  // by grapheme, in any language
  return Array.from(segmenter.segment(text), (part) => part.segment);
}
