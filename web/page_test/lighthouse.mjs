// The page under Lighthouse, served as a static host serves it: gzipped,
// with its type, a cache header and a robots.txt. Lighthouse runs with its
// default (mobile) settings in headless Chromium.
//
//   node page_test/lighthouse.mjs --page build/web/fruitsalad.html \
//        --node-modules build/web/web/test-npm/node_modules [--report FILE]
//
// Fails unless accessibility, best practices and SEO each score 1 and the
// cumulative layout shift is under 0.1; the performance score is printed
// only, as it depends on how busy this machine is. The JSON report is kept
// beside the page (lighthouse.json) unless --report says otherwise.
// Exits 77 (skipped) when there is no Chromium.

import { once } from "node:events";
import { accessSync, constants, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const CHROMIUM = "/usr/bin/chromium";
const SKIP = 77;
const GATED = ["accessibility", "best-practices", "seo"];
const CATEGORIES = ["performance", ...GATED];
const METRICS = [
  "first-contentful-paint",
  "largest-contentful-paint",
  "total-blocking-time",
  "cumulative-layout-shift",
  "speed-index",
];
const MOST_LAYOUT_SHIFT = 0.1;

const { values: options } = parseArgs({
  options: {
    page: { type: "string" },
    "node-modules": { type: "string" },
    report: { type: "string" },
  },
});
if (!options.page || !options["node-modules"]) {
  console.error("usage: lighthouse_test.mjs --page PAGE --node-modules DIR [--report FILE]");
  process.exit(2);
}
const page = resolve(options.page);
const modules = resolve(options["node-modules"]);
const reportFile = resolve(options.report ?? join(dirname(page), "lighthouse.json"));
const timeScale = Number(process.env.FRUITSALAD_TIME_SCALE ?? "1") || 1;

try {
  accessSync(CHROMIUM, constants.X_OK);
} catch {
  console.log(`lighthouse_test: no Chromium at ${CHROMIUM} (Debian: chromium); skipped`);
  process.exit(SKIP);
}

// Lighthouse, and the chrome-launcher it depends on, from the test tools.
const { default: lighthouse } = await import(pathToFileURL(join(modules, "lighthouse/core/index.js")));
const fromLighthouse = createRequire(join(modules, "lighthouse/package.json"));
const chromeLauncher = await import(pathToFileURL(fromLighthouse.resolve("chrome-launcher")));

/** Serves the page at / and a robots.txt that allows everything; nothing else. */
function serve(html) {
  const plain = Buffer.from(html);
  const gzipped = gzipSync(plain, { level: 9 });
  const files = {
    "/": { type: "text/html; charset=utf-8", plain, gzipped, cache: "public, max-age=600" },
    "/robots.txt": {
      type: "text/plain; charset=utf-8",
      plain: Buffer.from("User-agent: *\nAllow: /\n"),
      cache: "public, max-age=600",
    },
  };
  files["/fruitsalad.html"] = files["/"];
  return createServer((request, response) => {
    const path = new URL(request.url, "http://host").pathname;
    const file = files[path];
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD", "Content-Type": "text/plain; charset=utf-8" });
      response.end("Method not allowed\n");
      return;
    }
    if (!file) {
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
      response.end("Not found\n");
      return;
    }
    const acceptsGzip = /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    const body = file.gzipped && acceptsGzip ? file.gzipped : file.plain;
    const headers = {
      "Content-Type": file.type,
      "Content-Length": body.length,
      "Cache-Control": file.cache,
      "X-Content-Type-Options": "nosniff",
    };
    if (file.gzipped) {
      headers.Vary = "Accept-Encoding";
      if (body === file.gzipped) headers["Content-Encoding"] = "gzip";
    }
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
}

/** A line or two that says why an audit fell short. */
function detail(audit) {
  const parts = [];
  if (audit.displayValue) parts.push(audit.displayValue);
  if (audit.errorMessage) parts.push(`error: ${audit.errorMessage}`);
  if (audit.explanation) parts.push(audit.explanation);
  const items = audit.details?.items ?? [];
  for (const item of items.slice(0, 3)) {
    const node = item.node ?? item.element ?? item.source;
    const what = [
      node?.selector,
      node?.snippet,
      node?.explanation?.split("\n").slice(0, 3).join(" / "),
      item.url,
      item.description,
      item.text,
      item.value?.text ?? (typeof item.value === "string" ? item.value : undefined),
    ].filter(Boolean);
    if (what.length) parts.push(what.join(" | "));
  }
  if (items.length > 3) parts.push(`and ${items.length - 3} more`);
  return parts.join("\n      ").slice(0, 1200);
}

const server = serve(readFileSync(page));
server.listen(0, "127.0.0.1");
await once(server, "listening");
const url = `http://127.0.0.1:${server.address().port}/`;

const userDataDir = mkdtempSync(join(tmpdir(), "fruitsalad-lighthouse-"));
const chromeFlags = [
  "--headless=new",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--no-first-run",
  "--disable-sync",
];
if (process.getuid?.() === 0) chromeFlags.push("--no-sandbox");

let chrome;
let result;
try {
  chrome = await chromeLauncher.launch({ chromePath: CHROMIUM, chromeFlags, userDataDir });
  result = await lighthouse(url, {
    port: chrome.port,
    output: "json",
    logLevel: "error",
    onlyCategories: CATEGORIES,
    maxWaitForLoad: 45_000 * timeScale,
  });
} finally {
  if (chrome) {
    const closed = chrome.process.exitCode === null ? once(chrome.process, "close") : null;
    chrome.kill();
    await closed;
  }
  server.close();
  rmSync(userDataDir, { recursive: true, force: true, maxRetries: 5 });
}
if (!result) {
  console.error("lighthouse_test: Lighthouse gave no result");
  process.exit(1);
}

const { lhr, report } = result;
writeFileSync(reportFile, report);

const failures = [];
if (lhr.runtimeError) failures.push(`the run failed: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
for (const warning of lhr.runWarnings ?? []) console.log(`warning: ${warning}`);

console.log(`Lighthouse ${lhr.lighthouseVersion}, ${lhr.configSettings.formFactor}, ${url}`);
for (const id of CATEGORIES) {
  const category = lhr.categories[id];
  const score = category?.score;
  console.log(`${category?.title ?? id}: ${score === null || score === undefined ? "no score" : score.toFixed(2)}`);
  if (id === "performance") {
    for (const metric of METRICS) {
      const audit = lhr.audits[metric];
      const shown = audit?.displayValue ?? (audit?.numericValue ?? "not measured");
      console.log(`  ${metric}: ${shown}${audit?.score != null ? ` (score ${audit.score.toFixed(2)})` : ""}`);
    }
    continue;
  }
  if (score !== 1) failures.push(`${category?.title ?? id} scores ${score ?? "nothing"}, not 1`);
  for (const ref of category?.auditRefs ?? []) {
    const audit = lhr.audits[ref.id];
    const fellShort = (typeof audit.score === "number" && audit.score < 1) || audit.scoreDisplayMode === "error";
    if (fellShort) console.log(`  ${audit.id}: ${audit.title} (score ${audit.score})\n      ${detail(audit)}`);
  }
}

const shift = lhr.audits["cumulative-layout-shift"]?.numericValue;
if (typeof shift !== "number") failures.push("no cumulative layout shift was measured");
else if (!(shift < MOST_LAYOUT_SHIFT)) failures.push(`cumulative layout shift ${shift} is not under ${MOST_LAYOUT_SHIFT}`);

console.log(`report: ${reportFile}`);
if (failures.length) {
  for (const failure of failures) console.log(`FAIL: ${failure}`);
  process.exit(1);
}
console.log("lighthouse_test: passed");
