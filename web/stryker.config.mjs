// Mutation testing of the page's modules that node's test runner reaches:
// StrykerJS plants small faults in them one at a time (a `<` for a `<=`, a
// call dropped, a string changed), runs the unit tests that cover each, and
// reports the faults that no test noticed. `npm run mutate` in web/ runs it,
// then mutation_scores.mjs checks each module's score against the table
// below. The wiring that only a browser runs (page/, the views that draw) is
// left out: no unit test reaches it.
//
// The run is incremental: stryker-incremental.json, committed, keeps each
// fault's outcome, and a run plants again only the faults in code, or
// covered by tests, that changed since (HACKING.md says how to make it
// again). The reports go to build/mutation/ at the repository's top, or to
// the folder FRUITSALAD_MUTATION_REPORTS names.

import { resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = fileURLToPath(new URL(".", import.meta.url));
export const reports = process.env.FRUITSALAD_MUTATION_REPORTS ?? resolve(here, "../build/mutation");
// CI keeps the state in its build folder, from a copy of the committed one.
export const state = process.env.FRUITSALAD_MUTATION_STATE ?? resolve(here, "stryker-incremental.json");

// Each module's lowest mutation score, in per cent of its faults that a test
// notices: the check fails below it. Raise a figure when a module's score
// goes up; never lower one to pass.
export const thresholds = {
  "program/output_watcher.js": 100,
  "program/lines.js": 100,
  "program/report.js": 100,
  "program/explore_runner.js": 100,
  "program/explore_asking.js": 100,
  "terminal/line_discipline.js": 100,
  "terminal/screen.js": 100,
  "terminal/cells.js": 100,
  "terminal/transcript.js": 100,
  "game/model.js": 100,
  "game/circle.js": 100,
  "page/game.js": 100,
  "game/pacing.js": 100,
  "game/showing.js": 100,
  "game/state.js": 100,
  "page/store.js": 100,
  "terminal/lines_view.js": 100,
  "views/ring_view.js": 100,
  "views/status_view.js": 100,
  "views/link_view.js": 100,
  "views/controls_view.js": 100,
  "views/named_view.js": 100,
  "game/link.js": 100,
  "views/announcer.js": 100,
  "views/speech.js": 100,
  "views/ring_band.js": 100,
  "views/ring_geometry.js": 100,
  "game/naming.js": 100,
  "views/status.js": 100,
  "explore/plot.js": 100,
  "explore/steps.js": 100,
  "links/circle.js": 100,
  "links/code.js": 100,
};

export default {
  packageManager: "npm",
  testRunner: "tap",
  plugins: ["@stryker-mutator/tap-runner"],
  tap: {
    testFiles: ["*/*.test.js"],
    nodeArgs: ["--test-reporter=tap", "-r", "{{hookFile}}", "{{testFile}}"],
  },
  coverageAnalysis: "perTest",
  mutate: Object.keys(thresholds),
  incremental: true,
  incrementalFile: state,
  concurrency: 4,
  timeoutMS: 10000,
  tempDirName: `${reports}/sandbox`,
  reporters: ["clear-text", "html", "json", "progress"],
  htmlReporter: { fileName: `${reports}/index.html` },
  jsonReporter: { fileName: `${reports}/mutation.json` },
  clearTextReporter: { allowColor: false, reportTests: false, reportMutants: true },
};
