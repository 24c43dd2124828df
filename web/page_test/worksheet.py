#!/usr/bin/python3
"""The worksheet the page prints, in headless Chromium: the browser's own
PDF (the DevTools protocol's Page.printToPDF) on A4 and Letter, upright and
on its side, with blank lines and with the answers, of the first 10 turns,
the first 20 or all, read back with poppler's pdftotext, its drawing
measured through pdftocairo's SVG, and turned into pictures with pdftoppm.

    worksheet.py --page PAGE --linux-program PROGRAM --node-modules DIR
                 [--screenshots DIR] [unittest options, test names]
"""

import base64
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import driver  # first: it skips the script where there is no browser to test in
import screenshots
from driver import Browser, linux_run, turns
from selenium.webdriver.support.ui import Select

if not (shutil.which("pdftotext") and shutil.which("pdftoppm") and shutil.which("pdftocairo")):
    print("worksheet: no pdftotext, pdftoppm and pdftocairo (Debian: poppler-utils); skipped")
    sys.exit(77)

# The papers a worksheet is printed on: (name, width, height) in inches.
PAPERS = (("a4", 8.27, 11.69), ("letter", 8.5, 11))
ORIENTATIONS = (("portrait", False), ("landscape", True))

# What the page shows outside the worksheet, none of which may be printed:
# the controls, the terminal's box and Explore's form.
NOT_PRINTED = ("Pause", "New game", "Print a worksheet", "Speed", "Mode", "Link to this game",
               "+1 link", "Esc", "Now adding", "Having trouble", "Explore", "Up to 1,000 steps",
               "steps from", "Loading the program")

# Each label of the worksheet's ring, under print's media, and whether its
# corners (through its rotation) stand within the drawing's box.
CLIPPED = """
const svg = document.querySelector("#worksheet .sheet-ring");
const box = svg.getBoundingClientRect();
return [...svg.querySelectorAll(".sheet-label")].filter((label) => {
  const b = label.getBBox();
  const matrix = label.getScreenCTM();
  return [[b.x, b.y], [b.x + b.width, b.y], [b.x + b.width, b.y + b.height], [b.x, b.y + b.height]]
    .map(([x, y]) => new DOMPoint(x, y).matrixTransform(matrix))
    .some((p) => p.x < box.left - 0.5 || p.x > box.right + 0.5 || p.y < box.top - 0.5 || p.y > box.bottom + 0.5);
}).map((label) => label.textContent);
"""


# A millimetre, in a PDF's points.
MM = 72 / 25.4

# The worksheets a teacher chooses: (kind, turns, the turns it holds).
CHOICES = (("blank", "10", 10), ("blank", "20", 20), ("answers", "20", 20), ("answers", "all", 54),
           ("blank", "all", 54))


def circles(svg):
    """The diameters, in millimetres, of the circles a page of a PDF strokes,
    as pdftocairo's SVG of it draws them: each a path of curves, placed by
    a matrix of its own (the glyphs' paths are filled, never stroked)."""
    found = []
    for path in ElementTree.fromstring(svg).iter("{http://www.w3.org/2000/svg}path"):
        if "stroke-width" not in path.get("style", "") or " C " not in path.get("d"):
            continue
        a, b, c, d, e, f = map(float, re.findall(r"-?[\d.]+", path.get("transform", "matrix(1,0,0,1,0,0)")))
        numbers = [float(number) for number in re.findall(r"-?[\d.]+(?:e-?\d+)?", path.get("d"))]
        points = [(a * x + c * y + e, b * x + d * y + f) for x, y in zip(numbers[::2], numbers[1::2])]
        centre = (sum(x for x, _ in points) / len(points), sum(y for _, y in points) / len(points))
        distances = [math.dist(point, centre) for point in points]
        if max(distances) < 1.05 * min(distances):
            found.append(2 * sum(distances) / len(distances) / MM)
    return found


def listed(answers):
    """The fruits the Linux program lists, in its order."""
    out, _, _ = linux_run(answers)
    listing = out[out.index("these fruits:"):out.index("and add one fruit")]
    return re.findall(r"[A-Z_]+(?=,)", listing)


