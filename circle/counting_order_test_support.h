// Test support: the order in which a counting-out game takes the elements of a
// ring, worked out with plain index arithmetic on a vector, independent of the
// circle's links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace circle::testing {

// The elements of `ring` in the order they are taken: the one at `start`
// first, then for a step of 1 or more the step-th one still in the ring,
// counting on from the one after the last taken. With a step of 0 or less the
// cursor never moves: the element before the start is reported every time.
template <typename element>
std::vector<element> counting_order(std::vector<element> ring, std::size_t start,
                                    std::int64_t step) {
  const std::size_t count = ring.size();
  std::vector<element> order{ring[start]};
  if (step <= 0) {
    order.resize(count, ring[(start + count - 1) % count]);
    return order;
  }
  auto at = start;
  ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
  while (!ring.empty()) {
    const auto left = static_cast<std::int64_t>(ring.size());
    at = static_cast<std::size_t>((static_cast<std::int64_t>(at) + (step - 1) % left) % left);
    order.push_back(ring[at]);
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return order;
}

}  // namespace circle::testing
