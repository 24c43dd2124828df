#!/usr/bin/python3
"""The page on a touch screen, in headless Chromium: its keyboard, up and
gone, a finger's swipes, and fruits a finger names before it picks them.

    touch.py --page PAGE --linux-program PROGRAM --node-modules DIR
             [--screenshots DIR] [unittest options, test names]
"""


import driver  # first: it skips the script where there is no browser to test in
from driver import SIZES, START_PROMPT, SPOKEN, Browser, shown
from screenshots import size_name
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# The phones a fruit is picked on by touch.
PHONES = ("phone", "small phone")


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


class Naming(Browser):
    """On a touch screen a tap on the ring names a fruit, in the ring's
    centre and to a screen reader, and a second tap or the control beside
    the name takes it; anywhere in the band round the ring goes to the
    nearest seat. A mouse still takes at once."""

    def at_start_prompt(self, size):
        """A game at this size at its prompt for the start fruit, a step of 3
        typed, with what a screen reader is told recorded."""
        self.open(size=size, script=SPOKEN)
        self.wait_for_prompt()
        self.type("3", Keys.ENTER)
        self.wait_for_prompt(START_PROMPT)

    def still_asked(self):
        self.wait_until_idle("a tap")
        self.assertTrue(self.transcript().endswith(START_PROMPT), "a tap started the game")
        self.assertEqual(self.state(), "waiting")

    def seat(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f'#ring [data-fruit="{name}"] .seat')

    # A first tap on a dot names its fruit, in the ring's centre, on the
    # control beside it and to a screen reader, and starts nothing; a tap
    # on another names that one instead; a second tap on the one named
    # starts the game from it.
    def test_a_first_tap_names_and_a_second_starts(self):
        for size in PHONES:
            with self.subTest(size=size):
                self.at_start_prompt(size)
                self.tap(self.seat("PLUM"))
                self.wait_for(lambda: self.named() == "PLUM", "PLUM named")
                self.tap(self.seat("PEACH"))
                self.wait_for(lambda: self.named() == "PEACH", "PEACH named")
                self.still_asked()
                self.assertEqual(self.centre(), ["Tap again to start with", "PEACH"])
                self.assertEqual(self.by_id("take-named").text, "Start with PEACH")
                said = [text for kind, text, _ in self.js("return spoken") if kind == "status"]
                self.assertEqual(said[-2:], ["PLUM: tap it again to start with it.",
                                             "PEACH: tap it again to start with it."])
                self.assertEqual(self.axe(), [])
                self.screenshot(f"page-named-{size_name(size)}.png")
                self.tap(self.seat("PEACH"))
                self.assertEqual(self.wait_for_end(), 0)
                self.assertEqual(self.transcript(), shown("3\nPEACH\n", ["3", "PEACH"]))
                self.assertIsNone(self.named(), "still named once taken")

    # A tap anywhere in the band round the ring, off every dot (inward,
    # outward, or where two dots meet), names the fruit of the nearest dot;
    # the first dot and the last included, where the angle wraps round. Each
    # tap names another fruit, so none takes one.
    def test_a_tap_in_the_band_names_the_nearest_dot(self):
        for size in PHONES:
            with self.subTest(size=size):
                self.at_start_prompt(size)
                order = self.js("return [...document.querySelectorAll('#ring .fruit')].map((g) => g.dataset.fruit)")
                self.assertEqual(len(order), 54)
                for at in (53, 10, 30):
                    this, following = order[at], order[(at + 1) % 54]
                    for out in (0.78, 1.0, 1.09):
                        for along, expected in ((0.45, this), (0.55, following)):
                            self.tap_at(*self.band_point(this, along, out))
                            self.wait_for(lambda: self.named() == expected,
                                          f"{expected} named, {along} of the way on from {this}, {out} out")
                self.tap_at(*self.band_point(order[0], 0, 0.3))  # the centre, away from the control
                self.tap_at(*self.band_point(order[7], 0, 1.3))  # a corner of the ring's box, outside the band
                self.still_asked()
                self.assertEqual(self.named(), order[31], "a tap off the band named a fruit")

    # The control beside the name takes the fruit named, at once.
    def test_the_control_beside_the_name_takes_it(self):
        self.at_start_prompt("phone")
        self.tap_at(*self.band_point("PEAR", 0, 0.8))
        self.wait_for(lambda: self.named() == "PEAR", "PEAR named")
        self.tap(self.by_id("take-named"))
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.transcript(), shown("3\nPEAR\n", ["3", "PEAR"]))

    # A fruit named and then typed in the terminal instead: the name goes
    # with the question it was for.
    def test_a_name_goes_once_the_prompt_is_answered(self):
        self.at_start_prompt("phone")
        self.tap(self.seat("PLUM"))
        self.wait_for(lambda: self.named() == "PLUM", "PLUM named")
        self.type("peach", Keys.ENTER)
        self.assertEqual(self.wait_for_end(), 0)
        self.assertIsNone(self.named())
        self.assertEqual(self.centre()[0], "The last fruit")

    # A mouse's click takes at once, wherever the screen is a phone's: what
    # counts is the pointer, not the size.
    def test_a_mouse_click_takes_at_once(self):
        for size in ("laptop", "phone"):
            with self.subTest(size=size):
                self.at_start_prompt(size)
                self.js("arguments[0].scrollIntoView({block: 'center'})", self.seat("PEACH"))
                ActionChains(self.driver).move_to_element(self.seat("PEACH")).click().perform()
                self.assertEqual(self.wait_for_end(), 0)
                self.assertEqual(self.transcript(), shown("3\nPEACH\n", ["3", "PEACH"]))

    # The list's lines under a small ring, the turn slider and the links are
    # targets a finger can hit: 24 px high at least.
    def test_targets_are_at_least_24_px_high(self):
        for size in (*PHONES, "laptop"):
            with self.subTest(size=size):
                self.open("#step=3&start=peach", size=size)
                self.assertEqual(self.wait_for_end(), 0)
                heights = self.js("""
                    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
                    return [...document.querySelectorAll("a, #turn, #fruits.shown li")].filter(shown)
                      .map((e) => [e.id || e.textContent.trim(), e.getBoundingClientRect().height]);""")
                kinds = {"link", "turn"} | ({"PEACH turn 1, the first"} if SIZES[size][3] else set())
                self.assertLessEqual(kinds, {what for what, _ in heights}, "a target not measured")
                self.assertEqual([(what, height) for what, height in heights if height < 24 - 0.01], [])


if __name__ == "__main__":
    driver.main()
