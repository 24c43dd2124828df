#!/usr/bin/python3
"""What the page's tests in a real browser share: headless Chromium, driven
through chromedriver, the Linux program to compare the page with, and ways
to load, read and play the page.

Each test loads the page afresh, plays with the keyboard (or a paste, or a
link) as a person would, and compares what the page shows with what the Linux
program prints for the same answers. Every wait is bounded; FRUITSALAD_TIME_SCALE
stretches them all on a slow machine. Each other file of this folder but
screenshots.py (the page's sizes and the screenshots kept) tests a subject,
and runs as a script of its own that imports this module first:

    SUBJECT.py --page PAGE --linux-program PROGRAM --node-modules DIR
               [--screenshots DIR] [unittest options, test names]

Where this python has no selenium, or there is no Chromium and its driver,
importing this module ends the script with the status 77: skipped.
"""

import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

import screenshots

try:
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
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
STEP_PROMPT = "and add one fruit to a salad, going at a step size of (please put in a step size): "
START_PROMPT = "From the fruit above, which would you like to start with?: "
TAKEN = "Now adding "
SPEED_KEY = "fruitsalad.speed"

# The sizes the page is made for, as the tests' scripts import them from here.
SIZES = screenshots.SIZES


def linux_run(answers):
    """What the Linux program writes for these answers: (output, error, status)."""
    done = subprocess.run([LINUX_PROGRAM], input=answers.encode(), capture_output=True, timeout=WAIT)
    return done.stdout.decode(), done.stderr.decode(), done.returncode


