// The walk of remove is shortened for long steps. These tests hold it to the
// plain walk, link for link, in every state the circle can be driven into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "circle/counting_order_test_support.h"
#include "circle/queue.h"
#include "circle/queue_test_support.h"
#include "console/streams_test_support.h"
#include "fruit/fruit_io.h"
#include "fruit/fruit_test_support.h"

namespace {

using circle::testing::node;
using circle::testing::reports;
using circle::testing::salad;
using console::error_kind;
using console::integer;
using console::testing::raised;
using fruits::catalogue;
using fruits::fruit;
using fruits::fruit_count;

// What the literal walk went through and set, for steps short enough to keep.
struct literal_notes {
  std::vector<node*> walk;
  std::optional<circle::written<fruit>> wrote;
};

// The walk as first written, step links on every call: the reference.
void literal_remove(salad& clist, literal_notes* seen = nullptr) {
  if (clist.size == 1) {
    clist.size = 0;
    clist.output = circle::detail::at(clist.current, "remove").info;
    return;
  }
  --clist.size;
  for (std::int64_t ii = 1; ii <= clist.step; ++ii) {
    clist.current = circle::detail::at(clist.current, "remove").next;
    if (ii == clist.step - 1) {
      clist.temp = clist.current;
    }
    if (seen != nullptr) {
      seen->walk.push_back(clist.current);
    }
  }
  node& taken = circle::detail::at(clist.current, "remove");
  node& before = circle::detail::at(clist.temp, "remove");
  if (seen != nullptr) {
    seen->wrote = circle::written<fruit>{clist.temp, before.next, taken.next};
  }
  before.next = taken.next;
  clist.output = taken.info;
}

// Everything a circle holds, with links as node numbers (-1 for empty).
struct snapshot {
  fruit output;
  integer size;
  integer step;
  int current, head, tail, temp;
  std::vector<int> next;
  std::vector<fruit> info;
  bool operator==(const snapshot&) const = default;
};

snapshot snap(const salad& clist) {
  // Each node's number, indexed once for the whole snapshot: node addresses
  // in order, searched by halves.
  std::vector<std::pair<const node*, int>> numbers;
  numbers.reserve(clist.nodes.size());
  for (const node& each : clist.nodes) {
    numbers.emplace_back(&each, static_cast<int>(numbers.size()));
  }
  std::sort(numbers.begin(), numbers.end());
  const auto number = [&](const node* link) {
    const auto found = std::lower_bound(numbers.begin(), numbers.end(), std::pair(link, 0));
    return found != numbers.end() && found->first == link ? found->second : -1;
  };
  snapshot s{clist.output,
             clist.size,
             clist.step,
             number(clist.current),
             number(clist.head),
             number(clist.tail),
             number(clist.temp),
             {},
             {}};
  s.next.reserve(clist.nodes.size());
  s.info.reserve(clist.nodes.size());
  for (const node& each : clist.nodes) {
    s.next.push_back(number(each.next));
    s.info.push_back(each.info);
  }
  return s;
}

std::string describe(const snapshot& s) {
  std::string text = "output " + std::string(fruits::name(s.output)) + " size " +
                     std::to_string(s.size) + " current " + std::to_string(s.current) + " temp " +
                     std::to_string(s.temp) + " head " + std::to_string(s.head) + " tail " +
                     std::to_string(s.tail);
  return text;
}

// A shortened circle and a literal one, driven through the same calls.
struct twins {
  salad fast;
  salad slow;

