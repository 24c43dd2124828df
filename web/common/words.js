// Words the page's sentences share.

// "1 fruit", "2 fruits", "1,000 steps": a count and its thing, in English.
export function counted(count, thing) {
  return `${count.toLocaleString("en")} ${thing}${count === 1 ? "" : "s"}`;
}
