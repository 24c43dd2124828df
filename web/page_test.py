#!/usr/bin/python3
"""The page in a real browser: headless Chromium, driven through chromedriver.

Each test loads the page afresh, plays with the keyboard (or a paste, or a
link) as a person would, and compares what the page shows with what the Linux
program prints for the same answers. Every wait is bounded; FRUITSALAD_TIME_SCALE
stretches them all on a slow machine.

    page_test.py --page PAGE --linux-program PROGRAM --node-modules DIR
                 [--screenshots DIR] [unittest options, test names]
"""

import argparse
import concurrent.futures
import math
import os
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import zlib

try:
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select, WebDriverWait
except ImportError:
    print("page_test: no selenium for this python (Debian: python3-selenium); skipped")
    sys.exit(77)
if not (os.access("/usr/bin/chromium", os.X_OK) and os.access("/usr/bin/chromedriver", os.X_OK)):
    print("page_test: no Chromium and its driver (Debian: chromium chromium-driver); skipped")
    sys.exit(77)

PAGE = LINUX_PROGRAM = AXE = SCREENSHOTS = None  # from the command line
SCALE = int(os.environ.get("FRUITSALAD_TIME_SCALE", "1"))
WAIT = 10 * SCALE  # seconds, at most, for anything that shows at once
GAME_WAIT = 60 * SCALE  # seconds, at most, for a whole game shown at a person's pace
SETTLE = 0.6 * SCALE  # seconds in which a paced count would go on by several turns
STEP_PROMPT = "and add one fruit to a salad, going at a step size of (please put in a step size): "
START_PROMPT = "From the fruit above, which would you like to start with?: "
TAKEN = "Now adding "
SPEED_KEY = "fruitsalad.speed"

# The sizes the page is made for: (width, height, device pixels to a CSS
# pixel, a phone's touch screen).
SIZES = {
    "small phone": (360, 640, 1, True),
    "phone": (390, 844, 1, True),
    "phone on its side": (844, 390, 1, True),
    "tablet": (768, 1024, 1, False),
    "laptop": (1366, 768, 1, False),
    "scaled laptop": (1280, 720, 1.5, False),
    "projector": (1920, 1080, 1, False),
}


def linux_run(answers):
    """What the Linux program writes for these answers: (output, error, status)."""
    done = subprocess.run([LINUX_PROGRAM], input=answers.encode(), capture_output=True, timeout=WAIT)
    return done.stdout.decode(), done.stderr.decode(), done.returncode


def shown(answers, typed):
    """What a terminal shows for the Linux program's run: its output and report,
    with each typed line echoed where it was typed, before the program's own
    line end after the prompt it answers."""
    out, err, _ = linux_run(answers)
    for prompt, line in zip((STEP_PROMPT, START_PROMPT), typed):
        out = out.replace(prompt + "\n", prompt + line + "\n\n", 1)
    return out + err


def first_screen():
    """What the page shows at the first prompt: the program's output up to it."""
    out, _, _ = linux_run("")
    return out[:out.index(STEP_PROMPT) + len(STEP_PROMPT)]


def turns(answers):
    """The Linux program's count for these answers: {fruit: its first turn},
    the fruits in the order taken, and the last fruit (or None)."""
    out, _, _ = linux_run(answers)
    taken = [line[len(TAKEN):].split(" ")[0] for line in out.splitlines() if line.startswith(TAKEN)]
    first = {}
    for turn, name in enumerate(taken, 1):
        first.setdefault(name, str(turn))
    last = [line.split(": ")[1] for line in out.splitlines() if line.startswith("The last fruit")]
    return first, taken, (last or [None])[0]


def walks(answers):
    """The fruits the count passes on each turn of the Linux program's count
    for these answers: from the fruit taken last, forward round the ring as
    listed, over the fruits still in it, up to the next fruit taken."""
    out, _, _ = linux_run(answers)
    listing = out[out.index("these fruits:"):out.index(STEP_PROMPT)]
    order = listing.split(":", 1)[1].replace("\n", " ").replace(",", " ").split()
    _, taken, _ = turns(answers)
    gone, before, result = set(), None, []
    for name in taken:
        walk = [name]
        if before is not None and before != name:
            walk = []
            at = order.index(before)
            for ahead in range(1, len(order) + 1):
                fruit = order[(at + ahead) % len(order)]
                if fruit == name or fruit not in gone:
                    walk.append(fruit)
                if fruit == name:
                    break
        result.append(walk)
        gone.add(name)
        before = name
    return result


def rows_of(line, columns):
    """The rows a terminal `columns` wide shows a line of plain text on."""
    return [line[at:at + columns] for at in range(0, max(len(line), 1), columns)]


def blank(png):
    """Whether every pixel of a PNG image has the same value."""
    data, at = b"", 8
    width = None
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, _, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour] * depth // 8
        elif kind == b"IDAT":
            data += body
        at += 12 + length
    pixels = zlib.decompress(data)
    stride = 1 + width * channels
    rows = [pixels[row + 1:row + stride] for row in range(0, len(pixels), stride)]
    # Filtered rows: a uniform image has every byte of every row after the
    # first predicted away, so look at the first row and the variety overall.
    return len(set(rows[0])) <= channels and all(len(set(row)) <= 1 for row in rows[1:])


def overlap(first, second):
    """How deep two convex polygons (lists of (x, y)) overlap, by the
    separating axis test: 0 when an axis separates them."""
    depth = math.inf
    for polygon in (first, second):
        for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
            axis = (y1 - y2, x2 - x1)
            norm = math.hypot(*axis) or 1
            a = [(x * axis[0] + y * axis[1]) / norm for x, y in first]
            b = [(x * axis[0] + y * axis[1]) / norm for x, y in second]
            depth = min(depth, min(max(a), max(b)) - max(min(a), min(b)))
            if depth <= 0:
                return 0
    return depth


# Before the page's own script: the speed the page remembers, and a record of
# promises rejected with no one to handle them.
BEFORE_LOAD = """
try { localStorage.setItem(%r, %r); } catch {}
window.rejections = [];
addEventListener("unhandledrejection", (event) => rejections.push(String(event.reason)));
"""

# Records, at each change of the transcript, how many fruits it says were
# taken and how many the ring marks, with the state of the fruits named.
RECORD = """
window.records = [];
const watched = arguments[0];
new MutationObserver(() => {
  const text = document.getElementById("transcript").textContent;
  const fruit = (name) => document.querySelector(`#ring [data-fruit="${name}"]`);
  records.push({
    lines: text.split("\\n").filter((line) => line.startsWith("Now adding ")).length,
    taken: document.querySelectorAll("#ring [data-turn]").length,
    turns: watched.map((name) => fruit(name)?.dataset.turn ?? null),
    again: watched.map((name) => fruit(name)?.classList.contains("again") ?? false),
    animations: document.getAnimations().length,
  });
}).observe(document.getElementById("transcript"), { childList: true, subtree: true, characterData: true });
"""

# Records each fruit the count reaches, with its number and the time.
COUNTS = """
window.counts = [];
new MutationObserver((changes) => {
  for (const change of changes) {
    if (change.target.hasAttribute("data-count")) {
      counts.push([change.target.dataset.fruit, Number(change.target.dataset.count), performance.now()]);
    }
  }
}).observe(document.getElementById("ring"), { attributes: true, attributeFilter: ["data-count"], subtree: true });
"""

# Records what a screen reader is handed, with the time: each message of the
# page's live status, and each line added to the transcript while it is
# live. Run on the page, or before it loads.
SPOKEN = """
window.spoken = [];
const listen = () => {
  const log = document.getElementById("transcript");
  if (!log) return;  // not the page
  new MutationObserver(() => spoken.push(["status", document.getElementById("spoken").textContent, performance.now()]))
    .observe(document.getElementById("spoken"), { childList: true, characterData: true, subtree: true });
  new MutationObserver((changes) => {
    if (log.getAttribute("aria-live") !== "off") {
      for (const change of changes) {
        change.addedNodes.forEach((node) => spoken.push(["log", node.textContent, performance.now()]));
      }
    }
  }).observe(log, { childList: true });
};
if (document.readyState === "loading") {
  addEventListener("DOMContentLoaded", listen);
} else {
  listen();
}
"""

# How the ring marks its fruits, apart from colour: what each mark is drawn
# with, and whether it shows.
MARKS = """
const shows = (element) => Boolean(element) && getComputedStyle(element).display !== "none" &&
  element.getAttribute("visibility") !== "hidden";
const seat = (fruit) => {
  const style = getComputedStyle(fruit.querySelector(".seat"));
  return { fill: style.fill, width: style.stroke === "none" ? 0 : parseFloat(style.strokeWidth) || 0 };
};
const fruits = [...document.querySelectorAll("#ring [data-fruit]")];
return {
  panel: getComputedStyle(document.getElementById("terminal")).backgroundColor,
  inCircle: fruits.filter((fruit) => !fruit.hasAttribute("data-turn")).map(seat),
  taken: fruits.filter((fruit) => fruit.hasAttribute("data-turn")).map(seat),
  starts: fruits.filter((fruit) => shows(fruit.querySelector(".start-mark"))).map((fruit) => fruit.dataset.fruit),
  lasts: fruits.filter((fruit) => shows(fruit.querySelector(".last-mark"))).map((fruit) => fruit.dataset.fruit),
  pointer: shows(document.querySelector("#ring .marker")) ? document.querySelector("#ring .marker").tagName : null,
  startShape: document.querySelector("#ring .start-mark")?.tagName ?? null,
  lastShape: document.querySelector("#ring .last-mark")?.tagName ?? null,
};
"""

# The system's colours, and how each fruit of the ring is painted.
FORCED_COLOURS = """
const probe = document.createElement("span");
document.body.append(probe);
const system = {};
for (const name of ["Canvas", "CanvasText"]) {
  probe.style.color = name;
  system[name] = getComputedStyle(probe).color;
}
probe.remove();
const paint = (element, what) => getComputedStyle(element)[what];
return [system, [...document.querySelectorAll("#ring [data-fruit]")].map((fruit) => {
  const seat = fruit.querySelector(".seat"), turn = fruit.querySelector(".turn");
  return { name: fruit.dataset.fruit, taken: fruit.hasAttribute("data-turn"),
           label: paint(fruit.querySelector(".label"), "fill"),
           seat: paint(seat, "fill"), rim: paint(seat, "stroke"),
           rimWidth: parseFloat(paint(seat, "strokeWidth")), turn: paint(turn, "fill") };
})];
"""

