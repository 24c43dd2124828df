// A new game asked for while a game is under way, one that has shown a turn
// or has picks: the page asks, in a panel of its own and not in a browser
// dialog, before ending it.

// Returns playAsked(asked), which plays the game asked for (a link's
// reading, see link.js) at once if nothing would be lost, and otherwise
// shows the panel, with what the game under way has come to, and plays it
// only if the player says so. underWay() tells whether a game is under way,
// describe() says what it has come to, play(asked) plays a game, and kept()
// follows the player's keeping the game under way.
export function askBeforeDropping(panel, { underWay, describe, play, kept }) {
  const text = panel.querySelector("[data-drop=text]");
  const end = panel.querySelector("[data-drop=end]");
  const keep = panel.querySelector("[data-drop=keep]");
  let pending = null;  // the game asked for, while the panel asks
  const close = () => {
    pending = null;
    panel.hidden = true;
  };
  end.addEventListener("click", () => {
    const asked = pending;
    close();
    play(asked);
  });
  keep.addEventListener("click", () => {
    close();
    kept();
    document.getElementById("status").scrollIntoView({ block: "nearest" });
  });
  return (asked) => {
    if (!underWay()) {
      close();
      play(asked);
      return;
    }
    pending = asked;
    text.textContent = `${describe()} End it and play the new game?`;
    panel.hidden = false;
    keep.focus();
  };
}
