// The steps Explore is asked for, read from its form's two fields.

export const MOST_STEPS = 1000;
const INT_MIN = -2147483648;
const INT_MAX = 2147483647;

// The steps asked for, from the form's two fields: { from, to }, whole
// numbers the program reads (32-bit), with at most MOST_STEPS of them; or
// { error } saying what is wrong.
export function readSteps(fromText, toText) {
  const whole = (text) => (/^\s*[-+]?\d+\s*$/.test(text) ? Number(text) : NaN);
  const from = whole(fromText);
  const to = whole(toText);
  if (!Number.isSafeInteger(from) || !Number.isSafeInteger(to)) {
    return { error: "The steps are whole numbers, such as 1 and 100." };
  }
  if (from < INT_MIN || to > INT_MAX) {
    return { error: `The steps go from ${INT_MIN} to ${INT_MAX}.` };
  }
  if (from > to) {
    return { error: "The first step comes before the last." };
  }
  if (to - from + 1 > MOST_STEPS) {
    return { error: `At most ${MOST_STEPS.toLocaleString("en")} steps at a time.` };
  }
  return { from, to };
}