# At each turn the count shows, once it is drawn: what of the ring and of the
# terminal's newest line is out of the screen, nothing if all is in view.
IN_VIEW = """
window.inView = [];
addEventListener("DOMContentLoaded", () => {
  const log = document.getElementById("transcript");
  if (!log) return;  // not the page
  let turns = 0;
  const out = (r) => r.top < -0.5 || r.left < -0.5 || r.bottom > innerHeight + 0.5 || r.right > innerWidth + 0.5;
  new MutationObserver(() => {
    const now = log.textContent.split("\\nNow adding ").length - 1;
    for (; turns < now; turns += 1) {
      requestAnimationFrame(() => requestAnimationFrame(() => {
        const row = [...document.querySelectorAll(".xterm-rows > div")].findLast((row) => row.textContent.trim());
        const what = [];
        if (out(document.getElementById("ring").getBoundingClientRect())) what.push("ring");
        if (!row || out(row.getBoundingClientRect())) what.push("the terminal's newest line");
        inView.push(what.join(" and "));
      }));
    }
  }).observe(log, { childList: true, subtree: true, characterData: true });
});
"""

# Each label of the ring: its name, its size on screen, and its corners on
# screen (CSS px), from its own box through its rotation and the drawing's scale.
LABELS = """
const svg = document.getElementById("ring");
const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
return [...svg.querySelectorAll(".label")].map((label) => {
  const box = label.getBBox();
  const matrix = label.getScreenCTM();
  const corners = [[box.x, box.y], [box.x + box.width, box.y],
                   [box.x + box.width, box.y + box.height], [box.x, box.y + box.height]]
    .map(([x, y]) => new DOMPoint(x, y).matrixTransform(matrix)).map((p) => [p.x, p.y]);
  return { name: label.textContent, corners,
           size: parseFloat(getComputedStyle(label).fontSize) * scale,
           shown: getComputedStyle(label).display !== "none" };
});
"""


