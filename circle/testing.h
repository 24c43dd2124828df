// Test helper: the order in which a counting-out game over the catalogue takes
// the fruits, worked out with plain index arithmetic on a vector, independent
// of the circle's links.
#pragma once

#include <cstdint>
#include <vector>

#include "fruit/fruit.h"

namespace circle::testing {

// The 54 fruits in the order they are taken: the start fruit first, then for a
// step of 1 or more the step-th one still in the circle, counting on from the
// one after the last taken. With a step of 0 or less the cursor never moves:
// the fruit before the start fruit is reported every time.
inline std::vector<fruit> expected_order(std::int64_t step, fruit start) {
  std::vector<fruit> ring(catalogue.begin(), catalogue.end());
  std::vector<fruit> order{start};
  auto at = static_cast<std::size_t>(position(start));
  ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
  if (step <= 0) {
    const fruit before = catalogue[(at + fruit_count - 1) % fruit_count];
    while (order.size() < fruit_count) {
      order.push_back(before);
    }
    return order;
  }
  while (!ring.empty()) {
    const auto size = static_cast<std::int64_t>(ring.size());
    at = static_cast<std::size_t>((static_cast<std::int64_t>(at) + (step - 1) % size) % size);
    order.push_back(ring[at]);
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return order;
}

}  // namespace circle::testing
