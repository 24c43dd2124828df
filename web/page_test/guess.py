#!/usr/bin/python3
"""Guess mode, in headless Chromium: the page asks for each turn's fruit
before the count shows it, and the program's own report answers.

    guess.py --page PAGE --linux-program PROGRAM --node-modules DIR
             [--screenshots DIR] [unittest options, test names]
"""


import driver  # first: it skips the script where there is no browser to test in
from driver import SIZES, SPOKEN, Browser, turns
from screenshots import SHOT_SIZES, size_name
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select


# The names a small ring shows round the fruit pointed at, each with its box
# on screen (CSS px) and its size; the boxes of what they must stay clear
# of: the seats, the numbers by them, the pointer; and the verdict's box.
NEAR = """
const svg = document.getElementById("ring");
const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
const box = (element) => {
  const r = element.getBoundingClientRect();
  return [r.left, r.top, r.right, r.bottom];
};
const shown = (element) => getComputedStyle(element).display !== "none" && element.textContent !== "";
return {
  names: [...svg.querySelectorAll(".near-name")].filter(shown).map((name) => ({
    name: name.dataset.fruit, box: box(name), pointed: name.classList.contains("pointed-at"),
    size: parseFloat(getComputedStyle(name).fontSize) * scale })),
  clear: [...svg.querySelectorAll(".seat, .marker:not([visibility]), .count")].filter((e) => e.tagName !== "text" || shown(e))
    .map((e) => [e.parentNode.dataset.fruit ?? "the pointer", box(e)]),
  verdict: [...svg.querySelectorAll(".centre-verdict")].filter(shown).map((e) => [e.textContent, box(e)])[0] ?? null,
};
"""


def apart(first, second):
    """Whether two boxes (left, top, right, bottom) meet by less than half a pixel."""
    return min(first[2], second[2]) - max(first[0], second[0]) < 0.5 or \
        min(first[3], second[3]) - max(first[1], second[1]) < 0.5


