// The page's keys, outside the terminal: on the page itself (after a click
// on its background) or on the ring, Space pauses and goes on, the arrows
// go a turn back or on, F and B a link on or back, L shows the program's
// circle or not, and Enter starts a new game once one has ended. A focused
// control keeps its keys. Holding Space down does not pause and go on again
// and again; holding an arrow goes on through the turns. While a guess is
// asked, on the ring, the arrows go round it and Enter picks the fruit they
// came to. Keys typed while the terminal starts go to it as it would send
// them; Tab still moves the focus. P on the page or the ring switches to the
// view for a room; there, Esc comes back, and PageDown and PageUp, which a
// presentation remote sends, go a turn on and back wherever the focus is
// outside the terminal. Once the program reads no more, the terminal leaves
// these keys to the page too, but while a line is typed after the game.
// A control pressed with a mouse, a finger or a pen hands the keys back to
// the page, so that they go on meaning what the notes say; a control
// reached by Tab keeps them, and answers Enter and Space as it should.

const KEY_DATA = { Enter: "\r", Backspace: "\x7f" };

const countKeys = {
  " ": (game, event) => event.repeat || game.pauseOrGoOn(),
  ArrowLeft: (game) => game.back(),
  ArrowRight: (game) => game.on(),
  f: (game) => game.countOne(),
  F: (game) => game.countOne(),
  b: (game) => game.linkBack(),
  B: (game) => game.linkBack(),
};

const pickKeys = {
  ArrowLeft: (game) => game.point(-1),
  ArrowUp: (game) => game.point(-1),
  ArrowRight: (game) => game.point(1),
  ArrowDown: (game) => game.point(1),
  Enter: (game) => game.guessPointed(),
};

// What a key sends as the terminal would, or null for a key it sends nothing
// for here.
function keyData(event) {
  if (event.ctrlKey || event.altKey || event.metaKey) {
    return null;
  }
  return event.key.length === 1 ? event.key : KEY_DATA[event.key] ?? null;
}

const presentKeys = {
  Escape: (view) => view.show(false),
  PageDown: (view, game) => game?.on(),
  PageUp: (view, game) => game?.back(),
};

// Takes a key of the view for a room, if it is one; returns whether it did.
function presentKey(event, { view, links, playing, here, focused, box }) {
  const plain = !(event.altKey || event.ctrlKey || event.metaKey);
  if (plain && here && (event.key === "p" || event.key === "P")) {
    event.preventDefault();
    view.toggle();
    return true;
  }
  if (plain && here && (event.key === "l" || event.key === "L")) {
    event.preventDefault();
    links.toggle();
    return true;
  }
  if (plain && view.presenting() && !box.contains(focused) && Object.hasOwn(presentKeys, event.key)) {
    event.preventDefault();  // nor scroll the page, nor move a control
    presentKeys[event.key](view, playing);
    return true;
  }
  return false;
}

// The keys the page takes from the terminal once the program reads no more.
const PAGE_KEYS = new Set([" ", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "f", "F", "b", "B", "p", "P", "l", "L"]);

// Whether the terminal leaves this key to the page: readsNoMore() tells
// whether the program of the game in play reads no more, and nothing is
// typed after it.
export function leftToPage(event, readsNoMore) {
  const plain = !(event.altKey || event.ctrlKey || event.metaKey);
  return plain && PAGE_KEYS.has(event.key) && readsNoMore();
}

// Hands the keys back to the page after a control in `controls` is pressed
// with a pointer: a button at its click, a list or a slider at its change.
export function handKeysBack(controls) {
  let pressed = null;  // the control a pointer went down on
  controls.addEventListener("pointerdown", (event) => {
    pressed = event.target.closest("button, select, input");
  });
  const handBack = (event) => {
    const control = event.target.closest("button, select, input");
    if (control !== null && control === pressed) {
      pressed = null;
      control.blur();  // the focus goes to the page itself
    }
  };
  controls.addEventListener("click", (event) => {
    if (event.detail > 0 && event.target.closest("button")) {
      handBack(event);  // a click of a pointer, not a key's
    }
  });
  controls.addEventListener("change", handBack);
}

// Listens to the page's keys. game() is the game in play (or null),
// ringKeys the ring's focusable box, terminal the terminal's view, leaves(event)
// whether the terminal leaves a key to the page, typed(data)
// takes what is typed while the terminal starts, newGame() starts one, and
// view switches the view for a room: { presenting(), show(on), toggle() }.
export function listenToKeys({ game, ringKeys, box, terminal, leaves, typed, newGame, view, links }) {
  const body = document.body;
  document.addEventListener("keydown", (event) => {
    const focused = document.activeElement;
    if (!terminal.listening && [body, null, box].includes(focused) && keyData(event) !== null) {
      event.preventDefault();
      typed(keyData(event));
      return;
    }
    // The memory view, scrolled through with the keys, is the count's too.
    const here = focused === body || focused === null || focused === ringKeys || focused.id === "links" ||
      (box.contains(focused) && leaves(event));
    const playing = game();
    if (presentKey(event, { view, links, playing, here, focused, box })) {
      return;
    }
    if (!here || event.altKey || event.ctrlKey || event.metaKey || playing === null) {
      return;
    }
    if (focused === ringKeys && playing.asking && Object.hasOwn(pickKeys, event.key)) {
      event.preventDefault();  // round the ring, not through the turns
      pickKeys[event.key](playing);
    } else if (event.key === "Enter" && playing.ended) {
      event.preventDefault();
      newGame();
    } else if (Object.hasOwn(countKeys, event.key)) {
      event.preventDefault();  // nor scroll the page
      countKeys[event.key](playing, event);
    }
  });
}
