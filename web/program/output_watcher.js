// What the program's standard output says about the ring of fruits, line by
// line. The catalogue of fruits and the counting rule stay in the program: the
// page only repeats what the program reports.

const LISTING_START = "This program will cycle through these fruits:";
const TAKEN = /^Now adding (\S+) to the salad\.$/;
const LAST = /^The last fruit added is: (\S+)$/;
const START_PROMPT = "From the fruit above, which would you like to start with?: ";

// Whether the program's prompt, the partial line it waits after, asks for
// the fruit to start with.
export function asksForStart(prompt) {
  return prompt.endsWith(START_PROMPT);
}

// Returns classify(line), which tells what one complete output line means:
// { kind: "listing", names } while the fruits are listed (names holds every
// name listed so far, in order; a fresh array each time), { kind: "taken",
// name } when a fruit goes into the salad, { kind: "last", name } for the
// last one, and null for anything else. The listing starts after the line
// "This program will cycle through these fruits: " (itself null; the program
// ends it with a blank, as every listing line) and goes on
// while lines end in ", "; any other line ends it. A trailing "\n" on the
// line is ignored, so lines from makeLineSplitter (lines.js) can be passed as
// they are.
export function makeOutputWatcher() {
  let names = null;  // every name listed so far, while the fruits are listed
  return function classify(line) {
    const text = line.endsWith("\n") ? line.slice(0, -1) : line;
    if (text.trimEnd() === LISTING_START) {
      names = [];
      return null;
    }
    if (names !== null && text.endsWith(", ")) {
      names.push(...text.split(", ").filter((name) => name !== ""));
      return { kind: "listing", names: [...names] };
    }
    names = null;
    let match;
    if ((match = TAKEN.exec(text))) {
      return { kind: "taken", name: match[1] };
    }
    if ((match = LAST.exec(text))) {
      return { kind: "last", name: match[1] };
    }
    return null;
  };
}