  void check(const std::string& what) const {
    ASSERT_EQ(snap(fast), snap(slow)) << what << "\n  shortened: " << describe(snap(fast))
                                      << "\n  literal:   " << describe(snap(slow));
  }
  template <typename call>
  void both(call&& operation, const std::string& what) {
    const auto fast_error = raised([&] { operation(fast); });
    const auto slow_error = raised([&] { operation(slow); });
    ASSERT_EQ(fast_error, slow_error) << what;
    check(what);
  }
  void remove(const std::string& what) {
    const auto fast_error = raised([&] { circle::remove(fast); });
    const auto slow_error = raised([&] { literal_remove(slow); });
    ASSERT_EQ(fast_error, slow_error) << what;
    check(what);
  }
};

// Filling takes no walk, so the twins are compared once it is done.
void fill(twins& t, integer step, int count) {
  circle::testing::fill(t.fast, step, count);
  circle::testing::fill(t.slow, step, count);
  t.check("filled");
}

// Steps around whole turns of every ring size the run passes through, and
// long ones the literal walk can still finish.
std::vector<integer> steps_to_try() {
  std::vector<integer> steps;
  for (integer step = -2; step <= 300; ++step) {
    steps.push_back(step);
  }
  for (integer ring = 1; ring <= 54; ++ring) {
    for (integer turns : {3, 7, 100}) {
      for (integer offset : {-1, 0, 1}) {
        steps.push_back(ring * turns + offset);
      }
    }
  }
  steps.push_back(1000000);
  steps.push_back(std::numeric_limits<integer>::min());
  return steps;
}

// The places of the nodes, in the order obtained (-1 for an empty link), so
// that the twins' links compare.
std::vector<int> places(const salad& clist, const std::vector<node*>& links) {
  std::vector<int> numbers;
  for (const node* link : links) {
    int number = -1;
    for (std::size_t ii = 0; ii < clist.nodes.size(); ++ii) {
      if (&clist.nodes[ii] == link) {
        number = static_cast<int>(ii);
      }
    }
    numbers.push_back(number);
  }
  return numbers;
}

// The nodes in the ring that the cursor's next leads into.
std::int64_t ring_size(const salad& clist) {
  const node* start = clist.current->next;
  std::int64_t count = 1;
  for (const node* walker = start->next; walker != start; walker = walker->next) {
    ++count;
  }
  return count;
}

TEST(ShortenedWalk, MatchesTheLiteralWalkInTheProgramsOrder) {
  for (const integer step : steps_to_try()) {
    const std::string what = "step " + std::to_string(step);
    twins t;
    fill(t, step, fruit_count);
    t.both([](salad& c) { circle::removestart(c, fruit::PEACH); }, what);
    // What the shortened walk notes is the literal walk after its skipped
    // turns: in the game's order every walk starts on the ring.
    circle::notes<fruit> noted;
    t.fast.log = &noted;
    const bool kept = step <= 20000;
    while (circle::getsize(t.fast) > 1) {
      const std::int64_t ring = ring_size(t.fast);
      circle::forget(noted);
      literal_notes seen;
      const auto slow_error = raised([&] { literal_remove(t.slow, kept ? &seen : nullptr); });
      const auto fast_error = raised([&] { circle::remove(t.fast); });
      ASSERT_EQ(fast_error, slow_error) << what;
      t.check(what);
      if (testing::Test::HasFatalFailure()) {
        return;
      }
      EXPECT_EQ(static_cast<std::int64_t>(noted.walk.size()) + noted.turns_skipped * ring,
                std::max<std::int64_t>(step, 0))
          << what;
      if (kept) {
        ASSERT_GE(seen.walk.size(), noted.walk.size()) << what;
        const std::vector<node*> last(
            seen.walk.end() - static_cast<std::ptrdiff_t>(noted.walk.size()), seen.walk.end());
        EXPECT_EQ(places(t.fast, noted.walk), places(t.slow, last)) << what;
        ASSERT_EQ(noted.wrote.has_value(), seen.wrote.has_value()) << what;
        if (seen.wrote) {
          EXPECT_EQ(places(t.fast, {noted.wrote->node, noted.wrote->from, noted.wrote->to}),
                    places(t.slow, {seen.wrote->node, seen.wrote->from, seen.wrote->to}))
              << what;
        }
      }
    }
  }
}

// Steps too long for the literal walk are held to the plain counting order.
TEST(ShortenedWalk, ExtremeStepsCountAsExpected) {
  constexpr integer biggest = std::numeric_limits<integer>::max();
  for (const integer step : {biggest, biggest - 1, biggest - 53, 1000000000, 999999999}) {
    for (const fruit start : {fruit::APPLE, fruit::PEACH, fruit::ICE_PLANT}) {
      const std::vector<fruit> ring(catalogue.begin(), catalogue.end());
      EXPECT_EQ(reports(step, start),
                circle::testing::counting_order(
                    ring, static_cast<std::size_t>(fruits::position(start)), step))
          << "step " << step << " from " << name(start);
    }
  }
}

// Calling orders the program never uses: add after a removal (behind a tail
// already taken out), print between removals (it moves temp, which a later
// remove writes through), removestart again, setfruit again, remove below a
// count of 0, and empty links. Random sequences, both circles in lockstep.
TEST(ShortenedWalk, MatchesTheLiteralWalkInAnyCallingOrder) {
  std::mt19937 random(20261215);
  const std::vector<integer> steps = steps_to_try();
  auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  auto any_fruit = [&] { return catalogue[static_cast<std::size_t>(pick(fruit_count))]; };
  for (int round = 0; round < 400; ++round) {
    integer step = steps[static_cast<std::size_t>(pick(static_cast<int>(steps.size())))];
    if (step > 20000) {
      step = 20000 + pick(50);
    }
    twins t;
    fill(t, step, pick(3) == 0 ? pick(4) : 2 + pick(70));
    for (int call = 0; call < 120; ++call) {
      const std::string what = "round " + std::to_string(round) + " call " + std::to_string(call) +
                               " step " + std::to_string(step);
      switch (pick(12)) {
        case 0: {
          const fruit item = any_fruit();
          t.both([&](salad& c) { circle::add(c, item); }, what + " add");
          break;
        }
        case 1:
        case 2: {
          const fruit item = any_fruit();
          t.both([&](salad& c) { circle::removestart(c, item); }, what + " removestart");
          break;
        }
        case 3: {
          std::string printed[2];
          int which = 0;
          t.both(
              [&](salad& c) {
                console::testing::scratch_output sink;
                circle::print(c, sink.out);
                printed[which++] = sink.written();
              },
              what + " print");
          EXPECT_EQ(printed[0], printed[1]) << what;
          break;
        }
        case 4:
          if (pick(10) == 0) {
            t.both([&](salad& c) { circle::setfruit(c, step); }, what + " setfruit");
          }
          break;
        default:
          t.remove(what + " remove");
      }
      if (testing::Test::HasFatalFailure()) {
        return;
      }
    }
  }
}

}  // namespace
