import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { makeTranscript } from "./transcript.js";

// Just enough of a DOM for the transcript: elements, text nodes and a record of
// what each append into the log brought, as a screen reader would hear it.
class FakeText {
  constructor(text) {
    this.textContent = text;
  }
}

class FakeElement {
  constructor(ownerDocument, tagName) {
    this.ownerDocument = ownerDocument;
    this.tagName = tagName.toUpperCase();
    this.className = "";
    this.childNodes = [];
    this.appended = [];  // the text each append brought in, in order
    this.attributes = new Map();
  }

  getAttribute(name) {
    return this.attributes.get(name) ?? null;
  }

  setAttribute(name, value) {
    this.attributes.set(name, String(value));
  }

  append(...nodes) {
    for (const node of nodes) {
      const child = typeof node === "string" ? new FakeText(node) : node;
      this.childNodes.push(child);
      this.appended.push(child.textContent);
    }
  }

  get lastChild() {
    return this.childNodes[this.childNodes.length - 1] ?? null;
  }

  get textContent() {
    return this.childNodes.map((child) => child.textContent).join("");
  }

  set textContent(text) {
    this.childNodes = text === "" ? [] : [new FakeText(text)];
  }
}

function makeLog() {
  const document = { createElement: (tagName) => new FakeElement(document, tagName) };
  return new FakeElement(document, "pre");
}

// The log as lines, each a list of its runs: a string for plain text,
// { error } for an error span.
function lines(log) {
  return log.childNodes.map((line) => {
    assert.equal(line.tagName, "SPAN");
    assert.equal(line.className, "line");
    return line.childNodes.map((run) => {
      if (run instanceof FakeText) {
        return run.textContent;
      }
      assert.equal(run.tagName, "SPAN");
      assert.equal(run.className, "error");
      return { error: run.textContent };
    });
  });
}

