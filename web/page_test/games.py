#!/usr/bin/python3
"""The page's games, in headless Chromium, compared with the Linux program's.

    games.py --page PAGE --linux-program PROGRAM --node-modules DIR
             [--screenshots DIR] [unittest options, test names]
"""

import urllib.parse

import driver  # first: it skips the script where there is no browser to test in
from driver import (SIZES, START_PROMPT, STEP_PROMPT, Browser, first_screen, linux_run, rows_of, shown,
                    turns)
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# Each way of giving the answers: its name, the link's fragment, how it is
# played (on the page's test, at the first prompt), the answers the program
# is sent, the lines typed, and the status the program ends with.
GAMES = (
    ("typed, Backspace on the way", "",
     lambda test: test.answer("34" + Keys.BACKSPACE, "peach"), "3\npeach\n", ["3", "peach"], 0),
    ("pasted on one line", "", lambda test: test.paste("3 peach\n"), "3 peach\n", ["3 peach"], 0),
    ("a link with both answers", "#step=3&start=peach", None, "3\npeach\n", ["3", "peach"], 0),
    ("a link with the input", "#input=5%0Aice_plant%0A", None, "5\nice_plant\n", ["5", "ice_plant"], 0),
    # a Backspace in a link erases as a typed one does, terminal or not yet
    ("a link that erases", "#input=56%7F%0Aice_plant%0A", None, "5\nice_plant\n", ["5", "ice_plant"], 0),
    ("a name that is no fruit", "", lambda test: test.answer("3", "kiwi"), "3\nkiwi\n", ["3", "kiwi"], 1),
    ("a slip, with the name meant", "", lambda test: test.answer("3", "peech"), "3\npeech\n", ["3", "peech"], 1),
    ("Ctrl-D on an empty line", "", lambda test: test.chord(Keys.CONTROL, "d"), "", [], 1),
)

# Answers the program refuses, with what the status says of each in plain
# words: (step, start or None, words).
REPORTS = (
    ("three", None, "The step must be a whole number, such as 3."),
    ("3", "peech", "peech is not in the circle: did you mean PEACH?"),
    ("3", "kiwi", "kiwi is not in the circle: type one of the names listed, such as APPLE."),
)


def typed_by(fragment):
    """What a link's fragment types, each Enter sent as a line end."""
    fields = dict(field.split("=", 1) for field in fragment.split("&"))
    if "input" in fields:
        return urllib.parse.unquote(fields["input"])
    return "".join(urllib.parse.unquote(fields[name]) + "\n" for name in ("step", "start") if name in fields)


