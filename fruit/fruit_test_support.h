// Test support: GoogleTest prints a fruit by its name, so that a failing
// check says LEMON against LIME rather than showing two bytes.
#pragma once

#include <ostream>

#include "fruit/fruit.h"

namespace fruits {

// Found by GoogleTest through the fruit's namespace. Include this header in
// every test file that checks fruits, so that all of a test program's files
// print them alike.
inline void PrintTo(fruit item, std::ostream* out) {
  *out << name(item);
}

}  // namespace fruits
