// The trace of a game: what the circle holds after each of its operations,
// one line of JSON an operation, written to a file as the game goes.
//
// A line tells the operation and the line of circle/queue.h where it ended;
// the record's fields, each link as the place of its node in the order the
// nodes were obtained (0 for the first) or null; every node obtained, with
// its element, its next and its address; and, for a remove, the places its
// walk went to, the whole turns of the ring it left out, and the link it set.
// An element not yet given a value is null.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "console/streams.h"
#include "run/salad.h"

namespace elimination::trace {

// The most nodes a traced circle may obtain: the circle of 54 fruits
// obtains 54.
inline constexpr std::size_t most_nodes = 64;

// A line of the trace as it is made, in room enough for the longest.
struct text {
  std::array<char, 8192> bytes{};
  std::size_t size = 0;
};

// A trace being written to its file.
struct log {
  console::outstream file{-1, "trace file"};
  salad::notes noted;                       // what the circle noted of its latest operation
  bool output_set = false;                  // a remove has given the record's output a value
  std::array<bool, most_nodes> info_set{};  // by place: an add has given the node its element
  text line;                                // the line being made

  log() = default;
  log(const log&) = delete;  // it owns its file's descriptor
  log& operator=(const log&) = delete;
  ~log();  // closes a file still open, as when an error ends the game
};

// Opens the file at path, as a plain path, for the trace: created, or emptied
// if it is there. Raises DEVICE_ERROR, naming the file, when it cannot be.
void open(log& traced, const char* path);

// Has the circle note its operations for the trace, when there is one.
void watch(log* traced, salad::queue& clist);

// Writes the line of the circle's latest operation, in one write, and empties
// the circle's notes. Raises DEVICE_ERROR when the write fails.
void write_line(log& traced, const salad::queue& clist);

// Writes the line when there is a trace; nothing else when there is none.
inline void write(log* traced, const salad::queue& clist) {
  if (traced != nullptr) {
    write_line(*traced, clist);
  }
}

// Closes the file. Raises DEVICE_ERROR when the platform reports a failure.
void close(log& traced);

}  // namespace elimination::trace
