#!/usr/bin/python3
"""The sizes the page is made for, and the screenshots the browser tests
leave at them: the one list of both. The tests take their sizes from it, the
driver refuses a screenshot it does not name, and CI checks that each one it
names was left. Run alone, it prints the screenshots' file names, one a line:

    screenshots.py

It needs neither selenium nor a browser.
"""

# The sizes the page is made for: (width, height, device pixels to a CSS
# pixel, a phone's touch screen).
SIZES = {
    "small phone": (360, 640, 1, True),
    "phone": (390, 844, 1, True),
    "phone on its side": (844, 390, 1, True),
    "tablet": (768, 1024, 1, False),
    "laptop": (1366, 768, 1, False),
    "scaled laptop": (1280, 720, 1.5, False),
    "projector": (1920, 1080, 1, False),
    "laptop at 200 %": (683, 384, 2, False),  # the laptop's screen, zoomed in to 200 %
}

# The sizes at which the looks of a turn, Guess mode and Explore are shot.
SHOT_SIZES = ("phone", "laptop")

# The sizes an answer is typed and looked at (layout.py): the narrowest
# phones, and a laptop zoomed in to 200 %.
TYPED_SIZES = ("small phone", "phone", "laptop at 200 %")

# The sizes a lesson is played at (lesson.py): a projector's and a phone's.
LESSON_SIZES = ("projector", "phone")

# The sizes the view for a room is shot at (present.py).
PRESENT_SIZES = ("projector", "laptop", "scaled laptop", "phone")

# The looks of a game gone back to a turn (accessibility.py): each scheme,
# forced colours, and colour blindness emulated.
LOOKS = ("light", "dark", "forced-colours", "achromatopsia", "deuteranopia")


def size_name(size):
    """A size as the screenshots' names give it: WIDTHxHEIGHT, in CSS pixels."""
    width, height, _, _ = SIZES[size]
    return f"{width}x{height}"


def screenshots():
    """The file names of the screenshots the browser tests leave, in the
    folder their --screenshots names; the comments say which subject takes
    each."""
    names = []
    # layout.py: the first screen and the count's end; controls.py: a guessed game's end
    for size in SIZES:
        names += [f"page-{size_name(size)}.png", f"page-count-{size_name(size)}.png",
                  f"page-controls-{size_name(size)}.png"]
    for size in TYPED_SIZES:  # layout.py: the step typed, in each scheme
        names += [f"page-typed-{scheme}-{size_name(size)}.png" for scheme in ("light", "dark")]
    for size in SHOT_SIZES:
        names += [f"page-turn-{look}-{size_name(size)}.png" for look in LOOKS]  # accessibility.py
        names += [f"page-guess-{moment}-{size_name(size)}.png" for moment in ("asked", "wrong")]  # guess.py
        names.append(f"page-explore-{size_name(size)}.png")  # explore.py
    for size in LESSON_SIZES:  # lesson.py: gone back, asked, and asked before a new game
        names += [f"page-lesson-{moment}-{size_name(size)}.png" for moment in ("back", "asked", "drop")]
    names += [f"page-present-{size_name(size)}.png" for size in PRESENT_SIZES]  # present.py
    names += [f"page-present-wrong-{size_name(size)}.png" for size in ("projector", "phone")]
    names += [f"page-links-{step}-{index}-{size_name(size)}.png"  # links.py
              for size in ("projector", "phone") for step in (1, 0) for index in (55, 56, 108)]
    names += [f"page-forced-colours-{scheme}.png" for scheme in ("light", "dark")]  # accessibility.py
    names.append("page-keyboard-up-390x450.png")  # touch.py: a phone, its keyboard up
    names += [f"page-named-{size_name(size)}.png" for size in ("phone", "small phone")]  # touch.py: a fruit named
    names.append(f"page-guess-named-{size_name('phone')}.png")  # guess.py: a guess named by a tap
    # guess.py: a game guessed by taps on the names a small ring shows
    names += [f"page-guess-tapped-{size_name(size)}.png" for size in ("phone", "small phone")]
    names += [f"page-explore-finger-{size_name(size)}.png" for size in ("phone", "small phone")]  # explore.py: a step tapped
    # worksheet.py: the printed worksheet's two pages: with blank lines for
    # ten turns on A4 upright, and with the answers for twenty on Letter and
    # for every turn on A4 on its side
    names += [f"worksheet-{kind}-{page}.png"
              for kind in ("blank-10-a4-portrait", "answers-20-letter-landscape", "answers-all-a4-landscape")
              for page in (1, 2)]
    return names


if __name__ == "__main__":
    print("\n".join(screenshots()))
