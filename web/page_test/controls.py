#!/usr/bin/python3
"""The page's controls in headless Chromium: that none of them moves, from
the first prompt to the end of a game, watched or guessed, at each size.

    controls.py --page PAGE --linux-program PROGRAM --node-modules DIR
                [--screenshots DIR] [unittest options, test names]
"""

import json

import driver  # first: it skips the script where there is no browser to test in
from driver import SIZES, START_PROMPT, Browser, turns
from screenshots import size_name
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

# The controls a person reaches for during a game, the link's place among them.
CONTROLS = ("pause", "back", "on", "step", "fruit", "turn", "speed", "mode", "present", "again", "link")

# The controls of the count, which a phone keeps in its first screen.
COUNT = ("pause", "back", "on", "step", "fruit")

# The longest name of the catalogue, which makes the status's longest texts:
# the start of the games played here, and every wrong guess.
LONGEST = "GARDEN_PEACH_TOMATO"
ANSWERS = f"3\n{LONGEST.lower()}\n"

# Records each control's box on the page (CSS px from the page's top left)
# with the status, once for each frame in which the page changed, and once
# whenever boxes.now() is called, from the first call of boxes.start(): a
# record only when something differs from the last one.
BOXES = """
window.boxes = [];
let started = false;
const record = () => {
  if (!started) return;
  const at = {};
  for (const id of %s) {
    const r = document.getElementById(id).getBoundingClientRect();
    at[id] = [r.left + scrollX, r.top + scrollY, r.right + scrollX, r.bottom + scrollY];
  }
  const entry = { status: document.getElementById("status").textContent, at };
  const last = boxes.at(-1);
  if (!last || JSON.stringify(last) !== JSON.stringify(entry)) boxes.push(entry);
};
let asked = false;
const inFrame = () => {
  if (asked) return;
  asked = true;
  requestAnimationFrame(() => { asked = false; record(); });
};
boxes.now = record;
boxes.start = () => { started = true; record(); };
addEventListener("DOMContentLoaded", () => {
  if (!document.getElementById("transcript")) return;  // not the page
  new MutationObserver(inFrame).observe(document.body,
    { attributes: true, childList: true, characterData: true, subtree: true });
});
""" % json.dumps(CONTROLS)


class Controls(Browser):
    """The controls stay where they are through a game: a status or a link
    that shows later has its room from the first prompt."""

    maxDiff = None

    def record(self):
        self.js("boxes.now()")

    def at_first_prompt(self, size):
        """The page at this size, at its first prompt, where every box
        recorded is compared with the boxes there."""
        self.open(size=size, script=BOXES)
        self.wait_for_prompt()
        self.js("boxes.start()")

    def asking(self):
        return self.body().get_attribute("data-asking") is not None

    def check(self, size, game):
        """Through this game: each control that moved from where it stood at
        the first prompt, by the most it moved, and on a phone each of the
        count's controls that was ever out of its first screen, by the
        farthest it went; each said with the status then, and none of either."""
        width, height, _, phone = SIZES[size]
        records = self.js("return boxes")
        first = records[0]["at"]
        found = {}
        for entry in records:
            for name, box in entry["at"].items():
                moved = max(abs(now - then) for now, then in zip(box, first[name]))
                left, top, right, bottom = box
                out = max(-left, -top, right - width, bottom - height) if phone and name in COUNT else 0
                for how, px in (("moved", moved), ("out of the first screen", out)):
                    if px > 0.5 and px > found.get((name, how), (0,))[0]:
                        found[name, how] = (px, entry["status"])
        self.assertEqual([f"{name} {how} by {px:.1f} px at {status!r}" for (name, how), (px, status) in found.items()],
                         [], f"through {game}")

    # Guess mode chosen at the first prompt, then every question answered,
    # wrongly every other turn with the longest name, to the end's result
    # with its score. A screenshot of each end is kept.
    def test_the_controls_stay_put_through_a_guessed_game(self):
        _, taken, _ = turns(ANSWERS)
        for size in SIZES:
            with self.subTest(size=size):
                self.at_first_prompt(size)
                Select(self.by_id("mode")).select_by_value("guess")
                self.type("3", Keys.ENTER)
                self.wait_for_prompt(START_PROMPT)
                self.type(LONGEST.lower(), Keys.ENTER)
                for turn in range(2, len(taken) + 1):
                    self.wait_for(lambda: self.asking() and self.taken_lines() == turn - 1, f"turn {turn} asked")
                    self.record()
                    self.pick_on_ring(taken[turn - 1] if turn % 2 else LONGEST, size)
                self.wait_for_end()
                self.record()
                right = len(range(3, len(taken) + 1, 2))
                self.assertIn(f"You guessed {right} of {len(taken) - 1} right.", self.status())
                self.check(size, "a guessed game")
                self.js("scrollTo(0, 0)")
                self.screenshot(f"page-controls-{size_name(size)}.png")

    # A watched game paused before the answers, stepped, gone back (the link
    # shows) and on, counted a fruit at a time, played on to its end and
    # gone back again; then a new game, whose step the program refuses.
    def test_the_controls_stay_put_through_a_watched_game(self):
        for size in SIZES:
            with self.subTest(size=size):
                self.at_first_prompt(size)
                Select(self.by_id("mode")).select_by_value("watch")  # as the guessed game may have left it
                self.by_id("pause").click()
                self.type("3", Keys.ENTER)
                self.wait_for_prompt(START_PROMPT)
                self.type(LONGEST.lower(), Keys.ENTER)
                for turn in (1, 2, 3):
                    self.by_id("step").click()
                    self.wait_for(lambda: self.taken_lines() == turn, f"turn {turn}")
                    self.record()
                self.by_id("back").click()
                self.wait_for(lambda: self.by_id("link").is_displayed(), "the link")
                self.record()
                for control in ("on", "fruit", "fruit"):
                    self.by_id(control).click()
                    self.record()
                self.by_id("pause").click()
                self.wait_for_end()
                self.record()
                self.by_id("back").click()
                self.wait_for(lambda: self.status().startswith("Turn 53 of 54"), "turn 53")
                self.record()
                self.by_id("again").click()
                self.wait_for_prompt()
                self.record()
                self.type("x", Keys.ENTER)
                self.assertEqual(self.wait_for_end(), 1)
                self.record()
                self.assertTrue(self.status().startswith("The step must be a whole number"), self.status())
                self.check(size, "a watched game and a refused one")


if __name__ == "__main__":
    driver.main()
