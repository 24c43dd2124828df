#!/usr/bin/python3
"""Times the page from opening it to its first prompt painted in the terminal,
in headless Chromium, side by side with a baseline page (the page as built at
an earlier commit, say) and a plain page that holds only the prompt's text,
and gives the pages' sizes, raw and gzipped.

Each round of loads opens the page, the baseline and the plain page in turn,
so that the three see the same machine. A cold load starts a fresh browser
with an empty profile; a warm one opens the page again in a browser that has
just loaded it. Both are timed at the machine's speed and with the CPU slowed
4 times, as on a phone. The time is taken in the page, from the start of the
navigation to the end of the frame that first paints the prompt in the
terminal's box: the program's output up to its first prompt, drawn as plain
text before xterm.js takes the box over. The plain page holds the prompt's
text in an element of the same name. Each ratio is the median of the
ratios of the loads made side by side.

Then: the longest main-thread task from the first prompt painted until the
page has settled, for the page and for a page that only shows the prompt and
then opens an xterm.js terminal in its box (bundled here from the page's
build with the page's own xterm.js and esbuild), loaded in turn; and how long
the first key typed takes to show, typed at moments from the first prompt
on, on a cold load with the CPU slowed 4 times.

    bench/page_load.py build/web/fruitsalad.html --baseline OLD.html [--loads 15]
                       [--node-modules build/web/web/npm/node_modules]
"""

import argparse
import gzip
import os
import statistics
import subprocess
import sys
import tempfile

import headless

PROMPT = "and add one fruit to a salad, going at a step size of (please put in a step size): "
PLAIN = f"""<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>plain</title></head>
<body><pre id="terminal">{PROMPT}</pre></body></html>
"""
# The plain page, then an xterm.js terminal opened in its box once the prompt
# is painted, as the page opens its own: what xterm.js alone costs.
XTERM = f"""<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>xterm.js</title>
<style>%s</style></head>
<body><pre id="terminal">{PROMPT}</pre><script>%s</script></body></html>
"""
XTERM_SCRIPT = """
import { Terminal } from "@xterm/xterm";
requestAnimationFrame(() => setTimeout(() => {
  const box = document.getElementById("terminal");
  box.textContent = "";
  const terminal = new Terminal({ cols: 80, rows: 24 });
  terminal.open(box);
  terminal.write(%s);
}));
"""
# Notes when the prompt's text first stands in the terminal's box, then the
# end of the frame that paints it: a message posted from that frame's
# animation callback arrives once the frame is done.
WATCH = """
(() => {
  const prompt = %r;
  const root = () => document.documentElement;
  const watcher = new MutationObserver(() => {
    const box = document.getElementById("terminal");
    if (box && box.textContent.replace(/\\s+/g, " ").includes(prompt)) {
      watcher.disconnect();
      root().dataset.shown = String(performance.now());
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          root().dataset.painted = String(performance.now());
        };
        channel.port2.postMessage(null);
      });
    }
  });
  watcher.observe(document, { subtree: true, childList: true, characterData: true });
})();
""" % PROMPT.strip()


# Records the main thread's long tasks, and when a key typed first shows:
# the end of the frame that paints it, anywhere in the terminal's box.
TASKS = """
window.longTasks = [];
new PerformanceObserver((list) => {
  for (const task of list.getEntries()) longTasks.push([task.startTime, task.duration]);
}).observe({ type: "longtask", buffered: true });
addEventListener("keydown", (event) => {
  if (window.keyAt !== undefined) return;
  window.keyAt = event.timeStamp;
  const shown = new MutationObserver(() => {
    const box = document.getElementById("terminal");
    if (box.textContent.includes(%r)) {
      shown.disconnect();
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { window.keyShown = performance.now(); };
        channel.port2.postMessage(null);
      });
    }
  });
  shown.observe(document, { subtree: true, childList: true, characterData: true });
}, { capture: true });
""" % (PROMPT.strip() + " 7")


def browser(profile):
    return headless.browser(profile, WATCH + TASKS)


def painted(driver, path, slowdown):
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": slowdown})
    driver.get("file://" + path)
    for _ in range(2000):
        value = driver.execute_script("return document.documentElement.dataset.painted")
        if value:
            return float(value)
    sys.exit(f"{path}: no prompt")


def after_the_prompt(driver, path, slowdown, key_after):
    """Loads the page; types a key `key_after` ms after its first prompt is
    painted, if not None; once it has settled, gives the longest task that
    started after the prompt was painted (ms) and how long the key took to
    show (ms)."""
    painted(driver, path, slowdown)
    root = "document.documentElement.dataset"
    if key_after is not None:
        driver.execute_script(f"return new Promise((done) => setTimeout(done, {key_after}))")
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyDown", "key": "7", "text": "7"})
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": "7"})
        for _ in range(2000):
            if driver.execute_script("return window.keyShown !== undefined"):
                break
    driver.execute_script("return new Promise((done) => setTimeout(done, 1500))")  # settled
    prompt = float(driver.execute_script(f"return {root}.painted"))
    longest = max([duration for start, duration in driver.execute_script("return longTasks")
                   if start >= prompt], default=0)
    key = driver.execute_script("return window.keyShown - window.keyAt") if key_after is not None else None
    return longest, key


