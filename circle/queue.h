// A circle of elements in a singly linked ring, taken out by counting: first a
// named element, then again and again the element a fixed number of links on.
//
// The element type must be a discrete type that can be compared for equality
// and written by put(console::outstream&, queue_type), found by argument-
// dependent lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "console/errors.h"
#include "console/streams.h"

namespace circle {

using console::integer;

template <typename queue_type>
struct onewaylistnode;

// A link to one node, or empty.
template <typename queue_type>
using nodepointer = onewaylistnode<queue_type>*;

template <typename queue_type>
struct onewaylistnode {
  queue_type info{};                       // the element held
  nodepointer<queue_type> next = nullptr;  // the following node; kept when the node is unlinked
};

// The operations that change a circle, as its notes name them.
enum class operation : unsigned char { setfruit, add, removestart, remove };

// A link that remove set: the next of node went from `from` to `to`.
template <typename queue_type>
struct written {
  nodepointer<queue_type> node;
  nodepointer<queue_type> from;
  nodepointer<queue_type> to;
};

// What the operations did, for a trace of the circle as it works. A circle
// record whose log names one notes in it, as each operation ends, which it
// was and the line of this file where it ended; remove adds every node its
// walk went to, the whole turns of the ring it left out, and the link it set.
// The circle only adds to the notes: whoever reads them empties them
// (forget) before the next operation. With no log nothing is noted.
template <typename queue_type>
struct notes {
  operation done = operation::setfruit;       // the latest operation
  int line = 0;                               // where in this file it ended
  nodepointer<queue_type> stored = nullptr;   // add: the node given the element
  std::vector<nodepointer<queue_type>> walk;  // remove: each node current went to
  std::int64_t turns_skipped = 0;             // remove: whole turns not walked
  std::optional<written<queue_type>> wrote;   // remove: the next it set, if any
};

// Empties the notes, keeping the room of the walk.
template <typename queue_type>
void forget(notes<queue_type>& log) {
  log.stored = nullptr;
  log.walk.clear();
  log.turns_skipped = 0;
  log.wrote.reset();
}

// The circle record. Its states, each entered by the call named:
//   unset     default-initialised: every link empty.
//   started   setfruit: head and tail name one node with no element; size 0.
//   filling   add: size counts the elements; from the second add on, next
//             from head visits them in order of the calls and the next of
//             tail is head. With one element, that node's next is empty.
//   counting  removestart: one node is unlinked, yet size still counts it, so
//             from here on size is one more than the nodes in the ring; each
//             remove lowers size by 1 and reports one element.
// Taking an element out only unlinks its node: the node keeps its next, and
// current or temp may still name it. Every node is owned by the record and
// released when the record goes away, never one by one.
template <typename queue_type>
struct queue {
  queue_type output{};                        // the element reported by the latest remove
  integer size = 0;                           // the count that bounds the elimination
  integer step = 0;                           // links each remove walks
  nodepointer<queue_type> current = nullptr;  // the cursor
  nodepointer<queue_type> head = nullptr;     // the first node added
  nodepointer<queue_type> tail = nullptr;     // the last node added
  nodepointer<queue_type> temp = nullptr;     // working link; remove writes through it
  // Every node obtained, in the order obtained. A deque never moves what it
  // holds, so the links stay good while it grows.
  std::deque<onewaylistnode<queue_type>> nodes;
  notes<queue_type>* log = nullptr;  // where the operations note what they did, or none

