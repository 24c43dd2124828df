// How long the whole elimination takes on the circle, by step: a long step
// must cost no more than a short one.
#include <benchmark/benchmark.h>

#include <limits>

#include "circle/queue.h"
#include "fruit/fruit_io.h"

namespace {

using fruits::fruit;

void eliminate_all(benchmark::State& state) {
  const auto step = static_cast<console::integer>(state.range(0));
  for (auto _ : state) {
    circle::queue<fruit> clist;
    circle::setfruit(clist, step);
    for (const fruit xx : fruits::catalogue) {
      circle::add(clist, xx);
    }
    circle::removestart(clist, fruit::PEACH);
    while (circle::getsize(clist) > 1) {
      circle::remove(clist);
    }
    benchmark::DoNotOptimize(circle::getoutput(clist));
  }
  state.SetItemsProcessed(state.iterations() * (fruits::fruit_count - 1));  // removes
}

BENCHMARK(eliminate_all)
    ->Arg(3)
    ->Arg(54)
    ->Arg(1000000)
    ->Arg(std::numeric_limits<console::integer>::max())
    ->Arg(std::numeric_limits<console::integer>::min());

}  // namespace

BENCHMARK_MAIN();
