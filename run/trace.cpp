// The trace's lines: the circle's record and nodes, as JSON.
#include "run/trace.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "console/errors.h"
#include "console/platform.h"
#include "console/short_text.h"

namespace elimination::trace {

namespace {

std::string_view name(circle::operation done) {
  switch (done) {
    case circle::operation::setfruit:
      return "setfruit";
    case circle::operation::add:
      return "add";
    case circle::operation::removestart:
      return "removestart";
    case circle::operation::remove:
      return "remove";
  }
  return "unknown";
}

template <typename number>
void append_number(std::string& line, number value, int base = 10) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, base).ptr;
  line.append(digits.data(), end);
}

void append_name(std::string& line, fruits::fruit item) {
  line += '"';
  line += fruits::name(item);  // capitals and underscores: nothing to escape
  line += '"';
}

// The place of each node in the order obtained, found by address.
struct places {
  std::vector<std::pair<const salad::node*, std::size_t>> sorted;

  explicit places(const salad::queue& clist) {
    sorted.reserve(clist.nodes.size());
    for (const salad::node& each : clist.nodes) {
      sorted.emplace_back(&each, sorted.size());
    }
    std::sort(sorted.begin(), sorted.end());
  }

  std::optional<std::size_t> of(const salad::node* link) const {
    const auto found =
        std::lower_bound(sorted.begin(), sorted.end(), std::pair(link, std::size_t{0}));
    if (found == sorted.end() || found->first != link) {
      return std::nullopt;
    }
    return found->second;
  }
};

void append_link(std::string& line, const places& at, const salad::node* link) {
  if (const std::optional<std::size_t> place = at.of(link)) {
    append_number(line, *place);
  } else {
    line += "null";
  }
}

void append_record(std::string& line, const log& traced, const places& at,
                   const salad::queue& clist) {
  line += "{\"output\":";
  if (traced.output_set) {
    append_name(line, clist.output);
  } else {
    line += "null";
  }
  line += ",\"size\":";
  append_number(line, clist.size);
  line += ",\"step\":";
  append_number(line, clist.step);
  const std::pair<std::string_view, const salad::node*> links[] = {
      {"current", clist.current}, {"head", clist.head}, {"tail", clist.tail}, {"temp", clist.temp}};
  for (const auto& [field, link] : links) {
    line += ",\"";
    line += field;
    line += "\":";
    append_link(line, at, link);
  }
  line += '}';
}

void append_nodes(std::string& line, const log& traced, const places& at,
                  const salad::queue& clist) {
  line += '[';
  std::size_t place = 0;
  for (const salad::node& each : clist.nodes) {
    line += place == 0 ? "{\"info\":" : ",{\"info\":";
    if (traced.info_set[place]) {
      append_name(line, each.info);
    } else {
      line += "null";
    }
    line += ",\"next\":";
    append_link(line, at, each.next);
    line += ",\"address\":\"0x";
    append_number(line, reinterpret_cast<std::uintptr_t>(&each), 16);
    line += "\"}";
    ++place;
  }
  line += ']';
}

void append_walk(std::string& line, const places& at, const salad::notes& noted) {
  line += ",\"walk\":[";
  bool first = true;
  for (const salad::node* passed : noted.walk) {
    if (!first) {
      line += ',';
    }
    first = false;
    append_link(line, at, passed);
  }
  line += "],\"turns_skipped\":";
  append_number(line, noted.turns_skipped);
  line += ",\"wrote\":";
  if (noted.wrote) {
    line += "{\"node\":";
    append_link(line, at, noted.wrote->node);
    line += ",\"from\":";
    append_link(line, at, noted.wrote->from);
    line += ",\"to\":";
    append_link(line, at, noted.wrote->to);
    line += '}';
  } else {
    line += "null";
  }
}

// The error when the file cannot be opened: its path, escaped as messages
// escape what they show, and the reason.
console::failure open_failure(const log& traced, const char* path, int code) {
  console::failure error =
      console::make_failure(console::error_kind::DEVICE_ERROR, {traced.file.name, " \""});
  console::append_escaped(error.message, path);
  append(error.message, "\": open failed: ");
  append(error.message, std::strerror(code));
  return error;
}

}  // namespace

log::~log() {
  if (file.fd >= 0) {
    (void)console::platform::close_file(file.fd);
  }
}

void open(log& traced, const char* path) {
  traced.file.fd = console::platform::open_for_writing(path);
  if (traced.file.fd < 0) {
    throw open_failure(traced, path, errno);
  }
}

void watch(log* traced, salad::queue& clist) {
  clist.log = traced != nullptr ? &traced->noted : nullptr;
}

void write_line(log& traced, const salad::queue& clist) {
  const salad::notes& noted = traced.noted;
  const places at(clist);
  traced.info_set.resize(clist.nodes.size());
  if (noted.done == circle::operation::add) {
    if (const std::optional<std::size_t> place = at.of(noted.stored)) {
      traced.info_set[*place] = true;
    }
  }
  if (noted.done == circle::operation::remove) {
    traced.output_set = true;
  }
  std::string& line = traced.line;
  line.clear();
  line += "{\"operation\":\"";
  line += name(noted.done);
  line += "\",\"line\":";
  append_number(line, noted.line);
  line += ",\"record\":";
  append_record(line, traced, at, clist);
  line += ",\"nodes\":";
  append_nodes(line, traced, at, clist);
  if (noted.done == circle::operation::remove) {
    append_walk(line, at, noted);
  }
  line += "}\n";
  circle::forget(traced.noted);
  console::put(traced.file, line);
}

void close(log& traced) {
  const int fd = traced.file.fd;
  traced.file.fd = -1;
  if (!console::platform::close_file(fd)) {
    console::raise(console::error_kind::DEVICE_ERROR,
                   {traced.file.name, ": close failed: ", std::strerror(errno)});
  }
}

}  // namespace elimination::trace
