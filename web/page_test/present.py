#!/usr/bin/python3
"""The view for a room, in headless Chromium, at a projector's size, a
laptop's, a laptop scaled by half again and a phone's: the ring as large as
the screen allows, read from the back of a room, the way in and out, a
presentation remote's keys, and Guess's answers on the ring.

    present.py --page PAGE --linux-program PROGRAM --node-modules DIR
               [--screenshots DIR] [unittest options, test names]
"""

import driver  # first: it skips the script where there is no browser to test in
from driver import SIZES, Browser, turns
from screenshots import PRESENT_SIZES, size_name
from selenium.webdriver.common.keys import Keys

GAME = "#step=3&start=peach"

# The sizes of what the view shows, in CSS pixels, as drawn: a text's
# font size times the scale the ring's drawing is shown at.
SIZES_SHOWN = """
const ring = document.getElementById("ring");
const scale = ring.getScreenCTM().a;
const shown = (selector) => [...ring.querySelectorAll(selector)]
  .filter((text) => text.textContent !== "" && getComputedStyle(text).display !== "none")
  .map((text) => parseFloat(getComputedStyle(text).fontSize) * scale);
const least = (selector) => Math.min(...shown(selector));
const track = ring.querySelector(".track").getBoundingClientRect();
const inside = (box, outer) => box.left >= outer.left - 0.5 && box.right <= outer.right + 0.5 &&
  box.top >= outer.top - 0.5 && box.bottom <= outer.bottom + 0.5;
const screen = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
const labels = [...ring.querySelectorAll(".label")].filter((label) => getComputedStyle(label).display !== "none");
const buttons = document.querySelector(".buttons").getBoundingClientRect();
const meets = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const centreName = ring.querySelector(".centre-below").getBoundingClientRect();
const title = document.getElementById("game-title");
const titleBox = title.getBoundingClientRect();
return {
  countsClear: [...ring.querySelectorAll(".count")].filter((text) => text.textContent !== "")
    .every((text) => !meets(text.getBoundingClientRect(), centreName)),
  title: title.textContent, titleSize: parseFloat(getComputedStyle(title).fontSize),
  titleInView: titleBox.height > 0 && inside(titleBox, screen),
  circle: track.height, compact: ring.classList.contains("compact"),
  names: labels.length ? least(".label") : 0,
  namesInView: labels.every((label) => inside(label.getBoundingClientRect(), screen)),
  turns: least(".turn"), counts: least(".count"),
  centre: Math.min(least(".centre-above"), least(".centre-below")),
  status: parseFloat(getComputedStyle(document.getElementById("status")).fontSize),
  statusInView: inside(document.getElementById("status").getBoundingClientRect(), screen),
  buttonsFoot: innerHeight - buttons.bottom, buttonsInView: inside(buttons, screen),
  sideways: document.documentElement.scrollWidth - innerWidth,
  gone: ["terminal", "keys", "count-keys", "explore"].filter((id) => {
    const element = document.getElementById(id);
    return element.getBoundingClientRect().height === 0 || getComputedStyle(element).visibility === "hidden";
  }),
};
"""


