// The check after a mutation run: each module's mutation score, from
// StrykerJS's JSON report (build/mutation/mutation.json, in the
// mutation-testing report schema), against the lowest score written for it in
// stryker.config.mjs. Prints a line a module and exits with status 1 when a
// module scores below its figure, or when the report and the table do not
// name the same modules.
//
//   node mutation_scores.mjs [REPORT]

import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

// A fault a test noticed: it failed, or it ran out of time.
const DETECTED = new Set(["Killed", "Timeout"]);
// A fault no test noticed: it ran and passed, or no test ran the code at all.
// The rest (a fault that broke the module's loading, one marked as doing no
// harm) count neither way, as Stryker counts them.
const UNDETECTED = new Set(["Survived", "NoCoverage"]);

// Returns { FILE: { detected, undetected, score } } for each file of the
// report, score in per cent (100 for a file with no fault that counts).
export function moduleScores(report) {
  const scores = {};
  for (const [file, { mutants }] of Object.entries(report.files)) {
    const detected = mutants.filter((mutant) => DETECTED.has(mutant.status)).length;
    const undetected = mutants.filter((mutant) => UNDETECTED.has(mutant.status)).length;
    const counted = detected + undetected;
    scores[file] = { detected, undetected, score: counted === 0 ? 100 : (100 * detected) / counted };
  }
  return scores;
}

// Returns { lines, failed }: a line a module, with its score and its lowest
// figure, and a line for each fault found; failed when there is one.
export function judge(scores, thresholds) {
  const lines = [];
  const faults = [];
  for (const [file, lowest] of Object.entries(thresholds)) {
    const found = scores[file];
    if (found === undefined) {
      faults.push(`${file}: not in the report, though it has a lowest score`);
      continue;
    }
    const { score, detected, undetected } = found;
    let note = "";
    if (score < lowest) {
      faults.push(`${file}: ${score.toFixed(2)} % is below its lowest score, ${lowest} %`);
      note = "  below";
    } else if (Math.floor(score) > lowest) {
      note = `  raise its lowest to ${Math.floor(score)}`;
    }
    lines.push(`${file.padEnd(32)} ${score.toFixed(2).padStart(6)} % ${String(lowest).padStart(4)} %` +
      `  (${detected} of ${detected + undetected})${note}`);
  }
  for (const file of Object.keys(scores)) {
    if (!(file in thresholds)) faults.push(`${file}: in the report, with no lowest score`);
  }
  return { lines: [...lines, ...faults], failed: faults.length > 0 };
}

async function main() {
  const config = await import("./stryker.config.mjs");
  const path = process.argv[2] ?? `${config.reports}/mutation.json`;
  const report = JSON.parse(readFileSync(path, "utf8"));
  const { lines, failed } = judge(moduleScores(report), config.thresholds);
  console.log(`${"module".padEnd(32)}  score   lowest`);
  for (const line of lines) console.log(line);
  console.log(failed ? "a module's mutation score fell" : `every module at its lowest score or above (${path})`);
  process.exitCode = failed ? 1 : 0;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) await main();
