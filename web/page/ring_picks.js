// Fruits picked on the ring and in its list, while the program asks for the
// fruit to start with or a guess waits. A click takes the fruit under the
// mouse at once; a tap names the fruit first (game/naming.js), and a second
// tap takes it: the fruit named is the page's state's (game/state.js),
// which the ring's centre, the control beside it and a screen reader follow
// (views/named_view.js). A tap anywhere in the band round the ring goes to
// the seat nearest the finger, and a name in the centre of a small ring to
// its fruit.

import { pickFruit, takeNamed, takesAtOnce } from "../game/naming.js";
import { choosingIn, namedIn, setNamed } from "../game/state.js";

// The fruit under a click, on the ring or in the list, or null.
const fruitUnder = (event) => event.target.closest("[data-fruit]")?.dataset.fruit ?? null;

// Listens to picks on the ring's drawing `svg`, the list `list` and the
// control `control` (a button, shown while a fruit is named). ring is the
// ring's view (ring.js), store the page's store (store.js), and take(name)
// answers with the fruit.
export function listenToPicks({ svg, list, control, ring, store, take }) {
  let down = { pointerType: "", x: 0, y: 0 };
  const settle = (next) => {
    store.commit(setNamed, next.named);
    if (next.take !== null) {
      take(next.take);
    }
  };
  // Where the pointer went down, and its kind: a tap's click may be moved
  // to a target near the finger, and is a PointerEvent only where the
  // browser says so.
  const remember = ({ pointerType, clientX, clientY }) => {
    down = { pointerType, x: clientX, y: clientY };
  };
  const picked = (event, name) => {
    if (name !== null) {
      const pointerType = event.pointerType ?? down.pointerType;
      const { state } = store;
      settle(pickFruit(namedIn(state), { name, choosing: choosingIn(state), pointerType }));
    }
  };
  svg.addEventListener("pointerdown", remember);
  list.addEventListener("pointerdown", remember);
  svg.addEventListener("click", (event) => {
    const by = event.pointerType ?? down.pointerType;
    if (takesAtOnce(by)) {
      picked(event, fruitUnder(event));
    } else if (choosingIn(store.state) !== null) {  // a tap names nothing, and hurries no drawing, unless asked
      // A name shown round the fruit pointed at is that fruit's; elsewhere
      // the band goes to the seat nearest the finger.
      const near = event.target.closest(".near-name")?.dataset.fruit ?? null;
      picked(event, near ?? ring.seatAt(down.x, down.y));
    }
  });
  list.addEventListener("click", (event) => picked(event, fruitUnder(event)));
  control.addEventListener("click", () => settle(takeNamed(namedIn(store.state), choosingIn(store.state))));
}
