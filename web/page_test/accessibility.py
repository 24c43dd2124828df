#!/usr/bin/python3
"""The page's accessibility, in headless Chromium: axe-core's rules, what a
screen reader is handed, marks that are not colour alone, and the wishes for
less motion and forced colours.

    accessibility.py --page PAGE --linux-program PROGRAM --node-modules DIR
                     [--screenshots DIR] [unittest options, test names]
"""

import re

import driver  # first: it skips the script where there is no browser to test in
from driver import GAME_WAIT, RECORD, SPOKEN, TAKEN, Browser, first_screen, shown, turns
from screenshots import LOOKS, SHOT_SIZES, size_name
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# How the ring marks its fruits, apart from colour: what each mark is drawn
# with, and whether it shows.
MARKS = """
const shows = (element) => Boolean(element) && getComputedStyle(element).display !== "none" &&
  element.getAttribute("visibility") !== "hidden";
const seat = (fruit) => {
  const style = getComputedStyle(fruit.querySelector(".seat"));
  return { fill: style.fill, width: style.stroke === "none" ? 0 : parseFloat(style.strokeWidth) || 0 };
};
const fruits = [...document.querySelectorAll("#ring [data-fruit]")];
return {
  panel: getComputedStyle(document.getElementById("terminal")).backgroundColor,
  inCircle: fruits.filter((fruit) => !fruit.hasAttribute("data-turn")).map(seat),
  taken: fruits.filter((fruit) => fruit.hasAttribute("data-turn")).map(seat),
  starts: fruits.filter((fruit) => shows(fruit.querySelector(".start-mark"))).map((fruit) => fruit.dataset.fruit),
  lasts: fruits.filter((fruit) => shows(fruit.querySelector(".last-mark"))).map((fruit) => fruit.dataset.fruit),
  pointer: shows(document.querySelector("#ring .marker")) ? document.querySelector("#ring .marker").tagName : null,
  startShape: document.querySelector("#ring .start-mark")?.tagName ?? null,
  lastShape: document.querySelector("#ring .last-mark")?.tagName ?? null,
};
"""

# Before the page's own script: every text put in the page's live status,
# as [texts, time] at each change a screen reader could see: the texts put
# there since the change before, of which it could hear only the last.
SAID = """
window.said = [];
const listen = () => {
  const region = document.getElementById("spoken");
  if (!region) return;  // not the page
  new MutationObserver((changes) => said.push([
    changes.flatMap((change) => [...change.addedNodes].map((node) => node.textContent)), performance.now()]))
    .observe(region, { childList: true, characterData: true, subtree: true });
};
if (document.readyState === "loading") {
  addEventListener("DOMContentLoaded", listen);
} else {
  listen();
}
"""

# A take as the live status says it: "Turn 4: ELDERBERRY"; several together
# by name, "Turns 5 to 7: SEA_GRAPE, DRAGONFRUIT, GRAPE"; more by their
# number and the latest, "Turns 5 to 11: 7 fruits, the last STAR_APPLE"; or
# before the end by their number alone, "Turns 47 to 54: 8 fruits".
TAKES = re.compile(r"Turns? (\d+)(?: to (\d+))?: (?:(\d+) fruits(?:, the last ([A-Z_]+))?|([A-Z_]+(?:, [A-Z_]+)*))")

# The most words a message holds: about ten.
MOST_WORDS = 11


def takes_said(texts):
    """The takes the texts say, in order: (first turn, last turn, {turn:
    fruit} for the fruits named)."""
    said = []
    for text in texts:
        for first, last, count, latest, names in TAKES.findall(text):
            first, last = int(first), int(last or first)
            names = names.split(", ") if names else []
            if len(names) not in (0, last - first + 1) or (count and int(count) != last - first + 1):
                raise AssertionError(f"turns {first} to {last} miscounted: {text}")
            named = dict(zip(range(first, last + 1), names)) if names else {}
            if latest:
                named[last] = latest
            said.append((first, last, named))
    return said


