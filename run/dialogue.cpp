#include "run/dialogue.h"

#include "circle/queue.h"
#include "console/streams.h"
#include "console/whole_number.h"
#include "fruit/fruit_io.h"

namespace elimination {

namespace salad {
using queue = circle::queue<fruits::fruit>;
}  // namespace salad

void dialogue() {
  using console::new_line;
  using console::put;
  using console::standard_output;
  using fruits::catalogue;
  using fruits::fruit;
  namespace fruit_io = fruits::fruit_io;
  using fruits::position;

  salad::queue clist;

  put(standard_output, "Having trouble with a step size > 1, 1 works though...");
  new_line(standard_output);
  put(standard_output, "This program will cycle through these fruits: ");
  new_line(standard_output);
  // Six names on the first line, then five a line, and three on the last.
  for (const fruit xx : catalogue) {
    fruit_io::put(standard_output, xx);
    put(standard_output, ", ");
    if (position(xx) % 5 == 0 && position(xx) > 1) {
      new_line(standard_output);
    }
  }
  new_line(standard_output);

  put(standard_output,
      "and add one fruit to a salad, going at a step size of (please put in a step size): ");
  const console::integer step = console::get_integer(console::standard_input);
  new_line(standard_output);

  circle::setfruit(clist, step);
  for (const fruit xx : catalogue) {
    circle::add(clist, xx);
  }

  put(standard_output, "From the fruit above, which would you like to start with?: ");
  const fruit startfruit = fruit_io::get(console::standard_input);
  new_line(standard_output);

  put(standard_output, "Now adding ");
  fruit_io::put(standard_output, startfruit);
  circle::removestart(clist, startfruit);

  // removestart leaves the count at 54 although it took one fruit out, so the
  // loop's 53 removals report all the fruits that are left.
  fruit temp = startfruit;
  for (;;) {
    put(standard_output, " to the salad.");
    new_line(standard_output);
    if (circle::getsize(clist) == 1) {
      break;
    }
    put(standard_output, "Now adding ");
    circle::remove(clist);
    temp = circle::getoutput(clist);
    fruit_io::put(standard_output, temp);
  }

  put(standard_output, "The last fruit added is: ");
  fruit_io::put(standard_output, temp);
  new_line(standard_output);
  put(standard_output, "Program has ended normally.");
}

}  // namespace elimination
