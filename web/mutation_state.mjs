// Keeps the state of an incremental mutation run (stryker-incremental.json,
// committed) free of this checkout's place: StrykerJS writes into it the
// folder it ran in, its whole configuration with the build folder's path, and
// each fault's reason, a failed test's message or the command that ran it in
// its sandbox; it needs none of them to reuse what it found (a failing test
// stays named in killedBy). Run after each mutation run.
//
//   node mutation_state.mjs [STATE]

import { readFileSync, writeFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

// Returns the state without what may name the checkout's folders.
export function portable(state) {
  const kept = { ...state, files: {} };
  delete kept.projectRoot;
  delete kept.config;
  for (const [file, entry] of Object.entries(state.files)) {
    const mutants = entry.mutants.map((mutant) => {
      const plain = { ...mutant };
      delete plain.statusReason;
      return plain;
    });
    kept.files[file] = { ...entry, mutants };
  }
  return kept;
}

async function main() {
  const path = process.argv[2] ?? (await import("./stryker.config.mjs")).state;
  const state = JSON.parse(readFileSync(path, "utf8"));
  writeFileSync(path, `${JSON.stringify(portable(state), null, 2)}\n`);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) await main();
