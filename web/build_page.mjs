// Makes the page one self-contained file: the template with its styles and
// its scripts inlined, so that the page fetches nothing. esbuild bundles
// the page's modules with the program's ES module, and the program's
// WebAssembly goes in as bytes. xterm.js with its fit addon and its style
// sheet, and Explore, are bundles of their own, which the page holds as text
// and runs once its first screen is painted (page/held.js); Explore's worker
// goes in its bundle as the text of a script.
//
//   node build_page.mjs --modules NODE_MODULES --program PROGRAM.mjs TEMPLATE OUTPUT

import { readFile, writeFile } from "node:fs/promises";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { parseArgs } from "node:util";

const here = dirname(fileURLToPath(import.meta.url));
const { values, positionals } = parseArgs({
  options: { modules: { type: "string" }, program: { type: "string" } },
  allowPositionals: true,
});
const [template, output] = positionals;
if (!values.modules || !values.program || !output) {
  console.error("usage: build_page.mjs --modules DIR --program PROGRAM.mjs TEMPLATE OUTPUT");
  process.exit(2);
}
const program = resolve(values.program);
const esbuild = await import(pathToFileURL(join(values.modules, "esbuild", "lib", "main.js")));

const common = {
  bundle: true,
  minify: true,
  write: false,
  legalComments: "none",
  nodePaths: [resolve(values.modules)],
  logLevel: "warning",
};
const script = {
  ...common,
  format: "iife",
  target: "es2022",
  // The program's module finds its files from its own address; the page
  // hands it the compiled module instead, so that address is never used.
  define: { "import.meta.url": '""' },
};
// Explore's worker, a script of its own that the page starts from its text:
// the program's module without its WebAssembly, which the page hands over
// compiled.
const worker = await esbuild.build({
  ...script,
  entryPoints: [join(here, "program", "explore_worker.js")],
  alias: { "fruitsalad-program": program },
});
// A bundle's text, imported by another bundle under this name.
const textOf = (name, made) => ({
  name,
  setup(build) {
    build.onResolve({ filter: new RegExp(`^${name}$`) }, ({ path }) => ({ path, namespace: name }));
    build.onLoad({ filter: /.*/, namespace: name }, () => ({ contents: made.outputFiles[0].text, loader: "text" }));
  },
});
const page = await esbuild.build({
  ...script,
  entryPoints: [join(here, "page", "app.js")],
  alias: {
    "fruitsalad-program": program,
    "fruitsalad-program-wasm": program.replace(/\.mjs$/, ".wasm"),
  },
  loader: { ".wasm": "binary" },
});
// The held bundles name themselves as page/app.js and page/explore_later.js
// look for them.
// xterm.js's style sheet goes in with xterm.js.
const terminalStyle = await esbuild.build({
  ...common,
  entryPoints: [join(values.modules, "@xterm", "xterm", "css", "xterm.css")],
  loader: { ".css": "css" },
});
const terminal = await esbuild.build({
  ...script,
  entryPoints: [join(here, "page", "terminal_entry.js")],
  globalName: "fruitsaladTerminal",
  plugins: [textOf("fruitsalad-terminal-style", terminalStyle)],
});
const explore = await esbuild.build({
  ...script,
  entryPoints: [join(here, "page", "explore_entry.js")],
  globalName: "fruitsaladExplore",
  plugins: [textOf("fruitsalad-explore-worker", worker)],
});
// The memory view's bundle, with the text of the circle's code, from which
// the program was built.
const links = await esbuild.build({
  ...script,
  entryPoints: [join(here, "page", "links_entry.js")],
  globalName: "fruitsaladLinks",
  alias: { "fruitsalad-circle-source": join(here, "..", "circle", "queue.h") },
  loader: { ".h": "text" },
});
const style = await esbuild.build({
  ...common,
  entryPoints: [join(here, "page", "page.css")],
  loader: { ".css": "css" },
});

// Nothing inlined may close the element it stands in.
const inline = (result) =>
  result.outputFiles[0].text.replace(/<\/(script|style)/gi, "<\\/$1").trimEnd();
let text = await readFile(template, "utf8");
for (const [mark, inlined] of [["/*@style@*/", inline(style)], ["/*@terminal@*/", inline(terminal)],
                               ["/*@script@*/", inline(page)], ["/*@explore@*/", inline(explore)],
                               ["/*@links@*/", inline(links)]]) {
  if (!text.includes(mark)) {
    console.error(`build_page: ${mark} is not in the template`);
    process.exit(1);
  }
  text = text.replace(mark, () => inlined);
}
await writeFile(output, text);