def linux_trace(answers):
    """The trace the Linux program writes with --trace for these answers:
    each line read from its JSON, one a circle's operation."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "trace.jsonl")
        subprocess.run([LINUX_PROGRAM, f"--trace={path}"], input=answers.encode(), capture_output=True,
                       timeout=WAIT, check=False)
        with open(path, encoding="utf-8") as trace:
            return [json.loads(line) for line in trace]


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

    def open(self, fragment="", size="laptop", media=(), speed="instant", script="", terminal=True,
             address=None):
        """Loads the page afresh at this size, under these emulated media
        features ((name, value) pairs), with this speed remembered, and with
        `script` run before the page's own, from its file or from `address`;
        then waits for the terminal, unless told not to."""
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
        self.driver.get((address or "file://" + os.path.abspath(PAGE)) + fragment)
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
        """Keeps a screenshot of the page, in the folder --screenshots names,
        under a name that screenshots.py lists, as CI checks them from there."""
        self.assertIn(name, screenshots.screenshots(), "a screenshot that screenshots.py does not list")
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
        """The two lines of the ring's centre: the turn, and the fruit."""
        return self.js("return [...document.querySelectorAll('#ring :is(.centre-above, .centre-below)')]"
                       ".map((t) => t.textContent)")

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

    def rows_in_view(self):
        """The terminal's rows a person sees: those not under the curtain
        that hides what came after a turn gone back to."""
        return self.js("""
            const curtain = document.querySelector("#terminal .turn-curtain");
            const shown = curtain && curtain.style.display !== "none";
            const hidden = shown ? curtain.getBoundingClientRect().top : Infinity;
            return [...document.querySelectorAll(".xterm-rows > div")]
              .filter((row) => row.getBoundingClientRect().top < hidden - 1)
              .map((row) => row.textContent.replaceAll("\\u00a0", " ").trimEnd());""")

    def count_state(self):
        """How the page says the count stands: playing, held or idle."""
        return self.body().get_attribute("data-count")

    def wait_until_held(self, what):
        """Waits for the page to say the count is held, paused with more to
        show or waiting for a pick: nothing moves until a person asks."""
        self.wait_for(lambda: self.count_state() == "held", f"the count held ({what})")

    def wait_until_idle(self, what):
        """Waits for the page to say the count is idle and the program waits
        for input: nothing moves until something is typed."""
        self.wait_for(lambda: self.count_state() == "idle" and self.state() == "waiting", f"the page idle ({what})")

    def shown_turn(self):
        """The turn whose line the terminal says is the latest in view, once
        drawn, or None before it says."""
        shown = self.by_id("terminal").get_attribute("data-shown-turn")
        return None if shown is None else int(shown)

    def click_background(self):
        """Clicks the page's background, in the header's top left corner
        (its middle may hold its link): the focus goes to the page itself."""
        header = self.driver.find_element(By.TAG_NAME, "header")
        ActionChains(self.driver).move_to_element_with_offset(
            header, 2 - header.size["width"] // 2, 2 - header.size["height"] // 2).click().perform()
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

    def answer(self, step, start, from_the_foot=False):
        """Types both answers, each when its prompt shows; the last Enter,
        if asked, with the page scrolled to its foot, as if gone to the list
        of fruits."""
        self.wait_for_prompt()
        self.type(step, Keys.ENTER)
        self.wait_for_prompt(START_PROMPT)
        if not from_the_foot:
            self.type(start, Keys.ENTER)
            return
        self.type(start)
        self.js("scrollTo(0, document.body.scrollHeight)")
        self.press(Keys.ENTER)

    def tap(self, element):
        """A finger's tap on the middle of the element, brought into view."""
        self.js("arguments[0].scrollIntoView({block: 'center'})", element)
        box = self.js("const r = arguments[0].getBoundingClientRect();"
                      "return [r.left + r.width / 2, r.top + r.height / 2];", element)
        self.tap_at(*box)

    def tap_at(self, x, y):
        """A finger's tap at this point of the viewport, in CSS px."""
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def pick_on_ring(self, name, size):
        """Picks the fruit on the ring as a person at that size would: two
        taps on a touch screen, a click of the mouse elsewhere."""
        fruit = self.driver.find_element(By.CSS_SELECTOR, f'#ring [data-fruit="{name}"] .seat')
        if SIZES[size][3]:
            self.tap_twice(fruit)
        else:
            ActionChains(self.driver).move_to_element(fruit).click().perform()

    def tap_twice(self, element):
        """Two taps on the element, as a finger picks a fruit: the first
        names it, the second takes it. The first must take nothing."""
        name = element.find_element(By.XPATH, "./ancestor-or-self::*[@data-fruit]").get_attribute("data-fruit")
        before = self.transcript()
        self.tap(element)
        self.wait_for(lambda: self.named() == name, f"{name} named")
        self.assertEqual(self.transcript(), before, f"a first tap on {name} took it")
        self.tap(element)

    def band_point(self, name, along=0.0, out=1.0):
        """A point of the viewport in the band round the ring: in the
        direction of the seat of `name` turned on clockwise by `along` of
        the gap to the next seat, `out` times as far from the ring's centre
        as the seat. The ring is brought into view first."""
        return self.js("""
            const [name, along, out] = arguments;
            document.getElementById("ring").scrollIntoView({block: "center"});
            const box = document.getElementById("ring").getBoundingClientRect();
            const [cx, cy] = [box.left + box.width / 2, box.top + box.height / 2];
            const seats = [...document.querySelectorAll("#ring .fruit .seat")];
            const at = seats.findIndex((seat) => seat.parentNode.dataset.fruit === name);
            const centre = (seat) => {
              const r = seat.getBoundingClientRect();
              return [r.left + r.width / 2 - cx, r.top + r.height / 2 - cy];
            };
            const [x, y] = centre(seats[at]);
            const [nx, ny] = centre(seats[(at + 1) % seats.length]);
            const gap = (((Math.atan2(ny, nx) - Math.atan2(y, x)) % (2 * Math.PI)) + 2 * Math.PI) % (2 * Math.PI);
            const angle = Math.atan2(y, x) + along * gap;
            const distance = out * Math.hypot(x, y);
            return [cx + distance * Math.cos(angle), cy + distance * Math.sin(angle)];""", name, along, out)

    def named(self):
        """The fruit named by a tap, waiting for a second, or None: the one
        the ring's centre names, its seat and line marked."""
        return self.js("""
            const named = [...document.querySelectorAll("#ring .named, #fruits .named")].map((e) => e.dataset.fruit);
            const control = document.getElementById("take-named");
            const centre = [...document.querySelectorAll("#ring .centre text")].map((t) => t.textContent);
            if (named.length === 0) return control.hidden ? null : "a control with nothing named";
            if (named.length !== 2 || named[0] !== named[1]) return `marked: ${named}`;
            if (control.hidden || centre[1] !== named[0]) return `not shown: ${centre}, ${control.textContent}`;
            return named[0];""")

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


def main():
    """Runs the tests of the script that calls it, with the page, the Linux
    program and axe-core its command line names; the rest of the command
    line is unittest's."""
    global PAGE, LINUX_PROGRAM, AXE, SCREENSHOTS
    script = sys.modules["__main__"]
    parser = argparse.ArgumentParser(description=script.__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the page, fruitsalad.html")
    parser.add_argument("--linux-program", required=True, help="the program built for this machine")
    parser.add_argument("--node-modules", required=True, help="where axe-core is installed")
    parser.add_argument("--screenshots", help="a folder to keep the screenshots in")
    known, rest = parser.parse_known_args()
    PAGE, LINUX_PROGRAM, SCREENSHOTS = known.page, known.linux_program, known.screenshots
    AXE = os.path.join(known.node_modules, "axe-core", "axe.min.js")
    if SCREENSHOTS:
        os.makedirs(SCREENSHOTS, exist_ok=True)
    unittest.main(module=script, argv=[sys.argv[0], "-v", *rest])
