// What counts as a slip in typing a fruit's name, and the one name it
// points to.
#include "fruit/near_name.h"

#include <algorithm>

namespace fruits {

bool is_slip(std::string_view typed, std::string_view name) {
  if (typed == name) {
    return false;
  }
  if (name.ends_with("IES") && typed.ends_with('Y') &&
      typed.substr(0, typed.size() - 1) == name.substr(0, name.size() - 3)) {
    return true;
  }
  // Past what the two have in common at the front and at the back, a slip
  // leaves at most one character on either side, or two swapped ones.
  const std::size_t shorter = std::min(typed.size(), name.size());
  std::size_t front = 0;
  while (front < shorter && typed[front] == name[front]) {
    ++front;
  }
  std::size_t back = 0;
  while (back < shorter - front && typed[typed.size() - 1 - back] == name[name.size() - 1 - back]) {
    ++back;
  }
  const std::string_view left = typed.substr(front, typed.size() - front - back);
  const std::string_view right = name.substr(front, name.size() - front - back);
  return (left.size() <= 1 && right.size() <= 1) ||
         (left.size() == 2 && right.size() == 2 && left[0] == right[1] && left[1] == right[0]);
}

std::optional<fruit> near_name(std::string_view typed) {
  std::optional<fruit> found;
  for (const fruit item : catalogue) {
    if (is_slip(typed, name(item))) {
      if (found) {
        return std::nullopt;
      }
      found = item;
    }
  }
  return found;
}

}  // namespace fruits
