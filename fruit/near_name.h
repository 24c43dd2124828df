// The fruit a person probably meant when a name read is not one of the 54.
#pragma once

#include <optional>
#include <string_view>

#include "fruit/fruit.h"

namespace fruits {

// Whether `typed` is what a person would call a slip for `name`: one letter
// wrong, missing or extra, two neighbours swapped (an underscore counts as a
// letter here), or the singular of a plural name, as RASPBERRY for
// RASPBERRIES. Both are compared as given, so pass them in capitals.
bool is_slip(std::string_view typed, std::string_view name);

// The one fruit whose name `typed` (in capitals) is a slip for, or none when
// no name is that close, or more than one.
std::optional<fruit> near_name(std::string_view typed);

}  // namespace fruits