  queue() = default;
  queue(const queue&) = delete;  // the links point into this record's own nodes
  queue& operator=(const queue&) = delete;
};

namespace detail {

// The node a link names. Raises CONSTRAINT_ERROR for an empty link: that only
// happens when the calling order is broken.
template <typename queue_type>
onewaylistnode<queue_type>& at(nodepointer<queue_type> link, const char* operation) {
  if (link == nullptr) {
    console::raise(console::error_kind::CONSTRAINT_ERROR,
                   {"circle ", operation, ": empty link followed"});
  }
  return *link;
}

template <typename queue_type>
nodepointer<queue_type> obtain(queue<queue_type>& clist) {
  return &clist.nodes.emplace_back();
}

// Notes, when the circle has a log, that the operation ended at the line
// given (__LINE__ where it is called), and the node an add gave its element.
template <typename queue_type>
void noted(queue<queue_type>& clist, operation done, int line,
           nodepointer<queue_type> stored = nullptr) {
  if (clist.log != nullptr) {
    clist.log->done = done;
    clist.log->line = line;
    clist.log->stored = stored;
  }
}

// Adds a node to the walk noted. Kept out of line, so that remove, and what
// runs it, stay as small as without a log.
template <typename queue_type>
[[gnu::noinline]] void add_passed(notes<queue_type>& log, nodepointer<queue_type> node) {
  log.walk.push_back(node);
}

// Notes a node that the walk of remove went to.
template <typename queue_type>
void passed(queue<queue_type>& clist, nodepointer<queue_type> node) {
  if (clist.log != nullptr) {
    add_passed(*clist.log, node);
  }
}

// Sets the next of the node a link names, as remove does, noting the link
// it set and what it was before.
template <typename queue_type>
void set_next(queue<queue_type>& clist, nodepointer<queue_type> link, nodepointer<queue_type> to) {
  onewaylistnode<queue_type>& node = at(link, "remove");
  if (clist.log != nullptr) {
    clist.log->wrote = written<queue_type>{link, node.next, to};
  }
  node.next = to;
}

// How many links to walk from the cursor to end where a walk of `links` links
// ends, passing the same node just before the end. Past the number of nodes
// there are, a walk can only go round a ring, so whole turns of it are
// dropped. The turn is measured on the links themselves, since size need not
// match the nodes in the ring. Short walks are left alone. The turns dropped
// go into the circle's notes, when it has a log.
template <typename queue_type>
std::int64_t shortened(const queue<queue_type>& clist, integer links) {
  const auto count = static_cast<std::int64_t>(clist.nodes.size());
  if (links <= 2 * count) {
    return links;
  }
  // count links from the cursor pass count + 1 nodes, so unless an empty
  // link comes first (the full walk then raises on it), the walk has by now
  // met a node twice and stands on its ring.
  nodepointer<queue_type> probe = clist.current;
  for (std::int64_t ii = 0; ii < count && probe != nullptr; ++ii) {
    probe = probe->next;
  }
  if (probe == nullptr) {
    return links;
  }
  // A ring has at most count nodes, so the way back to the probe is no longer.
  std::int64_t turn = 0;
  nodepointer<queue_type> walker = probe;
  do {
    walker = at(walker, "remove").next;
    ++turn;
  } while (walker != probe && turn <= count);
  if (walker != probe) {
    console::raise(console::error_kind::CONSTRAINT_ERROR, {"circle remove: walk found no ring"});
  }
  // Both the end and the node before it lie on the ring after count links.
  const std::int64_t lead = count + 1;
  if (clist.log != nullptr) {
    clist.log->turns_skipped = (links - lead) / turn;
  }
  return lead + (links - lead) % turn;
}

}  // namespace detail

// Starts the circle: obtains the first node, which head and tail name, and sets
// size to 0 and the step. current, temp and output are left as they are.
// Throws std::bad_alloc when no node can be had, as add does.
template <typename queue_type>
void setfruit(queue<queue_type>& clist, integer step) {
  clist.head = detail::obtain(clist);
  clist.tail = clist.head;
  clist.size = 0;
  clist.step = step;
  detail::noted(clist, operation::setfruit, __LINE__);
}

// Adds an element behind tail: the first one goes into the node setfruit made,
// every later one into a new node, closing the ring. Raises CONSTRAINT_ERROR
// before setfruit, or when size would overflow.
template <typename queue_type>
void add(queue<queue_type>& clist, queue_type inelement) {
  if (clist.size == std::numeric_limits<integer>::max()) {
    console::raise(console::error_kind::CONSTRAINT_ERROR, {"circle add: count overflow"});
  }
  if (clist.size == 0) {
    detail::at(clist.head, "add").info = inelement;
  } else {
    clist.temp = detail::obtain(clist);
    clist.temp->info = inelement;
    detail::at(clist.tail, "add").next = clist.temp;
    clist.tail = clist.temp;
    clist.tail->next = clist.head;
  }
  ++clist.size;
  // The element went into head when it is the only one, else into the new tail.
  detail::noted(clist, operation::add, __LINE__, clist.size == 1 ? clist.head : clist.tail);
}

// Takes out the first node after head (head itself last) that holds outelement.
// Afterwards current is its predecessor, temp is the unlinked node, head has
// moved on if it was that node, and tail and size are unchanged. Raises
// CONSTRAINT_ERROR on an empty link, or when a full turn finds no such element.
template <typename queue_type>
void removestart(queue<queue_type>& clist, queue_type outelement) {
  clist.temp = clist.head;
  // Every node the search can reach is among the first nodes.size() it
  // examines; after that it would only go round again.
  for (std::size_t examined = 0; examined < clist.nodes.size(); ++examined) {
    onewaylistnode<queue_type>& before = detail::at(clist.temp, "removestart");
    if (detail::at(before.next, "removestart").info == outelement) {
      clist.current = clist.temp;
      clist.temp = before.next;
      before.next = clist.temp->next;
      if (clist.temp == clist.head) {
        clist.head = clist.temp->next;
      }
      detail::noted(clist, operation::removestart, __LINE__);
      return;
    }
    clist.temp = before.next;
  }
  console::raise(console::error_kind::CONSTRAINT_ERROR,
                 {"circle removestart: element not in the circle"});
}

// Lowers size by 1 and reports, in output, the element step links on from the
// cursor, unlinking it through temp (the node one link before it, for a step
// of 2 or more). With size 1 it only reports the cursor's element and sets
// size to 0. A step of 1 keeps temp as it was, and a step of 0 or less does not
// move the cursor. Raises CONSTRAINT_ERROR on an empty link, or when size
// would overflow.
template <typename queue_type>
void remove(queue<queue_type>& clist) {
  if (clist.size == 1) {
    clist.size = 0;
    clist.output = detail::at(clist.current, "remove").info;
    detail::noted(clist, operation::remove, __LINE__);
    return;
  }
  if (clist.size == std::numeric_limits<integer>::min()) {
    console::raise(console::error_kind::CONSTRAINT_ERROR, {"circle remove: count overflow"});
  }
  --clist.size;
  const std::int64_t links = detail::shortened(clist, clist.step);
  for (std::int64_t ii = 1; ii <= links; ++ii) {
    clist.current = detail::at(clist.current, "remove").next;
    if (ii == links - 1) {
      clist.temp = clist.current;
    }
    detail::passed(clist, clist.current);
  }
  onewaylistnode<queue_type>& taken = detail::at(clist.current, "remove");
  detail::set_next(clist, clist.temp, taken.next);
  clist.output = taken.info;
  detail::noted(clist, operation::remove, __LINE__);
}

template <typename queue_type>
integer getsize(const queue<queue_type>& clist) {
  return clist.size;
}

template <typename queue_type>
queue_type getoutput(const queue<queue_type>& clist) {
  return clist.output;
}

// Writes size elements from head on, one a line, and leaves temp on the node
// after the last one written. Raises CONSTRAINT_ERROR on an empty link, and
// DEVICE_ERROR when a write fails.
template <typename queue_type>
void print(queue<queue_type>& clist, console::outstream& out = console::standard_output) {
  clist.temp = clist.head;
  const std::int64_t count = clist.size;
  for (std::int64_t ii = 1; ii <= count; ++ii) {
    put(out, detail::at(clist.temp, "print").info);
    console::new_line(out);
    clist.temp = clist.temp->next;
  }
}

}  // namespace circle
