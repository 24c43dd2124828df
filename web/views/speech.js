// What a screen reader is told of the count, worked out on plain state with
// the time handed in (the announcer keeps the clock and the timer). A
// message holds about ten words at most, and the next one that nobody asked
// for waits until the last could have been said, so that speech keeps up
// with the count however fast it goes. A take outranks the counting between
// takes: each fruit the count takes is said once, in order, alone when it
// comes slower than that ("Turn 4: ELDERBERRY"), and otherwise with the
// takes that came meanwhile, a few by name ("Turns 5 to 7: SEA_GRAPE,
// DRAGONFRUIT, GRAPE") and more by their number and the latest ("Turns 5 to
// 11: 7 fruits, the last STAR_APPLE"); the log holds every one. What a
// person asks for, and the end, is said at once.

import { counted } from "../common/words.js";

// The most words a message holds: about ten, so that the longest of the
// program's own prompts, and a report's plain words, are said whole.
export const MOST_WORDS = 11;
// The most takes said by name in one message: the words they need fit.
export const NAMED = 6;
// How many words a gap says: a screen reader's usual pace, about 180
// words a minute, for a gap of a second.
const WORDS_A_GAP = 3;

const wordsIn = (text) => text.split(" ").length;  // the words of a message, one blank apart

// A new speech, saying nothing yet; gap is the least time, in ms, between
// two messages that nobody asked for.
export function makeSpeech(gap = 1000) {
  return {
    gap,
    saidAt: -Infinity,  // when the last message was said
    saying: 0,  // the time the last message takes to say
    held: [],  // { turn, name }: the takes not said yet, in the order of their turns
  };
}

// The time a message of these words takes to say: a gap at least.
function sayingTime(speech, words) {
  return Math.max(speech.gap, (wordsIn(words) * speech.gap) / WORDS_A_GAP);
}

// Holds a take of the count, to be said once dueAt(speech) has come. The
// takes held of this turn and after are dropped: the count has gone back,
// and says them again as it takes them again.
export function holdTake(speech, turn, name) {
  speech.held = speech.held.filter((take) => take.turn < turn);
  speech.held.push({ turn, name });
}

// When the takes held are to be said: once the last message could have
// been said; null when none is held.
export function dueAt(speech) {
  return speech.held.length === 0 ? null : speech.saidAt + speech.saying;
}

// The words to say at `now`: the takes held, together, if they are due;
// otherwise null, and they stay held.
export function sayDue(speech, now) {
  const at = dueAt(speech);
  if (at === null || now < at) {
    return null;
  }
  const words = takesWords(speech.held);
  speech.held = [];
  return said(speech, words, now);
}

// Drops the takes held, those of a game left behind: nothing is due.
export function forgetTakes(speech) {
  speech.held = [];
}

// The words to say at once, at `now`, for text, in a few words (brief).
// Words at a turn (`at`) say where the count stands: the takes held before
// it are left to the log, and those of that turn and after are dropped (the
// count says the later ones again when it takes them again). Words of no
// turn, such as the end, come after a word on the takes held, if there is
// room for it.
export function sayNow(speech, text, now, at = Infinity) {
  const kept = at === Infinity ? speech.held : [];
  speech.held = [];
  const words = brief(text);
  const before = kept.length === 0 ? "" : `${heldWords(kept)}. `;
  return said(speech, wordsIn(before + words) <= MOST_WORDS ? before + words : words, now);
}

function said(speech, words, now) {
  speech.saidAt = now;
  speech.saying = sayingTime(speech, words);
  return words;
}

// "Turn 4: ELDERBERRY"; "Turns 5 to 7: SEA_GRAPE, DRAGONFRUIT, GRAPE" for a
// few turns one after another; "Turns 5 to 11: 7 fruits, the last
// STAR_APPLE" for more.
export function takesWords(takes) {
  const first = takes[0].turn;
  const last = takes.at(-1);
  if (takes.length === 1) {
    return `Turn ${first}: ${last.name}`;
  }
  if (takes.length <= NAMED && last.turn - first === takes.length - 1) {
    return `Turns ${first} to ${last.turn}: ${takes.map((take) => take.name).join(", ")}`;
  }
  return `Turns ${first} to ${last.turn}: ${counted(takes.length, "fruit")}, the last ${last.name}`;
}

// The takes held before words said at once, which say the rest: "Turn 54:
// GRAPEFRUIT", or "Turns 47 to 54: 8 fruits".
function heldWords(takes) {
  return takes.length === 1
    ? takesWords(takes)
    : `Turns ${takes[0].turn} to ${takes.at(-1).turn}: ${counted(takes.length, "fruit")}`;
}

// A text in a few words: its sentences from the first, as many as
// MOST_WORDS holds; a first sentence longer than that up to the last colon
// or comma within them ("Paused: answer in the terminal, then Step shows the
// count a turn at a time." is "Paused: answer in the terminal."), or its
// first words if it has none.
export function brief(text) {
  const words = text.trim().split(" ");
  let end = 0;  // the words of the sentences kept
  let clause = 0;  // the words up to the last colon or comma within the first MOST_WORDS
  for (let at = 0; at < Math.min(words.length, MOST_WORDS); at += 1) {
    if (/[.?!]$/.test(words[at])) {
      end = at + 1;
    } else if (/[,:]$/.test(words[at])) {
      clause = at + 1;
    }
  }
  if (end > 0 || words.length <= MOST_WORDS) {
    return words.slice(0, end || words.length).join(" ");
  }
  return `${words.slice(0, clause || MOST_WORDS).join(" ").replace(/[,:]$/, "")}.`;
}
