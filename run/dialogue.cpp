// The dialogue: the catalogue, the two questions, and the circle counted
// out fruit by fruit.
#include "run/dialogue.h"

#include "circle/queue.h"
#include "console/streams.h"
#include "console/whole_number.h"
#include "fruit/fruit_io.h"
#include "run/salad.h"
#include "run/trace.h"

namespace elimination {

namespace {

// The dialogue's two parts that read nothing are functions of their own,
// never inlined: where the program is WebAssembly, whatever may wait for
// input carries the code that sets its stack aside and takes it up again,
// and so these stay small, and the page compiles them only as they run.

// The circle of the whole catalogue, counting at `step`.
[[gnu::noinline]] void build(salad::queue& clist, console::integer step, trace::log* traced) {
  circle::setfruit(clist, step);
  trace::write(traced, clist);
  for (const fruits::fruit xx : fruits::catalogue) {
    circle::add(clist, xx);
    trace::write(traced, clist);
  }
}

// The count from the fruit to start with, each fruit reported as it is
// taken out, to the last.
[[gnu::noinline]] void count_out(salad::queue& clist, fruits::fruit startfruit,
                                 console::outstream& out, trace::log* traced) {
  using console::new_line;
  using console::put;
  using fruits::fruit;
  namespace fruit_io = fruits::fruit_io;

  put(out, "Now adding ");
  fruit_io::put(out, startfruit);
  circle::removestart(clist, startfruit);
  trace::write(traced, clist);

  // removestart leaves the count at 54 although it took one fruit out, so the
  // loop's 53 removals report all the fruits that are left.
  fruit temp = startfruit;
  for (;;) {
    put(out, " to the salad.");
    new_line(out);
    if (circle::getsize(clist) == 1) {
      break;
    }
    put(out, "Now adding ");
    circle::remove(clist);
    trace::write(traced, clist);
    temp = circle::getoutput(clist);
    fruit_io::put(out, temp);
  }

  put(out, "The last fruit added is: ");
  fruit_io::put(out, temp);
  new_line(out);
  put(out, "Program has ended normally.");
}

}  // namespace

void dialogue(console::instream& in, console::outstream& out, trace::log* traced) {
  using console::new_line;
  using console::put;
  using fruits::catalogue;
  using fruits::fruit;
  namespace fruit_io = fruits::fruit_io;
  using fruits::position;

  salad::queue clist;
  trace::watch(traced, clist);

  put(out, "Having trouble with a step size > 1, 1 works though...");
  new_line(out);
  put(out, "This program will cycle through these fruits: ");
  new_line(out);
  // Six names on the first line, then five a line, and three on the last.
  for (const fruit xx : catalogue) {
    fruit_io::put(out, xx);
    put(out, ", ");
    if (position(xx) % 5 == 0 && position(xx) > 1) {
      new_line(out);
    }
  }
  new_line(out);

  put(out, "and add one fruit to a salad, going at a step size of (please put in a step size): ");
  const console::integer step = console::get_integer(in);
  new_line(out);

  build(clist, step, traced);

  put(out, "From the fruit above, which would you like to start with?: ");
  const fruit startfruit = fruit_io::get(in);
  new_line(out);

  count_out(clist, startfruit, out, traced);
}

}  // namespace elimination
