#!/usr/bin/python3
"""The page's layout at each size it is made for, in headless Chromium.

    layout.py --page PAGE --linux-program PROGRAM --node-modules DIR
              [--screenshots DIR] [unittest options, test names]
"""

import math

import driver  # first: it skips the script where there is no browser to test in
from driver import SIZES, START_PROMPT, Browser, first_screen, rows_of
from screenshots import TYPED_SIZES, size_name
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# A ring narrower than this (CSS px) leaves the fruits' names to their list.
SMALL_RING = 480

# At each turn the count shows, once it is drawn: what of the ring and of the
# terminal's newest line is out of the screen, nothing if all is in view (or,
# for a ring higher than the screen, if it fills the screen's lower half).
IN_VIEW = """
window.inView = [];
addEventListener("DOMContentLoaded", () => {
  const log = document.getElementById("transcript");
  if (!log) return;  // not the page
  let turns = 0;
  const out = (r) => r.top < -0.5 || r.left < -0.5 || r.bottom > innerHeight + 0.5 || r.right > innerWidth + 0.5;
  new MutationObserver(() => {
    const now = log.textContent.split("\\nNow adding ").length - 1;
    for (; turns < now; turns += 1) {
      requestAnimationFrame(() => requestAnimationFrame(() => {
        const row = [...document.querySelectorAll(".xterm-rows > div")].findLast((row) => row.textContent.trim());
        const what = [];
        // A ring higher than the screen fills what the terminal leaves of it.
        const ring = document.getElementById("ring").getBoundingClientRect();
        if (ring.height > innerHeight ? ring.top > innerHeight / 2 || ring.bottom < innerHeight - 0.5 : out(ring)) {
          what.push("ring");
        }
        if (!row || out(row.getBoundingClientRect())) what.push("the terminal's newest line");
        inView.push(what.join(" and "));
      }));
    }
  }).observe(log, { childList: true, subtree: true, characterData: true });
});
"""

# Each label of the ring: its name, its size on screen, and its corners on
# screen (CSS px), from its own box through its rotation and the drawing's scale.
LABELS = """
const svg = document.getElementById("ring");
const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
return [...svg.querySelectorAll(".label")].map((label) => {
  const box = label.getBBox();
  const matrix = label.getScreenCTM();
  const corners = [[box.x, box.y], [box.x + box.width, box.y],
                   [box.x + box.width, box.y + box.height], [box.x, box.y + box.height]]
    .map(([x, y]) => new DOMPoint(x, y).matrixTransform(matrix)).map((p) => [p.x, p.y]);
  return { name: label.textContent, corners,
           size: parseFloat(getComputedStyle(label).fontSize) * scale,
           shown: getComputedStyle(label).display !== "none" };
});
"""

# The marks of the ring a name must keep clear of, each with its corners on
# screen: the seats with their turns, the numbers of the walk, the start's
# square, the last's star (the hull of its points) and the pointer.
MARKS = """
const svg = document.getElementById("ring");
const corners = (element) => {
  const matrix = element.getScreenCTM();
  const box = element.getBBox();
  const points = element.tagName === "polygon"
    ? [...element.points].filter((_, at) => at % 2 === 0).map(({ x, y }) => [x, y])
    : [[box.x, box.y], [box.x + box.width, box.y], [box.x + box.width, box.y + box.height], [box.x, box.y + box.height]];
  return points.map(([x, y]) => new DOMPoint(x, y).matrixTransform(matrix)).map((p) => [p.x, p.y]);
};
const shown = (element) => getComputedStyle(element).display !== "none" && getComputedStyle(element).visibility !== "hidden"
  && element.getAttribute("visibility") !== "hidden" && (element.tagName !== "text" || element.textContent !== "");
return [...svg.querySelectorAll(".seat, .fruit .turn, .count, .start-mark, .last-mark, .marker")].filter(shown)
  .map((mark) => [`${mark.getAttribute("class")} of ${mark.parentNode.dataset.fruit ?? "the ring"}`, corners(mark)]);
"""


# The terminal's boxes on screen: the one it draws its text in, its rows',
# and its vertical scroll bar's, which is there to be dragged even while it
# is faded out.
TERMINAL_BOXES = """
const box = (selector) => {
  const r = document.querySelector(selector).getBoundingClientRect();
  return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
};
return { area: box("#terminal .xterm"), rows: box("#terminal .xterm-rows"),
         bar: box("#terminal .xterm .scrollbar.vertical") };
"""

