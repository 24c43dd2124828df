// Guess mode: before each turn after the first, the player picks the fruit
// the count will take next; the program's own report of the turn answers.
// The start fruit is not guessed, the player having chosen it.

// Returns the guesses of one game:
//   ask(turn) waits for a pick for that turn (null: for none); asking is
//     that turn, or null.
//   pick(name) takes the pick for the turn asked, and returns that turn.
//   answer(turn, name): the program took name at that turn. Returns whether
//     the pick was right, or null for a turn not guessed.
//   of(turn): { pick, taken, right } for a turn picked (taken and right null
//     until it is answered), or null.
//   picked: how many turns were picked, answered how many were answered.
//   score: "3 of 4 right", over the turns answered.
export function makeGuesses() {
  const turns = new Map();  // turn -> { pick, taken, right }
  let asking = null;
  let answered = 0;
  let right = 0;
  return {
    get asking() {
      return asking;
    },
    ask(turn) {
      asking = turn;
    },
    pick(name) {
      if (asking === null) {
        throw new Error("no turn is asked");
      }
      const turn = asking;
      asking = null;
      turns.set(turn, { pick: name, taken: null, right: null });
      return turn;
    },
    answer(turn, name) {
      const guess = turns.get(turn);
      if (!guess || guess.taken !== null) {
        return guess?.right ?? null;
      }
      guess.taken = name;
      guess.right = guess.pick === name;
      answered += 1;
      right += guess.right ? 1 : 0;
      return guess.right;
    },
    of(turn) {
      return turns.get(turn) ?? null;
    },
    // How many turns were picked.
    get picked() {
      return turns.size;
    },
    get answered() {
      return answered;
    },
    get score() {
      return `${right} of ${answered} right`;
    },
  };
}
