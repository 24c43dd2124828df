// Test support: a circle of fruits, as the circle's tests build and run it.
#pragma once

#include <cstddef>
#include <vector>

#include "circle/queue.h"
#include "fruit/fruit.h"

namespace circle::testing {

using salad = queue<fruits::fruit>;
using node = onewaylistnode<fruits::fruit>;

// Starts the circle with the step and adds `count` fruits in catalogue
// order, going round the catalogue again past its end.
inline void fill(salad& clist, console::integer step, int count = fruits::fruit_count) {
  setfruit(clist, step);
  for (int xx = 0; xx < count; ++xx) {
    add(clist, fruits::catalogue[static_cast<std::size_t>(xx % fruits::fruit_count)]);
  }
}

// Reports of every remove until the count reaches 1, as the program runs
// the whole catalogue from the start fruit.
inline std::vector<fruits::fruit> reports(console::integer step, fruits::fruit start) {
  salad clist;
  fill(clist, step);
  removestart(clist, start);
  std::vector<fruits::fruit> taken{start};
  while (getsize(clist) > 1) {
    remove(clist);
    taken.push_back(getoutput(clist));
  }
  return taken;
}

}  // namespace circle::testing
