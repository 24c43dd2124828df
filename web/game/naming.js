// A fruit picked by touch is named before it is taken: a finger on a small
// ring cannot see the dot it covers, so the first tap names the fruit and a
// second tap on it, or the control beside its name, takes it. A mouse aims,
// and its click takes at once. The state is a plain record, null while
// nothing is named, or { name, choosing }: the fruit named and what it was
// named for.
//
// What a fruit picked answers, `choosing`: "start", the prompt for the fruit
// to start with; "guess", the question of the fruit a turn will take; or
// null, nothing.

// What a fruit picked answers while the program asks for the start fruit
// (picking) or a guess waits (asking).
export function choosingOf({ picking, asking }) {
  if (asking) {
    return "guess";
  }
  return picking ? "start" : null;
}

// Whether a click from this kind of pointer (PointerEvent's pointerType)
// takes at once. A finger or a pen names first; a mouse aims, and a click no
// pointer made ("", from a key or assistive technology) comes once the fruit
// has been heard.
export function takesAtOnce(pointerType) {
  return pointerType !== "touch" && pointerType !== "pen";
}

// A fruit picked, by a pointer of this type, while `choosing`: returns the
// state that follows and the fruit to take now, or null. A fruit named and
// picked again for the same question is taken; any other names the fruit
// picked, in place of the one named before.
export function pickFruit(named, { name, choosing, pointerType }) {
  if (choosing === null) {
    return { named: null, take: null };
  }
  if (takesAtOnce(pointerType) || (named?.name === name && named.choosing === choosing)) {
    return { named: null, take: name };
  }
  return { named: { name, choosing }, take: null };
}

// The control beside the name, pressed while `choosing`: takes the fruit
// named, if it was named for that.
export function takeNamed(named, choosing) {
  return { named: null, take: named !== null && named.choosing === choosing ? named.name : null };
}

// What shows of a fruit named, and what a screen reader is told: the ring's
// centre (a line above, and the name), the control's words, and what is said.
export function namedWords({ name, choosing }) {
  const start = choosing === "start";
  return {
    centre: [start ? "Tap again to start with" : "Tap again to pick", name],
    control: start ? `Start with ${name}` : `Pick ${name}`,
    said: start ? `${name}: tap it again to start with it.` : `${name}: tap it again to pick it.`,
  };
}
