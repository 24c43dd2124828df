#!/usr/bin/python3
"""The page's keys, in headless Chromium: what each key, paste and erasure
does in the terminal and on the page, and how the focus moves and shows.

    keys.py --page PAGE --linux-program PROGRAM --node-modules DIR
            [--screenshots DIR] [unittest options, test names]
"""

import time

import driver  # first: it skips the script where there is no browser to test in
from driver import SCALE, START_PROMPT, STEP_PROMPT, Browser, first_screen, rows_of, shown
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys


class KeysAndFocus(Browser):
    """Keys, in the terminal and on the page: each key and paste as a
    terminal takes it, the erasing keys, the keys that leave the terminal,
    the keys typed before it starts, and the focus shown wherever it goes."""

    def before_the_terminal(self):
        """Opens the page with a terminal that never starts, and clicks the
        program's first screen, which takes the focus."""
        self.open(script="window.requestIdleCallback = () => 0;", terminal=False)  # it never starts
        self.wait_for(lambda: self.state() == "waiting", "the first prompt")
        ActionChains(self.driver).move_to_element(self.by_id("terminal")).click().perform()
        self.assertEqual(self.active(), ["terminal", True])

    # Tab is the program's: it types a tab, which the program reads as Linux does.
    def test_tab_types_a_tab(self):
        self.open()
        self.wait_for_prompt()
        self.type("1", Keys.TAB, "5", Keys.ENTER)
        self.assertEqual(self.wait_for_end(), 1)
        self.assertEqual(self.transcript(), shown("1\t5\n", ["1\t5"]))

    # Keys typed while the terminal starts are taken, and show at once in the
    # program's first screen; the pace chosen last holds from the first key.
    def test_keys_before_the_terminal_has_started(self):
        self.before_the_terminal()
        first_screen_text = "return document.querySelector('#terminal .first-screen').textContent"
        self.press("3")
        self.wait_for(lambda: self.js(first_screen_text).endswith(STEP_PROMPT + "3"), "the key shown")
        self.assertEqual(self.by_id("speed").get_attribute("value"), "instant")
        self.press(Keys.ENTER)
        self.wait_for_prompt(START_PROMPT)
        self.press("peach", Keys.ENTER)
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.transcript(), shown("3\npeach\n", ["3", "peach"]))
        self.assertIn("GRAPEFRUIT", self.js(first_screen_text))

    # A click on the program's first screen, while the terminal starts, shows the focus.
    def test_a_click_before_the_terminal_has_started_shows_the_focus(self):
        self.before_the_terminal()
        self.assertGreater(self.outline("#terminal"), 0, "the terminal shows no focus")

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
        for _ in range(13):
            focused, _ = self.active()
            reached.append(focused)
            self.assertGreater(self.outline(), 0, f"{focused} shows no focus")
            self.press(Keys.TAB)
        self.assertEqual(reached, ["ring-keys", "pause", "back", "on", "step", "fruit", "show-links", "turn", "speed",
                                   "mode", "again", "present", "link"])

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

    # A control pressed with the mouse hands the keys back to the page, and
    # the terminal leaves them to it once the program reads no more; a
    # control reached by Tab keeps Space, as a button does.
    def test_the_page_keys_mean_what_the_notes_say_after_any_click(self):
        paused = lambda: self.by_id("pause").text == "Go on"  # noqa: E731
        centre_turn = lambda: self.js(  # noqa: E731
            "return document.querySelector('#ring .centre-above')?.textContent")
        self.open("#step=3&start=peach&turn=5", speed="slow")
        self.wait_for(lambda: centre_turn() == "Turn 5 of 54", "turn 5")
        self.by_id("back").click()
        self.wait_for(lambda: centre_turn() == "Turn 4 of 54", "turn 4")
        self.press(Keys.SPACE)  # goes on, not back again
        self.wait_for(lambda: not paused(), "the count going on after Back was clicked")
        self.assertEqual(self.active()[0], "body")
        self.by_id("present").click()
        self.wait_for(lambda: self.body().get_attribute("data-view") == "present", "the view for a room")
        self.press(Keys.SPACE)  # pauses, and keeps presenting
        self.wait_for(paused, "the count paused in the view for a room")
        self.assertEqual(self.body().get_attribute("data-view"), "present")
        self.press(Keys.ESCAPE)
        # Reached by Tab, Back still answers Space as a button does.
        self.js("document.getElementById('pause').focus()")
        self.press(Keys.TAB)
        self.assertEqual(self.active()[0], "back")
        turn = centre_turn()
        self.press(Keys.SPACE)
        self.wait_for(lambda: centre_turn() != turn, "Back pressed by Space")
        self.assertEqual(self.active()[0], "back")
        # Typed answers leave the focus in the terminal, which leaves the
        # page's keys to the page once the count has begun.
        self.open(speed="slow")
        self.answer("3", "peach")
        self.wait_for(lambda: centre_turn() == "Turn 1 of 54", "the count begun")
        self.assertTrue(self.active()[1], "the focus left the terminal")
        self.press(Keys.SPACE)
        self.wait_for(paused, "Space in the terminal pausing the count")
        self.press("f")
        self.wait_for(lambda: self.centre()[1].startswith("1 · "), "F in the terminal counting one fruit")
        self.press(Keys.ARROW_LEFT)
        self.wait_for(lambda: centre_turn() == "Turn 1 of 54" and not self.centre()[1].startswith("1 · "),
                      "the arrow in the terminal going back")
        self.assertNotIn("f", self.last_row().split(": ")[-1], "a key of the page typed in the terminal")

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


if __name__ == "__main__":
    driver.main()
