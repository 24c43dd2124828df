#!/usr/bin/python3
"""Times the page from opening it to its first prompt, in headless Chromium,
side by side with a page that holds only the prompt's text, and gives the
page's size, raw and gzipped.

Loads alternate between the two pages; each load opens the file afresh in
the same browser. The time is taken in the page, from the start of the
navigation to the moment the program first waits for input (for the plain
page: to the end of its one script).

    bench/page_load.py build/web/fruitsalad.html [--loads 40]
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

PLAIN = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>plain</title></head>
<body><pre>and add one fruit to a salad, going at a step size of (please put in a step size): </pre>
<script>document.body.dataset.firstPrompt = String(performance.now());</script></body></html>
"""


def first_prompt(driver, path):
    driver.get("file://" + path)
    for _ in range(1000):
        value = driver.execute_script("return document.body && document.body.dataset.firstPrompt")
        if value:
            return float(value)
    sys.exit(f"{path}: no prompt")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--loads", type=int, default=40)
    args = parser.parse_args()
    page = os.path.abspath(args.page)
    with open(page, "rb") as handle:
        raw = handle.read()
    print(f"page: {len(raw):,} bytes, {len(gzip.compress(raw, 9)):,} gzipped")

    with tempfile.TemporaryDirectory() as scratch:
        plain = os.path.join(scratch, "plain.html")
        with open(plain, "w") as handle:
            handle.write(PLAIN)
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", f"--user-data-dir={scratch}/profile"):
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            ours, theirs, ratios = [], [], []
            for load in range(args.loads + 3):
                a = first_prompt(driver, page)
                b = first_prompt(driver, plain)
                if load >= 3:  # the first loads warm the browser up
                    ours.append(a)
                    theirs.append(b)
                    ratios.append(a / b)
        finally:
            driver.quit()
    print(f"first prompt: {statistics.median(ours):.0f} ms from opening the page "
          f"(plain page: {statistics.median(theirs):.0f} ms, ratio {statistics.median(ratios):.1f})")


if __name__ == "__main__":
    main()
