import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { judge, moduleScores } from "./mutation_scores.mjs";

const withStatuses = (...statuses) => ({ mutants: statuses.map((status, id) => ({ id: String(id), status })) });

describe("a module's mutation score", () => {
  it("counts a fault killed or timed out as noticed, one surviving or never run as not", () => {
    const report = {
      files: {
        "a.js": withStatuses("Killed", "Timeout", "Survived", "NoCoverage", "Killed"),
        // Faults that broke the loading, or were marked harmless, count neither way.
        "b.js": withStatuses("Killed", "CompileError", "RuntimeError", "Ignored", "Survived"),
        "c.js": withStatuses("Ignored"),
      },
    };
    assert.deepEqual(moduleScores(report), {
      "a.js": { detected: 3, undetected: 2, score: 60 },
      "b.js": { detected: 1, undetected: 1, score: 50 },
      "c.js": { detected: 0, undetected: 0, score: 100 },
    });
  });
});

describe("the check of the scores against their lowest", () => {
  const scores = {
    "a.js": { detected: 17, undetected: 3, score: 85 },
    "b.js": { detected: 899, undetected: 101, score: 89.9 },
  };

  it("passes a module at its lowest score and fails one a fraction below", () => {
    assert.equal(judge(scores, { "a.js": 85, "b.js": 89 }).failed, false);
    const below = judge(scores, { "a.js": 85, "b.js": 90 });
    assert.equal(below.failed, true);
    assert.ok(below.lines.includes("b.js: 89.90 % is below its lowest score, 90 %"), below.lines.join("\n"));
  });

  it("fails when the report and the table do not name the same modules", () => {
    const missing = judge(scores, { "a.js": 80, "b.js": 80, "gone.js": 80 });
    assert.equal(missing.failed, true);
    assert.ok(missing.lines.includes("gone.js: not in the report, though it has a lowest score"));
    const unlisted = judge(scores, { "a.js": 80 });
    assert.equal(unlisted.failed, true);
    assert.ok(unlisted.lines.includes("b.js: in the report, with no lowest score"));
  });

  it("says which lowest score can go up, to the whole per cent under the score", () => {
    const { lines, failed } = judge(scores, { "a.js": 85, "b.js": 80 });
    assert.equal(failed, false);
    assert.match(lines[0], /^a\.js +85\.00 % +85 % +\(17 of 20\)$/);
    assert.match(lines[1], /^b\.js +89\.90 % +80 % +\(899 of 1000\) +raise its lowest to 89$/);
  });
});
