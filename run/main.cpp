// fruitsalad: plays the counting-out game on a circle of 54 fruits.
#include <cstddef>
#include <span>

#include "run/frame.h"

int main(int argc, char** argv) {
  const std::span<const char* const> command_line(argv, static_cast<std::size_t>(argc));
  return elimination::run(command_line.subspan(command_line.empty() ? 0 : 1));
}
