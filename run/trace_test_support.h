// Test support: the trace a game calls for, worked out apart from the
// program's writer: the circle driven in the game's order with its notes
// read after each operation, as the circle's own tests see them, and each
// line put together by plain string building. For the trace's unit tests and
// the end-to-end tests of the whole program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "circle/queue.h"
#include "fruit/fruit.h"

namespace elimination::testing {

using salad = circle::queue<fruits::fruit>;
using node = circle::onewaylistnode<fruits::fruit>;

// The place of the node a link names, in the order obtained, as JSON.
inline std::string place_of(const salad& clist, const node* link) {
  std::size_t place = 0;
  for (const node& each : clist.nodes) {
    if (&each == link) {
      return std::to_string(place);
    }
    ++place;
  }
  return "null";
}

inline std::string quoted_name(fruits::fruit item) {
  return "\"" + std::string(fruits::name(item)) + "\"";
}

// The address of a node as the trace writes it.
inline std::string address_of(const node& each) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (auto bits = reinterpret_cast<std::uintptr_t>(&each); bits != 0 || text.empty(); bits /= 16) {
    text.insert(text.begin(), digits[bits % 16]);
  }
  return "0x" + text;
}

// The line for the circle after the operation its notes tell. In a game the
// only element without a value is that of the node setfruit makes, until the
// first add; output has none until the first remove. With addresses false,
// each node's address is left out, as without_addresses leaves it out.
inline std::string trace_line(const salad& clist, const circle::notes<fruits::fruit>& noted,
                              bool removed, bool with_addresses = true) {
  using circle::operation;
  const char* const operations[] = {"setfruit", "add", "removestart", "remove"};
  std::string line = std::string("{\"operation\":\"") + operations[static_cast<int>(noted.done)] +
                     "\",\"line\":" + std::to_string(noted.line);
  line += ",\"record\":{\"output\":" + (removed ? quoted_name(clist.output) : "null") +
          ",\"size\":" + std::to_string(clist.size) + ",\"step\":" + std::to_string(clist.step) +
          ",\"current\":" + place_of(clist, clist.current) +
          ",\"head\":" + place_of(clist, clist.head) + ",\"tail\":" + place_of(clist, clist.tail) +
          ",\"temp\":" + place_of(clist, clist.temp) + "},\"nodes\":[";
  const bool empty_first = noted.done == operation::setfruit;
  for (const node& each : clist.nodes) {
    line += &each == &clist.nodes.front() ? "" : ",";
    line += "{\"info\":" +
            (empty_first && &each == &clist.nodes.front() ? "null" : quoted_name(each.info)) +
            ",\"next\":" + place_of(clist, each.next);
    if (with_addresses) {
      line += ",\"address\":\"" + address_of(each) + "\"";
    }
    line += "}";
  }
  line += "]";
  if (noted.done == operation::remove) {
    line += ",\"walk\":[";
    for (std::size_t ii = 0; ii < noted.walk.size(); ++ii) {
      line += (ii == 0 ? "" : ",") + place_of(clist, noted.walk[ii]);
    }
    line += "],\"turns_skipped\":" + std::to_string(noted.turns_skipped) + ",\"wrote\":";
    if (noted.wrote) {
      line += "{\"node\":" + place_of(clist, noted.wrote->node) +
              ",\"from\":" + place_of(clist, noted.wrote->from) +
              ",\"to\":" + place_of(clist, noted.wrote->to) + "}";
    } else {
      line += "null";
    }
  }
  return line + "}\n";
}

// Every line of the trace of a game with this step from this fruit, without
// the nodes' addresses, which differ from run to run.
inline std::vector<std::string> game_trace(console::integer step, fruits::fruit start) {
  salad clist;
  circle::notes<fruits::fruit> noted;
  clist.log = &noted;
  std::vector<std::string> lines;
  bool removed = false;
  const auto told = [&] {
    removed = removed || noted.done == circle::operation::remove;
    lines.push_back(trace_line(clist, noted, removed, false));
    circle::forget(noted);
  };
  circle::setfruit(clist, step);
  told();
  for (const fruits::fruit xx : fruits::catalogue) {
    circle::add(clist, xx);
    told();
  }
  circle::removestart(clist, start);
  told();
  while (circle::getsize(clist) > 1) {
    circle::remove(clist);
    told();
  }
  return lines;
}

// The line with each node's address taken out, and the addresses in order.
inline std::string without_addresses(const std::string& line, std::vector<std::string>& addresses) {
  const std::string key = ",\"address\":\"";
  std::string rest;
  std::size_t from = 0;
  for (std::size_t at; (at = line.find(key, from)) != std::string::npos;) {
    const std::size_t begins = at + key.size();
    const std::size_t ends = line.find('"', begins);
    if (ends == std::string::npos) {
      break;
    }
    rest += line.substr(from, at - from);
    addresses.push_back(line.substr(begins, ends - begins));
    from = ends + 1;
  }
  return rest + line.substr(from);
}

}  // namespace elimination::testing
