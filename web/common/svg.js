// Making SVG elements, for the ring and Explore's chart alike.

const SVG = "http://www.w3.org/2000/svg";

// Makes an SVG element with these attributes and, if given, this text, and
// appends it to parent if one is given.
export function svgElement(document, name, attributes = {}, { text, parent } = {}) {
  const made = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    made.setAttribute(key, String(value));
  }
  if (text !== undefined) {
    made.textContent = text;
  }
  parent?.append(made);
  return made;
}
