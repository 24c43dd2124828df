// Makes the page one self-contained file: the template with its styles and
// its one script inlined, so that the page fetches nothing. esbuild bundles
// the page's modules with xterm.js, its fit addon and the program's ES module,
// and the program's WebAssembly goes in as bytes.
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
const script = await esbuild.build({
  ...common,
  entryPoints: [join(here, "app.js")],
  format: "iife",
  target: "es2022",
  alias: {
    "fruitsalad-program": program,
    "fruitsalad-program-wasm": program.replace(/\.mjs$/, ".wasm"),
  },
  loader: { ".wasm": "binary" },
  // The program's module finds its files from its own address; the page
  // hands it the compiled module instead, so that address is never used.
  define: { "import.meta.url": '""' },
});
const style = await esbuild.build({
  ...common,
  entryPoints: [join(here, "page.css")],
  loader: { ".css": "css" },
});

// Nothing inlined may close the element it stands in.
const inline = (result) =>
  result.outputFiles[0].text.replace(/<\/(script|style)/gi, "<\\/$1").trimEnd();
let page = await readFile(template, "utf8");
for (const [mark, text] of [["/*@style@*/", inline(style)], ["/*@script@*/", inline(script)]]) {
  if (!page.includes(mark)) {
    console.error(`build_page: ${mark} is not in the template`);
    process.exit(1);
  }
  page = page.replace(mark, () => text);
}
await writeFile(output, page);
