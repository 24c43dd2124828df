// What a screen reader is told of the count, worked out on plain state with
// the time handed in (the announcer keeps the clock and the timer). A take
// outranks the counting between takes: each fruit the count takes is said,
// once and in order, at most one message a gap. Takes that come faster than
// that are held and said together ("Turns 5 to 8: SEA_GRAPE, DRAGONFRUIT,
// GRAPE, KUMQUAT"), so that none is lost. What a person asks for, and the
// end, is said at once, after the takes held before it.

// A new speech, saying nothing yet; gap is the least time, in ms, between
// two messages that nobody asked for.
export function makeSpeech(gap = 1000) {
  return {
    gap,
    saidAt: -Infinity,  // when the last message was said
    held: [],  // { turn, name }: the takes not said yet, in the order of their turns
  };
}

// Holds a take of the count, to be said once dueAt(speech) has come. The
// takes held of this turn and after are dropped: the count has gone back,
// and says them again as it takes them again.
export function holdTake(speech, turn, name) {
  speech.held = speech.held.filter((take) => take.turn < turn);
  speech.held.push({ turn, name });
}

// When the takes held are to be said: the gap after the last message; null
// when none is held.
export function dueAt(speech) {
  return speech.held.length === 0 ? null : speech.saidAt + speech.gap;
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
  speech.saidAt = now;
  return words;
}

// Drops the takes held, those of a game left behind: nothing is due.
export function forgetTakes(speech) {
  speech.held = [];
}

// The words to say at once, at `now`, for text: the takes held of the turns
// before `before` come first, in the same message, and those of that turn
// and after are dropped, text saying the turn it stands at (a turn gone
// back to says its own fruit, and the count says the later ones again when
// it takes them again). With no `before`, every take held comes first.
export function sayNow(speech, text, now, before = Infinity) {
  const kept = speech.held.filter((take) => take.turn < before);
  speech.held = [];
  speech.saidAt = now;
  return kept.length === 0 ? text : `${takesWords(kept)}. ${text}`;
}

// "Turn 4: ELDERBERRY", or "Turns 5 to 8: SEA_GRAPE, DRAGONFRUIT, GRAPE,
// KUMQUAT" for several turns one after another.
export function takesWords(takes) {
  const first = takes[0].turn;
  const last = takes.at(-1).turn;
  if (takes.length === 1) {
    return `Turn ${first}: ${takes[0].name}`;
  }
  if (last - first === takes.length - 1) {
    return `Turns ${first} to ${last}: ${takes.map((take) => take.name).join(", ")}`;
  }
  return takes.map((take) => `Turn ${take.turn}: ${take.name}`).join(". ");
}