class Browser(unittest.TestCase):
    """Chromium, started once for each class of tests, and what they share:
    loading the page, reading it, and playing."""
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.TemporaryDirectory()
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--window-size=1920,1080",
                         f"--user-data-dir={cls.profile.name}"):
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses root
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.set_page_load_timeout(WAIT)
        cls.driver.set_script_timeout(WAIT)
        cls.before_load = None

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.profile.cleanup()

    def tearDown(self):
        # Whatever a test did, the page said nothing amiss to the console.
        self.assertEqual(self.console_problems(), [])

    # --- Setting up -------------------------------------------------------

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def open(self, fragment="", size="laptop", media=(), speed="instant", script="", terminal=True):
        """Loads the page afresh at this size, under these emulated media
        features ((name, value) pairs), with this speed remembered, and with
        `script` run before the page's own; then waits for the terminal,
        unless told not to."""
        self.driver.get("about:blank")
        width, height, scale, phone = SIZES[size]
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=scale, mobile=phone)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=phone, maxTouchPoints=5)
        features = dict.fromkeys(("prefers-color-scheme", "prefers-reduced-motion", "forced-colors"), "")
        features.update(media)
        self.cdp("Emulation.setEmulatedMedia", media="",
                 features=[{"name": name, "value": value} for name, value in features.items()])
        if type(self).before_load:
            self.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=type(self).before_load)
        type(self).before_load = self.cdp("Page.addScriptToEvaluateOnNewDocument",
                                    source=BEFORE_LOAD % (SPEED_KEY, speed) + script)["identifier"]
        self.driver.get("file://" + os.path.abspath(PAGE) + fragment)
        if not terminal:
            return
        # The program's first screen is plain text until the terminal takes over.
        self.wait_for(lambda: self.body().get_attribute("data-terminal") == "ready", "the terminal")
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#terminal .first-screen"), [])

    def wait_for(self, condition, what, seconds=WAIT):
        try:
            WebDriverWait(self.driver, seconds, poll_frequency=0.02).until(lambda _: condition())
        except TimeoutException:
            self.fail(f"no {what} within {seconds} s; the page shows:\n{self.transcript()}\n"
                      "and the terminal:\n" + "\n".join(self.screen_rows()))

    def wait_for_prompt(self, prompt=STEP_PROMPT):
        self.wait_for(lambda: self.state() == "waiting" and self.transcript().endswith(prompt),
                      "prompt " + repr(prompt[-20:]))

    def wait_for_end(self, seconds=WAIT):
        self.wait_for(lambda: self.state() == "ended", "end of the game", seconds)
        return int(self.body().get_attribute("data-status"))

    def console_problems(self):
        """The console's warnings and errors since the last call."""
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] in ("WARNING", "SEVERE")]

    def screenshot(self, name):
        png = self.driver.get_screenshot_as_png()
        self.assertFalse(blank(png), f"the screenshot {name} is blank")
        if SCREENSHOTS:
            with open(os.path.join(SCREENSHOTS, name), "wb") as handle:
                handle.write(png)

    # --- Reading the page -------------------------------------------------

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def body(self):
        return self.driver.find_element(By.TAG_NAME, "body")

    def by_id(self, name):
        return self.driver.find_element(By.ID, name)

    def transcript(self):
        return self.by_id("transcript").get_attribute("textContent")

    def state(self):
        return self.body().get_attribute("data-state")

    def taken_lines(self):
        return self.transcript().count("\n" + TAKEN)

    def ring(self):
        """Each fruit of the ring: {name: (turn or None, classes)}."""
        return dict(self.js(
            "return [...document.querySelectorAll('#ring [data-fruit]')].map("
            "g => [g.dataset.fruit, [g.dataset.turn ?? null, g.getAttribute('class')]])"))

    def marker(self):
        """The fruit the count's pointer stands on, or None."""
        return self.js("""
            const marker = document.querySelector("#ring .marker");
            if (!marker || marker.getAttribute("visibility") === "hidden") return null;
            return document.querySelector("#ring [data-count]")?.dataset.fruit ?? "nowhere";""")

    def reached(self):
        """The fruit the count has reached and its number, and the number
        shown on each fruit passed: (fruit, number, {fruit: number})."""
        return self.js("""
            const at = document.querySelector("#ring [data-count]");
            const numbered = Object.fromEntries([...document.querySelectorAll("#ring .count")]
              .filter((count) => count.textContent !== "")
              .map((count) => [count.parentNode.dataset.fruit, Number(count.textContent)]));
            return [at?.dataset.fruit ?? null, Number(at?.dataset.count ?? 0), numbered];""")

    def status(self):
        return self.by_id("status").text

    def centre(self):
        return self.js("return [...document.querySelectorAll('#ring .centre text')].map((t) => t.textContent)")

    def marked_rows(self):
        """The terminal's rows under the mark of a turn's line, as shown: none
        when no line is marked or the marked line is not in view."""
        return self.js("""
            const mark = document.querySelector("#terminal .turn-mark");
            if (!mark) return [];
            const box = mark.getBoundingClientRect();
            return [...document.querySelectorAll(".xterm-rows > div")].filter((row) => {
              const r = row.getBoundingClientRect();
              return r.top >= box.top - 1 && r.bottom <= box.bottom + 1;
            }).map((row) => row.textContent.replaceAll("\\u00a0", " ").trimEnd());""")

    def click_background(self):
        """Clicks the page's background: the focus goes to the page itself."""
        ActionChains(self.driver).move_to_element_with_offset(
            self.driver.find_element(By.TAG_NAME, "header"), 0, 0).click().perform()
        self.assertEqual(self.active()[0], "body")

    def screen_rows(self):
        """The terminal's rows as shown, each its text with the blanks that end it."""
        return self.js("return [...document.querySelectorAll('.xterm-rows > div')]"
                       ".map(row => row.textContent.replaceAll('\\u00a0', ' '))")

    def last_row(self):
        """The terminal's last row with something on it, without its trailing blanks."""
        return [row.rstrip() for row in self.screen_rows() if row.strip()][-1]

    def columns(self):
        """How many columns the terminal has: its screen's width over a cell's."""
        return self.js("""
            const screen = document.querySelector(".xterm-screen").getBoundingClientRect().width;
            const spans = [...document.querySelectorAll(".xterm-rows span")]
              .filter((span) => span.textContent.length > 20);
            const cell = Math.max(...spans.map((span) =>
              span.getBoundingClientRect().width / span.textContent.length));
            return Math.round(screen / cell);""")

    def rect(self, selector):
        return self.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return {left: r.left, right: r.right, top: r.top, bottom: r.bottom,"
                       " width: r.width, height: r.height};", selector)

    def active(self):
        """The focused element: its id, or its tag, and whether it is in the terminal."""
        return self.js("const a = document.activeElement;"
                       "return [a ? a.id || a.tagName.toLowerCase() : null,"
                       " Boolean(a && a.closest('#terminal'))];")

    def outline(self, selector=None):
        """The outline's width of this element (the focused one by default), 0 if none."""
        return self.js("const e = arguments[0] ? document.querySelector(arguments[0])"
                       " : document.activeElement; const s = getComputedStyle(e);"
                       "return s.outlineStyle === 'none' ? 0 : parseFloat(s.outlineWidth);", selector)

    # --- Playing ----------------------------------------------------------

    def keyboard(self):
        return self.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea")

    def type(self, *keys):
        self.keyboard().send_keys(*keys)

    def press(self, *keys):
        """Keys pressed wherever the focus is."""
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def paste(self, text):
        self.js("const data = new DataTransfer(); data.setData('text/plain', arguments[0]);"
                "arguments[1].dispatchEvent(new ClipboardEvent('paste', {clipboardData: data,"
                " bubbles: true, cancelable: true}));", text, self.keyboard())

    def answer(self, step, start):
        """Types both answers, each when its prompt shows."""
        self.wait_for_prompt()
        self.type(step, Keys.ENTER)
        self.wait_for_prompt(START_PROMPT)
        self.type(start, Keys.ENTER)

    def tap(self, element):
        """A finger's tap on the middle of the element, brought into view."""
        self.js("arguments[0].scrollIntoView({block: 'center'})", element)
        box = self.js("const r = arguments[0].getBoundingClientRect();"
                      "return [r.left + r.width / 2, r.top + r.height / 2];", element)
        point = [{"x": box[0], "y": box[1]}]
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def swipe(self, element, down):
        """A finger's swipes on the element, `down` CSS px in all (up if
        negative), each stroke within the element, in ten moves."""
        left, top, width, height = self.js("const r = arguments[0].getBoundingClientRect();"
                                           "return [r.left, r.top, r.width, r.height];", element)
        x, stroke = left + width / 2, height * 0.6
        while abs(down) >= 1:
            length = max(-stroke, min(stroke, down))
            y = top + height * (0.2 if length > 0 else 0.8)
            self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
            for step in range(1, 11):
                self.cdp("Input.dispatchTouchEvent", type="touchMove",
                         touchPoints=[{"x": x, "y": y + length * step / 10}])
            self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            down -= length

    def set_speed(self, speed):
        Select(self.by_id("speed")).select_by_value(speed)

    def axe(self):
        """axe-core's violations on the page as it stands: (rule, impact, elements)."""
        if not self.js("return Boolean(window.axe)"):
            with open(AXE, encoding="utf-8") as handle:
                self.js(handle.read())
        found = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document, {resultTypes: ['violations']}).then((r) => done({passed: r.passes.length,"
            " violations: r.violations.map((v) => [v.id, v.impact, v.nodes.map((n) => n.target.join(' '))])}),"
            " (e) => done({passed: 0, violations: [['axe failed', String(e), []]]}));")
        self.assertGreater(found["passed"], 10, "axe-core checked next to nothing")
        return [tuple(violation) for violation in found["violations"]]


class Page(Browser):
    """The page as a terminal for the program: its layout, its games as on
    Linux, its keys, its failures and its accessibility."""

    # --- The layout, at each size -----------------------------------------

    # A whole game at each size: nothing scrolls sideways; on a screen wider
    # than high the ring sits beside the terminal, and on a wide one
    # everything is in the first screen, with every name round the ring
    # readable, apart and whole; upright on a phone or a tablet the terminal
    # takes the width and the ring comes below it, with the status. The
    # terminal's columns follow its box, and a line longer than a row wraps.
    def test_layout_at_each_size(self):
        last_lines = first_screen().splitlines()[-2:]  # the listing's last line and the prompt
        for size, (width, height, _, _) in SIZES.items():
            with self.subTest(size=size):
                self.open(size=size)
                self.wait_for_prompt()
                self.assertEqual(self.js("return innerWidth"), width)
                columns = self.columns()
                if width < 500:
                    self.assertLess(columns, 50)
                rows = [row.rstrip() for row in self.screen_rows()]
                while rows and not rows[-1]:
                    rows.pop()
                wrapped = [row.rstrip() for line in last_lines for row in rows_of(line, columns)]
                self.assertEqual(rows[-len(wrapped):], wrapped, f"not wrapped at {columns} columns")
                terminal = self.js("""
                    const box = document.getElementById("terminal"), style = getComputedStyle(box);
                    return { inner: box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
                             screen: document.querySelector(".xterm-screen").getBoundingClientRect().width };""")
                cell = terminal["screen"] / columns
                # The fit leaves at most a cell, and the scroll bar's room, unused.
                self.assertLessEqual(terminal["screen"], terminal["inner"] + 0.5, terminal)
                self.assertLess(terminal["inner"] - terminal["screen"], cell + 15, terminal)

                # Below the last whole row, the box shows its own background.
                self.assertEqual(*self.js(
                    "return [document.getElementById('terminal'), document.querySelector('.xterm-viewport')]"
                    ".map((element) => getComputedStyle(element).backgroundColor)"))

                self.type("3", Keys.ENTER)
                self.wait_for_prompt(START_PROMPT)
                self.type("peach", Keys.ENTER)
                self.assertEqual(self.wait_for_end(), 0)
                self.js("scrollTo(0, 0)")
                self.assertLessEqual(self.js("return document.documentElement.scrollWidth"), width)
                term, ring = self.rect("#terminal"), self.rect("#ring")
                in_view = {name: self.rect(selector) for name, selector in (
                    ("ring", "#ring"), ("status", "#status"), ("pause", "#pause"), ("step", "#step"),
                    ("speed", "#speed"), ("new game", "#again"), ("link", "#link"))}
                if width > height:
                    self.assertGreaterEqual(ring["left"], term["right"], "the ring is not beside the terminal")
                    self.assertLess(ring["top"], term["bottom"], "the ring is not beside the terminal")
                else:
                    across = self.js("return document.documentElement.clientWidth")
                    self.assertGreaterEqual(term["width"], across - 17, "the terminal leaves the width")
                    self.assertGreaterEqual(ring["top"], term["bottom"], "the ring is not below the terminal")
                # Upright, the status follows the ring; beside it, the controls begin under the terminal.
                shown_now = ("ring", "status") if width < height else ("ring", "status", "pause")
                if width >= 1024:
                    # The whole game in the first screen; Explore comes after it.
                    shown_now = tuple(in_view)
                    self.assertLessEqual(self.js(
                        "return Math.max(...[...document.querySelectorAll('main > :not(#explore)')]"
                        ".map((part) => part.getBoundingClientRect().bottom))"), height, "the game scrolls")
                for name in shown_now:
                    box = in_view[name]
                    self.assertTrue(box["left"] >= 0 and box["right"] <= width and box["top"] >= 0
                                    and box["bottom"] <= height, f"{name} is not in the first screen: {box}")
                self.screenshot(f"page-{width}x{height}.png")

                labels = self.js(LABELS)
                self.assertEqual(len(labels), 54)
                if ring["width"] < 480:
                    self.assertFalse(any(label["shown"] for label in labels))
                    self.assertTrue(self.by_id("fruits").is_displayed(), "no list of the fruits")
                    continue
                self.assertTrue(all(label["shown"] for label in labels))
                small = [(label["name"], round(label["size"], 1)) for label in labels if label["size"] < 11]
                self.assertEqual(small, [], "labels under 11 px")
                if width >= 1920:
                    # A projector's screen: a ring and text to read across a room.
                    self.assertGreaterEqual(ring["width"], 800, "the ring does not grow with the screen")
                    self.assertGreaterEqual(min(label["size"] for label in labels), 18, "labels too small")
                    font = self.js("return parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize)")
                    self.assertGreaterEqual(font, 18, "the terminal's text does not grow with its box")
                cut = [label["name"] for label in labels
                       if not all(ring["left"] - 0.5 <= x <= ring["right"] + 0.5
                                  and ring["top"] - 0.5 <= y <= ring["bottom"] + 0.5
                                  for x, y in label["corners"])]
                self.assertEqual(cut, [], "labels cut by the drawing's box")
                overlapping = [(a["name"], b["name"]) for at, a in enumerate(labels) for b in labels[at + 1:]
                               if overlap(a["corners"], b["corners"]) > 0.5]
                self.assertEqual(overlapping, [], "labels over one another")

    # While the count plays, from the last answer's Enter to the last fruit,
    # the whole ring and the terminal's newest line are in view at each size,
    # wherever the page was scrolled to; on a phone the keyboard goes away,
    # the terminal having nothing more to read.
    def test_the_count_in_view_at_each_size(self):
        for size, (width, height, _, phone) in SIZES.items():
            with self.subTest(size=size):
                self.open(size=size, speed="fast", script=IN_VIEW)
                self.wait_for_prompt()
                self.type("3", Keys.ENTER)
                self.wait_for_prompt(START_PROMPT)
                self.type("peach")
                self.js("scrollTo(0, document.body.scrollHeight)")  # as if gone to the list
                self.press(Keys.ENTER)
                self.assertEqual(self.wait_for_end(), 0)
                self.wait_for(lambda: self.js("return inView.length") == 54, "each turn looked at, once drawn")
                seen = self.js("return inView")
                out = [(turn, what) for turn, what in enumerate(seen, 1) if what]
                self.assertEqual(out, [], "out of view, by turn")
                self.assertEqual(self.active()[1], not phone, "the keyboard, with nothing more to read")
                self.screenshot(f"page-count-{width}x{height}.png")

    # A phone's keyboard up leaves about 450 px of height: the terminal keeps
    # a few rows, with the line being typed in view; the page scrolls for the
    # rest. Once the run ends, the keyboard goes.
    def test_a_phone_with_its_keyboard_up(self):
        self.open(size="phone")
        self.wait_for_prompt()
        self.cdp("Emulation.setDeviceMetricsOverride", width=390, height=450, deviceScaleFactor=1, mobile=True)
        self.type("3", Keys.ENTER)
        self.wait_for_prompt(START_PROMPT)
        self.type("pea")
        self.wait_for(lambda: self.last_row().endswith("pea"), "the line typed")
        term = self.rect("#terminal")
        self.assertGreaterEqual(term["height"], 7 * 16, "the terminal squeezed")
        self.assertTrue(0 <= term["top"] and term["bottom"] <= 450, f"the terminal is out of view: {term}")
        typed = self.js("""
            const row = [...document.querySelectorAll(".xterm-rows > div")].findLast((row) => row.textContent.trim());
            const r = row.getBoundingClientRect();
            return {top: r.top, bottom: r.bottom};""")
        self.assertTrue(0 <= typed["top"] and typed["bottom"] <= 450, f"the line typed is out of view: {typed}")
        self.screenshot("page-keyboard-up-390x450.png")
        # A name the program refuses ends the run: the keyboard goes, not to hide the report.
        self.type("x", Keys.ENTER)
        self.assertEqual(self.wait_for_end(), 1)
        self.assertEqual(self.active()[1], False, "the keyboard stayed up over the report")

    # --- Games, as on Linux ---------------------------------------------

    # Each way of giving the answers: the page shows, byte for byte, what a
    # terminal shows for the Linux program, the report in its own colour and
    # the status the program ends with; the ring has each fruit's turn, the
    # start ringed and the last in gold; and the link offered afterwards
    # plays the same game again.
    def test_games_are_the_linux_games(self):
        cases = (
            # name, fragment, how to play, answers sent, lines typed, status
            ("typed, Backspace on the way", "",
             lambda: (self.answer("34" + Keys.BACKSPACE, "peach")), "3\npeach\n", ["3", "peach"], 0),
            ("pasted on one line", "", lambda: self.paste("3 peach\n"), "3 peach\n", ["3 peach"], 0),
            ("a link with both answers", "#step=3&start=peach", None, "3\npeach\n", ["3", "peach"], 0),
            ("a link with the input", "#input=5%0Aice_plant%0A", None, "5\nice_plant\n", ["5", "ice_plant"], 0),
            # a Backspace in a link erases as a typed one does, terminal or not yet
            ("a link that erases", "#input=56%7F%0Aice_plant%0A", None, "5\nice_plant\n", ["5", "ice_plant"], 0),
            ("a name that is no fruit", "", lambda: self.answer("3", "kiwi"), "3\nkiwi\n", ["3", "kiwi"], 1),
            ("a slip, with the name meant", "", lambda: self.answer("3", "peech"), "3\npeech\n", ["3", "peech"], 1),
            ("Ctrl-D on an empty line", "", lambda: self.chord(Keys.CONTROL, "d"), "", [], 1),
        )
        for name, fragment, play, answers, typed, status in cases:
            with self.subTest(name):
                self.open(fragment)
                if play:
                    self.wait_for_prompt()
                    play()
                self.assertEqual(self.wait_for_end(), status)
                expected = shown(answers, typed)
                self.assertEqual(self.transcript(), expected)
                _, err, linux_status = linux_run(answers)
                self.assertEqual(status, linux_status)
                reports = [span.get_attribute("textContent")
                           for span in self.driver.find_elements(By.CSS_SELECTOR, "#transcript .error")]
                self.assertEqual("".join(reports), err)
                if name.startswith("a slip"):
                    self.assertIn("(did you mean PEACH?)", err)
                self.assertIn("ended with status %d" % status, self.by_id("status").text)

                first, taken, last = turns(answers)
                ring = self.ring()
                self.assertEqual(len(ring), 54)
                self.assertEqual({name: turn for name, (turn, _) in ring.items() if turn}, first)
                self.assertEqual([name for name, (_, classes) in ring.items() if "start" in classes], taken[:1])
                self.assertEqual([name for name, (_, classes) in ring.items() if "last" in classes],
                                 [last] if last else [])

                link = self.by_id("link")
                self.assertEqual(link.is_displayed(), answers != "")
                if answers:
                    fragment = link.get_attribute("href").partition("#")[2]
                    self.assertEqual(urllib.parse.unquote(fragment.removeprefix("input=")), answers)
                    self.open("#" + fragment)
                    self.assertEqual(self.wait_for_end(), status)
                    self.assertEqual(self.transcript(), expected)

    # Ctrl-C ends the run as interrupted, with nothing to link to.
    def test_interrupt(self):
        self.open()
        self.wait_for_prompt()
        self.type("3")
        self.chord(Keys.CONTROL, "c")
        self.assertEqual(self.wait_for_end(), 130)
        self.assertEqual(self.transcript(), first_screen() + "^C\n")
        self.assertIn("Interrupted", self.by_id("status").text)
        self.assertFalse(self.by_id("link").is_displayed())
        self.assertEqual(self.last_row(), rows_of(STEP_PROMPT + "3^C", self.columns())[-1])

    # A report is also said in plain words, with what to type; what is typed
    # after the game, as if it went on, does not start the next one and wipe
    # the report: Enter on its own does.
    def test_a_report_in_plain_words_stays_to_be_read(self):
        for step, start, words in (
                ("three", None, "The step must be a whole number, such as 3."),
                ("3", "peech", "peech is not a fruit of the circle: did you mean PEACH?"),
                ("3", "kiwi", "kiwi is not a fruit of the circle: type one of the names listed, such as APPLE.")):
            with self.subTest(step=step, start=start):
                self.open()
                self.wait_for_prompt()
                self.type(step, Keys.ENTER)
                if start:
                    self.wait_for_prompt(START_PROMPT)
                    self.type(start, Keys.ENTER)
                self.assertEqual(self.wait_for_end(), 1)
                self.assertIn(words, self.status())
                report = self.transcript()
                for typed in (lambda: self.type("peach", Keys.ENTER), lambda: self.paste("peach\n\n")):
                    typed()
                    self.wait_for(lambda: "press Enter on its own" in self.status(), "a word on what was typed")
                    self.assertIn(words, self.status(), "the plain words went")
                    self.assertEqual((self.state(), self.transcript()), ("ended", report), "the report was wiped")
                    self.js("document.getElementById('status').textContent = ''")
                # Keys that type nothing leave the line empty: Enter starts the next game.
                self.type("x", Keys.BACKSPACE, Keys.ARROW_UP)
                self.chord(Keys.CONTROL, "c")
                self.type(Keys.ENTER)
                self.wait_for_prompt()

    # While the program asks for the fruit to start with, a fruit clicked on
    # the ring or tapped in a phone's list is typed, with its Enter, in
    # place of what was typed on the line; the step is still typed.
    def test_a_fruit_picked_answers_the_start_prompt(self):
        for size, pick in (("laptop", lambda: self.driver.find_element(
                               By.CSS_SELECTOR, '#ring [data-fruit="PEACH"] .seat').click()),
                           ("phone", lambda: self.tap(self.driver.find_element(
                               By.CSS_SELECTOR, '#fruits [data-fruit="PEACH"]')))):
            with self.subTest(size):
                self.open(size=size)
                self.wait_for_prompt()
                pick()  # at the step prompt: nothing
                time.sleep(SETTLE)
                self.assertTrue(self.transcript().endswith(STEP_PROMPT))
                self.type("3", Keys.ENTER)
                self.wait_for_prompt(START_PROMPT)
                self.type("pe")
                pick()
                self.assertEqual(self.wait_for_end(), 0)
                self.assertEqual(self.transcript(), shown("3\nPEACH\n", ["3", "PEACH"]))

    # On a touch screen a swipe on the terminal scrolls its history, back and
    # on; past its newest row the page scrolls on to the ring.
    def test_a_swipe_scrolls_the_terminal(self):
        self.open("#step=3&start=peach", size="phone")
        self.wait_for_end()
        terminal = self.by_id("terminal")
        newest = self.last_row()
        first = self.screen_rows()[0]
        self.swipe(terminal, 200)
        self.wait_for(lambda: self.screen_rows()[0] != first, "the history scrolled back")
        self.assertNotIn(newest, [row.rstrip() for row in self.screen_rows()])
        self.assertEqual(self.js("return scrollY"), 0, "the page scrolled with the terminal")
        self.swipe(terminal, -400)
        self.wait_for(lambda: self.last_row() == newest, "the newest row again")
        self.swipe(terminal, -200)
        self.wait_for(lambda: self.js("return scrollY") > 0, "the page scrolled past the newest row")

    # --- Keys -----------------------------------------------------------

    # Tab is the program's: it types a tab, which the program reads as Linux does.
    def test_tab_types_a_tab(self):
        self.open()
        self.wait_for_prompt()
        self.type("1", Keys.TAB, "5", Keys.ENTER)
        self.assertEqual(self.wait_for_end(), 1)
        self.assertEqual(self.transcript(), shown("1\t5\n", ["1\t5"]))

    # Keys typed while the terminal starts are taken, and show at once in the
    # program's first screen; a click there shows the focus.
    def test_keys_before_the_terminal_has_started(self):
        self.open(script="window.requestIdleCallback = () => 0;", terminal=False)  # it never starts
        self.wait_for(lambda: self.state() == "waiting", "the first prompt")
        ActionChains(self.driver).move_to_element(self.by_id("terminal")).click().perform()
        self.assertEqual(self.active(), ["terminal", True])
        self.assertGreater(self.outline("#terminal"), 0, "the terminal shows no focus")
        first_screen_text = "return document.querySelector('#terminal .first-screen').textContent"
        self.press("3")
        self.wait_for(lambda: self.js(first_screen_text).endswith(STEP_PROMPT + "3"), "the key shown")
        self.press(Keys.ENTER)
        self.wait_for_prompt(START_PROMPT)
        self.press("peach", Keys.ENTER)
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.transcript(), shown("3\npeach\n", ["3", "peach"]))
        self.assertIn("GRAPEFRUIT", self.js(first_screen_text))

    # Escape then Tab, or Shift+Tab, leaves the terminal without typing anything.
    def test_escape_then_tab_leaves_the_terminal(self):
        for name, tab, lands_on in (("Tab", lambda: self.press(Keys.TAB), "ring-keys"),
                                    ("Shift+Tab", lambda: self.chord(Keys.SHIFT, Keys.TAB), None)):
            with self.subTest(name):
                self.open()
                self.wait_for_prompt()
                self.type("3")
                self.assertTrue(self.active()[1])
                self.press(Keys.ESCAPE)
                tab()
                focused, in_terminal = self.active()
                self.assertFalse(in_terminal, "the focus stayed in the terminal")
                if lands_on:
                    self.assertEqual(focused, lands_on)
                self.keyboard().click()
                self.press(Keys.ENTER)  # what was typed is still the line, tab-free
                self.wait_for_prompt(START_PROMPT)
                self.assertTrue(self.transcript().endswith(STEP_PROMPT + "3\n\n" + START_PROMPT))

    # The terminal, focused, and each control, reached with Tab, show the focus.
    def test_focus_is_visible(self):
        self.open("#step=3&start=peach")
        self.wait_for_end()
        self.assertTrue(self.active()[1])
        self.assertGreater(self.outline("#terminal"), 0, "the focused terminal shows no focus")
        self.press(Keys.ESCAPE, Keys.TAB)
        reached = []
        for _ in range(10):
            focused, _ = self.active()
            reached.append(focused)
            self.assertGreater(self.outline(), 0, f"{focused} shows no focus")
            self.press(Keys.TAB)
        self.assertEqual(reached, ["ring-keys", "pause", "back", "on", "step", "turn", "speed", "mode", "again",
                                   "link"])

    # Enter after a game starts a new one: in the terminal, or on the page
    # after a click on its background.
    def test_enter_after_a_game_starts_a_new_one(self):
        for where in ("terminal", "page"):
            with self.subTest(where):
                self.open("#step=3&start=kiwi")
                self.assertEqual(self.wait_for_end(), 1)
                if where == "page":
                    ActionChains(self.driver).move_to_element_with_offset(
                        self.driver.find_element(By.TAG_NAME, "header"), 0, 0).click().perform()
                    self.assertEqual(self.active()[0], "body")
                self.press(Keys.ENTER)
                self.wait_for_prompt()
                self.assertEqual(self.transcript(), first_screen())
                self.assertFalse(self.by_id("link").is_displayed())
                self.assertTrue(all(turn is None for turn, _ in self.ring().values()))

    # Keys and pastes that send escape sequences edit nothing: the rest of
    # the line reaches the program whole.
    def test_escape_sequences_are_dropped(self):
        for name, play in (("pasted", lambda: self.paste("ab\x1b[Acd\n")),
                           ("typed", lambda: self.type("ab", Keys.UP, Keys.LEFT, Keys.F5, "cd", Keys.ENTER))):
            with self.subTest(name):
                self.open()
                self.wait_for_prompt()
                play()
                self.assertEqual(self.wait_for_end(), 1)
                self.assertEqual(self.transcript(), shown("abcd\n", ["abcd"]))

    # Backspace takes back what a character drew, whatever its cells; Ctrl-U
    # the line, Ctrl-W the last word. The screen shows what is left, the next
    # character typed goes just after it, and the program receives it.
    def test_erasing(self):
        control = lambda key: lambda: self.chord(Keys.CONTROL, key)
        for name, typed, erase, line in (
                ("a letter and its accent", "3e\u0301", [Keys.BACKSPACE], "3"),
                ("a wide character", "3\u6c34", [Keys.BACKSPACE], "3"),
                ("a tab", "3\t", [Keys.BACKSPACE], "3"),
                ("two characters", "3\u00e9\u6c34", [Keys.BACKSPACE, Keys.BACKSPACE], "3"),
                ("the line, Ctrl-U", "1 x\u6c34 y", [control("u"), "3"], "3"),
                ("the last word, Ctrl-W", "3 ab\u6c34", [control("w")], "3 "),
                ("the blanks and the word before them, Ctrl-W", "3 ab  ", [control("w")], "3 ")):
            with self.subTest(name):
                self.open()
                self.wait_for_prompt()
                columns = self.columns()
                self.type(typed)
                self.wait_for(lambda: self.last_row().endswith(typed.rstrip()), f"{typed!r} on the screen")
                for key in erase:
                    key() if callable(key) else self.type(key)
                for text, then in ((line, "x"), (line + "x", Keys.BACKSPACE), (line, Keys.ENTER)):
                    on_screen = rows_of(STEP_PROMPT + text, columns)[-1].rstrip()
                    self.wait_for(lambda: self.last_row() == on_screen, f"{on_screen!r} on the screen")
                    self.type(then)
                self.wait_for_prompt(START_PROMPT)
                self.type("peach", Keys.ENTER)
                self.wait_for_end()
                self.assertEqual(self.transcript(), shown(line + "\npeach\n", [line, "peach"]))

    # On a phone's narrow terminal a long line wraps; Backspace takes it
    # back across the wrap, and the screen shows what is sent.
    def test_backspace_across_a_wrapped_line(self):
        self.open(size="phone")
        self.wait_for_prompt()
        columns = self.columns()
        self.assertLess(columns, 50)
        self.type("1" + "2" * (columns + 5))
        expected = rows_of(STEP_PROMPT + "1" + "2" * (columns + 5), columns)
        self.wait_for(lambda: [row.rstrip() for row in self.screen_rows()[-len(expected):]]
                      == [row.rstrip() for row in expected], "the long line, wrapped")
        self.type(Keys.BACKSPACE * (columns + 4))
        expected = [row.rstrip() for row in rows_of(STEP_PROMPT + "12", columns)]
        self.wait_for(lambda: self.last_row() == expected[-1], "the line taken back")
        rows = [row.rstrip() for row in self.screen_rows()]
        at = rows.index(expected[0])
        self.assertEqual(rows[at:], expected + [""] * (len(rows) - at - len(expected)))
        self.type(Keys.ENTER)
        self.wait_for_prompt(START_PROMPT)
        self.type("peach", Keys.ENTER)
        self.wait_for_end()
        self.assertEqual(self.transcript(), shown("12\npeach\n", ["12", "peach"]))

    # A long paste, then New game at once: the new game's terminal holds the
    # new game alone, with nothing of the paste nor of its report, even in
    # the rows scrolled off.
    def test_a_long_paste_then_new_game(self):
        self.open()
        self.wait_for_prompt()
        self.paste("9" * 300_000 + "\n")
        self.by_id("again").click()
        self.wait_for_prompt()
        self.assertEqual(self.transcript(), first_screen())
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#transcript .error"), [])
        self.wait_for(lambda: self.screen_rows()[0].startswith(first_screen()[:20]), "the new game's rows")
        ActionChains(self.driver).scroll_from_origin(
            ScrollOrigin.from_element(self.by_id("terminal")), 0, -5000).perform()
        time.sleep(0.2 * SCALE)
        rows = "\n".join(row.rstrip() for row in self.screen_rows())
        self.assertNotIn("999", rows)
        self.assertNotIn("raised", rows)
        self.assertTrue(rows.startswith(first_screen().splitlines()[0]), rows)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".xterm-rows .xterm-fg-1"), [])

    # --- When the program cannot run ------------------------------------

    # A module that cannot be compiled, or instantiated: the page says so and
    # offers a new game, and no promise is left rejected unhandled.
    def test_a_program_that_cannot_start(self):
        refuse = "function () { throw new Error('refused'); }"
        for refused, script in (
            ("compile at once", f"WebAssembly.Module = {refuse};"),
            # a browser that compiles only in the background, and fails
            ("compile", "WebAssembly.Module = function () { throw new RangeError('too large'); };"
                        "WebAssembly.compile = () => Promise.reject(new Error('refused'));"),
            ("instantiate", f"WebAssembly.Instance = {refuse};"),
        ):
            with self.subTest(refused):
                self.open(script=script)
                self.wait_for(lambda: self.state() == "failed", "failure")
                self.assertIn("could not go on (refused)", self.by_id("status").text)
                again = self.by_id("again")
                self.assertTrue(again.is_displayed() and again.is_enabled())
                again.click()
                self.wait_for(lambda: self.state() == "failed", "failure of the new game")
                self.driver.execute_async_script("setTimeout(arguments[0], 100)")
                self.assertEqual(self.js("return rejections"), [])
                self.assertEqual(self.console_problems(), [])

    # The program is compiled once, and each game has an instance of its own.
    def test_compiled_once_for_every_game(self):
        self.open(script="""
            window.made = { modules: 0, instances: 0 };
            const Module = WebAssembly.Module, Instance = WebAssembly.Instance;
            const compile = WebAssembly.compile;
            WebAssembly.Module = function (...args) { made.modules += 1; return new Module(...args); };
            WebAssembly.compile = (...args) => { made.modules += 1; return compile(...args); };
            WebAssembly.Instance = function (...args) {
              made.instances += 1;
              return new Instance(...args);
            };""")
        for _ in range(3):
            self.wait_for_prompt()
            self.answer("3", "peach")
            self.assertEqual(self.wait_for_end(), 0)
            self.press(Keys.ENTER)
        self.wait_for_prompt()
        self.assertEqual(self.js("return made"), {"modules": 1, "instances": 4})

    # --- The console ----------------------------------------------------

    # Nothing goes to the console: not on load, not in a game, not in the next.
    def test_a_quiet_console(self):
        self.open()
        self.wait_for_prompt()
        self.assertEqual(self.console_problems(), [], "on load")
        self.answer("3", "peach")
        self.wait_for_end()
        self.assertEqual(self.console_problems(), [], "in a game")
        self.press(Keys.ENTER)
        self.wait_for_prompt()
        self.answer("3", "kiwi")
        self.wait_for_end()
        self.assertEqual(self.console_problems(), [], "in the next game")

    # --- Accessibility --------------------------------------------------

    # axe-core finds nothing at each moment of a game, on a phone and a
    # laptop, in the light and the dark.
    def test_axe_finds_nothing(self):
        for size in ("phone", "laptop"):
            for scheme in ("light", "dark"):
                with self.subTest(size=size, scheme=scheme):
                    self.open(size=size, media=[("prefers-color-scheme", scheme)], speed="normal")
                    self.wait_for_prompt()
                    self.assertEqual(self.axe(), [], "at the first prompt")
                    self.answer("3", "peach")
                    self.wait_for(lambda: self.taken_lines() >= 3, "the count")
                    self.by_id("pause").click()
                    self.assertEqual(self.axe(), [], "in the count, paused")
                    self.by_id("back").click()
                    self.assertEqual(self.axe(), [], "at a turn gone back to")
                    self.set_speed("instant")
                    self.by_id("pause").click()
                    self.wait_for_end()
                    self.assertEqual(self.axe(), [], "after a game")
                    self.by_id("again").click()
                    self.answer("3", "peech")
                    self.wait_for_end()
                    self.assertEqual(self.axe(), [], "after an error")