def xterm_page(node_modules):
    """The plain page with an xterm.js terminal opened in its box, bundled
    with the esbuild and xterm.js in `node_modules`."""
    build = """
const [modules, entry] = process.argv.slice(1);
const esbuild = await import(modules + "/esbuild/lib/main.js");
const made = await esbuild.build({ stdin: { contents: entry, resolveDir: modules }, bundle: true, minify: true,
  write: false, format: "iife", nodePaths: [modules], legalComments: "none", logLevel: "warning" });
process.stdout.write(made.outputFiles[0].text.replace(/<\\/script/gi, "<\\\\/script"));
"""
    script = subprocess.run(["node", "--input-type=module", "-e", build, node_modules,
                             XTERM_SCRIPT % repr(PROMPT.strip())],
                            check=True, capture_output=True, text=True).stdout
    with open(os.path.join(node_modules, "@xterm", "xterm", "css", "xterm.css")) as handle:
        style = handle.read()
    return XTERM % (style, script)


def size(path):
    with open(path, "rb") as handle:
        raw = handle.read()
    return f"{len(raw):,} bytes, {len(gzip.compress(raw, 9)):,} gzipped"


def load_times(pages, loads, scratch):
    """Cold and warm loads of each of `pages` (name -> path) in turn, at 1x
    and 4x: {(kind, slowdown): {name: [ms, ...]}}."""
    times = {}
    for slowdown in (1, 4):
        for kind in ("cold", "warm"):
            times[kind, slowdown] = {name: [] for name in pages}
        for load in range(loads):
            for name, path in pages.items():
                driver = browser(os.path.join(scratch, f"profile-{slowdown}-{load}-{name}"))
                try:
                    times["cold", slowdown][name].append(painted(driver, path, slowdown))
                    times["warm", slowdown][name].append(painted(driver, path, slowdown))
                finally:
                    driver.quit()
    return times


def print_load_times(times, names):
    ratios = [("page", other) for other in names if other != "page"]
    print(f"{'load':<6}{'CPU':>4}" + "".join(f"{name:>10}" for name in names)
          + "".join(f"{f'{a}/{b}':>16}" for a, b in ratios))
    for (kind, slowdown), by_page in times.items():
        medians = "".join(f"{statistics.median(by_page[name]):>8.0f}ms" for name in names)
        line = "".join(f"{statistics.median(x / y for x, y in zip(by_page[a], by_page[b])):>16.2f}"
                       for a, b in ratios)
        print(f"{kind:<6}{slowdown:>3}x{medians}{line}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("page")
    parser.add_argument("--baseline", help="a page to time side by side with this one")
    parser.add_argument("--loads", type=int, default=15, help="of each kind (default 15)")
    parser.add_argument("--node-modules", help="the page build's node_modules, with xterm.js and esbuild "
                        "(default: web/npm/node_modules beside the page)")
    args = parser.parse_args()
    page = os.path.abspath(args.page)
    node_modules = os.path.abspath(args.node_modules or os.path.join(os.path.dirname(page), "web", "npm",
                                                                      "node_modules"))
    with tempfile.TemporaryDirectory() as scratch:
        pages = {"page": page}
        if args.baseline:
            pages["baseline"] = os.path.abspath(args.baseline)
        pages["plain"] = os.path.join(scratch, "plain.html")
        with open(pages["plain"], "w") as handle:
            handle.write(PLAIN)
        xterm = os.path.join(scratch, "xterm.html")
        with open(xterm, "w") as handle:
            handle.write(xterm_page(node_modules))
        for name in ("page", "baseline"):
            if name in pages:
                print(f"{name}: {size(pages[name])}")
        print(f"\nfirst prompt painted, median of {args.loads} loads each; ratios: median of the loads' ratios")
        print_load_times(load_times(pages, args.loads, scratch), list(pages))

        print(f"\nlongest task after the prompt, ms: median and worst of {args.loads} cold loads each")
        print(f"{'CPU':>4}{'page':>16}{'xterm.js alone':>20}")
        for slowdown in (1, 4):
            longest = {page: [], xterm: []}
            for load in range(args.loads):
                for path in (page, xterm):
                    driver = browser(os.path.join(scratch, f"tasks-{slowdown}-{load}-{len(path)}"))
                    try:
                        longest[path].append(after_the_prompt(driver, path, slowdown, None)[0])
                    finally:
                        driver.quit()
            print(f"{slowdown:>3}x" + "".join(f"{statistics.median(longest[path]):>10.0f} {max(longest[path]):>5.0f}"
                                              + " " * (4 if path == xterm else 0) for path in (page, xterm)))

        print(f"\n{'key typed, ms after the prompt':<32}{'shown after, CPU 4x':>20}")
        for key_after in (0, 50, 100, 200, 300, 400, 600, 1000):
            driver = browser(os.path.join(scratch, f"key-{key_after}"))
            try:
                print(f"{key_after:>30}  {after_the_prompt(driver, page, 4, key_after)[1]:>18.0f}ms")
            finally:
                driver.quit()


if __name__ == "__main__":
    main()
