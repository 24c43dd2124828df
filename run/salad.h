// The program's one circle: the circle of the 54 fruits.
#pragma once

#include "circle/queue.h"
#include "fruit/fruit.h"

namespace elimination::salad {

using queue = circle::queue<fruits::fruit>;
using node = circle::onewaylistnode<fruits::fruit>;
using notes = circle::notes<fruits::fruit>;

}  // namespace elimination::salad