class Guess(Browser):
    """Guess mode: the page asks for each turn's fruit before the count shows
    it, and the program's own report answers."""

    def asking(self):
        return self.body().get_attribute("data-asking") is not None

    def pick(self, name, size):
        fruit = self.driver.find_element(By.CSS_SELECTOR, f'#ring [data-fruit="{name}"] .seat')
        if SIZES[size][3]:
            self.tap_twice(fruit)  # named, then taken
        else:  # on the seat, whatever mark stands over it
            ActionChains(self.driver).move_to_element(fruit).click().perform()

    def asked(self, size):
        """A game of 3 from peach, from a link, in Guess mode at this size,
        at its first question."""
        self.open("#step=3&start=peach&mode=guess", size=size, speed="instant")
        self.wait_for(self.asking, "the question")

    # Before each turn after the first the count stops and asks, whatever the
    # pace. A pick by click or tap, taken fruits included, lets the turn
    # play, and the status says right or wrong with the score.
    def test_guess_each_fruit_by_click_and_by_tap(self):
        _, taken, _ = turns("3\npeach\n")
        for size in SHOT_SIZES:
            with self.subTest(size=size):
                self.asked(size)
                self.assertEqual(self.taken_lines(), 1)
                self.assertRegex(self.status(), r"^Turn 2 of 54: which fruit will the count take\?")
                self.assertEqual(self.by_id("mode").get_attribute("value"), "guess")
                self.screenshot(f"page-guess-asked-{size_name(size)}.png")
                wrong = "PEACH"  # taken at turn 1, and never at turn 2 with a step of 3
                self.pick(wrong, size)
                self.wait_for(lambda: self.taken_lines() == 2 and self.asking(), "turn 2, then the next question")
                self.assertTrue(self.status().startswith(
                    f"Not {wrong}: the count took {taken[1]}. Turn 3 of 54: which fruit"), self.status())
                self.screenshot(f"page-guess-wrong-{size_name(size)}.png")
                self.pick(taken[2], size)
                self.wait_for(lambda: self.taken_lines() == 3 and self.asking(), "turn 3, then the next question")
                self.assertTrue(self.status().startswith(f"Right: {taken[2]}. Turn 4 of 54:"), self.status())
                self.assertTrue(self.status().endswith("1 of 2 right so far."), self.status())
                self.by_id("back").click()  # a turn answered keeps its answer
                self.assertTrue(self.status().endswith(f"Not {wrong}: the count took {taken[1]}."), self.status())
                self.by_id("pause").click()  # on again, to the question
                Select(self.by_id("mode")).select_by_value("watch")  # the count plays on
                self.wait_for_end()
                self.assertIn("You guessed 1 of 2 right.", self.status())

    # On a touch screen a guess is picked as the start fruit is: a tap in
    # the band round the ring names the nearest fruit and holds the count at
    # the question; the control beside the name picks it. A tap on a fruit
    # taken already names it too, with its turn shown on the ring.
    def test_a_tap_names_a_guess_first(self):
        _, taken, _ = turns("3\npeach\n")
        self.asked("phone")
        self.tap_at(*self.band_point(taken[1], 0.3, 0.8))
        self.wait_for(lambda: self.named() == taken[1], f"{taken[1]} named")
        self.tap_at(*self.band_point("PEACH", -0.3, 1.08))
        self.wait_for(lambda: self.named() == "PEACH", "PEACH named")
        self.tap_at(*self.band_point(taken[1], -0.2, 1.0))
        self.wait_for(lambda: self.named() == taken[1], f"{taken[1]} named again")
        self.wait_until_held("a question asked")
        self.assertTrue(self.asking(), "a first tap picked")
        self.assertEqual(self.taken_lines(), 1)
        self.assertEqual(self.centre(), ["Tap again to pick", taken[1]])
        self.assertEqual(self.by_id("take-named").text, f"Pick {taken[1]}")
        self.screenshot(f"page-guess-named-{size_name('phone')}.png")
        self.tap(self.by_id("take-named"))
        self.wait_for(lambda: self.taken_lines() == 2 and self.asking(), "turn 2, then the next question")
        self.assertTrue(self.status().startswith(f"Right: {taken[1]}. Turn 3 of 54:"), self.status())
        self.assertIsNone(self.named(), "named for the question gone")

    def near(self):
        """The names round the fruit pointed at, checked: at least 12 px high,
        in view, clear of one another and of the seats, the numbers and the
        pointer. Returns them as NEAR gives them, and the verdict."""
        shown = self.js(NEAR)
        names = shown["names"]
        width, height = self.js("return [innerWidth, innerHeight]")
        for name in names:
            self.assertGreaterEqual(name["size"], 12, f"{name['name']} too small to read")
            left, top, right, bottom = name["box"]
            self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height,
                            f"{name['name']} out of view: {name['box']}")
        crossing = [(a["name"], b["name"]) for at, a in enumerate(names) for b in names[at + 1:]
                    if not apart(a["box"], b["box"])]
        crossing += [(a["name"], what) for a in names for what, box in shown["clear"] if not apart(a["box"], box)]
        self.assertEqual(crossing, [], "names over one another, a seat or a number")
        return names, shown["verdict"]

    # On a phone, where the ring is too small for every name, a whole game is
    # guessed by taps on named fruits, the page never scrolling: at each
    # question the fruit the count stands on is named with its neighbours in
    # the ring's centre; a tap on a seat names that fruit and its neighbours
    # there, and a tap on a name there names it, or picks it once named. The
    # verdict shows in the ring's centre, in view. Every seventh guess is the
    # neighbour after the right fruit, picked by its name.
    def test_a_whole_game_guessed_by_taps_on_named_fruits(self):
        _, taken, _ = turns("3\npeach\n")
        for size in ("phone", "small phone"):
            for mid_game in (False, True):
                with self.subTest(size=size, mid_game=mid_game):
                    self.guess_a_game_by_taps(size, taken, mid_game)

    def guess_a_game_by_taps(self, size, taken, mid_game):
        if mid_game:  # watched to turn 20, then guessed from there on
            self.open("#step=3&start=peach&turn=20&mode=watch", size=size, speed="instant")
            self.wait_until_held("turn 20")
            Select(self.by_id("mode")).select_by_value("guess")
            self.tap(self.by_id("pause"))
            self.wait_for(self.asking, "the question")
            self.js("scrollTo(0, 0)")
        else:
            self.open("#step=3&start=peach&mode=guess", size=size, speed="instant")
            self.wait_for(self.asking, "the question")
        scrolled = self.js("return scrollY")
        first = 21 if mid_game else 2
        right = 0
        for turn in range(first, 55):
            wanted = taken[turn - 1]
            names, _ = self.near()
            pointed = [name["name"] for name in names if name["pointed"]]
            self.assertEqual(pointed, [taken[turn - 2]], "not the fruit the count stands on")
            seat = self.js("const r = document.querySelector(`#ring [data-fruit='${arguments[0]}'] .seat`)"
                           ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];", wanted)
            self.tap_at(*seat)
            self.wait_for(lambda: self.named() == wanted, f"{wanted} named")
            names, _ = self.near()
            self.assertEqual(len(names), 5)
            guess = names[3]["name"] if turn % 7 == 0 else wanted
            tapped = next(name for name in names if name["name"] == guess)
            if guess != wanted:
                self.tap_at((tapped["box"][0] + tapped["box"][2]) / 2, (tapped["box"][1] + tapped["box"][3]) / 2)
                self.wait_for(lambda: self.named() == guess, f"{guess} named")
                tapped = next(name for name in self.near()[0] if name["name"] == guess)
            self.assertTrue(tapped["pointed"])
            self.tap_at((tapped["box"][0] + tapped["box"][2]) / 2, (tapped["box"][1] + tapped["box"][3]) / 2)
            self.wait_for(lambda: self.taken_lines() == turn and (self.asking() or self.state() == "ended"),
                          f"turn {turn}, then the next question")
            right += guess == wanted
            _, verdict = self.near()
            self.assertEqual(verdict[0], f"\u2713 Right: {wanted}" if guess == wanted else f"\u2717 Not {guess}")
            left, top, right_edge, bottom = verdict[1]
            self.assertTrue(top >= 0 and bottom <= self.js("return innerHeight"), f"the verdict out of view: {verdict}")
            self.assertEqual(self.js("return scrollY"), scrolled, f"the page scrolled at turn {turn}")
            if turn == first + 5 and not mid_game:
                self.screenshot(f"page-guess-tapped-{size_name(size)}.png")
        self.assertEqual(self.wait_for_end(), 0)
        self.assertIn(f"You guessed {right} of {55 - first} right.", self.status())

    # On a phone a pick in the list of the fruits shows its verdict there,
    # on the line picked, in view where the pick was made; the next
    # answer's replaces it.
    def test_a_pick_in_the_list_says_right_or_wrong_there(self):
        _, taken, _ = turns("3\npeach\n")
        verdicts = "return [...document.querySelectorAll('#fruits .verdict')].map((v) => [v.parentNode.dataset.fruit, " \
            "v.textContent.trim(), v.getBoundingClientRect().top >= 0 && v.getBoundingClientRect().bottom <= innerHeight])"
        for size in ("phone", "small phone"):
            with self.subTest(size=size):
                self.asked(size)
                for turn, pick, said in ((2, taken[1], f"\u2713 Right: {taken[1]}"), (3, "PEACH", "\u2717 Not PEACH")):
                    self.tap_twice(self.driver.find_element(By.CSS_SELECTOR, f'#fruits [data-fruit="{pick}"]'))
                    self.wait_for(lambda: self.taken_lines() == turn and self.asking(), f"turn {turn}, then the next question")
                    self.assertEqual(self.js(verdicts), [[pick, said, True]])

    # While a question waits, Step and the slider go no further than the
    # turns shown, and Step says to pick.
    def test_step_and_the_slider_wait_for_the_pick(self):
        for size in ("laptop", "phone"):
            with self.subTest(size=size):
                self.asked(size)
                self.by_id("step").click()
                self.wait_until_held("Step at a question")
                self.assertEqual(self.taken_lines(), 1, "Step went past the question")
                self.assertEqual(self.by_id("turn").get_attribute("max"), "1")
                self.assertRegex(self.status(), r"^Pick the fruit you think turn 2 will take first")

    # A link's answers typed, the program reads no more: a touch screen's
    # keyboard does not come up over the question.
    def test_no_keyboard_over_the_question(self):
        for size in ("laptop", "phone"):
            with self.subTest(size=size):
                self.asked(size)
                self.assertEqual(self.active()[1], not SIZES[size][3])

    # axe-core finds nothing while a question waits.
    def test_axe_finds_nothing_while_a_question_waits(self):
        for size in ("laptop", "phone"):
            with self.subTest(size=size):
                self.asked(size)
                self.assertEqual(self.axe(), [])

    # By keyboard alone: the ring is one tab stop; while a question waits the
    # arrows go round it, each fruit said once and named in the ring's
    # centre and marked in the list, and Enter picks; a screen
    # reader hears the question, the fruit and the answer. With a step of 0
    # the program takes a fruit again, and picking it again is right.
    def test_guess_by_keyboard_with_a_step_of_0(self):
        _, taken, _ = turns("0\npeach\n")
        self.assertEqual(taken[:3], ["PEACH", "CHOKECHERRY", "CHOKECHERRY"])
        self.open("#step=0&start=peach&mode=guess", speed="normal", script=SPOKEN)
        self.wait_for(self.asking, "the question")
        self.press(Keys.ESCAPE, Keys.TAB)
        self.assertEqual(self.active()[0], "ring-keys")
        self.press(Keys.ARROW_RIGHT, Keys.ARROW_LEFT, Keys.ARROW_LEFT)  # PLUM, PEACH, CHOKECHERRY
        self.assertEqual(self.js("return [...document.querySelectorAll('#ring .pointed, #fruits .pointed')]"
                                 ".map(g => g.dataset.fruit)"), ["CHOKECHERRY", "CHOKECHERRY"])
        self.assertEqual(self.centre(), ["Enter picks", "CHOKECHERRY"], "the centre names another fruit")
        self.press(Keys.ENTER)
        self.wait_for(lambda: self.taken_lines() == 2 and self.asking(), "turn 2, then the next question")
        self.press(Keys.ARROW_RIGHT, Keys.ARROW_LEFT, Keys.ENTER)  # PEACH, CHOKECHERRY again
        self.wait_for(lambda: self.taken_lines() == 3 and self.asking(), "turn 3, then the next question")
        said = [text for kind, text, _ in self.js("return spoken") if kind == "status"]
        self.assertEqual([text for text in said if "Which fruit" in text], [
            "Which fruit will turn 2 take?",
            "Right: CHOKECHERRY. Which fruit will turn 3 take?",
            "Right: CHOKECHERRY. Which fruit will turn 4 take?"])
        self.assertEqual([text for text in said if "Which fruit" not in text and not text.startswith("Playing")],
                         ["PLUM", "PEACH, taken at turn 1", "CHOKECHERRY",
                          "PEACH, taken at turn 1", "CHOKECHERRY, taken at turn 2"])

    # The mode is remembered as the pace is, and a link's mode is for its visit.
    def test_the_mode_is_remembered(self):
        stored = "return localStorage.getItem('fruitsalad.mode')"
        self.open(speed="instant", script="try { localStorage.removeItem('fruitsalad.mode'); } catch {}")
        self.assertEqual(self.by_id("mode").get_attribute("value"), "watch")
        Select(self.by_id("mode")).select_by_value("guess")
        self.assertEqual(self.js(stored), "guess")
        self.answer("3", "peach")
        self.wait_for(self.asking, "the question")
        remembered = "try { localStorage.setItem('fruitsalad.mode', 'guess'); } catch {}"
        self.open(speed="instant", script=remembered)
        self.assertEqual(self.by_id("mode").get_attribute("value"), "guess")
        self.open("#step=3&start=peach&mode=watch", speed="instant", script=remembered)
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(self.js(stored), "guess")


if __name__ == "__main__":
    driver.main()
