#!/usr/bin/python3
"""The program's circle as it holds it, in headless Chromium: the memory
view, at a projector's size and a phone's, shows at every operation of a
game the nodes and links that the program's own trace says, for steps that
walk on, write through a node out of the ring, take no link, and go round.

    links.py --page PAGE --linux-program PROGRAM --node-modules DIR
             [--screenshots DIR] [unittest options, test names]
"""

import driver  # first: it skips the script where there is no browser to test in
from driver import Browser, linux_trace
from screenshots import size_name
from selenium.webdriver.common.keys import Keys

# What the memory view shows: the operation drawn, each node's fruit, next
# and whether it is on the ring, and the node each of the record's links
# names.
SHOWN = """
const view = document.getElementById("links");
const nodes = [...view.querySelectorAll("[data-node]:not([data-link])")].map((node) => ({
  place: Number(node.dataset.node), info: node.dataset.info, next: node.dataset.next,
  inRing: node.dataset.inRing, named: node.getAttribute("aria-label") ?? "",
}));
const links = Object.fromEntries([...view.querySelectorAll("[data-link]")]
  .map((link) => [link.dataset.link, link.dataset.node]));
const names = [...view.querySelectorAll(".links-name")].filter((name) => name.textContent !== "");
const scale = view.querySelector("svg").getScreenCTM().a;
return {
  index: view.dataset.index, nodes, links,
  smallest: Math.min(...names.map((name) => parseFloat(getComputedStyle(name).fontSize) * scale)),
};
"""


def on_ring(nodes):
    """Whether each node lies on the cycle its next links form: followed from
    each node, the links come back to it within as many links as there are
    nodes."""
    def back(place):
        at = nodes[place]["next"]
        for _ in range(len(nodes)):
            if at is None:
                return False
            if at == place:
                return True
            at = nodes[at]["next"]
        return False
    return [back(place) for place in range(len(nodes))]


def expected(line):
    """What the memory view shows of an operation of the trace, whole."""
    ring = on_ring(line["nodes"])
    text = lambda value: "" if value is None else str(value)
    nodes = [{"place": place, "info": text(node["info"]), "next": text(node["next"]),
              "inRing": "true" if ring[place] else "false"} for place, node in enumerate(line["nodes"])]
    links = {name: text(line["record"][name]) for name in ("head", "tail", "current", "temp")}
    return nodes, links


class Links(Browser):
    """The memory view, drawn from the program's own trace at every
    operation, back from the end through every turn and every operation
    that built the circle."""

    def shown(self):
        return self.js(SHOWN)

    def wait_for_operation(self, index):
        self.wait_for(lambda: self.js("return document.getElementById('links').dataset.index") == str(index),
                      f"operation {index} drawn")
        return self.shown()

    def test_the_view_shows_the_links_the_trace_says(self):
        for size in ("projector", "phone"):
            for step in ("3", "1", "0", "55"):
                with self.subTest(size=size, step=step):
                    self.check_every_operation(size, step)

    # In the view for a room the names are read from the back: 20 px at
    # least on a projector, the circle in the ring's place.
    def test_the_view_for_a_room_shows_the_circle_large(self):
        self.open("#step=1&start=peach&turn=3&view=links", size="projector")
        self.wait_for_operation(57)
        self.click_background()
        self.press("p")
        self.wait_for(lambda: self.body().get_attribute("data-view") == "present", "the view for a room")
        self.assertGreaterEqual(self.shown()["smallest"], 20)
        self.assertEqual(self.axe(), [], "axe-core's findings")
        self.assertTrue(self.js("return getComputedStyle(document.getElementById('ring-keys')).display") == "none",
                        "the circle in the ring's place")

    def check_every_operation(self, size, step):
        trace = linux_trace(f"{step}\npeach\n")
        first = next(at for at, line in enumerate(trace) if line["operation"] == "removestart")
        self.open(f"#step={step}&start=peach&view=links", size=size)
        self.wait_for(lambda: self.state() == "ended" and self.count_state() == "idle", "the whole game shown")
        self.click_background()
        # At the end, then a turn back at a time, each turn whole the
        # operation that reported its fruit; then a link back at a time
        # through the operations that built the circle.
        order = [len(trace) - 1 - back for back in range(len(trace) - first)] + list(range(first - 1, -1, -1))
        for count, index in enumerate(order):
            if count > 0:
                self.press(Keys.ARROW_LEFT if index >= first else "b")
            shown = self.wait_for_operation(index)
            nodes, links = expected(trace[index])
            self.assertEqual([{key: node[key] for key in ("place", "info", "next", "inRing")}
                              for node in sorted(shown["nodes"], key=lambda node: node["place"])], nodes,
                             f"the nodes at operation {index}")
            self.assertEqual(shown["links"], links, f"the links at operation {index}")
            self.assertTrue(all(node["named"] for node in shown["nodes"]), "every node named")
            if index in (first, first + 1, len(trace) - 1) and step in ("1", "0"):
                self.screenshot(f"page-links-{step}-{index}-{size_name(size)}.png")
        self.assertGreaterEqual(shown["smallest"], 12, "the names readable")


if __name__ == "__main__":
    driver.main()
