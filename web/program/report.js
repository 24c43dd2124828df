// The program's error report, said in plain words: what went wrong and what
// to type instead. The report stays in the terminal as the program wrote it;
// this only reads it, the way a person who knows its form would:
//   raised CONSOLE.DATA_ERROR : fruit read: "kiwi" is not a fruit name at line 2, column 1

const REPORT = /^raised \S+?\.(\w+) : (whole-number read|fruit read): (.*) at line \d+, column \d+$/;
const NOT_A_NAME = /^"(.*)" is not a fruit name(?: \(did you mean (\S+)\?\))?$/;

// What the report (the program's standard error, which starts on a line of
// its own) says in plain words, or null for a report of any other form. example
// is a fruit's name to give as an example, one the program listed.
export function plainWords(report, example) {
  const match = REPORT.exec(report.trim());
  if (!match) {
    return null;
  }
  const [, kind, reader, what] = match;
  const step = reader === "whole-number read";
  if (kind === "END_ERROR") {
    return `The input ended before ${step ? "a step" : "a fruit to start with"} was typed.`;
  }
  if (step) {
    if (what === "number outside the integer range") {
      return "The step is too far from 0: type a smaller whole number, such as 3.";
    }
    return what === "exponent outside the integer range"
      ? "The step's exponent is too large: type a whole number, such as 3."
      : "The step must be a whole number, such as 3.";
  }
  const named = NOT_A_NAME.exec(what);
  if (named?.[2]) {
    return `${named[1]} is not in the circle: did you mean ${named[2]}? Type its name as listed.`;
  }
  const such = example ? `, such as ${example}` : "";
  return named
    ? `${named[1]} is not in the circle: type one of the names listed${such}.`
    : `A fruit's name begins with a letter: type one of the names listed${such}.`;
}