def ink(ppm):
    """What a page's picture (a binary PPM) holds: whether every pixel is a
    grey (red, green and blue alike), how many pixels are not white, and the
    box they stand in, (left, top, right, bottom) in pixels, and the page's
    width and height."""
    _, width, height, _, pixels = ppm.split(maxsplit=4)
    width, height = int(width), int(height)
    coloured = any(pixels[at] != pixels[at + 1] or pixels[at] != pixels[at + 2] for at in range(0, len(pixels), 3))
    inked = [at // 3 for at in range(0, len(pixels), 3) if pixels[at] < 250]
    columns = [at % width for at in inked]
    rows = [at // width for at in inked]
    box = (min(columns), min(rows), max(columns), max(rows)) if inked else None
    return not coloured, len(inked), box, (width, height)


class Worksheet(Browser):
    """Printing the page prints a worksheet of the game in play, and nothing
    else of the page."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()
        super().tearDown()

    def printed(self, paper, landscape, background=False):
        """The page printed to a PDF on this paper: its file's path."""
        _, width, height = next(entry for entry in PAPERS if entry[0] == paper)
        data = self.cdp("Page.printToPDF", paperWidth=width, paperHeight=height, landscape=landscape,
                        printBackground=background)["data"]
        path = os.path.join(self.folder.name, f"{paper}-{'landscape' if landscape else 'portrait'}.pdf")
        with open(path, "wb") as handle:
            handle.write(base64.b64decode(data))
        return path

    def pages(self, pdf, layout=True):
        """The text of each page of a PDF: laid out as printed, or in the
        order it was drawn (the ring's names, turned every way, are read
        whole only so)."""
        text = subprocess.run(["pdftotext", "-layout" if layout else "-raw", pdf, "-"], capture_output=True,
                              check=True, timeout=driver.WAIT).stdout.decode()
        return text.split("\f")[:-1]  # each page ends with a form feed

    def assert_first_page(self, pdf, given, names):
        """The first page gives these words (the step, the start ...) and then
        the ring's names in its order, each whole, with nothing but turns
        between them. Its text is read in the order it was drawn, without
        blanks: the names, turned every way, are read whole only so."""
        drawn = re.sub(r"\s+", "", self.pages(pdf, layout=False)[0])
        self.assertIn(re.sub(r"\s+", "", given), drawn)
        self.assertRegex(drawn, "".join(rf"\d*{name}" for name in names), "the ring's names, in order")

    def table(self, text):
        """The rows of the table of turns on a page, in the order of their
        turns, whichever column they stand in: [(turn, fruit)]."""
        return sorted((int(turn), name) for turn, name in re.findall(r"(\d+) +([A-Z_]+)", text))

    def table_turns(self, text):
        """What the page of the table says: its heading, its turns in order,
        whichever column they stand in, and the fruits written beside them,
        in the order of their turns."""
        heading, rows = text.strip().split("\n", 1)
        numbered = sorted((int(turn), fruit) for turn, fruit in re.findall(r"(\d+) *([A-Z_]*)", rows))
        return heading.strip(), [turn for turn, _ in numbered], [fruit for _, fruit in numbered if fruit]

    def assert_within_margins(self, pictures):
        """Nothing is printed in a page's margins (12 mm; 20 pixels at 50 dots
        an inch, as pictures() makes them): nothing runs off the page."""
        for number, picture in enumerate(pictures, 1):
            _, _, (left, top, right, bottom), (width, height) = ink(picture)
            self.assertTrue(left >= 20 and top >= 20 and right < width - 20 and bottom < height - 20,
                            f"page {number} is inked at {(left, top, right, bottom)} of {(width, height)}")

    def pictures(self, pdf, keep=None):
        """Each page of a PDF as a picture (binary PPM), at 50 dots an inch;
        with keep, each page is also kept as keep % its number, a PNG that
        screenshots.py lists, in the screenshots' folder."""
        stem = os.path.join(self.folder.name, "page")
        subprocess.run(["pdftoppm", "-r", "50", pdf, stem], check=True, timeout=driver.WAIT)
        names = sorted(name for name in os.listdir(self.folder.name) if name.startswith("page"))
        pictures = []
        for name in names:
            with open(os.path.join(self.folder.name, name), "rb") as handle:
                pictures.append(handle.read())
            os.remove(os.path.join(self.folder.name, name))
        if keep and driver.SCREENSHOTS:
            for number in range(1, len(pictures) + 1):
                self.assertIn(keep % number, screenshots.screenshots(), "a picture screenshots.py does not list")
                subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", str(number), "-l", str(number), "-singlefile",
                                pdf, os.path.join(driver.SCREENSHOTS, (keep % number)[:-len(".png")])],
                               check=True, timeout=driver.WAIT)
        return pictures

    def played(self, shown=""):
        """A game of 3 from peach, from a link, shown at once to its end, or
        opened as `shown` adds to its link (at a turn), whose worksheet is
        ready to print."""
        self.open(f"#step=3&start=peach{shown}", speed="instant")
        if not shown:
            self.assertEqual(self.wait_for_end(), 0)
        self.wait_for(lambda: self.by_id("print").is_enabled(), "the worksheet")

    def choose(self, kind, turns, held):
        """Chooses this kind of worksheet and these turns, as a person does
        with each select, and waits for the worksheet to say it holds them."""
        Select(self.by_id("worksheet-kind")).select_by_value(kind)
        Select(self.by_id("worksheet-turns")).select_by_value(turns)
        self.wait_for(lambda: self.by_id("worksheet").get_attribute("data-shows") == f"{kind} {held}", "the choice")

    def title_height(self, pdf):
        """How tall, in points, the first word of a PDF's title is printed."""
        words = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"], capture_output=True,
                               check=True, timeout=driver.WAIT).stdout.decode()
        top, bottom = re.search(r'yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">fruitsalad:<', words).groups()
        return float(bottom) - float(top)

    def seats(self, pdf):
        """The seats of the ring on a PDF's first page, as printed: the
        diameters, in millimetres, of its 54 circles of one size (the legend's
        are smaller, the ring's own line larger)."""
        svg = os.path.join(self.folder.name, "first.svg")
        subprocess.run(["pdftocairo", "-svg", "-f", "1", "-l", "1", pdf, svg], check=True, timeout=driver.WAIT)
        with open(svg, encoding="utf-8") as handle:
            drawn = circles(handle.read())
        sizes = [round(diameter, 1) for diameter in drawn]
        size = max(set(sizes), key=sizes.count)
        return [diameter for diameter in drawn if round(diameter, 1) == size]

    def marked(self):
        """The fruits the worksheet's ring frames as the start, and stars as the last."""
        return tuple(self.js(f"return [...document.querySelectorAll('#worksheet .sheet-ring .{mark}')]"
                             ".map((mark) => mark.dataset.fruit)") for mark in ("sheet-start-mark", "sheet-last-mark"))

    def assert_nothing_of_the_page(self, text):
        for words in NOT_PRINTED:
            self.assertNotIn(words, text)

    def printed_everywhere(self, check, kept=None, kept_on=None, **tested):
        """Prints the worksheet on each paper, upright and on its side, each a
        subtest (named also by `tested`), and checks what every print holds:
        two pages, nothing of the page, nothing inked in the margins, and 54
        seats on the ring, each at least 9 mm across, room for a turn written
        by hand; then check(pdf, text of its second page, the table), the
        caller's own checks. The pictures of the print on kept_on, (paper,
        landscape), are kept as `kept`."""
        titles = []
        for paper, _, _ in PAPERS:
            for orientation, landscape in ORIENTATIONS:
                with self.subTest(paper=paper, orientation=orientation, **tested):
                    pdf = self.printed(paper, landscape)
                    pages = self.pages(pdf)
                    self.assertLessEqual(len(pages), 2)
                    self.assert_nothing_of_the_page("\n".join(pages))
                    pictures = self.pictures(pdf, kept if (paper, landscape) == kept_on else None)
                    self.assertEqual(len(pictures), 2)
                    self.assert_within_margins(pictures)
                    seats = self.seats(pdf)
                    self.assertEqual(len(seats), 54)
                    self.assertGreaterEqual(min(seats), 9, "a seat too small to write a turn in")
                    titles.append(self.title_height(pdf))
                    check(pdf, pages[1])
        # A sheet wider than its paper is shrunk to fit, its text and its
        # seats smaller: the title's type is as tall on every paper.
        self.assertLess(max(titles) - min(titles), 0.005 * max(titles), f"shrunk to fit: {titles}")

    def assert_names_whole(self):
        """Under print's media, every name of the ring stands within its drawing."""
        self.cdp("Emulation.setEmulatedMedia", media="print")
        try:
            self.assertEqual(self.js(CLIPPED), [])
        finally:
            self.cdp("Emulation.setEmulatedMedia", media="")

    # Before a game has its answers the button waits, and printing the page
    # prints a page that says why, and nothing of the page.
    def test_before_a_game_only_a_note(self):
        self.open()
        self.wait_for_prompt()
        self.assertFalse(self.by_id("print").is_enabled())
        pages = self.pages(self.printed("a4", False))
        self.assertEqual(len(pages), 1)
        self.assertIn("No game to print yet", pages[0])
        self.assert_nothing_of_the_page(pages[0])

    # The sheet a class fills comes first: blank lines, for the first ten
    # turns, whatever turn the count is shown at, the first or one mid-game.
    def test_blank_lines_for_ten_turns_unless_chosen(self):
        names = listed("")

        def check(pdf, table):
            self.assert_first_page(pdf, "Name: Step: 3 Start: PEACH Turns: 1 to 10 of 54", names)
            self.assertEqual(self.table_turns(table), ("Turns 1 to 10 of 54: write the fruit each turn takes",
                                                       list(range(1, 11)), []))
        for turn, kept in ((1, "worksheet-blank-10-a4-portrait-%d.png"), (27, None)):
            self.played(f"&turn={turn}")
            self.assertEqual(self.shown_turn(), turn)
            self.assertEqual([self.by_id("worksheet-kind").get_attribute("value"),
                              self.by_id("worksheet-turns").get_attribute("value")], ["blank", "10"])
            self.assertEqual(self.by_id("worksheet").get_attribute("data-shows"), "blank 10")
            self.printed_everywhere(check, kept, ("a4", False), shown=turn)

    # Each choice of kind and turns: the head says which turns the sheet
    # holds, and the last fruit only on a sheet of every turn; the ring and
    # the table hold those turns, as the Linux program took them, and none
    # after, or blank lines for them; the start is framed, and the last
    # starred where the answers show every turn.
    def test_each_choice_on_every_paper(self):
        names = listed("")
        first, taken, last = turns("3\npeach\n")
        self.assertEqual(len(names), 54)
        self.played()
        kept = {("answers", "20"): ("worksheet-answers-20-letter-landscape-%d.png", ("letter", True)),
                ("answers", "all"): ("worksheet-answers-all-a4-landscape-%d.png", ("a4", True))}
        for kind, chosen, held in CHOICES:
            self.choose(kind, chosen, held)
            answers = kind == "answers"
            every = held == len(taken)
            with self.subTest(kind=kind, turns=chosen):
                self.assert_names_whole()
                seats = dict(self.js("""return [...document.querySelectorAll("#worksheet .sheet-fruit")].map((seat) =>
                    [seat.dataset.fruit, seat.querySelector(".sheet-turn")?.textContent ?? null])"""))
                ring = {name: turn if answers and int(turn) <= held else None for name, turn in first.items()}
                self.assertEqual(list(seats), names)
                self.assertEqual(seats, ring)
                self.assertEqual(self.marked(), (["PEACH"], [last] if answers and every else []))
            said = "all 54" if every else f"1 to {held} of 54"
            given = f"{'' if answers else 'Name: '}Step: 3 Start: PEACH Turns: {said}"
            if every:
                given += f" The last fruit: {last if answers else ''}"
            heading = f"{'All 54 turns' if every else f'Turns 1 to {held} of 54'}: " + \
                ("the fruit each turn took" if answers else "write the fruit each turn takes")

            def check(pdf, table):
                self.assert_first_page(pdf, given, names)
                drawn = re.sub(r"\s+", "", self.pages(pdf, layout=False)[0])
                self.assertIn("".join(f"{ring[name] or ''}{name}" for name in names), drawn, "the ring's turns")
                self.assertEqual("Thelastfruit" in drawn, every)
                self.assertEqual(self.table_turns(table),
                                 (heading, list(range(1, held + 1)), taken[:held] if answers else []))
            self.printed_everywhere(check, *kept.get((kind, chosen), ()), kind=kind, turns=chosen)

    # In black and white, and white under the dark scheme, even with the
    # backgrounds printed: every pixel a grey, and ink on each page.
    def test_black_and_white_in_either_scheme(self):
        for scheme in ("dark", "light"):
            with self.subTest(scheme=scheme):
                self.open("#step=3&start=peach", speed="instant",
                          media=(("prefers-color-scheme", scheme),))
                self.wait_for_end()
                for picture in self.pictures(self.printed("a4", False, background=True)):
                    greys, inked, _, (width, height) = ink(picture)
                    self.assertTrue(greys, "a page in colour")
                    self.assertGreater(inked, 1000)
                    self.assertLess(inked, width * height // 4, "a page mostly ink")

    # The button opens the browser's own print, once there is a game to
    # print; a new game, or one that ends before its count, waits again, and
    # the next game's worksheet is its own, as chosen for the one before.
    def test_the_button_opens_the_print(self):
        self.played()
        self.choose("answers", "all", 54)
        self.js("window.printed = 0; window.print = () => { window.printed += 1; };")
        self.by_id("print").click()
        self.assertEqual(self.js("return window.printed"), 1)
        self.by_id("again").click()
        self.wait_for_prompt()
        self.assertFalse(self.by_id("print").is_enabled())
        self.answer("3", "kiwi")  # no such fruit: the program ends with its report
        self.wait_for_end()
        self.assertFalse(self.by_id("print").is_enabled())
        self.assertIn("No game to print yet", self.pages(self.printed("letter", True))[0])
        self.by_id("again").click()
        self.answer("5", "lime")
        self.wait_for_end()
        self.wait_for(lambda: self.by_id("print").is_enabled(), "the next game's worksheet")
        _, taken, last = turns("5\nlime\n")
        pdf = self.printed("letter", True)
        self.assert_first_page(pdf, f"Step: 5 Start: LIME Turns: all 54 The last fruit: {last}", listed(""))
        self.assertEqual(self.table(self.pages(pdf)[1]), list(enumerate(taken, 1)))


if __name__ == "__main__":
    driver.main()
