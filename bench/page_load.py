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

    bench/page_load.py build/web/fruitsalad.html [--loads 10]
"""

import argparse
import gzip
import os
import statistics
import sys
import tempfile

from selenium import webdriver  # Debian: python3-selenium
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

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


def browser(profile):
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--window-size=1366,768", f"--user-data-dir={profile}"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
    return driver


def painted(driver, path, slowdown):
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": slowdown})
    driver.get("file://" + path)
    for _ in range(2000):
        value = driver.execute_script("return document.documentElement.dataset.painted")
        if value:
            return float(value)
    sys.exit(f"{path}: no prompt")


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


if __name__ == "__main__":
    main()
