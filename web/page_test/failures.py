#!/usr/bin/python3
"""The page when something goes wrong, in headless Chromium: a program that
cannot start, and a console that stays quiet.

    failures.py --page PAGE --linux-program PROGRAM --node-modules DIR
                [--screenshots DIR] [unittest options, test names]
"""

import driver  # first: it skips the script where there is no browser to test in
from driver import Browser
from selenium.webdriver.common.keys import Keys


class Failures(Browser):
    """What the page says when the program cannot run, and that it says
    nothing amiss to the console when all is well."""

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


if __name__ == "__main__":
    driver.main()
