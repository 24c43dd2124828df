// Fruits picked on the ring and in its list, while the program asks for the
// fruit to start with or a guess waits. A click takes the fruit under the
// mouse at once; a tap names the fruit first (naming.js), in the ring's
// centre, beside it a control that takes it, and to a screen reader, and a
// second tap takes it. A tap anywhere in the band round the ring goes to
// the seat nearest the finger.

import { isPicking } from "../views/body_view.js";
import { choosingOf, namedWords, pickFruit, takeNamed, takesAtOnce } from "./naming.js";

// The fruit under a click, on the ring or in the list, or null.
const fruitUnder = (event) => event.target.closest("[data-fruit]")?.dataset.fruit ?? null;

// Listens to picks on the ring's drawing `svg`, the list `list` and the
// control `control` (a button, hidden while nothing is named). ring is the
// ring's view (ring.js), take(name) answers with the fruit, and say(text)
// has a screen reader say text at once. Returns the view { draw(state) }
// of the page's state (game/state.js), which tells what a fruit picked
// answers now ("start", "guess" or null: see naming.js), and lets go of a
// fruit named for what went before.
export function listenToPicks({ svg, list, control, ring, take, say }) {
  const state = { named: null, choosing: null, down: { pointerType: "", x: 0, y: 0 } };
  const show = () => {
    const words = state.named && namedWords(state.named);
    ring.name(state.named?.name ?? null, words?.centre ?? null);
    control.hidden = !words;
    control.textContent = words?.control ?? "";
  };
  const settle = (next) => {
    const named = next.named !== null && next.named.name !== state.named?.name;
    state.named = next.named;
    show();
    if (named) {
      say(namedWords(next.named).said);
    }
    if (next.take !== null) {
      take(next.take);
    }
  };
  // Where the pointer went down, and its kind: a tap's click may be moved
  // to a target near the finger, and is a PointerEvent only where the
  // browser says so.
  const remember = ({ pointerType, clientX, clientY }) => {
    state.down = { pointerType, x: clientX, y: clientY };
  };
  const picked = (event, name) => {
    if (name !== null) {
      const pointerType = event.pointerType ?? state.down.pointerType;
      settle(pickFruit(state.named, { name, choosing: state.choosing, pointerType }));
    }
  };
  svg.addEventListener("pointerdown", remember);
  list.addEventListener("pointerdown", remember);
  svg.addEventListener("click", (event) => {
    const by = event.pointerType ?? state.down.pointerType;
    if (takesAtOnce(by)) {
      picked(event, fruitUnder(event));
    } else if (state.choosing !== null) {  // a tap names nothing, and hurries no drawing, unless asked
      picked(event, ring.seatAt(state.down.x, state.down.y));
    }
  });
  list.addEventListener("click", (event) => picked(event, fruitUnder(event)));
  control.addEventListener("click", () => settle(takeNamed(state.named, state.choosing)));
  return {
    draw({ game }) {
      const what = game === null ? null : choosingOf({ picking: isPicking(game), asking: game.showing.asking !== null });
      if (what !== state.choosing) {
        state.choosing = what;
        state.named = null;
        show();
      }
    },
  };
}
