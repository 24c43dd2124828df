#!/usr/bin/python3
"""The page in a real browser: headless Chromium, driven through chromedriver.

Each test opens the page from its file, plays with the keyboard as a person
would, and compares what the page shows with what the Linux program prints
for the same answers. Every wait is bounded.

    page_test.py PAGE LINUX_PROGRAM [SCREENSHOT] [unittest options]
"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

try:
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("page_test: no selenium for this python (Debian: python3-selenium); skipped")
    sys.exit(77)
if not (os.access("/usr/bin/chromium", os.X_OK) and os.access("/usr/bin/chromedriver", os.X_OK)):
    print("page_test: no Chromium and its driver (Debian: chromium chromium-driver); skipped")
    sys.exit(77)

PAGE, LINUX_PROGRAM, SCREENSHOT = None, None, None
WAIT = 10 * int(os.environ.get("FRUITSALAD_TIME_SCALE", "1"))  # seconds, at most, for anything
STEP_PROMPT = "and add one fruit to a salad, going at a step size of (please put in a step size): "
START_PROMPT = "From the fruit above, which would you like to start with?: "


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


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.TemporaryDirectory()
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--window-size=1500,1000",
                         f"--user-data-dir={cls.profile.name}"):
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses root
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.set_page_load_timeout(WAIT)
        cls.driver.set_script_timeout(WAIT)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.profile.cleanup()

    def setUp(self):
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.wait_for(lambda: self.transcript().endswith(STEP_PROMPT), "the first prompt")

    def wait_for(self, condition, what):
        try:
            WebDriverWait(self.driver, WAIT, poll_frequency=0.02).until(lambda _: condition())
        except TimeoutException:
            self.fail(f"no {what} within {WAIT} s; the page shows:\n{self.transcript()}")

    def transcript(self):
        return self.driver.find_element(By.ID, "transcript").get_attribute("textContent")

    def state(self):
        return self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-state")

    def exit_status(self):
        self.wait_for(lambda: self.state() == "ended", "end of the game")
        return int(self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-status"))

    def keyboard(self):
        return self.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea")

    def type(self, *keys):
        self.keyboard().send_keys(*keys)

    def control(self, key):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()

    def ring(self):
        """Each fruit of the ring: (name, turn or None, classes)."""
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#ring [data-fruit]')].map("
            "g => [g.dataset.fruit, g.dataset.turn ?? null, g.getAttribute('class')])")

    # Typed answers, one a line, Backspace on the way: the page shows what a
    # terminal shows for the Linux program, and the ring the whole count.
    def test_a_typed_game_is_the_linux_game(self):
        self.type("34", Keys.BACKSPACE, Keys.ENTER)
        self.wait_for(lambda: self.transcript().endswith(START_PROMPT), "start prompt")
        self.type("peach", Keys.ENTER)
        self.assertEqual(self.exit_status(), 0)
        self.assertEqual(self.transcript(), shown("3\npeach\n", ["3", "peach"]))
        ring = self.ring()
        self.assertEqual(len(ring), 54)
        self.assertTrue(all(turn is not None for _, turn, _ in ring), ring)
        out, _, _ = linux_run("3\npeach\n")
        last = out.split("The last fruit added is: ")[1].split("\n")[0]
        self.assertEqual([name for name, _, classes in ring if "last" in classes], [last])
        self.assertEqual([name for name, turn, _ in ring if turn == "1"], ["PEACH"])
        self.assertIn("start", dict((name, c) for name, _, c in ring)["PEACH"])
        png = self.driver.get_screenshot_as_png()
        if SCREENSHOT:
            with open(SCREENSHOT, "wb") as handle:
                handle.write(png)
        self.assertFalse(blank(png), "the screenshot of a finished game is blank")

    # A paste goes through the line discipline as if typed.
    def test_a_paste_is_typed(self):
        self.driver.execute_script(
            "const data = new DataTransfer(); data.setData('text/plain', arguments[0]);"
            "arguments[1].dispatchEvent(new ClipboardEvent('paste', {clipboardData: data,"
            " bubbles: true, cancelable: true}));", "3 peach\n", self.keyboard())
        self.assertEqual(self.exit_status(), 0)
        self.assertEqual(self.transcript(), shown("3 peach\n", ["3 peach"]))  # one line typed

    # A wrong name ends the game with the report, in its own colour, as on
    # Linux, the status 1 and the ring as it stood; a new game offers the
    # name meant for a slip.
    def test_errors_are_reported(self):
        for typed, meant in (("kiwi", None), ("peech", "PEACH")):
            with self.subTest(typed=typed):
                self.type("3", Keys.ENTER)
                self.wait_for(lambda: self.transcript().endswith(START_PROMPT), "start prompt")
                self.type(typed, Keys.ENTER)
                self.assertEqual(self.exit_status(), 1)
                self.assertEqual(self.transcript(), shown(f"3\n{typed}\n", ["3", typed]))
                _, err, status = linux_run(f"3\n{typed}\n")
                self.assertEqual(status, 1)
                report = self.driver.find_element(By.CSS_SELECTOR, "#transcript .error")
                self.assertEqual(report.get_attribute("textContent"), err)
                if meant:
                    self.assertIn(f"(did you mean {meant}?)", err)
                self.assertTrue(all(turn is None for _, turn, _ in self.ring()))
                self.type(Keys.ENTER)  # a new game
                self.wait_for(lambda: self.transcript().endswith(STEP_PROMPT), "new game")

    # Ctrl-D on an empty line ends the input, which the program reports.
    def test_end_of_input(self):
        self.control("d")
        self.assertEqual(self.exit_status(), 1)
        self.assertEqual(self.transcript(), shown("", []))

    # Ctrl-C ends the run, as interrupted.
    def test_interrupt(self):
        self.type("3")
        self.control("c")
        self.assertEqual(self.exit_status(), 130)
        self.assertTrue(self.transcript().endswith(STEP_PROMPT + "^C\n"), self.transcript())
        self.assertIn("Interrupted", self.driver.find_element(By.ID, "status").text)


if __name__ == "__main__":
    PAGE, LINUX_PROGRAM = sys.argv[1:3]
    rest = sys.argv[3:]
    if rest and not rest[0].startswith("-") and not rest[0].startswith("Page"):
        SCREENSHOT, rest = rest[0], rest[1:]
    unittest.main(argv=[sys.argv[0], "-v", *rest])
