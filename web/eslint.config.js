// ESLint over all of the page's JavaScript: its modules for the browser, the
// host they share with node, node's host template, the build and test scripts
// and the unit tests. ESLint, its rules and the globals lists are the test
// tools' devDependencies in package-lock.json, so the page's build (which
// installs without them) never needs them.
//
// The packages load through require(), which looks in web/node_modules first
// and then in NODE_PATH: a checkout lints from a scratch install too, the
// lock file's own, without a node_modules folder in the source tree.
//
//   mkdir -p build/lint/npm && cp web/package.json web/package-lock.json build/lint/npm/ &&
//   npm ci --prefix build/lint/npm --no-audit --no-fund --ignore-scripts --loglevel=error &&
//   NODE_PATH=build/lint/npm/node_modules build/lint/npm/node_modules/.bin/eslint \
//     --config web/eslint.config.js --max-warnings 0 web

import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const js = require("@eslint/js");
const globals = require("globals");

// The file names below are this folder's, wherever ESLint is started from
// (with --config, ESLint would take them from its working folder).
const here = fileURLToPath(new URL(".", import.meta.url));

export default [
  {
    linterOptions: { reportUnusedDisableDirectives: "error" },
  },
  js.configs.recommended,
  {
    // The page's own modules run in the browser alone.
    files: ["*.js"],
    ignores: ["fruitsalad_host.js", "eslint.config.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    // The host of the WebAssembly program, imported by the page and by node's
    // host alike: only what both have.
    files: ["fruitsalad_host.js"],
    languageOptions: { sourceType: "module", globals: globals["shared-node-browser"] },
  },
  {
    // The scripts that node runs as ES modules: the page's build,
    // Lighthouse's test, the unit tests and this file. They have node's own
    // globals, not CommonJS's (require, __dirname).
    files: ["*.mjs", "test/*.js", "eslint.config.js"],
    languageOptions: { sourceType: "module", globals: globals.nodeBuiltin },
  },
  {
    // node's host, a CommonJS script that CMake configures: its @NAME@
    // placeholders stand inside string literals, so the template is
    // JavaScript as it stands.
    files: ["node-host.js.in"],
    languageOptions: { sourceType: "commonjs", globals: globals.node },
  },
  {
    // The first screen shows the program's output as plain text before the
    // terminal starts, and so takes out the terminal's escape sequences: the
    // expression that finds them has to name ESC, a control character.
    files: ["app.js"],
    rules: { "no-control-regex": "off" },
  },
].map((config) => ({ basePath: here, ...config }));
