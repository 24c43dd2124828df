// The trace of a whole run, read from the file the program wrote: the circle
// as its own tests see it, after each operation, and a dialogue the same as
// without it. A file that cannot be written ends the run before it starts.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/child.h"
#include "end_to_end/expected_dialogue.h"
#include "end_to_end/test_support.h"
#include "fruit/fruit.h"
#include "run/trace_test_support.h"

namespace {

using launch::row_name;

const launch::program& binary = expected::program();

// A file in the test's folder, named for the process and the row, which the
// program under test sees by the same name on every platform; removed after.
struct trace_file {
  std::string path;
  explicit trace_file(const std::string& name)
      : path("trace-" + std::to_string(getpid()) + "-" + name + ".jsonl") {}
  ~trace_file() { std::remove(path.c_str()); }
  trace_file(const trace_file&) = delete;
  trace_file& operator=(const trace_file&) = delete;

  std::string contents() const {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(from, end - from));
    from = end;
  }
  return lines;
}

bool is_hexadecimal_address(const std::string& text) {
  return text.size() > 2 && text.starts_with("0x") &&
         text.find_first_not_of("0123456789abcdef", 2) == std::string::npos && text != "0x0";
}

// Steps that take a fruit out each time, stand still, go round without
// taking anything out (temp stale), walk round the ring, and skip whole turns.
struct traced_case {
  std::string name;
  console::integer step;
};

std::vector<traced_case> traced_cases() {
  return {{"step_3", 3},
          {"step_1", 1},
          {"step_0", 0},
          {"step_minus_5", -5},
          {"step_54", 54},
          {"step_55", 55},
          {"greatest_step", 2147483647}};
}

class Traced : public testing::TestWithParam<traced_case> {};

TEST_P(Traced, TellsTheCircleAsItsTestsSeeIt) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::trace_file));
  const traced_case& r = GetParam();
  const std::string input = std::to_string(r.step) + "\npeach\n";
  const trace_file file(r.name);
  const launch::outcome plain = launch::run(binary, {.input = input});
  const launch::outcome traced =
      launch::run(binary, {.input = input, .arguments = {"--trace=" + file.path}});
  EXPECT_EQ(traced.out, plain.out);
  EXPECT_EQ(traced.out, expected::complete_run(expected::taken(r.step, fruits::fruit::PEACH)));
  EXPECT_EQ(traced.err, plain.err);
  EXPECT_EQ(traced.status, 0);

  const std::string text = file.contents();
  EXPECT_LT(text.size(), 1u << 20) << "a whole run's trace stays under a megabyte";
  const std::vector<std::string> lines = lines_of(text);
  const std::vector<std::string> wanted =
      elimination::testing::game_trace(r.step, fruits::fruit::PEACH);
  ASSERT_EQ(lines.size(), wanted.size());  // setfruit, 54 adds, removestart, 53 removes
  std::vector<std::string> known;          // each node's address, by place
  for (std::size_t ii = 0; ii < lines.size(); ++ii) {
    SCOPED_TRACE("line " + std::to_string(ii + 1));
    std::vector<std::string> addresses;
    EXPECT_EQ(elimination::testing::without_addresses(lines[ii], addresses), wanted[ii]);
    ASSERT_GE(addresses.size(), known.size());
    for (std::size_t place = 0; place < addresses.size(); ++place) {
      EXPECT_TRUE(is_hexadecimal_address(addresses[place])) << addresses[place];
      if (place < known.size()) {
        EXPECT_EQ(addresses[place], known[place]) << "a node keeps its address";
      }
    }
    known = addresses;
  }
  EXPECT_EQ(std::set<std::string>(known.begin(), known.end()).size(), known.size())
      << "every node has an address of its own";
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, Traced, testing::ValuesIn(traced_cases()),
                         row_name<traced_case>);

// A trace that cannot be opened is an error like the others, which ends the
// run before the dialogue, having read no input.
TEST(EndToEnd, UnopenedTraceEndsTheRunBeforeItStarts) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::trace_file));
  const launch::outcome result = launch::run(
      binary, {.input = "3 peach", .arguments = {"--trace=no/such/folder/trace.jsonl"}});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "\nraised CONSOLE.DEVICE_ERROR : trace file \"no/such/folder/trace.jsonl\": open "
            "failed: No such file or directory\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.input_offset, 0) << "no game, so no input read";
}

// A trace that fills up ends the run where its write failed, keeping what
// could be written, and is no success.
TEST(EndToEnd, FullTraceEndsTheRun) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::trace_file));
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::file_size_limit));
  const trace_file file("full");
  const launch::outcome result = launch::run(
      binary, {.input = "3 peach", .file_size_limit = 1000, .arguments = {"--trace=" + file.path}});
  EXPECT_EQ(result.out, expected::at_step) << "the circle is built after the step is read";
  EXPECT_EQ(result.err,
            "\nraised CONSOLE.DEVICE_ERROR : trace file: write failed: File too large\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(file.contents().size(), 1000u) << "what could be written was";
}

}  // namespace
