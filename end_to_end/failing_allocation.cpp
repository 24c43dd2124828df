// Test support: global allocation functions that fail on request, linked into
// a test build of the program to show that running out of memory is reported
// like any other error. The environment says which allocations fail:
//   FRUITSALAD_FAIL_ALLOCATION=N      the N-th (counting from 1)
//   FRUITSALAD_FAIL_ALLOCATION=N+     the N-th and every later one
//   FRUITSALAD_FAIL_ALLOCATION=count  none; the number made is written to
//                                     standard error as the process ends
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct failing_plan {
  std::uint64_t first = 0;  // 0: none fails
  bool onward = false;      // every one from the first on fails
  bool count = false;       // tell how many were made
};

failing_plan read_plan() {
  failing_plan plan;
  const char* text = std::getenv("FRUITSALAD_FAIL_ALLOCATION");
  if (text != nullptr && std::strcmp(text, "count") == 0) {
    plan.count = true;
    return plan;
  }
  for (; text != nullptr && *text >= '0' && *text <= '9'; ++text) {
    plan.first = plan.first * 10 + static_cast<std::uint64_t>(*text - '0');
  }
  plan.onward = text != nullptr && *text == '+';
  return plan;
}

const failing_plan plan = read_plan();
std::uint64_t made = 0;  // allocations asked for so far

bool this_one_fails() {
  ++made;
  return plan.first != 0 && (made == plan.first || (plan.onward && made > plan.first));
}

// Tells the count as the process ends, after everything the run wrote.
struct count_teller {
  ~count_teller() {
    if (plan.count) {
      std::fprintf(stderr, "%llu\n", static_cast<unsigned long long>(made));
    }
  }
} teller;

}  // namespace

void* operator new(std::size_t size) {
  if (!this_one_fails()) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
      return block;
    }
  }
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
