#!/usr/bin/python3
"""The count on the page, in headless Chromium: its pace, the fruits it
passes, its turns back and forth, and the links that open it at a turn.

    count.py --page PAGE --linux-program PROGRAM --node-modules DIR
             [--screenshots DIR] [unittest options, test names]
"""

import urllib.parse

import driver  # first: it skips the script where there is no browser to test in
from driver import (GAME_WAIT, RECORD, SPEED_KEY, START_PROMPT, TAKEN, Browser,
                    linux_trace, shown, turns)
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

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


def walks(answers):
    """The fruits whose nodes the Linux program's cursor went to on each turn
    of its count for these answers, as its trace tells: the fruit to start
    with for the first turn, then each remove's walk, node by node."""
    _, taken, _ = turns(answers)
    lines = linux_trace(answers)
    first = next(at for at, line in enumerate(lines) if line["operation"] == "removestart")
    return [[taken[0]]] + [[line["nodes"][place]["info"] for place in line["walk"]]
                           for line in lines[first + 1:first + len(taken)]]


class Count(Browser):
    """Following the count: its pace, the fruits it passes, its turns back
    and forth, and the links that open it at a turn and a pace."""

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
        self.assertEqual(pause.text, "Go on")
        self.wait_until_held("paused")
        held = self.taken_lines()
        self.assertLess(held, 54)
        _, taken, last = turns("3\npeach\n")
        for more in (1, 2):
            self.by_id("step").click()
            self.wait_for(lambda: self.taken_lines() == held + more, "one more turn")
            self.wait_until_held("after Step")
            self.assertEqual(self.taken_lines(), held + more, "Step showed more than one turn")
            self.assertEqual(len([turn for turn, _ in self.ring().values() if turn]), held + more)
            self.assertEqual(self.marker(), taken[held + more - 1])
            self.assertEqual(pause.text, "Go on")
        pause.click()
        self.assertEqual(pause.text, "Pause")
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

    # Before the count there is no turn to go back or on to, and Step does
    # nothing, and says why.
    def test_before_the_count_there_are_no_turns_to_go_through(self):
        self.open(speed="normal")
        self.wait_for_prompt()
        self.assertEqual([self.by_id(name).is_enabled() for name in ("back", "on", "turn")], [False] * 3,
                         "a way through turns not shown yet")
        self.by_id("step").click()
        self.assertIn("once it begins: answer both prompts first", self.status())
        self.assertEqual(self.by_id("pause").text, "Pause",
                         "Step before the count paused it")

    # Paused before the answers, a person still sees the prompts and what
    # they type at once; the count waits for Step, which shows a turn at a
    # time.
    def test_typing_is_never_paced(self):
        self.open(speed="normal")
        self.wait_for_prompt()
        step, pause = self.by_id("step"), self.by_id("pause")
        pause.click()
        self.assertIn("Paused", self.status())
        self.type("3")
        self.wait_for(lambda: self.last_row().endswith(": 3"), "the step's echo")
        self.type(Keys.ENTER)
        self.wait_for_prompt(START_PROMPT)
        self.type("peach", Keys.ENTER)
        self.wait_for(lambda: any(row.rstrip().endswith(START_PROMPT + "peach") for row in self.screen_rows()),
                      "the start's echo")
        self.wait_until_held("paused before the count")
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

    def counted_slowly(self):
        """Each fruit the count reached in the first three turns of a game of
        3 from peach at the slow pace, with its number and the time (ms):
        (fruit, number, time)."""
        self.open(speed="slow")
        self.js(COUNTS)
        self.answer("3", "peach")
        self.wait_for(lambda: self.taken_lines() >= 3, "three turns", GAME_WAIT)
        self.by_id("pause").click()
        return self.js("return counts")

    # The pointer moves a link at a time over the nodes the program's cursor
    # went to, numbering them, the last number on the fruit taken, as the
    # program's trace tells: at a step of 0 the walk takes no link and the
    # pointer stays where it stood; past the fruits left it goes round.
    def test_the_count_numbers_the_fruits_it_passes(self):
        expected = [(fruit, number) for walk in walks("3\npeach\n")[:3]
                    for number, fruit in enumerate(walk, 1)]
        counted = self.counted_slowly()[:len(expected)]
        self.assertEqual([(fruit, number) for fruit, number, _ in counted], expected)
        for answers, turn in (("0\npeach\n", 2), ("0\npeach\n", 3), ("1\npeach\n", 3), ("55\npeach\n", 2),
                              ("100\npeach\n", 2), ("-2\npeach\n", 5)):
            with self.subTest(answers=answers, turn=turn):
                self.open("#input=%s&turn=%d" % (urllib.parse.quote(answers), turn))
                self.wait_for(lambda: self.taken_lines() == turn, f"turn {turn}")
                walk = walks(answers)[turn - 1]
                stood = turns(answers)[1][turn - 1]  # where a walk of no link leaves the cursor
                self.assertEqual(self.reached(), [walk[-1] if walk else stood, len(walk), {
                    fruit: number for number, fruit in enumerate(walk, 1)}])

    # Slow gives each fruit the count passes half a second at least, to
    # count along to.
    def test_slow_gives_each_fruit_passed_half_a_second(self):
        expected = sum(len(walk) for walk in walks("3\npeach\n")[:3])
        counted = self.counted_slowly()[:expected]
        self.assertEqual(len(counted), expected)
        gaps = [later - earlier for (_, _, earlier), (_, _, later) in zip(counted, counted[1:])]
        self.assertGreaterEqual(min(gaps), 500, f"too fast to count along to: {gaps}")

    # Paused, and after the game, a person goes a turn back or on with the
    # buttons, the keys or the slider: the ring and the status show that
    # turn, and the terminal, never rewritten, brings its line into view and
    # marks it. A control clicked hands the keys back to the page; the
    # slider keeps its own, each press acting once.
    # Step shows the next turn not yet shown; the link carries the turn.
    def test_back_and_forth_through_the_turns(self):
        answers = "3\npeach\n"
        _, taken, last = turns(answers)
        # Far enough into the game that the first turns' lines have scrolled
        # out of the terminal's view.
        self.open("#step=3&start=peach&turn=40", speed="normal")
        self.wait_for(lambda: self.taken_lines() == 40, "turn 40")
        self.assertEqual(self.by_id("pause").text, "Go on")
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
            # Nothing the program wrote after that turn's line is in view.
            later = {f"{TAKEN}{name} to the salad." for name in taken[turn:]}
            self.assertEqual(later & set(self.rows_in_view()), set(), how)

        self.click_background()
        self.press(Keys.ARROW_LEFT, Keys.ARROW_LEFT)
        at(38, "two turns back by keys on the page")
        self.by_id("on").click()
        at(39, "one on by the button")
        self.by_id("back").click()
        at(38, "one back by the button")
        self.press(Keys.ARROW_RIGHT)  # a button clicked hands the keys back to the page
        at(39, "an arrow after a click on a button")
        self.press(Keys.ARROW_LEFT)
        at(38, "an arrow back")
        slider.send_keys(Keys.ARROW_LEFT)  # the slider's own key: one turn, not two
        at(37, "the slider's key")
        width = slider.rect["width"]
        ActionChains(self.driver).move_to_element_with_offset(slider, -width / 2 + 1, 0).click().perform()
        at(1, "the slider clicked at its start")
        slider.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        at(3, "the slider moved")
        self.assertTrue(self.by_id("link").get_attribute("href").endswith("&turn=3"))
        self.assertEqual(self.transcript(), before, "the transcript was rewritten")
        ring = self.by_id("ring")
        ring.click()
        self.assertEqual(self.active()[0], "ring-keys")
        self.press(Keys.ARROW_RIGHT)
        at(4, "one on by a key on the ring")

        self.by_id("step").click()
        at(5, "Step goes on from the turn shown")
        self.by_id("step").click()
        at(6, "Step again")
        self.wait_until_held("after Step")
        self.assertEqual((self.taken_lines(), self.by_id("pause").text), (40, "Go on"))
        self.by_id("fruit").click()  # one fruit into turn 7's walk: its line is not in view yet
        # The terminal takes turn 6's mark away once it has drawn the walk.
        self.wait_for(lambda: self.centre()[1].startswith("1 · ") and self.marked_rows() == []
                      and f"{TAKEN}{taken[6]} to the salad." not in self.rows_in_view(), "one fruit into turn 7")
        ring.click()
        self.press(Keys.SPACE)  # on the ring: goes on from there, to the turns not yet shown
        self.assertEqual(self.wait_for_end(GAME_WAIT), 0)
        self.wait_for(lambda: [row for row in self.rows_in_view() if row][-1] == "Program has ended normally.",
                      "the newest line in view")
        self.assertIn(f"{last} is the last fruit, with the step typed as 3, from PEACH", self.status())
        self.assertEqual(self.centre(), ["The last fruit", last])
        self.assertFalse(self.by_id("link").get_attribute("href").endswith("turn=54"))
        self.press(Keys.ARROW_LEFT)
        at(53, "back after the game")
        self.assertTrue(self.by_id("link").get_attribute("href").endswith("&turn=53"))
        self.assertEqual(self.transcript(), shown(answers, ["3", "peach"]))

    # A link opens a game paused at a turn, and at a pace for this visit alone.
    def test_links_with_a_turn_and_a_pace(self):
        self.open("#input=3%0Apeach%0A&turn=5&pace=slow", speed="fast")
        self.wait_for(lambda: self.taken_lines() == 5, "turn 5")
        self.assertEqual(self.by_id("speed").get_attribute("value"), "slow")
        self.assertEqual(self.js(f"return localStorage.getItem('{SPEED_KEY}')"), "fast")
        self.assertEqual(self.by_id("pause").text, "Go on")
        self.wait_until_held("opened at a turn")
        self.assertEqual(self.taken_lines(), 5, "the count went on")
        self.assertEqual(self.transcript(), shown("3\npeach\n", ["3", "peach"])[:len(self.transcript())])
        self.js("location.hash = '#step=3&start=kiwi&pace=instant'")  # a link followed from the page
        self.wait_for(lambda: self.by_id("drop-game").is_displayed(), "the question before a new game")
        self.assertIn("A game is under way, shown at turn 5.", self.by_id("drop-game").text)
        self.driver.find_element(By.CSS_SELECTOR, "[data-drop=end]").click()
        self.assertEqual(self.wait_for_end(), 1)
        self.assertEqual(self.by_id("pause").text, "Pause")
        self.assertEqual(self.by_id("speed").get_attribute("value"), "instant")


if __name__ == "__main__":
    driver.main()
