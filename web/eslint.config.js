// ESLint over all of the page's JavaScript: its modules for the browser, the
// host they share with node, node's host template, the build and test scripts
// and the unit tests. ESLint, its rules and the globals lists are the test
// tools' devDependencies in package-lock.json, so the page's build (which
// installs without them) never needs them.
//
// `npm run lint` in web/ runs it, once `npm ci` has installed them there.
// The packages load through require(), which looks in web/node_modules first
// and then in NODE_PATH, so that CI lints from a scratch install of the lock
// file instead (the `linters` step of .ci/run), with nothing installed in
// the source tree.

import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const js = require("@eslint/js");
const globals = require("globals");

// The file names below are this folder's, wherever ESLint is started from
// (with --config, ESLint would take them from its working folder).
const here = fileURLToPath(new URL(".", import.meta.url));

// The page's layers, each of whose folders imports only from its own and
// those below it: the helpers every layer uses, the program, the game (its
// record, its showing and the moves that change it), the terminal, the
// views and Explore beside each other, each drawn from the game, the memory
// view of the circle's links beside them, and the page, which wires them
// together.
const FOLDERS = ["common", "program", "game", "terminal", "views", "explore", "links", "page"];
const BELOW = {
  common: [],
  program: ["common"],
  game: ["common", "program"],
  terminal: ["common", "program", "game"],
  views: ["common", "program", "game"],
  explore: ["common", "program", "game"],
  links: ["common", "program", "game"],
};
const layers = Object.entries(BELOW).map(([folder, below]) => ({
  files: [`${folder}/*.js`],
  rules: {
    "no-restricted-imports": ["error", {
      patterns: [{
        group: FOLDERS.filter((other) => other !== folder && !below.includes(other)).map((other) => `../${other}/*`),
        message: `${folder}/ imports only from ${["itself", ...below].join(", ")}: the layers go one way.`,
      }],
    }],
  },
}));

export default [
  {
    linterOptions: { reportUnusedDisableDirectives: "error" },
  },
  js.configs.recommended,
  {
    // The page's own modules run in the browser alone.
    files: ["*/*.js"],
    ignores: ["program/fruitsalad_host.js", "*/*.test.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    // No function of the page is a module: each is of a size a reader holds
    // in mind. A test's table of cases may run longer.
    files: ["*/*.js"],
    ignores: ["*/*.test.js"],
    rules: { "max-lines-per-function": ["error", { max: 80, skipBlankLines: true, skipComments: true }] },
  },
  {
    // The host of the WebAssembly program, imported by the page and by node's
    // host alike: only what both have.
    files: ["program/fruitsalad_host.js"],
    languageOptions: { sourceType: "module", globals: globals["shared-node-browser"] },
  },
  {
    // The scripts that node runs as ES modules: the page's build,
    // Lighthouse's test, the unit tests and this file. They have node's own
    // globals, not CommonJS's (require, __dirname).
    files: ["*.mjs", "*/*.mjs", "*/*.test.js", "eslint.config.js"],
    languageOptions: { sourceType: "module", globals: globals.nodeBuiltin },
  },
  {
    // node's host, a CommonJS script that CMake configures: its @NAME@
    // placeholders stand inside string literals, so the template is
    // JavaScript as it stands.
    files: ["program/node-host.js.in"],
    languageOptions: { sourceType: "commonjs", globals: globals.node },
  },
  {
    // The first screen shows the program's output as plain text before the
    // terminal starts, and so takes out the terminal's escape sequences: the
    // expression that finds them has to name ESC, a control character.
    files: ["terminal/terminal_view.js", "page/after_game.js"],
    rules: { "no-control-regex": "off" },
  },
  ...layers,
].map((config) => ({ basePath: here, ...config }));
