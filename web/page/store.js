// The page's one state (game/state.js), changed in one place. commit(move,
// ...with_) makes the move of the state, a pure function of it, keeps the
// state it returns, hands it and the state before to each view's draw, and
// then arms the pace: the pacer is only a timer, at the state's pace, for
// the move of the count that the state says comes next.

import { inGame } from "../game/state.js";
import { due, tick } from "../game/showing.js";

// Returns the store of `state`, drawn by `views` (each { draw(state, old) }),
// with the count paced by `pacer` (pacing.js). The views are drawn once
// from the state given, as from nothing.
export function makeStore(state, { views, pacer }) {
  const store = { state, views, pacer, armed: null };
  draw(store, { page: null, game: null });
  arm(store);
  return {
    get state() {
      return store.state;
    },
    commit: (move, ...with_) => commit(store, move, ...with_),
  };
}

function commit(store, move, ...with_) {
  const old = store.state;
  store.state = move(old, ...with_);
  draw(store, old);
  arm(store);
}

function draw({ state, views }, old) {
  for (const view of views) {
    view.draw(state, old);
  }
}

// Arms the pacer for the count's next move, unless it is armed for it
// already: a move armed keeps its time, whatever else changed.
function arm(store) {
  const { pacer } = store;
  if (pacer.speed !== store.state.page.pace) {
    // A faster pace may make the moves due at once, each committed: the
    // state is read once they are made.
    pacer.setSpeed(store.state.page.pace);
  }
  const { game } = store.state;
  const move = game === null ? null : due(game.record, game.showing);
  const key = move && `${game.id}.${move.turn}.${move.hop}.${move.ask}`;
  if (key === store.armed) {
    return;
  }
  store.armed = key;
  if (move === null) {
    pacer.clear();
    return;
  }
  const made = () => {
    store.armed = null;
    commit(store, inGame, game.id, tick);
  };
  pacer.arm(made, move.ask ? {} : { wait: move.wait, fruits: 1 });  // a question comes at once
}
