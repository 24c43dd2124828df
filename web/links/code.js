// The circle's code as the memory view shows it beside the drawing: the
// operation that a line of circle/queue.h belongs to, taken from the text of
// that file as the page holds it.

// Whether a line of the source starts a function: at the margin, neither a
// comment, a template's head, a preprocessor line, a namespace nor a brace.
function startsFunction(text) {
  return /^[A-Za-z_]/.test(text) && !/^(template|namespace|struct|using)\b/.test(text);
}

// The operation that line `line` (counted from 1) of `source` lies in: its
// name, the comment and template head before it and its lines from the
// first to its closing brace, each as { number, text }, and the line itself
// as marked; or null when the line lies in no function.
export function operationText(source, line) {
  const texts = source.split("\n");
  const last = texts.indexOf("}", line - 1);
  let first = texts.slice(0, line).findLastIndex((text) => startsFunction(text) || text === "}");
  if (first === -1 || texts[first] === "}" || last === -1) {
    return null;
  }
  const name = /(\w+)\(/.exec(texts[first])[1];
  first = texts.slice(0, first).findLastIndex((text) => !/^(\/\/|template\b)/.test(text)) + 1;
  const lines = texts.slice(first, last + 1).map((text, at) => ({ number: first + at + 1, text }));
  return { name, lines, marked: line };
}
