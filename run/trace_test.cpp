// The trace's lines against the circle as its tests see it, and the trace's
// file: opened as a plain path, emptied, and named when it cannot be.
#include "run/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "console/errors.h"
#include "console/streams_test_support.h"
#include "fruit/fruit.h"
#include "run/trace_test_support.h"

namespace {

using console::integer;
using elimination::testing::trace_line;
using fruits::fruit;

// Every line of a whole game, addresses and all, is the circle as it stands
// after the operation: over steps that stand still, go round without taking
// anything out, walk round the ring, and skip whole turns of it.
TEST(Trace, LinesTellTheCircleAsItStands) {
  for (const integer step : {3, 1, 0, -5, 54, 55, std::numeric_limits<integer>::max()}) {
    SCOPED_TRACE("step " + std::to_string(step));
    console::testing::scratch_output sink;
    elimination::trace::log traced;
    traced.file.fd = sink.out.fd;
    elimination::salad::queue clist;
    elimination::trace::watch(&traced, clist);
    std::string expected;
    bool removed = false;
    const auto told = [&] {
      removed = removed || traced.noted.done == circle::operation::remove;
      expected += trace_line(clist, traced.noted, removed);
      elimination::trace::write(&traced, clist);
      EXPECT_TRUE(traced.noted.walk.empty()) << "the notes are emptied for the next operation";
    };
    circle::setfruit(clist, step);
    told();
    for (const fruit xx : fruits::catalogue) {
      circle::add(clist, xx);
      told();
    }
    circle::removestart(clist, fruit::PEACH);
    told();
    while (circle::getsize(clist) > 1) {
      circle::remove(clist);
      told();
    }
    traced.file.fd = -1;  // the scratch file closes itself
    EXPECT_EQ(sink.written(), expected);
  }
}

// The path is opened as it is given: an existing file is emptied, a missing
// one made; one that cannot be opened is named, escaped, with the reason.
TEST(Trace, OpensThePathAsGiven) {
  const std::string path = "trace-test-" + std::to_string(getpid()) + ".jsonl";
  {
    std::FILE* old = std::fopen(path.c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs("what was there before\n", old);
    std::fclose(old);
  }
  {
    elimination::trace::log traced;
    elimination::trace::open(traced, path.c_str());
    elimination::trace::close(traced);
    EXPECT_EQ(traced.file.fd, -1);
  }
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_size, 0) << "emptied, not appended to";
#ifndef _WIN32
  std::remove(path.c_str());
  const mode_t mask = umask(027);
  {
    elimination::trace::log traced;
    elimination::trace::open(traced, path.c_str());
    elimination::trace::close(traced);
  }
  umask(mask);
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u) << "made readable and writable by all, less the umask";
#endif
  std::remove(path.c_str());

  struct row {
    std::string path;
    std::string message;
  };
  const row rows[] = {
      {"no/such/folder/trace.jsonl",
       "trace file \"no/such/folder/trace.jsonl\": open failed: No such file or directory"},
      {"", "trace file \"\": open failed: No such file or directory"},
      {"no/\xff/t", "trace file \"no/\\xFF/t\": open failed: No such file or directory"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.path);
    elimination::trace::log traced;
    try {
      elimination::trace::open(traced, r.path.c_str());
      ADD_FAILURE() << "opened";
    } catch (const console::failure& error) {
      EXPECT_EQ(error.kind, console::error_kind::DEVICE_ERROR);
      EXPECT_EQ(view(error.message), r.message);
    }
  }
}

}  // namespace
