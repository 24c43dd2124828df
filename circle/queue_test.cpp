// The circle, call by call: its links while it fills, what it prints, and
// what each remove takes, against the counting order worked out apart.
#include "circle/queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "circle/counting_order_test_support.h"
#include "circle/queue_test_support.h"
#include "console/streams_test_support.h"
#include "fruit/fruit_io.h"
#include "fruit/fruit_test_support.h"

namespace {

using circle::testing::fill;
using circle::testing::node;
using circle::testing::reports;
using circle::testing::salad;
using console::error_kind;
using console::integer;
using console::testing::raised;
using fruits::catalogue;
using fruits::fruit;
using fruits::fruit_count;

// Each test builds its own circle, drives it through the calls and then reads links, counts and
// nodes straight from the record. The working order is setfruit, add, removestart, then remove
// until the count is 1; some tests break that order or set size by hand to reach counts the calls
// would not give them. Expected values rest on catalogue places counted from 0: APPLE 0,
// CHOKEBERRY 1, LOQUAT 2, PEAR 3, ICE_PLANT 53.
constexpr integer integer_max = std::numeric_limits<integer>::max();
constexpr integer integer_min = std::numeric_limits<integer>::min();

// The node that holds the fruit (the first such node obtained).
node* node_of(salad& clist, fruit item) {
  // Searches the record's store instead of following links, so a node already unlinked from the
  // ring is still found.
  for (node& each : clist.nodes) {
    if (each.info == item) {
      return &each;
    }
  }
  return nullptr;
}

// The circle can't be const here: print moves temp, and the tests of print check where it ends up.
std::string printed(salad& clist) {
  console::testing::scratch_output sink;
  circle::print(clist, sink.out);
  return sink.written();
}

TEST(Circle, LinksWhileFilling) {
  salad clist;
  circle::setfruit(clist, 3);
  EXPECT_EQ(circle::getsize(clist), 0);
  // Fatal on failure, because the checks below dereference head.
  ASSERT_NE(clist.head, nullptr);
  EXPECT_EQ(clist.head, clist.tail);

  circle::add(clist, fruit::APPLE);
  EXPECT_EQ(circle::getsize(clist), 1);
  EXPECT_EQ(clist.head, clist.tail);
  EXPECT_EQ(clist.head->next, nullptr) << "a single element is not a ring yet";
  EXPECT_EQ(clist.nodes.size(), 1u) << "the first element goes into the node setfruit made";

  circle::add(clist, fruit::CHOKEBERRY);
  EXPECT_EQ(clist.head->next, clist.tail);
  EXPECT_EQ(clist.tail->next, clist.head);
  EXPECT_EQ(clist.tail->info, fruit::CHOKEBERRY);
}

// setfruit again starts a new circle in a new node, whatever the count was,
// and leaves the cursor, temp and output where they were.
TEST(Circle, SetfruitAgainStartsAnew) {
  salad clist;
  fill(clist, 3, 4);
  // The search stops with the cursor on LOQUAT and temp on PEAR. The remove then walks APPLE,
  // CHOKEBERRY, LOQUAT, so the cursor ends on an unlinked LOQUAT and temp on CHOKEBERRY, both
  // different from the new head.
  circle::removestart(clist, fruit::PEAR);
  circle::remove(clist);
  node* const cursor = clist.current;
  node* const temp = clist.temp;
  const fruit output = circle::getoutput(clist);
  circle::setfruit(clist, 5);
  EXPECT_EQ(circle::getsize(clist), 0);
  EXPECT_EQ(clist.step, 5);
  // Four nodes from fill and one from the second setfruit; the old ones stay owned by the record,
  // so cursor and temp still name live nodes.
  EXPECT_EQ(clist.nodes.size(), 5u);
  EXPECT_EQ(clist.head, &clist.nodes.back());
  EXPECT_EQ(clist.tail, clist.head);
  EXPECT_EQ(clist.current, cursor);
  EXPECT_EQ(clist.temp, temp);
  EXPECT_EQ(circle::getoutput(clist), output);
}

TEST(Circle, PrintListsTheCatalogueFromHead) {
  salad clist;
  fill(clist, 3);
  std::string expected;
  for (const fruit xx : catalogue) {
    expected += std::string(fruits::name(xx)) + "\n";
  }
  EXPECT_EQ(printed(clist), expected);
  EXPECT_EQ(clist.temp, clist.head) << "54 moves round a ring of 54 come back to head";
}

// A single element prints on its own line and leaves temp on the empty link.
TEST(Circle, PrintOfOneElement) {
  salad clist;
  fill(clist, 3, 1);
  EXPECT_EQ(printed(clist), "APPLE\n");
  EXPECT_EQ(clist.temp, nullptr);
}

TEST(Circle, RemovestartAtHeadMovesHead) {
  salad clist;
  fill(clist, 3);
  // Kept before the call, since head moves on. The search examines head last, after a whole turn,
  // which is why the cursor ends on ICE_PLANT.
  node* apple = clist.head;
  circle::removestart(clist, fruit::APPLE);
  EXPECT_EQ(clist.head, node_of(clist, fruit::CHOKEBERRY));
  EXPECT_EQ(clist.current, node_of(clist, fruit::ICE_PLANT));
  EXPECT_EQ(clist.current->next, clist.head);
  EXPECT_EQ(clist.temp, apple);
  EXPECT_EQ(apple->next, clist.head) << "an unlinked node keeps its next";
  EXPECT_EQ(circle::getsize(clist), 54) << "the count still holds the element taken out";
}

TEST(Circle, RemovestartAtTailLeavesTail) {
  salad clist;
  fill(clist, 3);
  node* ice_plant = clist.tail;
  circle::removestart(clist, fruit::ICE_PLANT);
  EXPECT_EQ(clist.tail, ice_plant) << "tail keeps naming the node taken out";
  EXPECT_EQ(clist.current, node_of(clist, fruit::GARDEN_PEACH_TOMATO));
  EXPECT_EQ(clist.current->next, node_of(clist, fruit::APPLE));
  EXPECT_EQ(clist.head, node_of(clist, fruit::APPLE));
}

TEST(Circle, StepTwoFromApple) {
  const std::vector<fruit> taken = reports(2, fruit::APPLE);
  // The start fruit plus 53 removes, as the count goes from 54 to 1. Fatal, so the indexing below
  // stays in range.
  ASSERT_EQ(taken.size(), 54u);
  // With APPLE (0) out, two links from ICE_PLANT pass CHOKEBERRY (1) and take LOQUAT (2); the next
  // two pass PEAR (3) and take QUINCE (4).
  EXPECT_EQ(taken[1], fruit::LOQUAT);
  EXPECT_EQ(taken[2], fruit::QUINCE);
  EXPECT_EQ(taken[3], fruit::CHOKECHERRY);
  EXPECT_EQ(taken[4], fruit::PLUM);
  EXPECT_EQ(taken[53], fruit::DATE);
  const std::vector<fruit> ring(catalogue.begin(), catalogue.end());
  EXPECT_EQ(taken, circle::testing::counting_order(ring, 0, 2));
}

// Step 1 walks the ring without taking anything out of it.
TEST(Circle, StepOneKeepsTheRing) {
  salad clist;
  fill(clist, 1);
  circle::removestart(clist, fruit::PEAR);
  for (int ii = 0; ii < 53; ++ii) {
    SCOPED_TRACE("remove " + std::to_string(ii + 1));
    circle::remove(clist);
    EXPECT_EQ(circle::getoutput(clist), catalogue[static_cast<std::size_t>(4 + ii) % 54]);
  }
  EXPECT_EQ(circle::getsize(clist), 1);
  int in_ring = 1;
  for (const node* walker = clist.head->next; walker != clist.head; walker = walker->next) {
    ++in_ring;
  }
  EXPECT_EQ(in_ring, 53);
}

// With a step of 0 or less the cursor stays: the same element every time.
TEST(Circle, StepZeroOrLessNeverMoves) {
  for (const integer step : {0, -1, integer_min}) {
    SCOPED_TRACE("step " + std::to_string(step));
    salad clist;
    fill(clist, step);
    circle::removestart(clist, fruit::PEAR);
    for (integer size = 53; size >= 1; --size) {
      SCOPED_TRACE("the remove that leaves " + std::to_string(size));
      circle::remove(clist);
      EXPECT_EQ(circle::getoutput(clist), fruit::LOQUAT);
      EXPECT_EQ(circle::getsize(clist), size);
    }
  }
}

TEST(Circle, RemoveAtCountOneOnlyReports) {
  salad clist;
  fill(clist, 3);
  circle::removestart(clist, fruit::PEACH);
  // Set by hand to reach the last-element branch while the ring still has 53 nodes, so an unwanted
  // walk or unlinking would show.
  clist.size = 1;
  node* cursor = clist.current;
  const node* after = cursor->next;
  circle::remove(clist);
  EXPECT_EQ(circle::getsize(clist), 0);
  EXPECT_EQ(circle::getoutput(clist), fruit::CHOKECHERRY) << "the fruit before PEACH";
  EXPECT_EQ(clist.current, cursor);
  EXPECT_EQ(cursor->next, after);
}

// Broken calling orders end in CONSTRAINT_ERROR: never a null dereference, a
// hang or a silent overflow.
TEST(Circle, BrokenCallingOrdersRaiseConstraintError) {
  const auto constraint = std::optional<error_kind>(error_kind::CONSTRAINT_ERROR);
  {
    salad clist;
    EXPECT_EQ(raised([&] { circle::add(clist, fruit::APPLE); }), constraint)
        << "add before setfruit";
    // With no nodes the search loop runs zero times and falls through to the raise.
    EXPECT_EQ(raised([&] { circle::removestart(clist, fruit::APPLE); }), constraint)
        << "removestart before setfruit";
    EXPECT_EQ(printed(clist), "") << "print of an unset circle writes nothing";
  }
  {
    salad clist;
    fill(clist, 3, 1);
    // The lone node's next is empty, so this raises on the link before any element is compared.
    EXPECT_EQ(raised([&] { circle::removestart(clist, fruit::APPLE); }), constraint)
        << "removestart on a single element";
  }
  {
    salad clist;
    fill(clist, 3);
    EXPECT_EQ(raised([&] { circle::remove(clist); }), constraint) << "remove before removestart";
  }
  {
    salad clist;
    fill(clist, 3, 5);
    EXPECT_EQ(raised([&] { circle::removestart(clist, fruit::PLUM); }), constraint)
        << "an element not in the ring stops the search after one turn";
  }
  {
    salad clist;
    fill(clist, 3);
    circle::removestart(clist, fruit::APPLE);
    // The store still counts 54 nodes while the ring has 53, so the search examines one node twice
    // before giving up.
    EXPECT_EQ(raised([&] { circle::removestart(clist, fruit::APPLE); }), constraint)
        << "an element already taken out";
  }
  {
    salad clist;
    fill(clist, 3, 2);
    clist.size = integer_max;
    EXPECT_EQ(raised([&] { circle::add(clist, fruit::PEAR); }), constraint) << "count overflow";
    // The limit is checked before any node is obtained or linked, so the failed add leaves the
    // count alone.
    EXPECT_EQ(clist.size, integer_max);
  }
  {
    salad clist;
    fill(clist, 3);
    circle::removestart(clist, fruit::APPLE);
    clist.size = integer_min;
    EXPECT_EQ(raised([&] { circle::remove(clist); }), constraint) << "count underflow";
    EXPECT_EQ(clist.size, integer_min);
  }
}

// Below a count of 1, remove goes on walking and unlinking as usual.
TEST(Circle, RemoveBelowCountZeroGoesOn) {
  salad clist;
  fill(clist, 2, 4);
  circle::removestart(clist, fruit::APPLE);
  // The cursor is on PEAR. Two links lead through CHOKEBERRY, which temp takes, to LOQUAT, which
  // is unlinked and reported as the count drops to -1.
  clist.size = 0;
  circle::remove(clist);
  EXPECT_EQ(circle::getsize(clist), -1);
  EXPECT_EQ(circle::getoutput(clist), fruit::LOQUAT);
}

using notes = circle::notes<fruit>;

// Each operation notes the line of the circle's code where it ended, which is
// the line that notes it: read here from the source itself.
TEST(CircleNotes, LineIsWhereTheOperationIsNoted) {
  std::ifstream source(CIRCLE_QUEUE_SOURCE);
  if (!source) {
    GTEST_SKIP() << "the circle's source cannot be read here: " << CIRCLE_QUEUE_SOURCE;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(source, line);) {
    lines.push_back(line);
  }
  salad clist;
  notes noted;
  clist.log = &noted;
  std::vector<int> remove_lines;
  const auto check = [&](std::string_view operation) {
    SCOPED_TRACE(std::string(operation) + " noted at line " + std::to_string(noted.line));
    ASSERT_GE(noted.line, 1);
    ASSERT_LE(static_cast<std::size_t>(noted.line), lines.size());
    const std::string& noting = lines[static_cast<std::size_t>(noted.line) - 1];
    EXPECT_NE(noting.find("noted(clist, operation::" + std::string(operation) + ","),
              std::string::npos)
        << noting;
  };
  circle::setfruit(clist, 3);
  check("setfruit");
  for (const fruit xx : {fruit::APPLE, fruit::CHOKEBERRY, fruit::LOQUAT}) {
    circle::add(clist, xx);
    check("add");
  }
  circle::removestart(clist, fruit::CHOKEBERRY);
  check("removestart");
  circle::remove(clist);
  check("remove");
  remove_lines.push_back(noted.line);
  clist.size = 1;
  circle::remove(clist);
  check("remove");
  remove_lines.push_back(noted.line);
  EXPECT_NE(remove_lines[0], remove_lines[1]) << "a remove at count 1 ends elsewhere";
}

// What a remove notes: the nodes its walk went to, the whole turns it left
// out and the link it set, also where that link is in no ring (step 1 and 0
// write through the stale temp, the node removestart took out).
TEST(CircleNotes, WalkAndLinkOfRemove) {
  struct row {
    integer step;
    std::vector<fruit> walk;
    std::optional<std::vector<fruit>> wrote;  // node, from, to
    bool count_one = false;                   // remove called with size 1
  };
  const row rows[] = {
      {3,
       {fruit::PLUM, fruit::RASPBERRIES, fruit::BLACKBERRY},
       {{fruit::RASPBERRIES, fruit::BLACKBERRY, fruit::CLOUDBERRY}}},
      {2,
       {fruit::PLUM, fruit::RASPBERRIES},
       {{fruit::PLUM, fruit::RASPBERRIES, fruit::BLACKBERRY}}},
      {1, {fruit::PLUM}, {{fruit::PEACH, fruit::PLUM, fruit::RASPBERRIES}}},
      {0, {}, {{fruit::PEACH, fruit::PLUM, fruit::PLUM}}},
      {-5, {}, {{fruit::PEACH, fruit::PLUM, fruit::PLUM}}},
      {3, {}, std::nullopt, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step) + (r.count_one ? " at count 1" : ""));
    salad clist;
    fill(clist, r.step);
    circle::removestart(clist, fruit::PEACH);
    notes noted;
    clist.log = &noted;
    if (r.count_one) {
      clist.size = 1;
    }
    circle::remove(clist);
    EXPECT_EQ(noted.done, circle::operation::remove);
    std::vector<node*> walk;
    for (const fruit xx : r.walk) {
      walk.push_back(node_of(clist, xx));
    }
    EXPECT_EQ(noted.walk, walk);
    EXPECT_EQ(noted.turns_skipped, 0);
    ASSERT_EQ(noted.wrote.has_value(), r.wrote.has_value());
    if (r.wrote) {
      EXPECT_EQ(noted.wrote->node, node_of(clist, (*r.wrote)[0]));
      EXPECT_EQ(noted.wrote->from, node_of(clist, (*r.wrote)[1]));
      EXPECT_EQ(noted.wrote->to, node_of(clist, (*r.wrote)[2]));
      EXPECT_EQ(noted.wrote->node->next, noted.wrote->to);
    }
  }
}

