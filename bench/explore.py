#!/usr/bin/python3
"""Times Explore in headless Chromium: how long the page takes to find the
last fruit for 1,000 steps from one start fruit, the longest main-thread
task meanwhile, and the memory in use after 10 runs, after 1,000, and after
exploring ten start fruits of 1,000 steps each in a row.

Each load opens the page in a fresh browser, at the machine's speed and with
the CPU slowed 4 times, as on a phone. The time runs from the form's submit
to the status saying every answer is in. The longest task is taken two
ways: the longest of the main thread's long tasks (50 ms and more), and the
longest gap in a timer that ticks on the main thread (any length). The
memory is the resident memory of the browser's renderer processes, the page
and its worker together, after a second's rest, and the page's JavaScript
heap in use.

    bench/explore.py build/web/fruitsalad.html [--loads 5]
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

import headless

# Notes the main thread's long tasks, the longest gap of a timer ticking on
# it, and when each question was asked and answered in full.
WATCH = """
window.bench = { longTasks: [], gap: 0, asked: 0, answered: 0 };
new PerformanceObserver((list) => {
  for (const task of list.getEntries()) bench.longTasks.push(task.duration);
}).observe({ type: "longtask" });
let beat = performance.now();
(function tick() {
  const now = performance.now();
  bench.gap = Math.max(bench.gap, now - beat);
  beat = now;
  setTimeout(tick, 1);
})();
addEventListener("submit", () => {
  bench.asked = performance.now();
  bench.answered = 0;
  bench.gap = 0;
  bench.longTasks = [];
}, { capture: true });
// Explore's view waits in a template until its code runs: its status is
// looked for anew at each change of the page.
addEventListener("DOMContentLoaded", () => {
  new MutationObserver(() => {
    const status = document.querySelector("[data-explore=status]");
    if (status?.textContent.startsWith("The last fruit") && bench.asked && !bench.answered) {
      bench.answered = performance.now();
    }
  }).observe(document.body, { childList: true, characterData: true, subtree: true });
});
"""


def browser(profile):
    return headless.browser(profile, WATCH)


def renderer_memory(driver):
    """The resident memory of the driver's browser's renderer processes, MiB."""
    parents = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as handle:
                parents[int(pid)] = int(handle.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
    mine, grew = {driver.service.process.pid}, True
    while grew:
        more = {pid for pid, parent in parents.items() if parent in mine} - mine
        grew = bool(more)
        mine |= more
    total = 0
    for pid in mine:
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as handle:
                if b"--type=renderer" not in handle.read():
                    continue
            with open(f"/proc/{pid}/status") as handle:
                total += next(int(line.split()[1]) for line in handle if line.startswith("VmRSS:"))
        except OSError:
            continue
    return total / 1024


def explore(driver, start, last):
    """Asks for steps 1 to `last` from `start` and waits for every answer;
    gives (ms taken, longest long task ms, longest timer gap ms)."""
    driver.execute_script("""
        const [start, last] = arguments;
        const field = (name) => document.querySelector(`[data-explore=${name}]`);
        field("start").value = start;
        field("from").value = "1";
        field("to").value = String(last);
        field("ask").requestSubmit();""", start, last)
    deadline = time.monotonic() + 120
    while not driver.execute_script("return bench.answered > 0"):
        if time.monotonic() > deadline:
            sys.exit("explore.py: no answers within 120 s")
        time.sleep(0.02)
    found = driver.execute_script("return [bench.answered - bench.asked, Math.max(0, ...bench.longTasks), bench.gap]")
    rows = driver.execute_script("return document.querySelectorAll('[data-explore=table] tbody tr').length")
    if rows != last:
        sys.exit(f"explore.py: {rows} answers, not {last}")
    return found


def rested_memory(driver):
    """(the renderers' resident memory, the page's JavaScript heap in use), MiB."""
    driver.execute_script("return new Promise((done) => setTimeout(done, 1000))")
    heap = driver.execute_cdp_cmd("Runtime.getHeapUsage", {})["usedSize"] / 2**20
    return renderer_memory(driver), heap


def load(path, slowdown):
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": slowdown})
            driver.get("file://" + path)
            driver.execute_script("document.getElementById('explore').scrollIntoView()")  # its code runs
            while driver.execute_script(
                    "return document.querySelector('[data-explore=start]')?.options.length ?? 0") < 54:
                time.sleep(0.02)
            names = driver.execute_script(
                "return [...document.querySelector('[data-explore=start]').options].map((o) => o.value)")
            explore(driver, names[0], 10)
            after_10 = rested_memory(driver)
            taken = explore(driver, names[1], 1000)
            after_1000 = rested_memory(driver)
            for name in names[2:12]:
                explore(driver, name, 1000)
            after_ten_starts = rested_memory(driver)
            return taken, (after_10, after_1000, after_ten_starts)
        finally:
            driver.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page", help="the page, build/web/fruitsalad.html")
    parser.add_argument("--loads", type=int, default=5)
    arguments = parser.parse_args()
    path = os.path.abspath(arguments.page)
    for slowdown in (1, 4):
        timings, memories = [], []
        for _ in range(arguments.loads):
            taken, memory = load(path, slowdown)
            timings.append(taken)
            memories.append(memory)
        times, tasks, gaps = zip(*timings)
        print(f"CPU slowed {slowdown}x, {arguments.loads} loads:")
        print(f"  1,000 steps: median {statistics.median(times):.0f} ms, range {min(times):.0f} to {max(times):.0f}")
        print(f"  longest long task: median {statistics.median(tasks):.0f} ms, worst {max(tasks):.0f}"
              " (0: none of 50 ms or more)")
        print(f"  longest timer gap: median {statistics.median(gaps):.0f} ms, worst {max(gaps):.0f}")
        for label, values in zip(("after 10 runs", "after 1,010 runs", "after 11,010 runs (ten starts more)"),
                                 zip(*memories)):
            resident, heap = zip(*values)
            print(f"  memory {label}: renderers {statistics.median(resident):.0f} MiB"
                  f" ({min(resident):.0f} to {max(resident):.0f}),"
                  f" the page's heap {statistics.median(heap):.1f} MiB ({min(heap):.1f} to {max(heap):.1f})")


if __name__ == "__main__":
    main()