# The last character typed, as the terminal draws it, and what is round it:
# the character and its box, from the text itself, and its colour; the
# cursor's box, its block's colour and the colour it gives a character under
# it; the colour behind the text; and the window's size. The cursor blinks:
# its block shows for half of each second.
TYPED = """
const rows = document.querySelector("#terminal .xterm-rows");
const row = [...rows.children].findLast((row) => row.textContent.trim());
const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
let last = null;
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const at = node.data.search(/\\S\\s*$/);
  if (at >= 0) last = [node, at];
}
const range = document.createRange();
range.setStart(last[0], last[1]);
range.setEnd(last[0], last[1] + 1);
const box = (r) => ({ left: r.left, right: r.right, top: r.top, bottom: r.bottom });
const cursor = rows.querySelector(".xterm-cursor");
const opaque = (colour) => colour !== "transparent" && !/, 0\\)$/.test(colour);
let behind = rows;
while (!opaque(getComputedStyle(behind).backgroundColor)) behind = behind.parentElement;
return {
  typed: range.toString(), character: box(range.getBoundingClientRect()),
  colour: getComputedStyle(last[0].parentElement).color,
  underCursor: last[0].parentElement === cursor,
  cursor: box(cursor.getBoundingClientRect()),
  block: getComputedStyle(cursor).backgroundColor, under: getComputedStyle(cursor).color,
  blockShows: opaque(getComputedStyle(cursor).backgroundColor),
  background: getComputedStyle(behind).backgroundColor,
  window: { left: 0, right: innerWidth, top: 0, bottom: innerHeight },
};
"""


def luminance(colour):
    """The relative luminance of a CSS colour as computed, "rgb(r, g, b)"."""
    channels = [int(value) / 255 for value in colour[colour.index("(") + 1:colour.index(")")].split(",")[:3]]
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(first, second):
    """The contrast ratio of two CSS colours, from 1 to 21."""
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def inside(inner, outer):
    """Whether a box lies wholly within another, to half a pixel."""
    return (inner["left"] >= outer["left"] - 0.5 and inner["right"] <= outer["right"] + 0.5
            and inner["top"] >= outer["top"] - 0.5 and inner["bottom"] <= outer["bottom"] + 0.5)


def overlap(first, second):
    """How deep two convex polygons (lists of (x, y)) overlap, by the
    separating axis test: 0 when an axis separates them."""
    depth = math.inf
    for polygon in (first, second):
        for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
            axis = (y1 - y2, x2 - x1)
            norm = math.hypot(*axis) or 1
            a = [(x * axis[0] + y * axis[1]) / norm for x, y in first]
            b = [(x * axis[0] + y * axis[1]) / norm for x, y in second]
            depth = min(depth, min(max(a), max(b)) - max(min(a), min(b)))
            if depth <= 0:
                return 0
    return depth


def zoomed(size):
    """Whether the size is a laptop's screen zoomed in: as low as a phone on
    its side, with no touch."""
    width, height, _, touch = SIZES[size]
    return height < width and height <= 560 and not touch


