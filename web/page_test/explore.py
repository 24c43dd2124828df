#!/usr/bin/python3
"""Explore, in headless Chromium: the last fruit for many steps at once,
from the program run in a worker, compared with the Linux program's.

    explore.py --page PAGE --linux-program PROGRAM --node-modules DIR
               [--screenshots DIR] [unittest options, test names]
"""

import concurrent.futures
import functools
import http.server
import os
import threading

import driver  # first: it skips the script where there is no browser to test in
from driver import SCALE, STEP_PROMPT, WAIT, Browser, linux_run, shown, turns
from screenshots import size_name
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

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

    def plays(self, fragment):
        """Whether the page's address holds the game of this link."""
        return self.js("return location.hash").split("&")[:2] == fragment.split("&")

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

    # By keyboard alone on a laptop: the form, its steps 1 to 100 at first,
    # the chart as a slider whose arrows go from step to step (the buttons
    # for a finger not shown), the fruit to make last with its steps marked
    # and listed, and Enter on the chart playing the step shown.
    def test_explore_by_keyboard_alone(self):
        self.open(speed="instant")
        start = self.field("start")
        self.assertEqual([self.field(name).get_attribute("value") for name in ("from", "to")], ["1", "100"])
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
        self.assertFalse(self.field("stepper").is_displayed(), "a finger's buttons on a laptop")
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
        self.screenshot(f"page-explore-{size_name('laptop')}.png")
        self.js("arguments[0].focus()", chart)
        self.press(Keys.ENTER)  # step 11
        self.wait_for(lambda: self.plays("#step=11&start=PEAR"), "the game's link")
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.transcript(), shown("11\nPEAR\n", ["11", "PEAR"]))
        self.assertLess(self.js("return scrollY"), 1)

    # On a phone: a tap on the chart shows the step under the finger, whose
    # link plays it; the steps that leave a fruit last are links too.
    def test_explore_on_a_phone(self):
        self.open(size="phone", speed="instant")
        self.explore("PEACH", 1, 100)
        answers = self.answers()
        self.assertEqual(len(answers), 100)
        Select(self.field("target")).select_by_value("GRAPEFRUIT")
        steps = [step for step, fruit, _ in answers if fruit == "GRAPEFRUIT"]
        self.assertIn(3, steps)
        self.assertEqual(self.marked(), (steps, len(steps)))
        self.tap(self.field("chart"))
        shown_step = int(self.field("chart").get_attribute("aria-valuenow"))
        self.assertTrue(45 <= shown_step <= 55, shown_step)
        self.js("arguments[0].scrollIntoView()", self.field("chart"))
        self.screenshot(f"page-explore-{size_name('phone')}.png")
        # Its links are targets a finger can hit: 24 px high at least.
        links = self.js("return [...document.querySelectorAll('#explore a')]"
                        ".map((a) => [a.textContent, a.getBoundingClientRect().height])")
        self.assertEqual(len(links), len(steps) + 1)
        self.assertEqual([(text, height) for text, height in links if height < 24 - 0.01], [])
        self.tap(self.field("marked").find_element(By.LINK_TEXT, "3"))
        self.wait_for(lambda: self.plays("#step=3&start=PEACH"), "the game's link")
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.transcript(), shown("3\nPEACH\n", ["3", "PEACH"]))
        self.tap(self.field("point").find_element(By.TAG_NAME, "a"))
        self.wait_for(lambda: self.plays(f"#step={shown_step}&start=PEACH"), "the tapped step's link")
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.transcript(), shown(f"{shown_step}\nPEACH\n", [str(shown_step), "PEACH"]))

    def box(self, element):
        """Where the element is in the viewport, in CSS px: its left, top,
        right and bottom, and the viewport's width and height."""
        return self.js("const r = arguments[0].getBoundingClientRect();"
                       "return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight];", element)

    def in_view(self, element):
        left, top, right, bottom, width, height = self.box(element)
        return left >= 0 and top >= -0.5 and right <= width and bottom <= height + 0.5

    def tap_in_place(self, element, along=0.5, down=0.5):
        """A finger's tap on the element where it stands, which must be in
        view: nothing is scrolled first. `along` and `down` say where in its
        box, from its left and its top."""
        left, top, right, bottom, _, _ = self.box(element)
        what = element.text or element.tag_name
        self.assertTrue(element.is_displayed(), f"{what} is not shown")
        self.assertTrue(self.in_view(element), f"{what} is out of view")
        self.tap_at(left + along * (right - left), top + down * (bottom - top))

    def scroll_to_foot(self, element, below=0):
        """Scrolls the page so that the element's foot, less `below` px of it,
        stands at the foot of the viewport: what follows it is out of view."""
        _, _, _, bottom, _, height = self.box(element)
        self.js("scrollBy({top: arguments[0], behavior: 'instant'})", bottom - below - height)

    def assert_step_in_view(self, step, said, scrolled):
        """The slider is on `step`, whose words `said` and its Play link
        show in view; the page scrolled (`scrolled` px) no further than
        that: if at all, the words' foot stands at the viewport's."""
        point = self.field("point")
        self.assertEqual(self.field("chart").get_attribute("aria-valuenow"), str(step))
        self.assertEqual(point.text, f"{said} Play step {step} from PEACH")
        play = point.find_element(By.TAG_NAME, "a")
        self.assertTrue(self.in_view(point) and self.in_view(play), f"step {step}'s words out of view")
        if scrolled > 0:
            self.assertAlmostEqual(self.box(point)[3], self.box(point)[5], delta=1, msg="scrolled too far")

    @staticmethod
    def words(step, fruit, places):
        """What Explore says of a step's answer, from PEACH."""
        return f"Step {step} leaves {fruit} last, {places} place{'s' * (places != 1)} after PEACH."

    def scrolled_by(self, act):
        """How far down the page scrolled while `act()` ran."""
        before = self.js("return scrollY")
        act()
        return self.js("return scrollY") - before

    # On a phone, in a game at its first turn and at one half played: the
    # header's link reaches Explore from the first screen, its title
    # focused and the address still the game's (a fragment of Explore's own
    # would take the game's place, and the game's link written back over it
    # would ask to end the game); there the steps asked for at first keep
    # a finger's width apart on the chart. The buttons a step back and on,
    # and a tap on the chart, each show a step, its words and its Play link
    # brought into view, the page scrolled no more than that; Play step
    # plays the step, once the game under way is let go.
    def test_explore_by_finger_on_a_phone(self):
        for size in ("phone", "small phone"):
            for turn in (1, 27):
                with self.subTest(size=size, turn=turn):
                    self.open(f"#step=3&start=peach&turn={turn}", size=size)
                    self.wait_for(lambda: self.taken_lines() == turn, f"turn {turn}")
                    self.assertEqual(self.js("return scrollY"), 0)
                    address = f"#step=3&start=peach&turn={turn}&pace=instant"
                    self.wait_for(lambda: self.js("return location.hash") == address, "the game's address")
                    self.tap_in_place(self.driver.find_element(By.CSS_SELECTOR, "header .to-explore"))
                    self.wait_for(lambda: len(self.driver.find_elements(By.CSS_SELECTOR, "[data-explore=ask]")) == 1
                                  and abs(self.box(self.by_id("explore"))[1]) < 1, "Explore at the top")
                    self.assertEqual(self.active(), ["explore-title", False])
                    self.assertEqual(self.js("return location.hash"), address, "the address no longer the game's")
                    self.wait_for(lambda: self.field("start").get_attribute("value") == "PEACH", "the game's start")
                    ask = self.field("ask").find_element(By.TAG_NAME, "button")
                    self.js("arguments[0].scrollIntoView({block: 'nearest'})", ask)  # a person's scroll, if any
                    self.tap_in_place(ask)
                    self.wait_for_explored()
                    answers = self.answers()
                    count = len(answers)
                    self.assertGreater(count, 10)
                    self.assertEqual(self.field("status").text, f"The last fruit for steps 1 to {count} from PEACH.")
                    # The dots a finger's width apart, and one step more would take less.
                    xs = [float(x) for x in self.js("return document.querySelector('#explore .dots')"
                                                    ".getAttribute('d')").split()[1::5]]
                    self.assertEqual(len(xs), count)
                    gap = xs[1] - xs[0]
                    self.assertGreaterEqual(gap, 24 - 0.1)
                    self.assertLess(gap * (count - 1) / count, 24)
                    back, on = (self.field(name) for name in ("back-step", "on-step"))
                    for button, name in ((back, "Previous step"), (on, "Next step")):
                        self.assertEqual(button.accessible_name, name)
                        left, top, right, bottom, _, _ = self.box(button)
                        self.assertGreaterEqual(min(right - left, bottom - top), 44, f"{name}: under a finger's width")
                    self.assertFalse(back.is_enabled(), "a step back from the first step")
                    # Next step, with what follows the buttons out of view.
                    self.scroll_to_foot(on)
                    self.assertFalse(self.in_view(self.field("point")))
                    scrolled = self.scrolled_by(lambda: self.tap_in_place(on))
                    said = self.words(*answers[1])
                    self.assert_step_in_view(2, said, scrolled)
                    self.assertGreater(scrolled, 0)
                    self.assertTrue(self.in_view(on), "Next step went from under the finger")
                    self.assertEqual(self.field("said").get_attribute("textContent"), said, "not said by the buttons")
                    self.assertTrue(back.is_enabled())
                    # A tap on the chart, its foot in view: near step 5's dot, a
                    # finger's half width off.
                    chart = self.field("chart")
                    self.scroll_to_foot(chart)
                    self.assertFalse(self.in_view(self.field("point")))
                    left, top, _, bottom, _, height = self.box(chart)
                    finger = (left + xs[4] + 10, (max(top, 0) + min(bottom, height)) / 2)
                    scrolled = self.scrolled_by(lambda: self.tap_at(*finger))
                    said = self.words(*answers[4])
                    self.assert_step_in_view(5, said, scrolled)
                    _, top, _, bottom, _, _ = self.box(chart)
                    self.assertTrue(top <= finger[1] - scrolled <= bottom, "the chart went from under the finger")
                    if turn == 27:
                        self.screenshot(f"page-explore-finger-{size_name(size)}.png")
                    self.tap_in_place(self.field("point").find_element(By.TAG_NAME, "a"))
                    self.wait_for(lambda: self.by_id("drop-game").is_displayed(), "the question before a new game")
                    self.tap_in_place(self.driver.find_element(By.CSS_SELECTOR, "[data-drop=end]"))
                    self.wait_for(lambda: self.plays("#step=5&start=PEACH"), "step 5's game")
                    self.assertEqual(self.wait_for_end(), 0)
                    self.assertEqual(self.transcript(), shown("5\nPEACH\n", ["5", "PEACH"]))
                    # Back to the first step by Enter on Previous step, as a
                    # keyboard beside the screen would: there the focus goes
                    # to Next step, not to the page.
                    self.js("arguments[0].focus()", back)
                    self.press(*[Keys.ENTER] * 4)
                    self.assertFalse(back.is_enabled(), "not at the first step")
                    self.assertEqual(self.js("return document.activeElement.dataset.explore"), "on-step")

    # The start fruit is never a step's last: its empty answer says why.
    # Another fruit no step leaves last is only said to be so.
    def test_an_empty_answer_says_why(self):
        self.open(speed="instant")
        self.explore("PEACH", 1, 20)
        answers = self.answers()
        self.assertEqual(len(answers), 20)
        Select(self.field("target")).select_by_value("PEACH")
        self.assertEqual(self.marked(), ([], 0))
        self.assertEqual(self.field("marked").text,
                         "No step from 1 to 20 leaves PEACH last from PEACH: the start fruit is always taken first.")
        names = [option.get_attribute("value") for option in Select(self.field("target")).options][1:]
        other = next(name for name in names if name != "PEACH" and name not in {last for _, last, _ in answers})
        Select(self.field("target")).select_by_value(other)
        self.assertEqual(self.field("marked").text, f"No step from 1 to 20 leaves {other} last from PEACH.")

    # On a phone, with the answers for 100 steps, nothing scrolls sideways.
    def test_nothing_scrolls_sideways_on_a_phone(self):
        self.open(size="phone", speed="instant")
        self.explore("PEACH", 1, 100)
        self.assertEqual(len(self.answers()), 100)
        self.assertEqual(self.js("return document.documentElement.scrollWidth"), 390, "nothing scrolls sideways")

    # axe-core finds nothing amiss with the answers shown, the steps that
    # leave a fruit last marked, and a step pointed at: by the keyboard on
    # a laptop, by a tap on a phone.
    def test_axe_finds_nothing(self):
        for size, start, last, marked, point in (
                ("laptop", "PEAR", 60, 5, lambda chart: (self.js("arguments[0].focus()", chart),
                                                         self.press(Keys.HOME, Keys.PAGE_UP))),
                ("phone", "PEACH", 100, 3, lambda chart: self.tap(chart))):
            with self.subTest(size=size):
                self.open(size=size, speed="instant")
                self.explore(start, 1, last)
                Select(self.field("target")).select_by_value(self.answers()[marked - 1][1])
                self.assertIn(marked, self.marked()[0])
                point(self.field("chart"))
                self.assertTrue(self.field("point").text.startswith("Step "), "no step pointed at")
                self.assertEqual(self.axe(), [])

    # Explore's start fruit is the game's, as the program took it first,
    # for a game played before Explore has loaded and for each one after,
    # until a person chooses a start there: then it stays theirs.
    def test_the_start_follows_the_games_until_chosen(self):
        self.open(speed="instant")
        start = lambda: self.field("start").get_attribute("value")
        for step, typed, named in (("3", "pear", "PEAR"), ("2", "Lime", "LIME")):
            self.by_id("again").click()
            self.answer(step, typed)
            self.assertEqual(self.wait_for_end(), 0)
            self.wait_for(lambda: start() == named, f"the start {named} in Explore")
        Select(self.field("start")).select_by_value("APPLE")
        self.by_id("again").click()
        self.answer("3", "peach")
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(start(), "APPLE", "a start chosen, then followed the game's")
        self.explore("APPLE", 1, 10)
        self.assertEqual(self.field("status").text, "The last fruit for steps 1 to 10 from APPLE.")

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
        self.wait_for(lambda: self.plays(f"#step={step}&start=APPLE"), "the clicked step's link")
        self.assertEqual(self.wait_for_end(), 0)

    # A click on the chart does not take a game shown at a turn, short of its
    # end, from a person without asking.
    def test_a_click_asks_before_replacing_a_game_shown_at_a_turn(self):
        self.open("#step=3&start=PEACH&turn=10", speed="instant")
        self.wait_for(lambda: self.taken_lines() == 10, "turn 10")
        self.explore("APPLE", 1, 100)
        ActionChains(self.driver).click(self.field("chart").find_element(By.TAG_NAME, "svg")).perform()
        self.wait_for(lambda: self.by_id("drop-game").is_displayed(), "the question before a new game")
        self.assertIn("A game is under way, shown at turn 10.", self.by_id("drop-game").text)
        self.driver.find_element(By.CSS_SELECTOR, "[data-drop=keep]").click()
        self.assertEqual(self.centre()[0], "Turn 10 of 54", "the game under way was dropped")
        self.assertTrue(self.plays("#step=3&start=PEACH"))

    # While the program runs, the progress shows; once every step has run,
    # the answers show, all from one request to the worker.
    def test_progress_while_the_program_runs(self):
        self.open(script=WORKER_REQUESTS)
        self.explore("LIME", 1, 1000, wait=False)
        self.wait_for(lambda: 0 < int(float(self.field("progress").get_attribute("value"))) < 1000, "progress")
        self.assertRegex(self.field("progress-text").text, r"^[0-9,]+ of 1,000$")
        self.assertEqual(self.field("status").text, "Running the program for 1,000 steps from LIME…")
        self.wait_for_explored(30 * SCALE)
        self.assertEqual(len(self.answers()), 1000)
        self.assertEqual(self.js("return workerRequests"), 1)

    # Once every step has run, the answers are kept: asking again runs
    # nothing, and asking for more runs only the steps not yet run.
    def test_the_answers_are_kept(self):
        self.open(script=WORKER_REQUESTS)
        self.explore("LIME", 1, 1000, wait=False)
        self.wait_for_explored(30 * SCALE)
        self.explore("LIME", 1, 1000)
        self.assertEqual(len(self.answers()), 1000)
        self.explore("LIME", 900, 1010)
        self.assertEqual(self.js("return workerRequests"), 2, "only the ten steps not yet run")
        self.assertEqual([step for step, _, _ in self.answers()], list(range(900, 1011)))

    # A newer question replaces one still running.
    def test_a_newer_question_replaces_one_still_running(self):
        self.open()
        self.explore("PEAR", 1, 1000, wait=False)
        self.explore("MANGO", 1, 10)
        self.assertEqual([step for step, _, _ in self.answers()], list(range(1, 11)))
        self.assertEqual(self.field("status").text, "The last fruit for steps 1 to 10 from MANGO.")

    # A run that traps is reported with what went wrong and is not taken for
    # an answer; asked again, its step runs again.
    def test_a_run_that_traps_is_reported(self):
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
        self.console_problems()  # the trap, said to the console

    # A program that cannot be made is reported for each step, with what
    # went wrong, and no step is taken for an answer.
    def test_a_program_that_cannot_be_made_is_reported(self):
        refuse = "'WebAssembly.Instance = function () { throw new RangeError(\"out of memory\"); };'"
        self.open(script=WORKER_PREFIX % refuse)
        self.explore("PEACH", 1, 3)
        self.assertEqual(self.answers(), [])
        self.assertEqual(self.field("failures").text.splitlines(),
                         [f"Step {step}: RangeError: out of memory" for step in (1, 2, 3)])

    # With no worker at all, Explore says so, and the game goes on.
    def test_without_a_worker_explore_says_so(self):
        self.open(script="window.Worker = function () { throw new Error('no workers here'); };")
        self.explore("PEACH", 1, 3, wait=False)
        self.wait_for(lambda: "could not start" in self.field("status").text, "the report")
        self.assertEqual(self.field("status").text,
                         "Explore needs a worker, which could not start here (no workers here).")
        self.assertEqual(self.state(), "waiting", "the game goes on")

    # Served by a static host, as well as opened from its file, the page
    # starts its worker and finds the answers.
    def test_explore_when_served(self):
        folder = os.path.dirname(os.path.abspath(driver.PAGE))
        handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
        handler.log_message = lambda *_: None
        with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
            threading.Thread(target=server.serve_forever, daemon=True).start()
            try:
                self.open(address=f"http://127.0.0.1:{server.server_port}/{os.path.basename(driver.PAGE)}")
                self.explore("PEACH", 1, 5)
                self.assertEqual([(step, fruit) for step, fruit, _ in self.answers()],
                                 [(step, turns(f"{step}\nPEACH\n")[2]) for step in range(1, 6)])
            finally:
                server.shutdown()

if __name__ == "__main__":
    driver.main()
