import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { test } from "node:test";

import { operationText } from "./code.js";

// The circle's source, in the folder this one is in or one above it: the
// mutation run tests a copy of web/ in the build folder.
function circleSource() {
  for (let up = new URL("../../", import.meta.url); up.pathname !== "/"; up = new URL("../", up)) {
    const file = new URL("circle/queue.h", up);
    if (existsSync(file)) {
      return readFileSync(file, "utf8");
    }
  }
  throw new Error("circle/queue.h is in no folder above the test");
}
const source = circleSource();
const lines = source.split("\n");

// The lines of the source that a text of an operation holds, by number.
const numbered = (from, to) => lines.slice(from - 1, to).map((text, at) => ({ number: from + at, text }));

// Each operation's line, as a trace names it, gives the whole operation:
// its comment, its template head and its body to the closing brace.
test("gives the operation a line lies in, with its comment, as the source has it", () => {
  const lineOf = (text) => lines.indexOf(text) + 1;
  for (const [name, marked] of [
    ["setfruit", lineOf("  detail::noted(clist, operation::setfruit, __LINE__);")],
    ["add", lineOf("  detail::noted(clist, operation::add, __LINE__, clist.size == 1 ? clist.head : clist.tail);")],
    ["removestart", lineOf("      detail::noted(clist, operation::removestart, __LINE__);")],
    ["remove", lineOf("  detail::noted(clist, operation::remove, __LINE__);")],
    ["remove", lineOf("    detail::noted(clist, operation::remove, __LINE__);")],
  ]) {
    const text = operationText(source, marked);
    const signature = lines.findIndex((line) => new RegExp(`^void ${name}\\(`).test(line)) + 1;
    let comment = signature - 1;  // the template's head, then the comment above it
    while (/^(\/\/|template)/.test(lines[comment - 2])) {
      comment -= 1;
    }
    const end = lines.indexOf("}", signature) + 1;
    assert.deepEqual(text, { name, lines: numbered(comment, end), marked }, `${name} at ${marked}`);
    assert.match(text.lines[0].text, /^\/\/ /, `${name} starts with its comment`);
    assert.equal(text.lines.find(({ number }) => number === marked).text, lines[marked - 1]);
  }
});

// A function whose head runs over two lines, and the lines that lie in no
// function: before the first, between two, in a record, past the end.
test("names a function by its head's first line, and no function outside one", () => {
  const inside = lines.findIndex((line) => line.includes("clist.log->stored = stored;")) + 1;
  const noted = operationText(source, inside);
  assert.equal(noted.name, "noted");
  assert.match(noted.lines.at(-1).text, /^}$/);
  assert.match(noted.lines.find(({ text }) => text.startsWith("void")).text, /,$/, "the head runs on");
  const record = lines.indexOf("  integer step = 0;                           // links each remove walks") + 1;
  for (const line of [0, 1, 20, record, lines.indexOf("}  // namespace circle") + 1, lines.length + 5]) {
    assert.equal(operationText(source, line), null, `line ${line}`);
  }
  assert.equal(operationText("void f() {\n  g();\n", 2), null, "a function with no end");
  assert.deepEqual(operationText("int f() {\n  return 1;\n}", 2),
                   { name: "f", lines: [{ number: 1, text: "int f() {" }, { number: 2, text: "  return 1;" },
                                        { number: 3, text: "}" }], marked: 2 },
                   "a function at the top");
  assert.deepEqual(operationText("int x;  // a field\nint size() {  // of the struct\n  return 1;\n}\n", 3).lines[0],
                   { number: 2, text: "int size() {  // of the struct" }, "comments at the ends of lines");
  assert.equal(operationText("int x;  // a field\nint size() {  // of the struct\n  return 1;\n}\n", 3).name, "size");
});