class Layout(Browser):
    """Where the terminal, the ring and the controls go at each size, and
    what is in view while the count plays."""

    showing = None  # the (size, played) the page shows as a test left it, if known

    def open(self, *args, **kwargs):
        type(self).showing = None
        super().open(*args, **kwargs)

    def at(self, size, played=True):
        """The page at this size, at the first prompt or once a game of 3
        from peach has ended and the page is scrolled back to its top:
        loaded and played only as far as it is not already. Returns the
        size's width and height."""
        if type(self).showing != (size, played):
            if type(self).showing != (size, False) or not played:
                self.open(size=size)
                self.wait_for_prompt()
                self.assertEqual(self.js("return innerWidth"), SIZES[size][0])
            if played:
                type(self).showing = None
                self.type("3", Keys.ENTER)
                self.wait_for_prompt(START_PROMPT)
                self.type("peach", Keys.ENTER)
                self.assertEqual(self.wait_for_end(), 0)
            type(self).showing = (size, played)
        if played:
            self.js("scrollTo(0, 0)")
        return SIZES[size][:2]

    def names(self):
        """The ring's box, and its names' labels (see LABELS)."""
        return self.rect("#ring"), self.js(LABELS)

    # --- The terminal, at the first prompt ------------------------------

    # The terminal's columns follow its box: the fit leaves at most a cell,
    # and the scroll bar's room, unused; a phone's has fewer than 50.
    def test_the_columns_follow_the_box(self):
        for size in SIZES:
            with self.subTest(size=size):
                width, _ = self.at(size, played=False)
                columns = self.columns()
                if width < 500:
                    self.assertLess(columns, 50)
                terminal = self.js("""
                    const box = document.getElementById("terminal"), style = getComputedStyle(box);
                    return { inner: box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
                             screen: document.querySelector(".xterm-screen").getBoundingClientRect().width };""")
                cell = terminal["screen"] / columns
                self.assertLessEqual(terminal["screen"], terminal["inner"] + 0.5, terminal)
                self.assertLess(terminal["inner"] - terminal["screen"], cell + 15, terminal)

    # The terminal's rows fit in its box and its columns leave the scroll
    # bar its room: the bar covers no text, at the first prompt or after a
    # game.
    def test_no_scroll_bar_over_the_text(self):
        for size in SIZES:
            for played in (False, True):
                with self.subTest(size=size, played=played):
                    self.at(size, played)
                    boxes = self.js(TERMINAL_BOXES)
                    self.assertTrue(inside(boxes["rows"], boxes["area"]), f"rows out of the box: {boxes}")
                    self.assertLessEqual(boxes["rows"]["right"], boxes["bar"]["left"] + 0.5,
                                         f"the scroll bar over the text: {boxes}")

    # A line longer than a row wraps: the listing's last line and the prompt
    # end the screen, each on the rows of the terminal's columns.
    def test_a_line_longer_than_a_row_wraps(self):
        last_lines = first_screen().splitlines()[-2:]
        for size in SIZES:
            with self.subTest(size=size):
                self.at(size, played=False)
                columns = self.columns()
                rows = [row.rstrip() for row in self.screen_rows()]
                while rows and not rows[-1]:
                    rows.pop()
                wrapped = [row.rstrip() for line in last_lines for row in rows_of(line, columns)]
                self.assertEqual(rows[-len(wrapped):], wrapped, f"not wrapped at {columns} columns")

    # Below the last whole row, the box shows its own background.
    def test_below_the_last_row_the_box_shows_its_background(self):
        for size in SIZES:
            with self.subTest(size=size):
                self.at(size, played=False)
                self.assertEqual(*self.js(
                    "return [document.getElementById('terminal'), document.querySelector('.xterm-viewport')]"
                    ".map((element) => getComputedStyle(element).backgroundColor)"))

    # --- What is typed --------------------------------------------------

    def typed(self, text):
        """Types text into the terminal, and returns how its last character
        is drawn (see TYPED), read while the cursor's block shows."""
        self.type(text)
        self.wait_for(lambda: self.last_row().endswith(text), f"{text!r} drawn")
        looks = []
        self.wait_for(lambda: looks.append(self.js(TYPED)) or looks[-1]["blockShows"],
                      "the cursor's block")
        return looks[-1]

    def assert_seen(self, look, character):
        """The character is drawn whole inside the terminal's box, left of
        its scroll bar and in the window, the cursor on it or after it, and
        each colour stands out 3:1 from the one it is drawn on."""
        self.assertEqual(look["typed"], character)
        boxes = self.js(TERMINAL_BOXES)
        text_area = dict(boxes["area"], right=min(boxes["area"]["right"], boxes["bar"]["left"]))
        wrong = [f"the {what} out of the {where}" for what in ("character", "cursor")
                 for where, outer in (("text", text_area), ("window", look["window"]))
                 if not inside(look[what], outer)]
        typed, cursor = look["character"], look["cursor"]
        if cursor["top"] < typed["top"] + 0.5 and cursor["left"] < typed["left"] - 0.5:
            wrong.append("the cursor before the character")
        pairs = {"the block on the background": (look["block"], look["background"]),
                 "a character under the cursor": (look["under"], look["block"])}
        if not look["underCursor"]:
            pairs["the character"] = (look["colour"], look["background"])
        wrong += [f"{what}: {colour} on {ground}, {contrast(colour, ground):.2f}:1"
                  for what, (colour, ground) in pairs.items() if contrast(colour, ground) < 3]
        self.assertEqual(wrong, [], f"{look}, {boxes}")

    def press_at_its_place(self, selector, touch):
        """A tap, or a click of the mouse, on the middle of an element."""
        element = self.driver.find_element(By.CSS_SELECTOR, selector)
        if touch:
            self.tap(element)
        else:
            ActionChains(self.driver).move_to_element(element).click().perform()

    # The step typed at the first prompt, the fruit at the next, and the
    # step of a new game after the count show where they are typed at the
    # narrowest sizes, in either scheme: whole, left of the scroll bar,
    # readable, and the cursor readable on them.
    def test_what_is_typed_is_seen(self):
        for size in TYPED_SIZES:
            touch = SIZES[size][3]
            for scheme in ("light", "dark"):
                with self.subTest(size=size, scheme=scheme):
                    self.open(size=size, media=[("prefers-color-scheme", scheme)])
                    self.wait_for_prompt()
                    self.press_at_its_place("#terminal", touch)
                    self.assert_seen(self.typed("3"), "3")
                    self.screenshot(f"page-typed-{scheme}-{size_name(size)}.png")
                    self.type(Keys.ENTER)
                    self.wait_for_prompt(START_PROMPT)
                    self.assert_seen(self.typed("peach"), "h")
                    self.type(Keys.ENTER)
                    self.assertEqual(self.wait_for_end(), 0)
                    self.press_at_its_place("#again", touch)
                    self.wait_for_prompt()
                    self.press_at_its_place("#terminal", touch)
                    self.assert_seen(self.typed("12"), "2")

    # --- The parts, after a game ----------------------------------------

    def test_nothing_scrolls_sideways(self):
        for size in SIZES:
            with self.subTest(size=size):
                width, _ = self.at(size)
                self.assertLessEqual(self.js("return document.documentElement.scrollWidth"), width)

    # On a screen wider than high the ring sits beside the terminal; upright
    # on a phone or a tablet, and on a laptop zoomed in, the terminal takes
    # the width and the ring comes below it.
    def test_the_ring_beside_or_below_the_terminal(self):
        for size in SIZES:
            with self.subTest(size=size):
                width, height = self.at(size)
                term, ring = self.rect("#terminal"), self.rect("#ring")
                if width > height and not zoomed(size):
                    self.assertGreaterEqual(ring["left"], term["right"], "the ring is not beside the terminal")
                    self.assertLess(ring["top"], term["bottom"], "the ring is not beside the terminal")
                else:
                    across = self.js("return document.documentElement.clientWidth")
                    self.assertGreaterEqual(term["width"], across - 17, "the terminal leaves the width")
                    self.assertGreaterEqual(ring["top"], term["bottom"], "the ring is not below the terminal")

    # In the first screen: upright, the ring and the status that follows it;
    # beside the terminal, the controls begin under it too; on a laptop
    # zoomed in, the terminal; on a screen at
    # least 1024 px wide, the whole game, Explore coming after it. A
    # screenshot of each first screen is kept.
    def test_what_the_first_screen_holds(self):
        for size in SIZES:
            with self.subTest(size=size):
                width, height = self.at(size)
                in_view = {name: self.rect(selector) for name, selector in (
                    ("ring", "#ring"), ("status", "#status"), ("pause", "#pause"), ("step", "#step"),
                    ("speed", "#speed"), ("new game", "#again"), ("link", "#link"))}
                shown_now = ("ring", "status") if width < height else ("ring", "status", "pause")
                if zoomed(size):  # the terminal fills it, and the ring, wider than the screen is high, follows
                    in_view["terminal"] = self.rect("#terminal")
                    shown_now = ("terminal",)
                if width >= 1024:
                    shown_now = tuple(in_view)
                    self.assertLessEqual(self.js(
                        "return Math.max(...[...document.querySelectorAll('main > :not(#explore)')]"
                        ".map((part) => part.getBoundingClientRect().bottom))"), height, "the game scrolls")
                for name in shown_now:
                    box = in_view[name]
                    self.assertTrue(box["left"] >= 0 and box["right"] <= width and box["top"] >= 0
                                    and box["bottom"] <= height, f"{name} is not in the first screen: {box}")
                self.screenshot(f"page-{width}x{height}.png")

    # --- The names round the ring, after a game -------------------------

    # A ring too small to name its fruits leaves the names to the list of
    # the fruits; a larger one shows every name.
    def test_the_names_on_the_ring_or_in_its_list(self):
        for size in SIZES:
            with self.subTest(size=size):
                self.at(size)
                ring, labels = self.names()
                self.assertEqual(len(labels), 54)
                if ring["width"] < SMALL_RING:
                    self.assertFalse(any(label["shown"] for label in labels))
                    self.assertTrue(self.by_id("fruits").is_displayed(), "no list of the fruits")
                else:
                    self.assertTrue(all(label["shown"] for label in labels))

    def test_the_names_on_the_ring_are_readable(self):
        for size in SIZES:
            with self.subTest(size=size):
                self.at(size)
                ring, labels = self.names()
                if ring["width"] >= SMALL_RING:
                    small = [(label["name"], round(label["size"], 1)) for label in labels if label["size"] < 11]
                    self.assertEqual(small, [], "labels under 11 px")

    def test_the_names_on_the_ring_are_whole(self):
        for size in SIZES:
            with self.subTest(size=size):
                self.at(size)
                ring, labels = self.names()
                if ring["width"] >= SMALL_RING:
                    cut = [label["name"] for label in labels
                           if not all(ring["left"] - 0.5 <= x <= ring["right"] + 0.5
                                      and ring["top"] - 0.5 <= y <= ring["bottom"] + 0.5
                                      for x, y in label["corners"])]
                    self.assertEqual(cut, [], "labels cut by the drawing's box")

    def test_the_names_on_the_ring_are_apart(self):
        for size in SIZES:
            with self.subTest(size=size):
                self.at(size)
                ring, labels = self.names()
                if ring["width"] >= SMALL_RING:
                    overlapping = [(a["name"], b["name"]) for at, a in enumerate(labels) for b in labels[at + 1:]
                                   if overlap(a["corners"], b["corners"]) > 0.5]
                    self.assertEqual(overlapping, [], "labels over one another")

    # A laptop's screen zoomed in to 200 %: the ring takes the width it has
    # and keeps its 54 names, at least 12 px high, none over another name,
    # a seat, a number on or by a seat, the start's square, the last's star
    # or the pointer; at turn 1, mid-walk, and once the game has ended.
    def test_a_zoomed_in_ring_keeps_its_names_apart(self):
        self.assertTrue(zoomed("laptop at 200 %"))
        width = SIZES["laptop at 200 %"][0]
        for fragment in ("&turn=1", "&turn=27&fruit=2", ""):
            with self.subTest(at=fragment or "the end"):
                self.open("#step=3&start=peach" + fragment, size="laptop at 200 %")
                if fragment:
                    self.wait_until_held("the turn asked")
                else:
                    self.wait_for_end()
                ring, labels = self.names()
                self.assertGreaterEqual(ring["width"], width - 50, "the ring leaves the width")
                self.assertEqual([label["name"] for label in labels if not label["shown"]], [], "names left out")
                self.assertEqual([label["name"] for label in labels if label["size"] < 12], [], "names under 12 px")
                overlapping = [(a["name"], b["name"]) for at, a in enumerate(labels) for b in labels[at + 1:]
                               if overlap(a["corners"], b["corners"]) > 0.5]
                overlapping += [(label["name"], what) for label in labels for what, corners in self.js(MARKS)
                                if overlap(label["corners"], corners) > 0.5]
                self.assertEqual(overlapping, [], "names over one another or over a mark")

    # A projector's screen: a ring and text to read across a room.
    def test_a_projector_shows_the_ring_and_the_text_larger(self):
        wide = [size for size, (width, _, _, _) in SIZES.items() if width >= 1920]
        self.assertTrue(wide)
        for size in wide:
            with self.subTest(size=size):
                self.at(size)
                ring, labels = self.names()
                self.assertGreaterEqual(ring["width"], 800, "the ring does not grow with the screen")
                self.assertGreaterEqual(min(label["size"] for label in labels), 18, "labels too small")
                font = self.js("return parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize)")
                self.assertGreaterEqual(font, 18, "the terminal's text does not grow with its box")

    # --- While the count plays ------------------------------------------

    # From the last answer's Enter to the last fruit, the whole ring and the
    # terminal's newest line are in view at each size, wherever the page was
    # scrolled to.
    def test_the_count_in_view_at_each_size(self):
        for size, (width, height, _, _) in SIZES.items():
            with self.subTest(size=size):
                self.open(size=size, speed="fast", script=IN_VIEW)
                self.answer("3", "peach", from_the_foot=True)
                self.assertEqual(self.wait_for_end(), 0)
                self.wait_for(lambda: self.js("return inView.length") == 54, "each turn looked at, once drawn")
                seen = self.js("return inView")
                out = [(turn, what) for turn, what in enumerate(seen, 1) if what]
                self.assertEqual(out, [], "out of view, by turn")
                self.screenshot(f"page-count-{width}x{height}.png")


if __name__ == "__main__":
    driver.main()
