// The trace's lines: the circle's record and nodes, as JSON.
#include "run/trace.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "console/errors.h"
#include "console/platform.h"
#include "console/short_text.h"

namespace elimination::trace {

namespace {

// Adds to the line being made. A line holds at most a few thousand bytes
// (the longest, of a ring of 54 nodes, about 3,300): one that would not fit
// its room is a fault of the program's, raised as such.
void add(text& line, std::string_view piece) {
  if (piece.size() > line.bytes.size() - line.size) {
    console::raise(console::error_kind::CONSTRAINT_ERROR, {"trace file: a line too long to make"});
  }
  std::memcpy(line.bytes.data() + line.size, piece.data(), piece.size());
  line.size += piece.size();
}

void add(text& line, char one) {
  add(line, std::string_view(&one, 1));
}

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

// A whole number from 0 in base 10, or in base 16 (lower case, no prefix).
void append_unsigned(text& line, std::uint64_t value, unsigned base = 10) {
  std::array<char, 24> digits{};
  std::size_t at = digits.size();
  do {
    digits[--at] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value != 0);
  add(line, std::string_view(digits.data() + at, digits.size() - at));
}

// A whole number, as JSON writes it.
void append_number(text& line, std::int64_t value) {
  if (value < 0) {
    add(line, '-');
  }
  append_unsigned(
      line, value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
}

void append_name(text& line, fruits::fruit item) {
  add(line, '"');
  add(line, fruits::name(item));  // capitals and underscores: nothing to escape
  add(line, '"');
}

// The place of each node in the order obtained, found by address: none for
// an empty link. The circle holds a few dozen nodes, so each is looked for
// in turn.
struct places {
  const salad::queue& clist;

  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  std::size_t of(const salad::node* link) const {
    std::size_t place = 0;
    for (const salad::node& each : clist.nodes) {
      if (&each == link) {
        return place;
      }
      ++place;
    }
    return none;
  }
};

void append_link(text& line, const places& at, const salad::node* link) {
  const std::size_t place = at.of(link);
  if (place != places::none) {
    append_unsigned(line, place);
  } else {
    add(line, "null");
  }
}

void append_record(text& line, const log& traced, const places& at, const salad::queue& clist) {
  add(line, "{\"output\":");
  if (traced.output_set) {
    append_name(line, clist.output);
  } else {
    add(line, "null");
  }
  add(line, ",\"size\":");
  append_number(line, clist.size);
  add(line, ",\"step\":");
  append_number(line, clist.step);
  const std::pair<std::string_view, const salad::node*> links[] = {
      {"current", clist.current}, {"head", clist.head}, {"tail", clist.tail}, {"temp", clist.temp}};
  for (const auto& [field, link] : links) {
    add(line, ",\"");
    add(line, field);
    add(line, "\":");
    append_link(line, at, link);
  }
  add(line, '}');
}

void append_nodes(text& line, const log& traced, const places& at, const salad::queue& clist) {
  add(line, '[');
  std::size_t place = 0;
  for (const salad::node& each : clist.nodes) {
    add(line, place == 0 ? "{\"info\":" : ",{\"info\":");
    if (traced.info_set[place]) {
      append_name(line, each.info);
    } else {
      add(line, "null");
    }
    add(line, ",\"next\":");
    append_link(line, at, each.next);
    add(line, ",\"address\":\"0x");
    append_unsigned(line, reinterpret_cast<std::uintptr_t>(&each), 16);
    add(line, "\"}");
    ++place;
  }
  add(line, ']');
}

void append_walk(text& line, const places& at, const salad::notes& noted) {
  add(line, ",\"walk\":[");
  bool first = true;
  for (const salad::node* passed : noted.walk) {
    if (!first) {
      add(line, ',');
    }
    first = false;
    append_link(line, at, passed);
  }
  add(line, "],\"turns_skipped\":");
  append_number(line, noted.turns_skipped);
  add(line, ",\"wrote\":");
  if (noted.wrote) {
    add(line, "{\"node\":");
    append_link(line, at, noted.wrote->node);
    add(line, ",\"from\":");
    append_link(line, at, noted.wrote->from);
    add(line, ",\"to\":");
    append_link(line, at, noted.wrote->to);
    add(line, '}');
  } else {
    add(line, "null");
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
  const places at{clist};
  if (clist.nodes.size() > traced.info_set.size()) {
    console::raise(console::error_kind::CONSTRAINT_ERROR,
                   {"trace file: a circle of more nodes than it tells"});
  }
  if (noted.done == circle::operation::add) {
    const std::size_t place = at.of(noted.stored);
    if (place != places::none) {
      traced.info_set[place] = true;
    }
  }
  if (noted.done == circle::operation::remove) {
    traced.output_set = true;
  }
  text& line = traced.line;
  line.size = 0;
  add(line, "{\"operation\":\"");
  add(line, name(noted.done));
  add(line, "\",\"line\":");
  append_number(line, noted.line);
  add(line, ",\"record\":");
  append_record(line, traced, at, clist);
  add(line, ",\"nodes\":");
  append_nodes(line, traced, at, clist);
  if (noted.done == circle::operation::remove) {
    append_walk(line, at, noted);
  }
  add(line, "}\n");
  circle::forget(traced.noted);
  console::put(traced.file, std::string_view(line.bytes.data(), line.size));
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