describe("makeTranscript", () => {
  it("adds a line written in pieces to the log once, whole", () => {
    const log = makeLog();
    const transcript = makeTranscript(log);
    for (const piece of ["Now adding ", "PEACH", " to the salad."]) {
      transcript.add(piece);
      assert.equal(log.childNodes.length, 0, piece);
    }
    transcript.add("\n");
    assert.deepEqual(log.appended, ["Now adding PEACH to the salad.\n"]);
    assert.equal(log.textContent, "Now adding PEACH to the salad.\n");
  });

  it("gives each line its own node, whatever the writes", () => {
    const cases = [
      { writes: ["a\nb\n"], lines: [["a\n"], ["b\n"]] },
      { writes: ["a", "\nb", "c\n", "\n"], lines: [["a\n"], ["bc\n"], ["\n"]] },
      { writes: ["", "a\n", "", "b"], lines: [["a\n"]] },
      {
        writes: [["Error: ", true], ["bad\nmore\n", true]],
        lines: [[{ error: "Error: bad\n" }], [{ error: "more\n" }]],
      },
      {
        writes: ["say ", ["oops", true], " then\n"],
        lines: [["say ", { error: "oops" }, " then\n"]],
      },
    ];
    for (const { writes, lines: expected } of cases) {
      const log = makeLog();
      const transcript = makeTranscript(log, { afterDrawn: () => {} });
      for (const write of writes) {
        const [text, error] = Array.isArray(write) ? write : [write, false];
        transcript.add(text, { error });
      }
      assert.deepEqual(lines(log), expected, JSON.stringify(writes));
      assert.equal(log.appended.length, expected.length);
    }
  });

  it("shows a prompt at flush and completes the same line with the answer", () => {
    const log = makeLog();
    const transcript = makeTranscript(log);
    transcript.add("Listing done.\nstep size: ");
    assert.deepEqual(lines(log), [["Listing done.\n"]]);
    transcript.flush();
    transcript.flush();  // nothing new: nothing changes
    assert.deepEqual(lines(log), [["Listing done.\n"], ["step size: "]]);
    transcript.add("3");
    assert.deepEqual(lines(log), [["Listing done.\n"], ["step size: "]]);
    transcript.add("\nNow adding FIG to the salad.\n");
    assert.deepEqual(lines(log), [
      ["Listing done.\n"], ["step size: ", "3\n"], ["Now adding FIG to the salad.\n"],
    ]);
    assert.deepEqual(log.appended, [
      "Listing done.\n", "step size: ", "Now adding FIG to the salad.\n",
    ]);
    assert.equal(log.textContent, "Listing done.\nstep size: 3\nNow adding FIG to the salad.\n");
  });

  it("marks an error that completes a flushed line inside that line", () => {
    const log = makeLog();
    const transcript = makeTranscript(log, { afterDrawn: () => {} });
    transcript.add("fruit: ");
    transcript.flush();
    transcript.add("no such fruit\n", { error: true });
    assert.deepEqual(lines(log), [["fruit: ", { error: "no such fruit\n" }]]);
  });

  it("tells everything added, a partial line included, until cleared", () => {
    const log = makeLog();
    const transcript = makeTranscript(log, { afterDrawn: () => {} });
    transcript.add("one\n");
    transcript.add("two", { error: true });
    transcript.add(" and");
    assert.equal(transcript.text(), "one\ntwo and");
    transcript.flush();
    transcript.add(" more");
    assert.equal(transcript.text(), "one\ntwo and more");
    transcript.clear();
    assert.equal(transcript.text(), "");
    assert.equal(log.childNodes.length, 0);
    transcript.add("new\n");  // not appended to the line open before clear
    assert.deepEqual(lines(log), [["new\n"]]);
  });

  // Lines added while the log is quiet are never spoken: it turns live
  // again only once they are drawn, and a game that quiets it again
  // meanwhile keeps it quiet. Lines added while it was live, or before the
  // last time it turned live, and a log cleared, hold nothing back.
  it("keeps what was added while quiet unspoken as the log turns live again", () => {
    const log = makeLog();
    const drawn = [];
    const transcript = makeTranscript(log, { afterDrawn: (run) => drawn.push(run) });
    transcript.quiet(false);
    assert.equal(log.getAttribute("aria-live"), "polite");
    transcript.add("Welcome to the fruit salad.\n");
    transcript.quiet(true);
    transcript.quiet(false);
    assert.equal(log.getAttribute("aria-live"), "polite", "nothing added while quiet");
    transcript.quiet(true);
    transcript.add("Now adding PEACH to the salad.\n");
    transcript.quiet(false);
    assert.equal(log.getAttribute("aria-live"), "off", "live as the lines came");
    transcript.flush();
    transcript.add("Now adding LIME to the salad.\n");
    assert.equal(drawn.length, 1, "neither a flush nor a line waits again");
    drawn.shift()();
    assert.equal(log.getAttribute("aria-live"), "polite");
    transcript.quiet(true);
    transcript.quiet(false);
    assert.equal(log.getAttribute("aria-live"), "polite", "what was added is drawn by now");
    assert.deepEqual(drawn, []);
    transcript.quiet(true);
    transcript.add("Now adding LIME to the salad.\n");
    transcript.quiet(false);
    transcript.quiet(true);
    drawn.shift()();
    assert.equal(log.getAttribute("aria-live"), "off", "quieted again before it was drawn");
    transcript.clear();
    transcript.quiet(false);
    transcript.flush();
    assert.equal(log.getAttribute("aria-live"), "polite", "a log cleared holds nothing back");
    assert.deepEqual(drawn, []);
  });

  // A game's opening, from a clear to the program's first wait, goes into
  // the log unspoken, whatever quiet() asks meanwhile: a dozen lines at
  // once, which the page says another way. What the first prompt's answer
  // brings is spoken, once the opening is drawn, as asked.
  it("keeps a game's opening unspoken, up to its first prompt", () => {
    for (const [asked, spoken] of [[[], "polite"], [[false], "polite"], [[false, true], "off"], [[true, false], "polite"]]) {
      const log = makeLog();
      const drawn = [];
      const transcript = makeTranscript(log, { afterDrawn: (run) => drawn.push(run) });
      transcript.clear();
      assert.equal(log.getAttribute("aria-live"), "off", `${asked}: cleared`);
      for (const on of asked) {
        transcript.quiet(on);
        assert.equal(log.getAttribute("aria-live"), "off", `${asked}: asked ${on} in the opening`);
      }
      transcript.add("This program will cycle through these fruits: \nA, B, \nstep size: ");
      transcript.flush();
      assert.equal(log.getAttribute("aria-live"), "off", `${asked}: the prompt still to be drawn`);
      drawn.splice(0).forEach((run) => run());
      assert.equal(log.getAttribute("aria-live"), spoken, `${asked}: drawn`);
      transcript.flush();
      assert.deepEqual(drawn, [], `${asked}: a later flush`);
    }
  });

  // The program's report is said in plain words by the page: its lines go
  // into the log unspoken, the log live again once they are drawn, unless
  // it was quieted meanwhile; a report that comes while the log is quiet
  // leaves it so.
  it("keeps a report's lines unspoken", () => {
    const log = makeLog();
    const drawn = [];
    const transcript = makeTranscript(log, { afterDrawn: (run) => drawn.push(run) });
    transcript.add("fruit: ");
    transcript.flush();
    transcript.quiet(false);
    transcript.add("peech\n");
    transcript.add("\nraised CONSOLE.DATA_ERROR : no such fruit\n", { error: true });
    assert.equal(log.getAttribute("aria-live"), "off");
    assert.equal(drawn.length, 2, "one for each line of the report");
    drawn.shift()();
    assert.equal(log.getAttribute("aria-live"), "off", "the first line drawn, the next not yet");
    drawn.shift()();
    assert.equal(log.getAttribute("aria-live"), "polite");
    transcript.add("peach\n");
    assert.equal(log.getAttribute("aria-live"), "polite", "a line that is no report");
    transcript.add("say ");
    transcript.add("oops\n", { error: true });
    assert.equal(log.getAttribute("aria-live"), "off", "a line that holds a report");
    drawn.shift()();
    transcript.add("oops", { error: true });
    transcript.quiet(true);
    transcript.flush();
    drawn.splice(0).forEach((run) => run());
    assert.equal(log.getAttribute("aria-live"), "off", "quiet");
    transcript.add("more\n", { error: true });
    assert.deepEqual(drawn, [], "quiet, nothing to wait for");
    transcript.quiet(false);
    drawn.shift()();
    assert.equal(log.getAttribute("aria-live"), "polite");
    assert.deepEqual(lines(log).at(-1), [{ error: "oops" }, { error: "more\n" }]);
  });

  // By default the log waits for the browser's next frame, and a task
  // after it, before it speaks again.
  it("turns live again after the next frame is drawn", async () => {
    const frames = [];
    const { requestAnimationFrame } = globalThis;
    globalThis.requestAnimationFrame = (run) => frames.push(run);
    try {
      const log = makeLog();
      const transcript = makeTranscript(log);
      transcript.quiet(true);
      transcript.add("Now adding PEACH to the salad.\n");
      transcript.quiet(false);
      assert.equal(frames.length, 1);
      frames.shift()();
      assert.equal(log.getAttribute("aria-live"), "off", "the frame drawn, the task after it still to come");
      await new Promise((done) => setTimeout(done));
      assert.equal(log.getAttribute("aria-live"), "polite");
    } finally {
      globalThis.requestAnimationFrame = requestAnimationFrame;
    }
  });

  it("adds no line for a flush with nothing held", () => {
    const log = makeLog();
    const transcript = makeTranscript(log);
    transcript.flush();
    transcript.add("one\n");
    transcript.flush();
    assert.deepEqual(log.appended, ["one\n"]);
  });
});