class Count(Browser):
    """Following the count: its pace, its turns back and forth, what is said
    of it, its marks whatever the colours, and the settings that change it."""

    # --- The pace of the count ------------------------------------------

    # At the normal speed the count shows a turn at a time, the ring always
    # at the same turn as the terminal; Pause holds it, Step shows one turn
    # more with the marker on the fruit taken, and going on finishes the game.
    def test_the_count_is_paced(self):
        self.open(speed="normal")
        self.wait_for_prompt()
        self.js(RECORD, [])
        self.answer("3", "peach")
        self.wait_for(lambda: self.taken_lines() >= 5, "five turns shown")
        pause = self.by_id("pause")
        pause.click()
        self.assertEqual(pause.get_attribute("aria-pressed"), "true")
        held = self.taken_lines()
        self.assertLess(held, 54)
        time.sleep(SETTLE)
        self.assertEqual(self.taken_lines(), held, "the count went on while paused")
        _, taken, last = turns("3\npeach\n")
        for more in (1, 2):
            self.by_id("step").click()
            self.wait_for(lambda: self.taken_lines() == held + more, "one more turn")
            time.sleep(SETTLE)
            self.assertEqual(self.taken_lines(), held + more, "Step showed more than one turn")
            self.assertEqual(len([turn for turn, _ in self.ring().values() if turn]), held + more)
            self.assertEqual(self.marker(), taken[held + more - 1])
            self.assertEqual(pause.get_attribute("aria-pressed"), "true")
        pause.click()
        self.assertEqual(pause.get_attribute("aria-pressed"), "false")
        self.assertEqual(self.wait_for_end(GAME_WAIT), 0)
        self.assertEqual(self.transcript(), shown("3\npeach\n", ["3", "peach"]))
        self.assertIn("last", self.ring()[last][1])
        self.assertIsNone(self.marker(), "the marker stays after the game")
        records = self.js("return records")
        counts = [record["lines"] for record in records]
        steps = {after - before for before, after in zip(counts, counts[1:])}
        self.assertEqual(counts[-1], 54)
        self.assertLessEqual(steps, {0, 1}, f"turns shown together: {counts}")
        self.assertEqual([record["taken"] for record in records], counts,
                         "the ring and the terminal at different turns")

    # A step of 0 takes the fruit before the start again and again: it keeps
    # its first turn, flashes each time, and the game ends as on Linux.
    def test_a_fruit_taken_again_keeps_its_turn(self):
        _, taken, last = turns("0\npeach\n")
        again = taken[1]
        self.assertEqual(set(taken[1:]), {again})
        self.open(speed="fast")
        self.wait_for_prompt()
        self.js(RECORD, [again])
        self.answer("0", "peach")
        self.assertEqual(self.wait_for_end(GAME_WAIT), 0)
        self.assertEqual(self.transcript(), shown("0\npeach\n", ["0", "peach"]))
        records = [record for record in self.js("return records") if record["lines"] >= 2]
        self.assertGreater(len({record["lines"] for record in records}), 10, "the count was not paced")
        self.assertEqual({record["turns"][0] for record in records}, {"2"})
        self.assertEqual({record["taken"] for record in records}, {2})
        self.assertTrue(any(record["again"][0] for record in records), "no flash for a fruit taken again")
        ring = self.ring()
        self.assertEqual({name: turn for name, (turn, _) in ring.items() if turn}, {taken[0]: "1", again: "2"})
        self.assertIn("last", ring[last][1])

    # --- Following the count -------------------------------------------

    # Paused before the answers, a person still sees the prompts and what
    # they type at once; the count waits for Step, which shows a turn at a
    # time. Step before the count does nothing, and says why.
    def test_typing_is_never_paced(self):
        self.open(speed="normal")
        self.wait_for_prompt()
        self.assertEqual([self.by_id(name).is_enabled() for name in ("back", "on", "turn")], [False] * 3,
                         "a way through turns not shown yet")
        step, pause = self.by_id("step"), self.by_id("pause")
        step.click()
        self.assertIn("once it begins: answer both prompts first", self.status())
        self.assertEqual(pause.get_attribute("aria-pressed"), "false", "Step before the count paused it")
        pause.click()
        self.assertIn("Paused", self.status())
        self.type("3")
        self.wait_for(lambda: self.last_row().endswith(": 3"), "the step's echo")
        self.type(Keys.ENTER)
        self.wait_for_prompt(START_PROMPT)
        self.type("peach", Keys.ENTER)
        self.wait_for(lambda: any(row.rstrip().endswith(START_PROMPT + "peach") for row in self.screen_rows()),
                      "the start's echo")
        time.sleep(SETTLE)
        self.assertEqual(self.taken_lines(), 0, "the count went on while paused")
        self.type("x")  # typed ahead of the count, it shows at once, where the count will go on
        self.wait_for(lambda: self.last_row() == "x", "the echo ahead of the count")
        _, taken, _ = turns("3\npeach\n")
        for turn in (1, 2):
            step.click()
            self.wait_for(lambda: self.taken_lines() == turn, f"turn {turn}")
            self.assertEqual(self.marker(), taken[turn - 1])
            self.assertIn(f"Paused at turn {turn} of 54: {taken[turn - 1]}", self.status())
        self.click_background()
        self.press(Keys.ARROW_LEFT)
        self.wait_for(lambda: self.marked_rows() == [f"x{TAKEN}{taken[0]} to the salad."], "the first turn's line marked")

    # The pointer moves a fruit at a time over the fruits the count passes,
    # numbering them, the last number on the fruit taken: the walk between
    # two fruits the program reported, which differs from the step when the
    # step is 0 or less, or larger than the fruits left. Slow gives each
    # fruit passed half a second at least, to count along to.
    def test_the_count_numbers_the_fruits_it_passes(self):
        self.open(speed="slow")
        self.js(COUNTS)
        self.answer("3", "peach")
        self.wait_for(lambda: self.taken_lines() >= 3, "three turns", GAME_WAIT)
        self.by_id("pause").click()
        expected = [(fruit, number) for walk in walks("3\npeach\n")[:3]
                    for number, fruit in enumerate(walk, 1)]
        counted = self.js("return counts")[:len(expected)]
        self.assertEqual([(fruit, number) for fruit, number, _ in counted], expected)
        gaps = [later - earlier for (_, _, earlier), (_, _, later) in zip(counted, counted[1:])]
        self.assertGreaterEqual(min(gaps), 500, f"too fast to count along to: {gaps}")
        for answers, turn in (("0\npeach\n", 2), ("0\npeach\n", 3), ("100\npeach\n", 2), ("-2\npeach\n", 5)):
            with self.subTest(answers=answers, turn=turn):
                self.open("#input=%s&turn=%d" % (urllib.parse.quote(answers), turn))
                self.wait_for(lambda: self.taken_lines() == turn, f"turn {turn}")
                walk = walks(answers)[turn - 1]
                self.assertEqual(self.reached(), [walk[-1], len(walk), {
                    fruit: number for number, fruit in enumerate(walk, 1)}])

    # Paused, and after the game, a person goes a turn back or on with the
    # buttons, the keys or the slider: the ring and the status show that
    # turn, and the terminal, never rewritten, brings its line into view and
    # marks it. A focused control keeps its own keys, each press acting once.
    # Step shows the next turn not yet shown; the link carries the turn.
    def test_back_and_forth_through_the_turns(self):
        answers = "3\npeach\n"
        _, taken, last = turns(answers)
        # Far enough into the game that the first turns' lines have scrolled
        # out of the terminal's view.
        self.open("#step=3&start=peach&turn=40", speed="normal")
        self.wait_for(lambda: self.taken_lines() == 40, "turn 40")
        self.assertEqual(self.by_id("pause").get_attribute("aria-pressed"), "true")
        self.assertIn(f"Paused at turn 40 of 54: {taken[39]}", self.status())
        self.assertTrue(self.by_id("link").get_attribute("href").endswith("&turn=40"))
        before = self.transcript()
        slider = self.by_id("turn")

        def at(turn, how):
            self.assertEqual(len([name for name, (number, _) in self.ring().items() if number]), turn, how)
            self.assertEqual(self.marker(), taken[turn - 1], how)
            self.assertTrue(self.status().startswith(f"Turn {turn} of 54: {taken[turn - 1]}"), how)
            self.assertEqual(self.centre(), [f"Turn {turn} of 54", taken[turn - 1]], how)
            self.assertEqual(slider.get_attribute("value"), str(turn), how)
            self.wait_for(lambda: self.marked_rows() == [f"{TAKEN}{taken[turn - 1]} to the salad."],
                          f"the line of turn {turn} marked in view ({how})")

        self.click_background()
        self.press(Keys.ARROW_LEFT, Keys.ARROW_LEFT)
        at(38, "two turns back by keys on the page")
        self.by_id("on").click()
        at(39, "one on by the button")
        self.by_id("back").click()
        at(38, "one back by the button")
        self.press(Keys.ARROW_RIGHT)  # a focused button keeps the arrows: nothing moves
        at(38, "an arrow on a button")
        slider.send_keys(Keys.ARROW_LEFT)  # the slider's own key: one turn, not two
        at(37, "the slider's key")
        self.js("arguments[0].value = 3; arguments[0].dispatchEvent(new Event('input'))", slider)
        at(3, "the slider moved")
        self.assertTrue(self.by_id("link").get_attribute("href").endswith("&turn=3"))
        self.assertEqual(self.transcript(), before, "the transcript was rewritten")
        ring = self.by_id("ring")
        ring.click()
        self.assertEqual(self.active()[0], "ring-keys")
        self.press(Keys.ARROW_RIGHT)
        at(4, "one on by a key on the ring")

        self.by_id("step").click()
        self.wait_for(lambda: self.taken_lines() == 41, "the next turn not yet shown")
        self.assertEqual(self.marker(), taken[40])
        self.assertEqual(self.marked_rows(), [], "the count as shown is marked")
        self.wait_for(lambda: self.last_row() == f"{TAKEN}{taken[40]} to the salad.", "the newest line in view")
        self.press(Keys.SPACE)  # on the focused Step, Step's own key, once
        self.wait_for(lambda: self.taken_lines() == 42, "one more turn")
        time.sleep(SETTLE)
        self.assertEqual((self.taken_lines(), self.by_id("pause").get_attribute("aria-pressed")), (42, "true"))
        ring.click()
        self.press(Keys.SPACE)  # on the ring: goes on
        self.assertEqual(self.wait_for_end(GAME_WAIT), 0)
        self.assertIn(f"{last} is the last fruit, with the step typed as 3, from PEACH", self.status())
        self.assertEqual(self.centre(), ["The last fruit", last])
        self.assertFalse(self.by_id("link").get_attribute("href").endswith("turn=54"))
        self.press(Keys.ARROW_LEFT)
        at(53, "back after the game")
        self.assertTrue(self.by_id("link").get_attribute("href").endswith("&turn=53"))
        self.assertEqual(self.transcript(), shown(answers, ["3", "peach"]))

    # What a screen reader is handed, the live status and the log together,
    # is about a message a second during the count, whatever the pace; the
    # end is said with its result, a turn stepped to at once. The transcript
    # stays complete, and the list says which fruit was first and last.
    def test_the_count_is_said_at_speech_pace(self):
        _, taken, last = turns("3\npeach\n")
        self.open(speed="fast")
        self.js(SPOKEN)
        self.answer("3", "peach")
        self.assertEqual(self.wait_for_end(GAME_WAIT), 0)
        spoken = self.js("return spoken")
        counting = [at for _, text, at in spoken if text.startswith("Turn ")]
        self.assertGreaterEqual(len(counting), 1)
        gaps = [later - earlier for earlier, later in zip(counting, counting[1:])]
        self.assertTrue(all(gap >= 900 for gap in gaps), f"spoken too often: {gaps}")
        logged = [text for where, text, _ in spoken if where == "log"]
        self.assertFalse(any(text.startswith(TAKEN) for text in logged), f"the log spoke the count: {logged}")
        self.assertTrue(spoken[-1][1].startswith(f"{last} is the last fruit"), spoken[-1])
        self.assertEqual(self.transcript(), shown("3\npeach\n", ["3", "peach"]))
        items = dict(self.js("return [...document.querySelectorAll('#fruits li')]"
                             ".map((item) => [item.dataset.fruit, item.textContent])"))
        self.assertEqual(items[taken[0]], f"{taken[0]} turn 1, the first")
        self.assertEqual(items[last], f"{last} turn 54, the last")
        self.click_background()
        self.press(Keys.ARROW_LEFT)
        self.wait_for(lambda: self.by_id("spoken").get_attribute("textContent").startswith(
            f"Turn 53 of 54: {taken[52]}"), "the turn stepped to, said")

    # A seat in the circle is a filled disc and a taken one a hollow ring; the
    # pointer is a triangle, the first fruit is framed by a square and the
    # last stands on a star: shapes, whatever the colours. Screenshots of a
    # game paused at a turn and of its end, in each scheme and with colour
    # blindness emulated, are kept to be looked at.
    def test_not_by_colour_alone(self):
        _, taken, last = turns("3\npeach\n")
        for size in ("phone", "laptop"):
            for look, media, vision in (
                    ("light", [("prefers-color-scheme", "light")], "none"),
                    ("dark", [("prefers-color-scheme", "dark")], "none"),
                    ("forced-colours", [("forced-colors", "active")], "none"),
                    ("achromatopsia", [("prefers-color-scheme", "light")], "achromatopsia"),
                    ("deuteranopia", [("prefers-color-scheme", "dark")], "deuteranopia")):
                with self.subTest(size=size, look=look):
                    self.cdp("Emulation.setEmulatedVisionDeficiency", type=vision)
                    try:
                        self.open("#step=3&start=peach&turn=12", size=size, media=media)
                        self.wait_for(lambda: self.taken_lines() == 12, "turn 12")
                        self.click_background()
                        self.press(Keys.ARROW_LEFT)
                        marks = self.js(MARKS)
                        self.assertEqual((marks["pointer"], marks["startShape"], marks["starts"]),
                                         ("path", "rect", [taken[0]]))
                        self.assertEqual(marks["lasts"], [])
                        if look != "forced-colours":
                            self.assertTrue(all(seat["fill"] != marks["panel"] and seat["width"] == 0
                                                for seat in marks["inCircle"]), "a seat in the circle is not filled")
                            self.assertTrue(all(seat["fill"] == marks["panel"] and seat["width"] >= 1.5
                                                for seat in marks["taken"]), "a taken seat is not hollow")
                        self.js("document.getElementById('ring-keys').scrollIntoView({block: 'nearest'})")
                        self.screenshot(f"page-turn-{look}-{SIZES[size][0]}x{SIZES[size][1]}.png")
                        self.js("scrollTo(0, 0)")
                        self.set_speed("instant")
                        self.by_id("pause").click()
                        self.wait_for_end()
                        marks = self.js(MARKS)
                        self.assertEqual((marks["lasts"], marks["lastShape"], marks["pointer"]), ([last], "polygon", None))
                    finally:
                        self.cdp("Emulation.setEmulatedVisionDeficiency", type="none")

    # A link opens a game paused at a turn, and at a pace for this visit alone.
    def test_links_with_a_turn_and_a_pace(self):
        self.open("#input=3%0Apeach%0A&turn=5&pace=slow", speed="fast")
        self.wait_for(lambda: self.taken_lines() == 5, "turn 5")
        self.assertEqual(self.by_id("speed").get_attribute("value"), "slow")
        self.assertEqual(self.js(f"return localStorage.getItem('{SPEED_KEY}')"), "fast")
        self.assertEqual(self.by_id("pause").get_attribute("aria-pressed"), "true")
        time.sleep(SETTLE)
        self.assertEqual(self.taken_lines(), 5, "the count went on")
        self.assertEqual(self.transcript(), shown("3\npeach\n", ["3", "peach"])[:len(self.transcript())])
        self.js("location.hash = '#step=3&start=kiwi&pace=instant'")  # a link followed from the page
        self.assertEqual(self.wait_for_end(), 1)
        self.assertEqual(self.by_id("pause").get_attribute("aria-pressed"), "false")
        self.assertEqual(self.by_id("speed").get_attribute("value"), "instant")

    # --- Preferences ----------------------------------------------------

    # Less motion: the count starts at once whatever speed was chosen, and
    # Speed stays a choice; chosen, a pace shows the turns one at a time with
    # nothing moving between them. The cursor does not blink and nothing is
    # animated. Without the wish the same probes see the blinking cursor and
    # the flash of a fruit taken again.
    def test_reduced_motion(self):
        for wish, speed, still in (("reduce", "slow", True), ("no-preference", "instant", False)):
            with self.subTest(wish):
                self.open(media=[("prefers-reduced-motion", wish)], speed=speed)
                self.wait_for_prompt()
                speeds = self.by_id("speed")
                self.assertEqual((speeds.get_attribute("value"), speeds.is_enabled()),
                                 ("instant" if still else speed, True))
                paces = ("instant", "fast") if still else ("instant",)
                for pace in paces:
                    if pace != "instant":
                        self.set_speed(pace)
                        self.by_id("again").click()
                        self.wait_for_prompt()
                    self.js(RECORD, [])
                    self.answer("0", "peach")
                    self.wait_for_end(GAME_WAIT)
                    counts = {record["lines"] for record in self.js("return records")} - {0}
                    if pace == "instant":
                        self.assertEqual(counts, {54}, "the count was paced")
                    else:
                        self.assertGreater(len(counts), 10, "the count was not paced")
                    blinking = self.driver.find_elements(By.CSS_SELECTOR, ".xterm-cursor-blink")
                    animations = self.js("return document.getAnimations().map((a) => a.animationName ?? String(a))")
                    self.assertEqual((blinking == [], animations == []), (still, still), animations)
                    self.assertEqual(self.transcript(), shown("0\npeach\n", ["0", "peach"]))

    # Forced colours, on a light and a dark system palette: the names round
    # the ring are in the system's text colour, and every seat, and the turn
    # on it, is drawn apart from the background, in the count and after it.
    def test_forced_colours(self):
        for scheme in ("light", "dark"):
            self.open(media=[("forced-colors", "active"), ("prefers-color-scheme", scheme)], speed="normal")
            self.answer("3", "peach")
            self.wait_for(lambda: self.taken_lines() >= 5, "the count")
            self.by_id("pause").click()
            for moment in ("in the count", "after the game"):
                if moment == "after the game":
                    self.set_speed("instant")
                    self.by_id("pause").click()
                    self.wait_for_end()
                with self.subTest(scheme=scheme, moment=moment):
                    system, fruits = self.js(FORCED_COLOURS)
                    ground = system["Canvas"]
                    self.assertNotEqual(ground, system["CanvasText"])
                    self.assertEqual(len(fruits), 54)
                    self.assertEqual([fruit["name"] for fruit in fruits if fruit["label"] != system["CanvasText"]],
                                     [], "names not in the system's text colour")
                    unseen = [fruit["name"] for fruit in fruits
                              if (fruit["seat"] == ground and (fruit["rim"] == ground or fruit["rimWidth"] == 0))
                              or (fruit["taken"] and fruit["turn"] == fruit["seat"])]
                    self.assertEqual(unseen, [], f"drawn as the background, {ground}")
                    self.assertTrue(any(fruit["taken"] for fruit in fruits))
                    self.assertEqual(any(not fruit["taken"] for fruit in fruits), moment == "in the count")
            self.screenshot(f"page-forced-colours-{scheme}.png")


