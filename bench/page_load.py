#!/usr/bin/python3
"""Times the page from opening it to its first prompt painted in the terminal,
in headless Chromium, side by side with a plain page that holds only the
prompt's text, and gives the page's size, raw and gzipped.

Each load alternates between the two pages. A cold load starts a fresh
browser with an empty profile; a warm one opens the page again in a browser
that has just loaded it. Both are timed at the machine's speed and with the
CPU slowed 4 times, as on a phone. The time is taken in the page, from the
start of the navigation to the end of the frame that first paints the prompt
in the terminal's box: the program's output up to its first prompt, drawn as
plain text before xterm.js takes the box over. The plain page holds the
prompt's text in an element of the same name.

Then, for the page alone: the longest main-thread tasks from the first
prompt painted until the page has settled, and how long the first key typed
takes to show, typed at moments from the first prompt on, on a cold load
with the CPU slowed 4 times.

    bench/page_load.py build/web/fruitsalad.html [--loads 10]
"""

import argparse
import gzip
import os
import statistics
import sys
import tempfile

import headless

PROMPT = "and add one fruit to a salad, going at a step size of (please put in a step size): "
PLAIN = f"""<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>plain</title></head>
<body><pre id="terminal">{PROMPT}</pre></body></html>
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--loads", type=int, default=10, help="of each kind (default 10)")
    args = parser.parse_args()
    page = os.path.abspath(args.page)
    with open(page, "rb") as handle:
        raw = handle.read()
    print(f"page: {len(raw):,} bytes, {len(gzip.compress(raw, 9)):,} gzipped")

    with tempfile.TemporaryDirectory() as scratch:
        plain = os.path.join(scratch, "plain.html")
        with open(plain, "w") as handle:
            handle.write(PLAIN)
        print(f"{'load':<6}{'CPU':>5}{'page':>10}{'plain':>10}{'ratio':>8}")
        for slowdown in (1, 4):
            cold = {page: [], plain: []}
            warm = {page: [], plain: []}
            for load in range(args.loads):
                for path in (page, plain):
                    driver = browser(os.path.join(scratch, f"profile-{slowdown}-{load}-{len(path)}"))
                    try:
                        cold[path].append(painted(driver, path, slowdown))
                        warm[path].append(painted(driver, path, slowdown))
                    finally:
                        driver.quit()
            for kind, times in (("cold", cold), ("warm", warm)):
                ours, theirs = statistics.median(times[page]), statistics.median(times[plain])
                ratio = statistics.median(a / b for a, b in zip(times[page], times[plain]))
                print(f"{kind:<6}{slowdown:>4}x{ours:>8.0f}ms{theirs:>8.0f}ms{ratio:>8.1f}")

        print(f"\n{'CPU':>4}{'longest task after the prompt, median':>40}{'worst':>8}")
        for slowdown in (1, 4):
            longest = []
            for load in range(args.loads):
                driver = browser(os.path.join(scratch, f"tasks-{slowdown}-{load}"))
                try:
                    longest.append(after_the_prompt(driver, page, slowdown, None)[0])
                finally:
                    driver.quit()
            print(f"{slowdown:>3}x{statistics.median(longest):>38.0f}ms{max(longest):>6.0f}ms")

        print(f"\n{'key typed, ms after the prompt':<32}{'shown after, CPU 4x':>20}")
        for key_after in (0, 50, 100, 200, 300, 400, 600, 1000):
            driver = browser(os.path.join(scratch, f"key-{key_after}"))
            try:
                print(f"{key_after:>30}  {after_the_prompt(driver, page, 4, key_after)[1]:>18.0f}ms")
            finally:
                driver.quit()


if __name__ == "__main__":
    main()
