#!/usr/bin/python3
"""A lesson, in headless Chromium, at a projector's size and on a phone: the
count played slowly, paused, gone back over, guessed, stepped, counted a
fruit at a time and played to its end, and a new game asked for while one
with guesses is under way.

    lesson.py --page PAGE --linux-program PROGRAM --node-modules DIR
              [--screenshots DIR] [unittest options, test names]
"""

import driver  # first: it skips the script where there is no browser to test in
from driver import SIZES, TAKEN, Browser, turns
from screenshots import LESSON_SIZES, size_name
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

LESSON = "3\npeach\n"


class Lesson(Browser):
    """What a teacher does with a class, step by step; whatever the turn
    shown, the page shows nothing of a later one."""

    def setUp(self):
        _, self.taken, self.last = turns(LESSON)

    def line(self, turn):
        return f"{TAKEN}{self.taken[turn - 1]} to the salad."

    def shows_turn(self, turn, how):
        """The ring, its centre, the terminal and the status at this turn,
        with no line nor mark of a later turn in view, once the terminal
        says it has drawn that turn."""
        later = {self.line(after) for after in range(turn + 1, 55)}
        self.wait_for(lambda: self.centre() == [f"Turn {turn} of 54", self.taken[turn - 1]]
                      and self.shown_turn() == turn and self.line(turn) in self.rows_in_view()
                      and not later & set(self.rows_in_view()), f"turn {turn} and no later line ({how})")
        numbered = [int(number) for number, _ in self.ring().values() if number]
        self.assertEqual(max(numbered), turn, f"a later turn's mark on the ring ({how})")

    def press_or_click(self, size, key, button):
        """A key on the page on a laptop or a projector, the button on a phone."""
        if SIZES[size][3]:
            self.by_id(button).click()
        else:
            self.click_background()
            self.press(key)

    def asking(self):
        return self.body().get_attribute("data-asking") is not None

    def test_back_to_the_first_turn_hides_the_rest_inside_the_terminal(self):
        """A terminal with rows to spare below the first turn: the later
        lines are covered, by a curtain one cannot see through that ends at
        the terminal's foot and leaves every control to its click."""
        for size in ("projector", "laptop"):
            with self.subTest(size=size):
                self.open("#step=3&start=peach&turn=5", size=size, speed="slow")
                self.wait_for(lambda: self.taken_lines() == 5, "turn 5")
                for _ in range(4):
                    self.by_id("back").click()
                self.shows_turn(1, "back to the first turn")
                # At a laptop's size the rows before it fill the terminal: no curtain.
                if self.driver.find_elements(By.CSS_SELECTOR, "#terminal .turn-curtain"):
                    curtain, screen = self.rect("#terminal .turn-curtain"), self.rect("#terminal .xterm-screen")
                    self.assertLessEqual(curtain["bottom"], screen["bottom"] + 1, "a curtain below the terminal")
                    colour = self.js("return getComputedStyle(document.querySelector('#terminal .turn-curtain'))"
                                     ".backgroundColor")
                    self.assertNotIn(colour, ("transparent", "rgba(0, 0, 0, 0)"), "a curtain one sees through")
                else:
                    self.assertEqual(size, "laptop", "no curtain where the rows are too few to fill the terminal")
                self.by_id("pause").click()  # Go on, under the mouse: a covered button refuses the click
                self.wait_for(lambda: self.centre() == ["Turn 2 of 54", self.taken[1]], "turn 2, gone on to")

    def test_a_lesson_is_not_lost_by_a_reload_or_a_link(self):
        """The address follows a game typed at the terminal, to the fruit
        shown: a reload, or the link, brings it back there; a link followed
        asks before it takes a game shown at a turn."""
        self.open(speed="slow")
        self.answer("3", "peach")
        self.wait_for(lambda: self.centre()[0] == "Turn 2 of 54", "turn 2")
        self.by_id("pause").click()
        self.by_id("back").click()
        self.by_id("fruit").click()
        self.wait_for(lambda: self.centre()[0] == "Turn 2 of 54" and self.centre()[1].startswith("1 · "),
                      "a fruit of turn 2 counted")
        turn, counted = self.centre()
        self.wait_for(lambda: self.js("return location.hash").endswith("&turn=2&link=1&pace=slow"),
                      "the address at the fruit shown")
        self.assertTrue(self.js("return location.hash").startswith("#step=3&start=peach&"))
        link = self.by_id("link").get_attribute("href")
        for how in ("reload", "link"):
            if how == "reload":
                self.driver.refresh()
            else:
                self.open(link[link.index("#"):], speed="slow")
            self.wait_for(lambda: self.centre() == [turn, counted], f"the fruit shown, after a {how}")
            self.assertEqual(self.by_id("pause").text, "Go on", f"held, after a {how}")
        self.js("location.hash = '#step=31&start=APPLE'")
        self.wait_for(lambda: self.by_id("drop-game").is_displayed(), "the question before a new game")
        self.driver.find_element(By.CSS_SELECTOR, "[data-drop=end]").click()
        self.wait_for(lambda: self.js("return location.hash").startswith("#step=31&start=APPLE&"), "the new game")

    def test_a_lesson_holds_together(self):
        for size in LESSON_SIZES:
            with self.subTest(size=size):
                self.lesson(size, size_name(size))

    def lesson(self, size, shot):
        # Slowly, to turn 8, where the count is paused.
        self.open("#step=3&start=peach&turn=8", size=size, speed="slow")
        self.wait_for(lambda: self.taken_lines() == 8, "turn 8")
        # Back two turns: turns 7 and 8 leave the terminal and the ring.
        self.press_or_click(size, Keys.ARROW_LEFT, "back")
        self.press_or_click(size, Keys.ARROW_LEFT, "back")
        self.shows_turn(6, "two turns back")
        self.screenshot(f"page-lesson-back-{shot}.png")
        # Going on goes on from turn 6: turn 7, not turn 9.
        self.by_id("step").click()
        self.shows_turn(7, "Step from a turn gone back to")
        self.assertEqual(self.taken_lines(), 8, "a turn shown again was written again")
        # One fruit at a time, for the class to count aloud.
        self.by_id("fruit").click()
        self.wait_for(lambda: self.centre()[1].startswith("1 · "), "one fruit counted")
        self.assertNotIn(self.line(8), self.rows_in_view())
        self.by_id("step").click()
        self.shows_turn(8, "the rest of the turn")
        # Guess, switched on at turn 8 gone back to from 9: turn 9 is asked.
        self.by_id("step").click()
        self.wait_for(lambda: self.taken_lines() == 9, "turn 9")
        self.press_or_click(size, Keys.ARROW_LEFT, "back")
        self.shows_turn(8, "back to turn 8")
        Select(self.by_id("mode")).select_by_value("guess")
        self.by_id("step").click()
        self.wait_for(self.asking, "the question of turn 9")
        self.assertRegex(self.status(), r"^Turn 9 of 54: which fruit will the count take\?")
        self.assertNotIn(self.line(9), self.rows_in_view())
        self.screenshot(f"page-lesson-asked-{shot}.png")
        self.pick_on_ring(self.taken[8], size)
        self.wait_for(lambda: self.status().startswith(f"Right: {self.taken[8]}. Turn 10 of 54: which fruit"),
                      "the answer, and the next question")
        # A link followed while the guesses are under way asks first.
        self.js("location.hash = '#step=31&start=APPLE'")
        self.wait_for(lambda: self.by_id("drop-game").is_displayed(), "the question before a new game")
        self.assertIn("under way, 1 of 1 right so far.", self.by_id("drop-game").text)
        self.screenshot(f"page-lesson-drop-{shot}.png")
        self.driver.find_element(By.CSS_SELECTOR, "[data-drop=keep]").click()
        self.assertFalse(self.by_id("drop-game").is_displayed())
        self.assertTrue(self.asking(), "the game under way was dropped")
        # Watching again, at once, to the end.
        Select(self.by_id("mode")).select_by_value("watch")
        self.set_speed("instant")
        self.assertEqual(self.wait_for_end(), 0)
        self.assertIn(f"{self.last} is the last fruit", self.status())
        self.assertIn("You guessed 1 of 1 right.", self.status())


if __name__ == "__main__":
    driver.main()