class Guess(Browser):
    """Guess mode: the page asks for each turn's fruit before the count shows
    it, and the program's own report answers."""

    def asking(self):
        return self.body().get_attribute("data-asking") is not None

    def pick(self, name, size):
        fruit = self.driver.find_element(By.CSS_SELECTOR, f'#ring [data-fruit="{name}"] .seat')
        if SIZES[size][3]:
            self.tap(fruit)
        else:  # on the seat, whatever mark stands over it
            ActionChains(self.driver).move_to_element(fruit).click().perform()

    # Before each turn after the first the count stops and asks, whatever the
    # pace; Step and the slider go no further. A pick by click or tap, taken
    # fruits included, lets the turn play, and the status says right or
    # wrong with the score. axe-core finds nothing while a question waits.
    def test_guess_each_fruit_by_click_and_by_tap(self):
        _, taken, _ = turns("3\npeach\n")
        for size in ("laptop", "phone"):
            with self.subTest(size=size):
                self.open("#step=3&start=peach&mode=guess", size=size, speed="instant")
                self.wait_for(self.asking, "the question")
                self.assertEqual(self.taken_lines(), 1)
                self.assertRegex(self.status(), r"^Turn 2 of 54: which fruit will the count take\?")
                self.assertEqual(self.by_id("mode").get_attribute("value"), "guess")
                # A link's answers typed, the program reads no more: no keyboard over the question.
                self.assertEqual(self.active()[1], not SIZES[size][3])
                self.assertEqual(self.axe(), [])
                self.screenshot(f"page-guess-asked-{SIZES[size][0]}x{SIZES[size][1]}.png")
                self.by_id("step").click()
                time.sleep(SETTLE)
                self.assertEqual(self.taken_lines(), 1, "Step went past the question")
                self.assertEqual(self.by_id("turn").get_attribute("max"), "1")
                self.assertRegex(self.status(), r"^Pick the fruit you think turn 2 will take first")
                wrong = "PEACH"  # taken at turn 1, and never at turn 2 with a step of 3
                self.pick(wrong, size)
                self.wait_for(lambda: self.taken_lines() == 2 and self.asking(), "turn 2, then the next question")
                self.assertTrue(self.status().startswith(
                    f"Not {wrong}: the count took {taken[1]}. Turn 3 of 54: which fruit"), self.status())
                self.screenshot(f"page-guess-wrong-{SIZES[size][0]}x{SIZES[size][1]}.png")
                self.pick(taken[2], size)
                self.wait_for(lambda: self.taken_lines() == 3 and self.asking(), "turn 3, then the next question")
                self.assertTrue(self.status().startswith(f"Right: {taken[2]}. Turn 4 of 54:"), self.status())
                self.assertTrue(self.status().endswith("1 of 2 right so far."), self.status())
                self.by_id("back").click()  # a turn answered keeps its answer
                self.assertTrue(self.status().endswith(f"Not {wrong}: the count took {taken[1]}."), self.status())
                self.by_id("pause").click()  # on again, to the question
                Select(self.by_id("mode")).select_by_value("watch")  # the count plays on
                self.wait_for_end()
                self.assertIn("You guessed 1 of 2 right.", self.status())

    # By keyboard alone: the ring is one tab stop; while a question waits the
    # arrows go round it, each fruit said once, and Enter picks; a screen
    # reader hears the question, the fruit and the answer. With a step of 0
    # the program takes a fruit again, and picking it again is right.
    def test_guess_by_keyboard_with_a_step_of_0(self):
        _, taken, _ = turns("0\npeach\n")
        self.assertEqual(taken[:3], ["PEACH", "CHOKECHERRY", "CHOKECHERRY"])
        self.open("#step=0&start=peach&mode=guess", speed="normal", script=SPOKEN)
        self.wait_for(self.asking, "the question")
        self.press(Keys.ESCAPE, Keys.TAB)
        self.assertEqual(self.active()[0], "ring-keys")
        self.press(Keys.ARROW_RIGHT, Keys.ARROW_LEFT, Keys.ARROW_LEFT)  # PLUM, PEACH, CHOKECHERRY
        self.assertEqual(self.js("return [...document.querySelectorAll('#ring .pointed')].map(g => g.dataset.fruit)"),
                         ["CHOKECHERRY"])
        self.press(Keys.ENTER)
        self.wait_for(lambda: self.taken_lines() == 2 and self.asking(), "turn 2, then the next question")
        self.press(Keys.ARROW_RIGHT, Keys.ARROW_LEFT, Keys.ENTER)  # PEACH, CHOKECHERRY again
        self.wait_for(lambda: self.taken_lines() == 3 and self.asking(), "turn 3, then the next question")
        said = [text for kind, text, _ in self.js("return spoken") if kind == "status"]
        self.assertEqual([text for text in said if "which fruit" in text], [
            "Turn 2 of 54: which fruit will the count take? Pick it on the circle. 0 of 0 right so far.",
            "Right: CHOKECHERRY. Turn 3 of 54: which fruit will the count take? Pick it on the circle. "
            "1 of 1 right so far.",
            "Right: CHOKECHERRY. Turn 4 of 54: which fruit will the count take? Pick it on the circle. "
            "2 of 2 right so far."])
        self.assertEqual([text for text in said if "which fruit" not in text],
                         ["PLUM", "PEACH, taken at turn 1", "CHOKECHERRY",
                          "PEACH, taken at turn 1", "CHOKECHERRY, taken at turn 2"])

    # The mode is remembered as the pace is, and a link's mode is for its visit.
    def test_the_mode_is_remembered(self):
        stored = "return localStorage.getItem('fruitsalad.mode')"
        self.open(speed="instant", script="try { localStorage.removeItem('fruitsalad.mode'); } catch {}")
        self.assertEqual(self.by_id("mode").get_attribute("value"), "watch")
        Select(self.by_id("mode")).select_by_value("guess")
        self.assertEqual(self.js(stored), "guess")
        self.answer("3", "peach")
        self.wait_for(self.asking, "the question")
        remembered = "try { localStorage.setItem('fruitsalad.mode', 'guess'); } catch {}"
        self.open(speed="instant", script=remembered)
        self.assertEqual(self.by_id("mode").get_attribute("value"), "guess")
        self.open("#step=3&start=peach&mode=watch", speed="instant", script=remembered)
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.js(stored), "guess")