def check_takes_said(test, texts, taken):
    """Checks that the texts say every turn of the count once, in order, and
    name the fruit of each turn they name; returns the turns named."""
    said = takes_said(texts)
    test.assertEqual([(first, last) for first, last, _ in said],
                     list(zip([1] + [last + 1 for _, last, _ in said[:-1]], [last for _, last, _ in said])), texts)
    test.assertEqual(said[-1][1] if said else 0, len(taken), texts)
    named = {turn: name for _, _, names in said for turn, name in names.items()}
    test.assertEqual(named, {turn: taken[turn - 1] for turn in named}, texts)
    return named


# Each look a turn is shot in (screenshots.py's LOOKS): the media features
# emulated and the colour blindness.
LOOK_MEDIA = {
    "light": ([("prefers-color-scheme", "light")], "none"),
    "dark": ([("prefers-color-scheme", "dark")], "none"),
    "forced-colours": ([("forced-colors", "active")], "none"),
    "achromatopsia": ([("prefers-color-scheme", "light")], "achromatopsia"),
    "deuteranopia": ([("prefers-color-scheme", "dark")], "deuteranopia"),
}

# The system's colours, and how each fruit of the ring is painted.
FORCED_COLOURS = """
const probe = document.createElement("span");
document.body.append(probe);
const system = {};
for (const name of ["Canvas", "CanvasText"]) {
  probe.style.color = name;
  system[name] = getComputedStyle(probe).color;
}
probe.remove();
const paint = (element, what) => getComputedStyle(element)[what];
return [system, [...document.querySelectorAll("#ring [data-fruit]")].map((fruit) => {
  const seat = fruit.querySelector(".seat"), turn = fruit.querySelector(".turn");
  return { name: fruit.dataset.fruit, taken: fruit.hasAttribute("data-turn"),
           label: paint(fruit.querySelector(".label"), "fill"),
           seat: paint(seat, "fill"), rim: paint(seat, "stroke"),
           rimWidth: parseFloat(paint(seat, "strokeWidth")), turn: paint(turn, "fill") };
})];
"""


