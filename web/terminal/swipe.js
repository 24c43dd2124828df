// A swipe on the terminal scrolls its history, a row for each row's height
// the finger moves, while there is history that way; past either end the
// page scrolls instead, as it would without the terminal.

// Returns { start(y), move(y) }. room(direction) is how many rows the
// terminal can scroll that way (-1: back into its history, 1: on to its
// newest row), rowHeight() a row's height in the finger's units. move gives
// { rows, claim }: how many rows to scroll (negative: back), and whether the
// terminal takes this move, so that the page does not scroll with it.
// A swipe left to the page stays the page's to its end.
export function makeSwipe({ room, rowHeight }) {
  let last = null;  // where the finger was; null once the swipe is not the terminal's
  let carried = 0;  // what it moved by that has not made a whole row yet
  return {
    // Where the finger is, or null for a touch that is no swipe.
    start(y) {
      last = y;
      carried = 0;
    },
    move(y) {
      if (last === null) {
        return { rows: 0, claim: false };
      }
      carried += last - y;  // a finger moving up brings newer rows
      last = y;
      const direction = Math.sign(carried);
      const left = direction === 0 ? 0 : room(direction);
      if (direction !== 0 && left <= 0) {
        last = null;
        return { rows: 0, claim: false };
      }
      const height = rowHeight();
      const whole = Math.min(Math.floor(Math.abs(carried) / height), left);
      const rows = whole === 0 ? 0 : direction * whole;
      carried -= rows * height;
      return { rows, claim: true };
    },
  };
}