# Before the page's own script: the worker the page starts is given `prefix`
# first (%s), to stand in for a program that fails there.
WORKER_PREFIX = """
const PlainBlob = Blob;
window.Blob = function (parts, options) {
  return new PlainBlob(options?.type === "text/javascript" ? [%s, ...parts] : parts, options);
};
"""

# Before the page's own script: a count of the programs sent to a worker.
WORKER_REQUESTS = """
window.workerRequests = 0;
const plainPost = Worker.prototype.postMessage;
Worker.prototype.postMessage = function (...args) { workerRequests += 1; return plainPost.apply(this, args); };
"""


class Explore(Browser):
    """Explore: the last fruit for many steps at once, from the program run
    in a worker, as a chart, marks, a table and links to the games."""

    def explore(self, start, first, last, wait=True):
        """Asks for the steps from `first` to `last` from `start`, through the
        form, and waits for every answer unless told not to."""
        section = self.by_id("explore")
        self.js("arguments[0].scrollIntoView()", section)
        Select(self.field("start")).select_by_value(start)
        for name, value in (("from", first), ("to", last)):
            self.field(name).clear()
            self.field(name).send_keys(str(value))
        section.find_element(By.CSS_SELECTOR, "form button").click()
        if wait:
            self.wait_for_explored()

    def wait_for_explored(self, seconds=WAIT):
        self.wait_for(lambda: self.field("progress").get_attribute("hidden") is not None
                      and self.field("status").text.startswith("The last fruit"), "the answers", seconds)

    def field(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f"[data-explore='{name}']")

    def answers(self):
        """The table's rows: (step, last fruit, places after the start)."""
        return [(int(step), last, int(places)) for step, last, places in self.js(
            "return [...document.querySelectorAll('[data-explore=table] tbody tr')]"
            ".map((row) => [...row.cells].map((cell) => cell.textContent))")]

    def marked(self):
        """The steps listed as leaving the chosen fruit last, and the dots marked."""
        steps = [int(link.text) for link in self.field("marked").find_elements(By.TAG_NAME, "a")]
        dots = self.js("return (document.querySelector('#explore .marks')?.getAttribute('d') ?? '')"
                       ".split('M').filter((part) => part.trim()).length")
        return steps, dots

    # For every start fruit and every step from 1 to 54, the page's last
    # fruit is the Linux program's; and so for steps beyond, negative ones
    # and the integer's limits among them. The places count round the
    # circle as the program lists it.
    def test_every_answer_is_the_linux_programs(self):
        out, _, _ = linux_run("")
        listing = out[out.index("these fruits:"):out.index(STEP_PROMPT)]
        names = listing.split(":", 1)[1].replace("\n", " ").replace(",", " ").split()
        self.assertEqual(len(names), 54)
        asked = [(start, 1, 54) for start in names]
        asked += [("PEACH", -3, 3), ("PEAR", 55, 60), ("LIME", 997, 1003),
                  ("APPLE", 2147483640, 2147483647), ("ICE_PLANT", -2147483648, -2147483641)]

        def last_fruit(start, step):
            return turns(f"{step}\n{start}\n")[2]
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            expected = {(start, step): pool.submit(last_fruit, start, step)
                        for start, first, last in asked for step in range(first, last + 1)}
        self.open()
        found = {}
        for start, first, last in asked:
            self.explore(start, first, last)
            for step, fruit, places in self.answers():
                found[start, step] = fruit
                self.assertEqual(places, (names.index(fruit) - names.index(start)) % 54)
        self.assertEqual(found, {key: answer.result() for key, answer in expected.items()})
        self.assertGreater(len(found), 2916)

    # By keyboard alone on a laptop: the form, the chart as a slider whose
    # arrows go from step to step, the fruit to make last with its steps
    # marked and listed, and Enter on the chart playing the step shown.
    def test_explore_by_keyboard_alone(self):
        self.open(speed="instant")
        start = self.field("start")
        self.js("arguments[0].focus()", start)
        self.press("P")  # PEAR, the first fruit in P
        self.assertEqual(Select(start).first_selected_option.text, "PEAR")
        self.press(Keys.TAB, Keys.TAB)
        self.assertEqual(self.js("return document.activeElement.dataset.explore"), "to")
        self.press(Keys.BACKSPACE * 3, "60", Keys.ENTER)
        self.wait_for_explored()
        answers = self.answers()
        self.assertEqual([step for step, _, _ in answers], list(range(1, 61)))
        chart = self.field("chart")
        chart_text = lambda: chart.get_attribute("aria-valuetext")
        self.assertEqual(self.field("status").text, "The last fruit for steps 1 to 60 from PEAR.")
        self.js("arguments[0].focus()", chart)
        self.press(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        step, fruit, places = answers[2]
        self.assertEqual(chart.get_attribute("aria-valuenow"), "3")
        said = f"Step 3 leaves {fruit} last, {places} place{'s' * (places != 1)} after PEAR."
        self.assertEqual(chart_text(), said)
        self.assertTrue(self.field("point").text.startswith(said))
        self.press(Keys.END)
        self.assertEqual(chart.get_attribute("aria-valuenow"), "60")
        self.press(Keys.HOME, Keys.PAGE_UP)
        self.assertEqual(chart.get_attribute("aria-valuenow"), "11")
        self.assertGreaterEqual(self.outline("[data-explore=chart]"), 2, "the chart shows its focus")
        # Make a fruit last: the steps that leave it last, listed and marked.
        target = self.field("target")
        self.js("arguments[0].focus()", target)
        wanted = answers[4][1]
        Select(target).select_by_value(wanted)
        steps = [step for step, fruit, _ in answers if fruit == wanted]
        self.assertEqual(self.marked(), (steps, len(steps)))
        self.assertRegex(self.field("marked").text, f"^{len(steps)} steps? from 1 to 60 leaves? {wanted} last from PEAR:")
        self.assertEqual(self.axe(), [])
        self.screenshot("page-explore-1366x768.png")
        self.js("arguments[0].focus()", chart)
        self.press(Keys.ENTER)  # step 11
        self.wait_for(lambda: self.js("return location.hash") == "#step=11&start=PEAR", "the game's link")
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.transcript(), shown("11\nPEAR\n", ["11", "PEAR"]))
        self.assertLess(self.js("return scrollY"), 1)

    # On a phone: a tap on the chart shows the step under the finger, whose
    # link plays it; the steps that leave a fruit last are links too; and
    # axe-core finds nothing amiss in the view.
    def test_explore_on_a_phone(self):
        self.open(size="phone", speed="instant")
        self.explore("PEACH", 1, 100)
        answers = self.answers()
        self.assertEqual(len(answers), 100)
        self.assertEqual(self.js("return document.documentElement.scrollWidth"), 390, "nothing scrolls sideways")
        Select(self.field("target")).select_by_value("GRAPEFRUIT")
        steps = [step for step, fruit, _ in answers if fruit == "GRAPEFRUIT"]
        self.assertIn(3, steps)
        self.assertEqual(self.marked(), (steps, len(steps)))
        self.tap(self.field("chart"))
        shown_step = int(self.field("chart").get_attribute("aria-valuenow"))
        self.assertTrue(45 <= shown_step <= 55, shown_step)
        self.assertEqual(self.axe(), [])
        self.js("arguments[0].scrollIntoView()", self.field("chart"))
        self.screenshot("page-explore-390x844.png")
        self.tap(self.field("marked").find_element(By.LINK_TEXT, "3"))
        self.wait_for(lambda: self.js("return location.hash") == "#step=3&start=PEACH", "the game's link")
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.transcript(), shown("3\nPEACH\n", ["3", "PEACH"]))
        self.tap(self.field("point").find_element(By.TAG_NAME, "a"))
        self.wait_for(lambda: self.js("return location.hash") == f"#step={shown_step}&start=PEACH", "the tapped step's link")
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.transcript(), shown(f"{shown_step}\nPEACH\n", [str(shown_step), "PEACH"]))

    # A mouse over the chart names the step under it; a click plays that step.
    def test_a_click_on_a_point_plays_its_step(self):
        self.open(speed="instant")
        self.explore("APPLE", 1, 100)
        chart = self.field("chart").find_element(By.TAG_NAME, "svg")
        ActionChains(self.driver).move_to_element(chart).perform()
        hovered = self.field("point").text
        self.assertRegex(hovered, r"^Step (4[5-9]|5[0-5]) leaves [A-Z_]+ last")
        step = int(hovered.split()[1])
        ActionChains(self.driver).click(chart).perform()
        self.wait_for(lambda: self.js("return location.hash") == f"#step={step}&start=APPLE", "the clicked step's link")
        self.assertEqual(self.wait_for_end(), 0)

    # While the program runs, the progress shows; once every step has run, the
    # answers are kept, and asking again runs nothing; a newer question
    # replaces one still running.
    def test_progress_then_answers_kept(self):
        self.open(script=WORKER_REQUESTS)
        self.explore("LIME", 1, 1000, wait=False)
        self.wait_for(lambda: 0 < int(float(self.field("progress").get_attribute("value"))) < 1000, "progress")
        self.assertRegex(self.field("progress-text").text, r"^[0-9,]+ of 1,000$")
        self.assertEqual(self.field("status").text, "Running the program for 1,000 steps from LIME…")
        self.wait_for_explored(30 * SCALE)
        self.assertEqual(len(self.answers()), 1000)
        self.assertEqual(self.js("return workerRequests"), 1)
        self.explore("LIME", 1, 1000)
        self.assertEqual(len(self.answers()), 1000)
        self.explore("LIME", 900, 1010)
        self.assertEqual(self.js("return workerRequests"), 2, "only the ten steps not yet run")
        self.assertEqual([step for step, _, _ in self.answers()], list(range(900, 1011)))
        self.explore("PEAR", 1, 1000, wait=False)
        self.explore("MANGO", 1, 10)
        self.assertEqual([step for step, _, _ in self.answers()], list(range(1, 11)))
        self.assertEqual(self.field("status").text, "The last fruit for steps 1 to 10 from MANGO.")

    # A run that traps, or a program that cannot be made, is reported with
    # what went wrong and is not taken for an answer; with no worker at all,
    # Explore says so.
    def test_failures_are_reported(self):
        trap = ("'let made = 0; const Plain = WebAssembly.Instance;"
                " WebAssembly.Instance = function (...args) { made += 1;"
                " if (made === 5) throw new WebAssembly.RuntimeError(\"unreachable\"); return new Plain(...args); };'")
        self.open(script=WORKER_PREFIX % trap)
        self.explore("PEACH", 1, 10)
        self.assertEqual([step for step, _, _ in self.answers()], [1, 2, 3, 4, 6, 7, 8, 9, 10])
        self.assertEqual(self.field("failures").text, "Step 5: RuntimeError: unreachable")
        self.assertEqual(self.field("status").text,
                         "The last fruit for steps 1 to 10 from PEACH, but for 1 run that failed.")
        self.explore("PEACH", 1, 10)
        self.assertEqual(len(self.answers()), 10, "the step that failed is run again")
        self.console_problems()
        refuse = "'WebAssembly.Instance = function () { throw new RangeError(\"out of memory\"); };'"
        self.open(script=WORKER_PREFIX % refuse)
        self.explore("PEACH", 1, 3)
        self.assertEqual(self.answers(), [])
        self.assertEqual(self.field("failures").text.splitlines(),
                         [f"Step {step}: RangeError: out of memory" for step in (1, 2, 3)])
        self.open(script="window.Worker = function () { throw new Error('no workers here'); };")
        self.explore("PEACH", 1, 3, wait=False)
        self.wait_for(lambda: "could not start" in self.field("status").text, "the report")
        self.assertEqual(self.field("status").text,
                         "Explore needs a worker, which could not start here (no workers here).")
        self.assertEqual(self.state(), "waiting", "the game goes on")


def main():
    global PAGE, LINUX_PROGRAM, AXE, SCREENSHOTS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the page, fruitsalad.html")
    parser.add_argument("--linux-program", required=True, help="the program built for this machine")
    parser.add_argument("--node-modules", required=True, help="where axe-core is installed")
    parser.add_argument("--screenshots", help="a folder to keep the screenshots in")
    known, rest = parser.parse_known_args()
    PAGE, LINUX_PROGRAM, SCREENSHOTS = known.page, known.linux_program, known.screenshots
    AXE = os.path.join(known.node_modules, "axe-core", "axe.min.js")
    if SCREENSHOTS:
        os.makedirs(SCREENSHOTS, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