class Accessibility(Browser):
    """The page for everyone: axe-core's rules at each moment of a game, the
    count said at a pace to follow, the ring's marks in shapes, and the
    page under reduced motion and forced colours."""

    # axe-core finds nothing at each moment of a game, on a phone and a
    # laptop, in the light and the dark.
    def test_axe_finds_nothing(self):
        for size in ("phone", "laptop"):
            for scheme in ("light", "dark"):
                with self.subTest(size=size, scheme=scheme):
                    self.open(size=size, media=[("prefers-color-scheme", scheme)], speed="normal")
                    self.wait_for_prompt()
                    self.assertEqual(self.axe(), [], "at the first prompt")
                    self.answer("3", "peach")
                    self.wait_for(lambda: self.taken_lines() >= 3, "the count")
                    self.by_id("pause").click()
                    self.assertEqual(self.axe(), [], "in the count, paused")
                    self.by_id("back").click()
                    self.assertEqual(self.axe(), [], "at a turn gone back to")
                    self.set_speed("instant")
                    self.by_id("pause").click()
                    self.wait_for_end()
                    self.assertEqual(self.axe(), [], "after a game")
                    self.by_id("again").click()
                    self.answer("3", "peech")
                    self.wait_for_end()
                    self.assertEqual(self.axe(), [], "after an error")

    def said_game(self):
        """A game of 3 from peach at the fast pace, played to its end, with
        what a screen reader was handed recorded (see SPOKEN)."""
        self.open(speed="fast")
        self.js(SPOKEN)
        self.answer("3", "peach")
        self.assertEqual(self.wait_for_end(GAME_WAIT), 0)

    # What a screen reader is handed, the live status and the log together,
    # is a message a second at most during the count, whatever the pace; the
    # end is said at once with its result. The log is quiet through the count and
    # live again after it; the transcript stays complete.
    def test_the_count_is_said_at_speech_pace(self):
        _, _, last = turns("3\npeach\n")
        self.said_game()
        spoken = self.js("return spoken")
        counting = [at for _, text, at in spoken[:-1] if text.startswith("Turn")]  # the end is said at once
        self.assertGreaterEqual(len(counting), 1)
        gaps = [later - earlier for earlier, later in zip(counting, counting[1:])]
        self.assertTrue(all(gap >= 900 for gap in gaps), f"spoken too often: {gaps}")
        logged = [text for where, text, _ in spoken if where == "log"]
        self.assertFalse(any(text.startswith(TAKEN) for text in logged), f"the log spoke the count: {logged}")
        self.assertIn(f"{last} is the last fruit", spoken[-1][1])
        self.assertEqual(self.by_id("transcript").get_attribute("aria-live"), "polite", "the log kept quiet")
        self.assertEqual(self.transcript(), shown("3\npeach\n", ["3", "peach"]))

    # Every turn of the count is said once and in order at each pace: at
    # the slow pace each fruit by name until the end (a step of 1 takes one
    # every 0.6 s, faster than speech, so a few go together), and at the
    # others those that come faster than speech together, by their number
    # and the latest; each message in about ten words, and none replaced
    # before it could be heard. The fruits counted between takes are not
    # said, and the end comes with the last fruit.
    def test_every_turn_is_said_at_each_pace(self):
        for speed, step in (("slow", "1"), ("normal", "3"), ("fast", "3"), ("instant", "3")):
            with self.subTest(speed=speed):
                _, taken, last = turns(f"{step}\npeach\n")
                self.open(speed=speed, script=SAID)
                self.answer(step, "peach")
                self.assertEqual(self.wait_for_end(GAME_WAIT), 0)
                said = self.js("return said")
                self.assertEqual([texts for texts, _ in said if len(texts) != 1], [], "texts never heard")
                texts = [texts[0] for texts, _ in said]
                check_takes_said(self, texts, taken)
                if speed == "slow":
                    unnamed = [turn for first, last, named in takes_said(texts[:-1])
                               for turn in range(first, last + 1) if turn not in named]
                    self.assertEqual(unnamed, [], f"not named before the end: {texts}")
                self.assertEqual([text for text in texts if len(text.split()) > MOST_WORDS], [])
                self.assertEqual([text for text in texts if "counting" in text], [])
                self.assertIn(f"{last} is the last fruit", texts[-1])
                first = next(at for at, text in enumerate(texts) if TAKES.search(text))
                times = [at for _, at in said[first:-1]]
                gaps = [later - earlier for earlier, later in zip(times, times[1:])]
                self.assertTrue(all(gap >= 950 for gap in gaps), f"said too often: {gaps}")
                if speed == "instant":
                    self.assertEqual(texts[first:], [texts[-1]], "all at once in one message")

    # What a screen reader is handed over the page's first load, an input
    # error, New game and a whole game at the normal pace: what to type,
    # said as the page opens and again for the new game, while the listing
    # goes into the log unspoken; the error said once, in plain words, and
    # not its report; each message in about ten words, and a game of 7.5 s
    # in a few of them.
    def test_each_thing_is_said_once_in_a_few_words(self):
        _, taken, last = turns("3\npeach\n")
        listing = {line.strip() for line in first_screen().splitlines() if line.strip()}
        self.open(speed="normal", script=SPOKEN)
        self.wait_for_prompt()
        self.wait_for(lambda: self.js("return document.readyState") == "complete", "the page's load")
        self.answer("3", "peech")
        self.wait_for_end()
        ended = len(self.js("return spoken"))
        self.by_id("again").click()
        self.wait_for_prompt()
        opened = len(self.js("return spoken"))
        self.answer("3", "peach")
        self.assertEqual(self.wait_for_end(GAME_WAIT), 0)
        spoken = [(where, text.strip()) for where, text, _ in self.js("return spoken")]
        prompt = ("status", "Type a step size, then Enter.")
        with self.subTest("the prompt said as the page opens, and for New game", said=spoken[:opened]):
            self.assertEqual(spoken[:1], [prompt])
            self.assertIn(prompt, spoken[ended:opened])
        with self.subTest("the listing kept out of the live log"):
            self.assertEqual([text for where, text in spoken if where == "log" and text in listing], [])
        with self.subTest("the error said once, in plain words"):
            self.assertEqual([text for _, text in spoken if "peech" in text or "raised" in text],
                             ["peech is not in the circle: did you mean PEACH?"])
        with self.subTest("a message in about ten words"):
            self.assertEqual([text for _, text in spoken if len(text.split()) > MOST_WORDS], [])
        counted = [text for where, text in spoken[opened:] if where == "status"]
        with self.subTest("the count in a few messages", said=counted):
            check_takes_said(self, counted, taken)
            self.assertIn(f"{last} is the last fruit", counted[-1])
            self.assertLessEqual(len(counted), 5)

    # The view for a room, and the page brought back, are each said in a
    # few words; the count's help is the description of the group of its
    # controls alone, said once for them all.
    def test_the_view_and_the_help_are_said_once(self):
        self.open(script=SPOKEN)
        self.wait_for_prompt()
        self.by_id("present").click()
        self.wait_for(lambda: self.js("return spoken.at(-1)?.[1]") == "Presenting: the circle alone, large. Esc ends it.",
                      "the view for a room, said")
        self.press(Keys.ESCAPE)
        self.wait_for(lambda: self.js("return spoken.at(-1)[1]") == "Stopped presenting: the whole page again.",
                      "the page brought back, said")
        described = self.js("""
            return [...document.querySelectorAll('[aria-describedby~="count-keys"]')].map((group) =>
              [group.getAttribute("role"), ["pause", "back", "on", "step", "fruit", "turn", "present"]
                .filter((id) => !group.contains(document.getElementById(id)))]);""")
        self.assertEqual(described, [["group", []]])

    # After the game, the list of the fruits says which was first and which last.
    def test_the_list_says_which_fruit_was_first_and_last(self):
        _, taken, last = turns("3\npeach\n")
        self.said_game()
        items = dict(self.js("return [...document.querySelectorAll('#fruits li')]"
                             ".map((item) => [item.dataset.fruit, item.textContent])"))
        self.assertEqual(items[taken[0]], f"{taken[0]} turn 1, the first")
        self.assertEqual(items[last], f"{last} turn 54, the last")

    # A turn stepped to after the game is said at once.
    def test_a_turn_stepped_to_is_said_at_once(self):
        _, taken, _ = turns("3\npeach\n")
        self.said_game()
        self.click_background()
        self.press(Keys.ARROW_LEFT)
        self.wait_for(lambda: self.by_id("spoken").get_attribute("textContent").startswith(
            f"Turn 53 of 54: {taken[52]}"), "the turn stepped to, said")

    # A seat in the circle is a filled disc and a taken one a hollow ring; the
    # pointer is a triangle, the first fruit is framed by a square and the
    # last stands on a star: shapes, whatever the colours. Screenshots of a
    # game paused at a turn and of its end, in each scheme and with colour
    # blindness emulated, are kept to be looked at.
    def test_not_by_colour_alone(self):
        _, taken, last = turns("3\npeach\n")
        for size in SHOT_SIZES:
            for look in LOOKS:
                media, vision = LOOK_MEDIA[look]
                with self.subTest(size=size, look=look):
                    self.cdp("Emulation.setEmulatedVisionDeficiency", type=vision)
                    try:
                        self.open("#step=3&start=peach&turn=12", size=size, media=media)
                        self.wait_for(lambda: self.taken_lines() == 12, "turn 12")
                        self.click_background()
                        self.press(Keys.ARROW_LEFT)
                        marks = self.js(MARKS)
                        self.assertEqual((marks["pointer"], marks["startShape"], marks["starts"]),
                                         ("path", "rect", [taken[0]]))
                        self.assertEqual(marks["lasts"], [])
                        if look != "forced-colours":
                            self.assertTrue(all(seat["fill"] != marks["panel"] and seat["width"] == 0
                                                for seat in marks["inCircle"]), "a seat in the circle is not filled")
                            self.assertTrue(all(seat["fill"] == marks["panel"] and seat["width"] >= 1.5
                                                for seat in marks["taken"]), "a taken seat is not hollow")
                        self.js("document.getElementById('ring-keys').scrollIntoView({block: 'nearest'})")
                        self.screenshot(f"page-turn-{look}-{size_name(size)}.png")
                        self.js("scrollTo(0, 0)")
                        self.set_speed("instant")
                        self.by_id("pause").click()
                        self.wait_for_end()
                        marks = self.js(MARKS)
                        self.assertEqual((marks["lasts"], marks["lastShape"], marks["pointer"]), ([last], "polygon", None))
                    finally:
                        self.cdp("Emulation.setEmulatedVisionDeficiency", type="none")

    # Less motion: the count starts at once whatever speed was chosen, and
    # Speed stays a choice; chosen, a pace shows the turns one at a time with
    # nothing moving between them. The cursor does not blink and nothing is
    # animated. Without the wish the same probes see the blinking cursor and
    # the flash of a fruit taken again.
    def test_reduced_motion(self):
        for wish, speed, still in (("reduce", "slow", True), ("no-preference", "instant", False)):
            with self.subTest(wish):
                self.open(media=[("prefers-reduced-motion", wish)], speed=speed)
                self.wait_for_prompt()
                speeds = self.by_id("speed")
                self.assertEqual((speeds.get_attribute("value"), speeds.is_enabled()),
                                 ("instant" if still else speed, True))
                paces = ("instant", "fast") if still else ("instant",)
                for pace in paces:
                    if pace != "instant":
                        self.set_speed(pace)
                        self.by_id("again").click()
                        self.wait_for_prompt()
                    self.js(RECORD, [])
                    self.answer("0", "peach")
                    self.wait_for_end(GAME_WAIT)
                    counts = {record["lines"] for record in self.js("return records")} - {0}
                    if pace == "instant":
                        self.assertEqual(counts, {54}, "the count was paced")
                    else:
                        self.assertGreater(len(counts), 10, "the count was not paced")
                    blinking = self.driver.find_elements(By.CSS_SELECTOR, ".xterm-cursor-blink")
                    animations = self.js("return document.getAnimations().map((a) => a.animationName ?? String(a))")
                    self.assertEqual((blinking == [], animations == []), (still, still), animations)
                    self.assertEqual(self.transcript(), shown("0\npeach\n", ["0", "peach"]))

    # Forced colours, on a light and a dark system palette: the names round
    # the ring are in the system's text colour, and every seat, and the turn
    # on it, is drawn apart from the background, in the count and after it.
    def test_forced_colours(self):
        for scheme in ("light", "dark"):
            self.open(media=[("forced-colors", "active"), ("prefers-color-scheme", scheme)], speed="normal")
            self.answer("3", "peach")
            self.wait_for(lambda: self.taken_lines() >= 5, "the count")
            self.by_id("pause").click()
            for moment in ("in the count", "after the game"):
                if moment == "after the game":
                    self.set_speed("instant")
                    self.by_id("pause").click()
                    self.wait_for_end()
                with self.subTest(scheme=scheme, moment=moment):
                    system, fruits = self.js(FORCED_COLOURS)
                    ground = system["Canvas"]
                    self.assertNotEqual(ground, system["CanvasText"])
                    self.assertEqual(len(fruits), 54)
                    self.assertEqual([fruit["name"] for fruit in fruits if fruit["label"] != system["CanvasText"]],
                                     [], "names not in the system's text colour")
                    unseen = [fruit["name"] for fruit in fruits
                              if (fruit["seat"] == ground and (fruit["rim"] == ground or fruit["rimWidth"] == 0))
                              or (fruit["taken"] and fruit["turn"] == fruit["seat"])]
                    self.assertEqual(unseen, [], f"drawn as the background, {ground}")
                    self.assertTrue(any(fruit["taken"] for fruit in fruits))
                    self.assertEqual(any(not fruit["taken"] for fruit in fruits), moment == "in the count")
            self.screenshot(f"page-forced-colours-{scheme}.png")


if __name__ == "__main__":
    driver.main()
