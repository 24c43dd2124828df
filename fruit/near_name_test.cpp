#include "fruit/near_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using fruits::fruit;

// The rule itself: what a person would call a slip, and what is more.
TEST(NearName, WhatCountsAsASlip) {
  struct row {
    const char* typed;
    const char* name;
    bool slip;
  };
  const row rows[] = {
      {"PEECH", "PEACH", true},         // a letter wrong
      {"PECH", "PEACH", true},          // a letter missing
      {"PEACHH", "PEACH", true},        // a letter extra, at the end
      {"XPEACH", "PEACH", true},        // and at the front
      {"PAECH", "PEACH", true},         // two neighbours swapped
      {"PEAHC", "PEACH", true},         // at the end
      {"SEAGRAPE", "SEA_GRAPE", true},  // an underscore missing
      {"ICE__PLANT", "ICE_PLANT", true},
      {"PAPAYA", "PAPAYAS", true},  // the singular of a plural name
      {"RASPBERRY", "RASPBERRIES", true},
      {"PEACH", "PEACH", false},  // the name itself is no slip
      {"PEAR", "PEACH", false},   // two letters apart
      {"PACEH", "PEACH", false},  // neighbours that are not neighbours
      {"", "PEAR", false},
      {"LIMES", "LEMON", false},
      {"CHERRIES", "CHERRY", false},  // a plural where the name is singular
  };
  for (const row& r : rows) {
    EXPECT_EQ(fruits::is_slip(r.typed, r.name), r.slip) << r.typed << " for " << r.name;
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
      {"KIWI", std::nullopt},
      {"CHOKEHERRY", std::nullopt},  // CHOKEBERRY and CHOKECHERRY are both one slip away
      {"P", std::nullopt},
  };
  for (const row& r : rows) {
    EXPECT_EQ(fruits::near_name(r.typed), r.meant) << r.typed;
  }
}

}  // namespace
