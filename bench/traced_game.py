#!/usr/bin/python3
"""Times a game of the page, its program run with its trace, in headless
Chromium: from the program's instance made to the end shown, for a game
whose answers a link types, shown all at once, so that what is timed is
the program's run, traced, with the page's taking in of what it writes.
Each load is a fresh page; the times are the loads' median and worst.

    bench/traced_game.py build/web/fruitsalad.html [--loads 15] [--step 3]
"""

import argparse
import os
import statistics
import tempfile

import headless

# The moments the game's program is instantiated and the page shows the
# end, from a script run before the page's own.
TIMED = """
window.timed = {};
const Instance = WebAssembly.Instance;
WebAssembly.Instance = function (...made) {
  timed.listed ??= performance.now();
  return new Instance(...made);
};
new MutationObserver(() => {
  if (document.body?.dataset.state === "ended" && timed.ended === undefined) {
    timed.ended = performance.now();
  }
}).observe(document, { attributes: true, subtree: true });
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("page")
    parser.add_argument("--loads", type=int, default=15)
    parser.add_argument("--step", default="3")
    arguments = parser.parse_args()
    address = f"file://{os.path.abspath(arguments.page)}#step={arguments.step}&start=peach&pace=instant"
    times = []
    with tempfile.TemporaryDirectory() as profile:
        driver = headless.browser(profile, TIMED)
        try:
            for _ in range(arguments.loads):
                driver.get("about:blank")
                driver.get(address)
                driver.implicitly_wait(0)
                for _ in range(200):
                    timed = driver.execute_script("return window.timed")
                    if timed and "ended" in timed and "listed" in timed:
                        times.append(timed["ended"] - timed["listed"])
                        break
                    driver.execute_script("return new Promise((resolve) => setTimeout(resolve, 25))")
        finally:
            driver.quit()
    print(f"a game of step {arguments.step} from PEACH, traced, from its program instantiated to the end shown:")
    print(f"  median {statistics.median(times):.1f} ms, worst {max(times):.1f} ms, of {len(times)} loads")


if __name__ == "__main__":
    main()