// The longest step walks what is left after its whole turns of the ring,
// ending on the node reported, and the turns make up the rest of the step.
TEST(CircleNotes, LongWalkSkipsWholeTurns) {
  salad clist;
  fill(clist, integer_max);
  circle::removestart(clist, fruit::PEACH);
  notes noted;
  clist.log = &noted;
  for (std::int64_t ring = 53; ring > 1; --ring) {
    SCOPED_TRACE("ring of " + std::to_string(ring));
    circle::forget(noted);
    circle::remove(clist);
    ASSERT_FALSE(noted.walk.empty());
    EXPECT_EQ(noted.walk.back(), clist.current);
    EXPECT_EQ(noted.turns_skipped * ring + static_cast<std::int64_t>(noted.walk.size()),
              std::int64_t{integer_max});
    EXPECT_LE(noted.walk.size(), 2 * clist.nodes.size());
  }
}

// add notes the node it gave the element: the one setfruit made, then each
// new one.
TEST(CircleNotes, AddNotesTheNodeItFilled) {
  salad clist;
  notes noted;
  clist.log = &noted;
  circle::setfruit(clist, 3);
  EXPECT_EQ(noted.stored, nullptr);
  circle::add(clist, fruit::APPLE);
  EXPECT_EQ(noted.stored, &clist.nodes.front());
  circle::add(clist, fruit::CHOKEBERRY);
  EXPECT_EQ(noted.stored, &clist.nodes.back());
  EXPECT_EQ(noted.stored->info, fruit::CHOKEBERRY);
}

}  // namespace
