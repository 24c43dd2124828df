// A link to a game: the page's address with what to type in its fragment.
// `#step=3&start=peach` types the two answers, each followed by Enter;
// `#input=TEXT` types TEXT as it stands (a line end as %0A). Whatever the
// fragment holds is only typed input, which the program judges as any other.

const LINE = /[^\r\n]*(?:\r\n|\r|\n)|[^\r\n]+$/g;

// The pieces to type from a fragment ("#..."), one line each, in order; none
// for a fragment without answers or one that does not decode.
export function answersFrom(fragment) {
  const fields = new Map();
  try {
    for (const field of fragment.replace(/^#/, "").split("&")) {
      const at = field.indexOf("=");
      if (at > 0) {
        fields.set(field.slice(0, at), decodeURIComponent(field.slice(at + 1)));
      }
    }
  } catch {
    return [];  // a malformed escape: nothing is typed
  }
  if (fields.has("input")) {
    return fields.get("input").match(LINE) ?? [];
  }
  return ["step", "start"].filter((name) => fields.has(name)).map((name) => `${fields.get(name)}\r`);
}

// The fragment that types exactly `sent` again.
export function linkTo(sent) {
  return `#input=${encodeURIComponent(sent)}`;
}