class Games(Browser):
    """The page as a terminal for the program: each way of playing a game
    shows what the Linux program shows, and what follows a game."""

    def play(self, fragment, play):
        """Opens the page with this fragment, plays (if there is anything to
        play) and returns the status the game ends with."""
        self.open(fragment)
        if play:
            self.wait_for_prompt()
            play(self)
        return self.wait_for_end()

    def report(self, step, start):
        """Opens the page and answers until the program refuses an answer."""
        self.open()
        self.wait_for_prompt()
        self.type(step, Keys.ENTER)
        if start:
            self.wait_for_prompt(START_PROMPT)
            self.type(start, Keys.ENTER)
        self.assertEqual(self.wait_for_end(), 1)

    # --- Games, as on Linux ---------------------------------------------

    # Each way of giving the answers: the page shows, byte for byte, what a
    # terminal shows for the Linux program, the report in its own colour,
    # and the status the program ends with.
    def test_games_are_the_linux_games(self):
        for name, fragment, play, answers, typed, status in GAMES:
            with self.subTest(name):
                self.assertEqual(self.play(fragment, play), status)
                self.assertEqual(self.transcript(), shown(answers, typed))
                _, err, linux_status = linux_run(answers)
                self.assertEqual(status, linux_status)
                reports = [span.get_attribute("textContent")
                           for span in self.driver.find_elements(By.CSS_SELECTOR, "#transcript .error")]
                self.assertEqual("".join(reports), err)
                if name.startswith("a slip"):
                    self.assertIn("(did you mean PEACH?)", err)
                self.assertIn("ended with status %d" % status, self.by_id("status").text)

    # After each way of playing, the ring has each fruit's turn, the start
    # ringed and the last in gold, as the Linux program counted.
    def test_the_ring_shows_the_linux_count(self):
        for name, fragment, play, answers, _, status in GAMES:
            with self.subTest(name):
                self.assertEqual(self.play(fragment, play), status)
                first, taken, last = turns(answers)
                ring = self.ring()
                self.assertEqual(len(ring), 54)
                self.assertEqual({name: turn for name, (turn, _) in ring.items() if turn}, first)
                self.assertEqual([name for name, (_, classes) in ring.items() if "start" in classes], taken[:1])
                self.assertEqual([name for name, (_, classes) in ring.items() if "last" in classes],
                                 [last] if last else [])

    # The link offered after a game with answers carries them, and plays the
    # same game again.
    def test_the_link_after_a_game_plays_it_again(self):
        for name, fragment, play, answers, typed, status in GAMES:
            with self.subTest(name):
                self.assertEqual(self.play(fragment, play), status)
                link = self.by_id("link")
                self.assertEqual(link.is_displayed(), answers != "")
                if answers:
                    fragment = link.get_attribute("href").partition("#")[2]
                    self.assertEqual(typed_by(fragment), answers)
                    self.open("#" + fragment)
                    self.assertEqual(self.wait_for_end(), status)
                    self.assertEqual(self.transcript(), shown(answers, typed))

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

    # --- After a report -------------------------------------------------

    # A report is also said in plain words, with what to type.
    def test_a_report_is_said_in_plain_words(self):
        for step, start, words in REPORTS:
            with self.subTest(step=step, start=start):
                self.report(step, start)
                self.assertIn(words, self.status())

    # What is typed or pasted after the game, as if it went on, does not
    # start the next one and wipe the report: the page says what to press.
    def test_what_is_typed_after_a_report_leaves_it_to_be_read(self):
        for step, start, words in REPORTS:
            with self.subTest(step=step, start=start):
                self.report(step, start)
                report = self.transcript()
                for typed in (lambda: self.type("peach", Keys.ENTER), lambda: self.paste("peach\n\n")):
                    typed()
                    self.wait_for(lambda: "press Enter on its own" in self.status(), "a word on what was typed")
                    self.assertIn(words, self.status(), "the plain words went")
                    self.assertEqual((self.state(), self.transcript()), ("ended", report), "the report was wiped")
                    self.js("document.getElementById('status').textContent = ''")

    # Keys that type nothing leave the line empty: Enter on its own after a
    # report starts the next game.
    def test_enter_on_its_own_after_a_report_starts_the_next_game(self):
        for step, start, _ in REPORTS:
            with self.subTest(step=step, start=start):
                self.report(step, start)
                self.type("x", Keys.BACKSPACE, Keys.ARROW_UP)
                self.chord(Keys.CONTROL, "c")
                self.type(Keys.ENTER)
                self.wait_for_prompt()

    # --- Picking the start ----------------------------------------------

    # While the program asks for the fruit to start with, a fruit clicked on
    # the ring or tapped twice in a phone's list is typed, with its Enter, in
    # place of what was typed on the line; the step is still typed.
    def test_a_fruit_picked_answers_the_start_prompt(self):
        ring = '#ring [data-fruit="PEACH"] .seat'
        listed = '#fruits [data-fruit="PEACH"]'
        for size, pick in (("laptop", lambda: self.driver.find_element(By.CSS_SELECTOR, ring).click()),
                           ("phone", lambda: self.tap_twice(self.driver.find_element(By.CSS_SELECTOR, listed)))):
            with self.subTest(size):
                self.open(size=size)
                self.wait_for_prompt()
                if SIZES[size][3]:  # at the step prompt: nothing, not even named
                    self.tap(self.driver.find_element(By.CSS_SELECTOR, listed))
                else:
                    pick()
                self.wait_until_idle("a pick at the step's prompt")
                self.assertTrue(self.transcript().endswith(STEP_PROMPT))
                self.assertIsNone(self.named())
                self.type("3", Keys.ENTER)
                self.wait_for_prompt(START_PROMPT)
                self.type("pe")
                pick()
                self.assertEqual(self.wait_for_end(), 0)
                self.assertEqual(self.transcript(), shown("3\nPEACH\n", ["3", "PEACH"]))

    # --- The program, game after game -----------------------------------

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


if __name__ == "__main__":
    driver.main()
