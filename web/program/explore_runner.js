// Explore's runs, in its worker: the program itself, once for each step, with
// the step and the start fruit piped in as a player would type them and
// nothing shown. A run's last fruit is the one its output names last; the
// counting rule stays in the program.

import { makeLineSplitter } from "./lines.js";
import { makeOutputWatcher } from "./output_watcher.js";

// Runs the program once on `input`, and resolves to what it wrote:
// { status, output, errors }, its exit status and its standard output and
// error as text. `run({ read, write })` runs one game, as the host's
// runFruitsalad does, and rejects if the program cannot start or traps.
export async function runPiped(run, input) {
  let unread = new TextEncoder().encode(input);
  const written = { 1: [], 2: [] };
  const status = await run({
    read: async (size) => {
      const bytes = unread.subarray(0, size);
      unread = unread.subarray(bytes.length);
      return bytes;
    },
    write: (fd, bytes) => {
      // Stryker disable next-line OptionalChaining: the program writes to its standard output and error alone
      written[fd]?.push(bytes.slice());
      return bytes.length;
    },
  });
  const text = (chunks) => {
    const decoder = new TextDecoder();
    return chunks.map((chunk) => decoder.decode(chunk, { stream: true })).join("") + decoder.decode();
  };
  return { status, output: text(written[1]), errors: text(written[2]) };
}

// The fruit a run's output names as the last one added, or null if it names
// none.
export function lastFruitOf(output) {
  const classify = makeOutputWatcher();
  let last = null;
  for (const line of makeLineSplitter().push(`${output}\n`)) {
    const said = classify(line);
    if (said?.kind === "last") {
      last = said.name;
    }
  }
  return last;
}

// Runs the program for each of `steps` from the fruit `start`, one run at a
// time, and posts what it finds:
//   { kind: "answers", answers: [[step, last], ...] }, in batches, at most
//     one each `every` ms so that the page takes them in short tasks;
//   { kind: "failed", step, report } for a run that traps, fails or names no
//     last fruit (its report is the program's error output, or the trap's);
//   { kind: "done" } once every step has run.
// Stryker disable next-line ArrowFunction: the tests keep the time with a clock of their own
export async function exploreSteps({ run, start, steps, post, every = 50, now = () => performance.now() }) {
  let answers = [];
  let posted = now();
  const flush = () => {
    if (answers.length > 0) {
      post({ kind: "answers", answers });
      answers = [];
    }
    posted = now();
  };
  for (const step of steps) {
    let report;
    try {
      const { status, output, errors } = await runPiped(run, `${step}\n${start}\n`);
      const last = lastFruitOf(output);
      if (status === 0 && last !== null) {
        answers.push([step, last]);
        if (now() - posted >= every) {
          flush();
        }
        continue;
      }
      report = errors.trim() || `the program ended with status ${status}${last === null ? " and named no last fruit" : ""}`;
    } catch (error) {
      report = error instanceof Error ? `${error.name}: ${error.message}` : String(error);
    }
    flush();
    post({ kind: "failed", step, report });
  }
  flush();
  post({ kind: "done" });
}