class Present(Browser):
    """The view for a room: large, at every size, and a way back to the
    page where the game stands."""

    def setUp(self):
        _, self.taken, _ = turns("3\npeach\n")

    def presenting(self):
        return self.body().get_attribute("data-view") == "present"

    def at_turn(self, turn):
        self.wait_for(lambda: self.centre() == [f"Turn {turn} of 54", self.taken[turn - 1]], f"turn {turn}")

    def link(self):
        return self.by_id("link").get_attribute("href")

    # At each size the view shows the ring as large as the screen allows,
    # with the status and the controls in view and nothing else; at a
    # projector's size it is read from the back of a room, and a laptop
    # scaled by half again keeps the names on the ring.
    def test_large_at_every_size(self):
        for size in PRESENT_SIZES:
            with self.subTest(size=size):
                self.open(GAME + "&turn=5&view=present", size=size)
                self.at_turn(5)
                self.assertTrue(self.presenting())
                shown = self.js(SIZES_SHOWN)
                self.screenshot(f"page-present-{size_name(size)}.png")
                height = SIZES[size][1]
                self.assertEqual(shown["gone"], ["terminal", "keys", "count-keys", "explore"], shown)
                self.assertLessEqual(shown["sideways"], 0, "the view scrolls sideways")
                self.assertTrue(shown["statusInView"] and shown["buttonsInView"], shown)
                self.assertEqual(shown["title"], "Step 3 from PEACH")
                self.assertTrue(shown["titleInView"], shown)
                self.assertGreaterEqual(shown["titleSize"], shown["status"], "the game's title is smaller than the status")
                self.assertLess(shown["buttonsFoot"], 0.05 * height, f"the controls are not at the foot: {shown}")
                if SIZES[size][3]:  # a phone's ring is too small for its names
                    continue
                self.assertFalse(shown["compact"], "the names left the ring")
                self.assertTrue(shown["namesInView"], "a name is cut at the screen's edge")
                if size == "projector":
                    self.assertGreaterEqual(shown["circle"], 0.6 * height, shown)
                    self.assertGreaterEqual(shown["names"], 20, shown)
                    self.assertGreaterEqual(min(shown["turns"], shown["counts"]), 24, shown)
                    self.assertGreaterEqual(min(shown["status"], shown["centre"]), 32, shown)

    # At a projector's size the view tells the game from its first turn on
    # and names the fruits no smaller than the page does at the same size;
    # there and on the page, a long name in the centre keeps clear of the
    # numbers round the pointer (ELDERBERRY at turn 4, the pointer beside it).
    def test_tells_the_game_and_names_the_fruits_large(self):
        names = {}
        for view in ("", "&view=present"):
            self.open(GAME + "&turn=4" + view, size="projector")
            self.at_turn(4)
            shown = self.js(SIZES_SHOWN)
            names[view] = shown["names"]
            self.assertTrue(shown["countsClear"], f"a number of the count touches ELDERBERRY{view}")
            if view:
                self.assertEqual(shown["title"], "Step 3 from PEACH")
            else:
                self.assertFalse(shown["titleInView"], "the game's title is the view for a room's")
        self.assertGreaterEqual(names["&view=present"], names[""], names)
        self.open(GAME + "&turn=1&view=present", size="projector")
        self.at_turn(1)
        shown = self.js(SIZES_SHOWN)
        self.assertEqual(shown["title"], "Step 3 from PEACH", "at the first turn")
        self.assertGreaterEqual(shown["titleSize"], 40, shown)

    # The control goes in and out at the game's turn, the page coming back as
    # it was; P and Esc do the same, and the link to the game keeps the view.
    def test_in_and_out_at_the_same_turn(self):
        self.open(GAME + "&turn=8", size="laptop")
        self.at_turn(8)
        self.js("scrollTo(0, 200)")
        rows = self.rows_in_view()
        present = self.by_id("present")
        present.click()
        self.assertTrue(self.presenting())
        self.assertEqual(present.text, "Stop presenting")
        self.assertFalse(self.by_id("terminal").is_displayed())
        self.assertIn("&view=present", self.link())
        self.assertEqual(self.js("return scrollY"), 0)
        self.press(Keys.ESCAPE)
        self.assertFalse(self.presenting())
        self.assertEqual((present.text, self.js("return scrollY")), ("Present", 200))
        self.at_turn(8)
        self.assertIn("Paused at turn 8 of 54", self.status())
        self.assertEqual(self.rows_in_view(), rows, "the terminal did not come back as it was")
        self.assertNotIn("view=", self.link())
        self.click_background()
        self.press("p")
        self.assertTrue(self.presenting())
        self.at_turn(8)
        present.click()
        self.assertFalse(self.presenting())
        # A link kept in the view opens in it, at its turn.
        self.click_background()
        self.press("p")
        linked = self.link()
        self.open(linked[linked.index("#"):], size="laptop")
        self.assertTrue(self.presenting())
        self.at_turn(8)
        # New game's step is typed in the terminal: the page comes back for it.
        self.by_id("again").click()
        self.assertFalse(self.presenting())
        self.wait_for_prompt()
        self.assertTrue(self.by_id("terminal").is_displayed())

    # A presentation remote's PageDown and PageUp go a turn on and back
    # wherever the focus is, and scroll nothing; the slider says the turn
    # and its fruit.
    def test_a_remote_goes_through_the_turns(self):
        self.open(GAME + "&turn=5&view=present", size="projector")
        self.at_turn(5)
        slider = self.by_id("turn")
        self.assertEqual(slider.get_attribute("aria-valuetext"), f"Turn 5: {self.taken[4]}")
        self.press(Keys.PAGE_DOWN)  # on the page
        self.at_turn(6)
        self.by_id("back").click()  # a click hands the keys back to the page
        self.at_turn(5)
        self.press(Keys.PAGE_UP)
        self.at_turn(4)
        self.press(Keys.PAGE_DOWN, Keys.PAGE_DOWN)
        self.at_turn(6)
        self.assertEqual(self.active()[0], "body")
        self.assertEqual(slider.get_attribute("aria-valuetext"), f"Turn 6: {self.taken[5]}")
        self.assertEqual(self.js("return [scrollX, scrollY]"), [0, 0])

    # In Guess mode the ring says right and wrong by a shape and in words:
    # a tick or a cross with the words in its centre, a cross over a fruit
    # picked wrongly.
    def test_right_and_wrong_on_the_ring(self):
        for size in ("projector", "phone"):
            with self.subTest(size=size):
                self.open(GAME + "&mode=guess&view=present", size=size)
                self.wait_for(lambda: self.body().get_attribute("data-asking") is not None, "the question")
                self.assertEqual(self.verdict(), "")
                self.pick_on_ring("PEACH", size)
                self.wait_for(lambda: self.verdict() == "\u2717 Not PEACH", "the cross")
                self.assertEqual(self.missed(), ["PEACH"])
                self.screenshot(f"page-present-wrong-{size_name(size)}.png")
                self.assertEqual(self.axe(), [])
                self.pick_on_ring(self.taken[2], size)
                self.wait_for(lambda: self.verdict() == f"\u2713 Right: {self.taken[2]}", "the tick")
                self.assertEqual(self.missed(), [])

    def verdict(self):
        return self.js("return document.querySelector('#ring .centre-verdict').textContent")

    def missed(self):
        return self.js("return [...document.querySelectorAll('#ring .miss-mark')]"
                       ".map((mark) => mark.closest('[data-fruit]').dataset.fruit)")


if __name__ == "__main__":
    driver.main()
