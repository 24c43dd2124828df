import assert from "node:assert/strict";
import { it } from "node:test";

import { portable } from "./mutation_state.mjs";

it("keeps of an incremental run's state what is reused, and nothing that names a folder", () => {
  const mutant = { id: "1", status: "Killed", killedBy: ["3"], location: { start: { line: 2, column: 1 } } };
  const state = {
    schemaVersion: "1.0",
    projectRoot: "/home/someone/fruitsalad/web",
    config: { tempDirName: "/home/someone/fruitsalad/build/mutation/sandbox" },
    files: { "a.js": { language: "javascript", source: "x", mutants: [{ ...mutant, statusReason: "cd /home/someone" }] } },
    testFiles: { "a.test.js": { source: "y", tests: [{ id: "3", name: "a.test.js" }] } },
  };
  const kept = portable(state);
  assert.deepEqual(kept, {
    schemaVersion: "1.0",
    files: { "a.js": { language: "javascript", source: "x", mutants: [mutant] } },
    testFiles: state.testFiles,
  });
  assert.doesNotMatch(JSON.stringify(kept), /someone/);
});
