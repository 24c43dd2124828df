#!/usr/bin/python3
"""The page on a touch screen, in headless Chromium: its keyboard, up and
gone, and a finger's swipes.

    touch.py --page PAGE --linux-program PROGRAM --node-modules DIR
             [--screenshots DIR] [unittest options, test names]
"""

import driver  # first: it skips the script where there is no browser to test in
from driver import SIZES, START_PROMPT, Browser
from selenium.webdriver.common.keys import Keys


class Touch(Browser):
    """A phone's keyboard, which comes up over the page while the program
    reads and goes once it reads no more, and swipes on the terminal."""

    def keyboard_up(self):
        """A phone with its keyboard up, which leaves about 450 px of height,
        and "pea" typed at the start prompt."""
        self.open(size="phone")
        self.wait_for_prompt()
        self.cdp("Emulation.setDeviceMetricsOverride", width=390, height=450, deviceScaleFactor=1, mobile=True)
        self.type("3", Keys.ENTER)
        self.wait_for_prompt(START_PROMPT)
        self.type("pea")
        self.wait_for(lambda: self.last_row().endswith("pea"), "the line typed")

    # With a phone's keyboard up the terminal keeps a few rows, with the
    # line being typed in view; the page scrolls for the rest.
    def test_a_phone_with_its_keyboard_up_keeps_the_line_typed_in_view(self):
        self.keyboard_up()
        term = self.rect("#terminal")
        self.assertGreaterEqual(term["height"], 7 * 16, "the terminal squeezed")
        self.assertTrue(0 <= term["top"] and term["bottom"] <= 450, f"the terminal is out of view: {term}")
        typed = self.js("""
            const row = [...document.querySelectorAll(".xterm-rows > div")].findLast((row) => row.textContent.trim());
            const r = row.getBoundingClientRect();
            return {top: r.top, bottom: r.bottom};""")
        self.assertTrue(0 <= typed["top"] and typed["bottom"] <= 450, f"the line typed is out of view: {typed}")
        self.screenshot("page-keyboard-up-390x450.png")

    # A name the program refuses ends the run: the keyboard goes, not to
    # hide the report.
    def test_the_keyboard_goes_when_a_run_ends_in_a_report(self):
        self.keyboard_up()
        self.type("x", Keys.ENTER)
        self.assertEqual(self.wait_for_end(), 1)
        self.assertEqual(self.active()[1], False, "the keyboard stayed up over the report")

    # Once the last answer's Enter starts the count, wherever the page was
    # scrolled to, the terminal has nothing more to read: on a phone the
    # keyboard goes away; elsewhere the terminal keeps the focus.
    def test_the_keyboard_goes_once_the_count_begins(self):
        for size, (_, _, _, phone) in SIZES.items():
            with self.subTest(size=size):
                self.open(size=size, speed="fast")
                self.answer("3", "peach", from_the_foot=True)
                self.assertEqual(self.wait_for_end(), 0)
                self.assertEqual(self.active()[1], not phone, "the keyboard, with nothing more to read")

    # A swipe on the terminal scrolls its history, back and on; past its
    # newest row the page scrolls on to the ring.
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


if __name__ == "__main__":
    driver.main()
