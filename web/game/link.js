// A link to a game: the page's address with what to type in its fragment.
// `#step=3&start=peach` types the two answers, each followed by Enter;
// `#input=TEXT` types TEXT as it stands (a line end as %0A). Whatever the
// fragment holds is only typed input, which the program judges as any other.
// Settings may follow: `&turn=12` opens the game paused at that turn, and
// `&turn=12&link=2` at the second link its count walks on the way (an
// older link's `&fruit=2` says the same), `&pace=slow` (normal, fast or
// instant) shows it at that pace, `&mode=guess` (or watch) asks for each
// turn's fruit before it is shown, `&view=present` opens the page in its
// view for a room, and `&view=links` with the program's circle shown.
// Explore links each step it answers with gameLink's short form.

const LINE = /[^\r\n]*(?:\r\n|\r|\n)|[^\r\n]+/g;
const PACES = ["slow", "normal", "fast", "instant"];
const MODES = ["watch", "guess"];
const VIEWS = ["present", "links"];

// What a fragment ("#...") asks for: { answers, turn, fruit, pace, mode,
// view }. answers are the pieces to type, one line each, in order: none for
// a fragment without answers or one that does not decode. turn is a whole
// number from 1, or null, and fruit too, null without a turn; pace one of
// PACES, mode one of MODES, view one of VIEWS, or null.
export function readLink(fragment) {
  const fields = new Map();
  try {
    for (const field of fragment.slice(1).split("&")) {  // after its "#"
      const at = field.indexOf("=");
      if (at !== -1) {
        fields.set(field.slice(0, at), decodeURIComponent(field.slice(at + 1)));
      }
    }
  } catch {
    return { answers: [], turn: null, fruit: null, pace: null, mode: null, view: null };  // a malformed escape: nothing is typed
  }
  const answers = fields.has("input")
    ? fields.get("input").match(LINE) ?? []
    : ["step", "start"].filter((name) => fields.has(name)).map((name) => `${fields.get(name)}\r`);
  const turn = countOf(fields.get("turn"));
  const fruit = turn === null ? null : countOf(fields.get("link") ?? fields.get("fruit"));
  const pace = PACES.includes(fields.get("pace")) ? fields.get("pace") : null;
  const mode = MODES.includes(fields.get("mode")) ? fields.get("mode") : null;
  const view = VIEWS.includes(fields.get("view")) ? fields.get("view") : null;
  return { answers, turn, fruit, pace, mode, view };
}

// A count from 1 in a fragment, or null.
// Stryker disable next-line StringLiteral: a count is digits, and no other text
const countOf = (text = "") => (/^[1-9][0-9]{0,5}$/.test(text) ? Number(text) : null);

// The fragment that types exactly `sent` again, and opens at `turn` (and
// `fruit` of it), at `pace`, in `mode` and in `view` if given. One or two
// lines as the terminal sends them, each ended by Enter (a line end), read
// as the step and the start; anything else as the input it is.
export function linkTo(sent, { turn = null, fruit = null, pace = null, mode = null, view = null } = {}) {
  const answers = /^([^\r\n]*)\n(?:([^\r\n]*)\n)?$/.exec(sent);
  const typed = answers
    ? [["step", answers[1]], ["start", answers[2]]].filter(([, value]) => value !== undefined)
    : [["input", sent]];
  const settings = [["turn", turn], ["link", fruit], ["pace", pace], ["mode", mode], ["view", view]]
    .filter(([, value]) => value);
  return `#${[...typed.map(([name, value]) => [name, encodeURIComponent(value)]), ...settings]
    .map(([name, value]) => `${name}=${value}`).join("&")}`;
}

// The same fragment in this view (null for the page's own), whatever view
// it was in.
export function inView(fragment, view) {
  const plain = fragment.replace(/&view=[^&]*/g, "");
  return view ? `${plain}&view=${view}` : plain;
}

// The fragment that plays the game of `step` from the fruit `start`, as
// Explore links its answers: `#step=3&start=PEAR`, typed as two answers.
export function gameLink(step, start) {
  return `#step=${step}&start=${start}`;
}
