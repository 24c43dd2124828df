// The slips a person makes in a fruit's name, and the case just past each.
#include "fruit/near_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fruit/fruit_test_support.h"

namespace {

using fruits::fruit;

// The rule itself: what a person would call a slip, and what is more. Each
// kind of slip comes with the case just past it, one slip too many.
TEST(NearName, WhatCountsAsASlip) {
  struct row {
    const char* typed;
    const char* name;
    bool slip;
  };
  const row rows[] = {
      // A letter wrong, at the front, in the middle and at the end.
      {"XEACH", "PEACH", true},
      {"PEECH", "PEACH", true},
      {"PEACX", "PEACH", true},
      {"PEAR", "PEACH", false},   // two letters apart
      {"PXXCH", "PEACH", false},  // two neighbours wrong
      {"XEACX", "PEACH", false},  // the first and the last wrong
      // A letter missing.
      {"EACH", "PEACH", true},
      {"PECH", "PEACH", true},
      {"PEAC", "PEACH", true},
      {"PEH", "PEACH", false},  // two neighbours missing
      {"EAC", "PEACH", false},  // the first and the last missing
      // A letter extra.
      {"XPEACH", "PEACH", true},
      {"PEAXCH", "PEACH", true},
      {"PEACHH", "PEACH", true},
      {"PEAXXCH", "PEACH", false},  // two extra side by side
      {"XPEACHX", "PEACH", false},  // one extra at each end
      // Two neighbours swapped.
      {"EPACH", "PEACH", true},
      {"PAECH", "PEACH", true},
      {"PEAHC", "PEACH", true},
      {"PACEH", "PEACH", false},   // neighbours that are not neighbours
      {"PAXCH", "PEACH", false},   // A moved on, but X is not the E it passed
      {"PXECH", "PEACH", false},   // E moved back, but X is not the A it passed
      {"PAEH", "PEACH", false},    // a swap and a letter missing
      {"PAEXCH", "PEACH", false},  // a swap and a letter extra
      // An underscore is a letter like any other here.
      {"SEAGRAPE", "SEA_GRAPE", true},
      {"ICE__PLANT", "ICE_PLANT", true},
      // The singular of a plural name: -S is a letter missing like any other,
      // -IES wants the Y of the singular in its place.
      {"PAPAYA", "PAPAYAS", true},
      {"PAPAY", "PAPAYAS", false},  // two letters missing, though it ends in Y
      {"RASPBERRY", "RASPBERRIES", true},
      {"RASPBERRX", "RASPBERRIES", false},  // -IES is no slip for any last letter but Y
      {"RASPBERY", "RASPBERRIES", false},   // the singular with a letter missing too
      {"CHERRIES", "CHERRY", false},        // a plural where the name is singular
      // What the name and the typed word share at the front and at the back
      // may not overlap: PAW is half of PAWPAW, three letters missing.
      {"PAW", "PAWPAW", false},
      {"PEACH", "PEACH", false},  // the name itself is no slip
      {"", "PEAR", false},
      {"LIMES", "LEMON", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.typed) + " for " + r.name);
    EXPECT_EQ(fruits::is_slip(r.typed, r.name), r.slip);
  }
}

// A near name is offered only when exactly one name is that close.
TEST(NearName, OneNameOrNone) {
  struct row {
    const char* typed;
    std::optional<fruit> meant;
  };
  const row rows[] = {
      {"PEECH", fruit::PEACH},
      {"RASPBERRY", fruit::RASPBERRIES},
      {"PAPAYA", fruit::PAPAYAS},
      {"MANGOS", fruit::MANGO},
      {"GARDEN_PEACH_TOMATOS", fruit::GARDEN_PEACH_TOMATO},  // one past the longest name
      {"PEAS", fruit::PEAR},                                 // one slip from PEAR, two from PEACH
      {"PEAH", std::nullopt},  // one slip from PEAR and one from PEACH
      {"KIWI", std::nullopt},
      {"CHOKEHERRY", std::nullopt},  // CHOKEBERRY and CHOKECHERRY are both one slip away
      {"P", std::nullopt},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.typed));
    EXPECT_EQ(fruits::near_name(r.typed), r.meant);
  }
}

}  // namespace
