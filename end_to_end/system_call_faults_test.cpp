// The program's reads and writes, failed, interrupted and cut short on
// purpose by two real tools: strace, which fails the N-th call of a kind
// deterministically, and libfiu's preload, which shortens reads and writes at
// random. Where a tool is missing, or the program's platform does not let it
// reach the program's calls, its tests skip, saying which.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "end_to_end/child.h"
#include "end_to_end/expected_dialogue.h"
#include "end_to_end/test_support.h"

namespace {

using launch::row_name;

const launch::program& binary = expected::program();

// Answers spread over three read blocks, so that a run makes several reads.
const std::string answers = std::string(5000, ' ') + "3\n" + std::string(5000, ' ') + "peach\n";

// Why strace cannot fail the program's calls here, or nullptr when it can.
const char* strace_lacking() {
  static const char* const why = []() -> const char* {
    if (std::string_view(FRUITSALAD_STRACE).empty()) {
      return "strace is not installed";
    }
    const launch::outcome tried =
        launch::run({.path = FRUITSALAD_STRACE}, {.arguments = {"-o", "/dev/null", "/bin/true"}});
    return tried.status == 0 ? nullptr : "strace cannot trace here";
  }();
  return why;
}

// One run under strace, tracing one kind of call and perhaps injecting a
// fault into some of them.
struct traced {
  launch::outcome outcome;
  std::vector<int> descriptors;  // of every call of the kind, in order
  int injected = 0;              // how many calls of the kind strace failed
  int waits_injected = 0;        // how many waits in poll(2) it interrupted
};

// A scratch file for strace's log, removed when it goes.
struct log_file {
  log_file() {
    const char* folder = std::getenv("TMPDIR");
    path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
           "/fruitsalad-strace-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
      throw std::system_error(errno, std::generic_category(), "mkstemp");
    }
    ::close(fd);
  }
  ~log_file() { ::unlink(path.c_str()); }
  log_file(const log_file&) = delete;
  log_file& operator=(const log_file&) = delete;
  std::string path;
};

// call: "read" or "write"; inject: what strace's inject= takes after the
// call's name, such as "error=EIO:when=3", or nothing; wait_inject: the same
// for the waits in poll(2) the program makes while its stream is not ready.
traced trace(const std::string& call, const std::string& input, const std::string& inject = {},
             const std::string& wait_inject = {}) {
  log_file log;
  const std::string waits = "poll,ppoll";
  std::vector<std::string> wrapper = {FRUITSALAD_STRACE, "-o", log.path, "-e",
                                      "trace=" + call + (wait_inject.empty() ? "" : "," + waits)};
  if (!inject.empty()) {
    wrapper.insert(wrapper.end(), {"-e", "inject=" + call + ":" + inject});
  }
  if (!wait_inject.empty()) {
    wrapper.insert(wrapper.end(), {"-e", "inject=" + waits + ":" + wait_inject});
  }
  traced result;
  result.outcome = launch::run(binary, {.input = input, .wrapper = wrapper});
  std::ifstream lines(log.path);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(call + "(")) {
      result.descriptors.push_back(std::atoi(line.c_str() + call.size() + 1));
      result.injected += line.ends_with("(INJECTED)") ? 1 : 0;
    } else if (line.starts_with("poll(") || line.starts_with("ppoll(")) {
      result.waits_injected += line.ends_with("(INJECTED)") ? 1 : 0;
    }
  }
  return result;
}

// The numbers, counting from 1, of the calls made on the descriptor.
std::vector<int> calls_on(const traced& run, int fd) {
  std::vector<int> numbers;
  for (std::size_t ii = 0; ii < run.descriptors.size(); ++ii) {
    if (run.descriptors[ii] == fd) {
      numbers.push_back(static_cast<int>(ii) + 1);
    }
  }
  return numbers;
}

struct fault {
  std::string name;
  std::string call;          // "read" or "write"
  std::string error;         // as strace names it
  std::string told;          // as the report tells it
  std::string wait_error{};  // as strace names it, for the wait that follows each failed call
};

int stream_of(const fault& f) {
  return f.call == "read" ? 0 : 1;
}

// Faults in the calls on one standard stream, against a plain traced run.
class StreamFault : public testing::TestWithParam<fault> {
 protected:
  void SetUp() override {
    SKIP_IF_LACKING(launch::lacks(binary, launch::feature::traced_calls));
    SKIP_IF_LACKING(strace_lacking());
    plain = trace(GetParam().call, answers);
    ASSERT_EQ(plain.outcome.status, 0) << plain.outcome.err;
    on_stream = calls_on(plain, stream_of(GetParam()));
    ASSERT_FALSE(on_stream.empty());
  }

  traced plain;
  std::vector<int> on_stream;  // the numbers of the plain run's calls on the stream
};

// A call that is interrupted, or that finds its descriptor not ready, is made
// again: the run is the plain run. Every call on the stream fails once, in
// one run: strace fails every other call from the stream's first one, and
// each failed call's retry is the call after it. A descriptor not ready is
// waited for in poll(2), and a wait that is interrupted is waited again.
class Retried : public StreamFault {};

TEST_P(Retried, CallsGiveThePlainRun) {
  const fault& f = GetParam();
  const traced run = trace(f.call, answers,
                           "error=" + f.error + ":when=" + std::to_string(on_stream.front()) + "+2",
                           f.wait_error.empty() ? "" : "error=" + f.wait_error + ":when=1+2");
  EXPECT_EQ(run.outcome.out, plain.outcome.out);
  EXPECT_EQ(run.outcome.err, plain.outcome.err);
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.injected, static_cast<int>(on_stream.size()));
  EXPECT_EQ(run.descriptors.size(), plain.descriptors.size() + on_stream.size());
  EXPECT_EQ(run.waits_injected, f.wait_error.empty() ? 0 : static_cast<int>(on_stream.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Syscalls, Retried,
    testing::Values(fault{"read_interrupted", "read", "EINTR", ""},
                    fault{"read_not_ready", "read", "EAGAIN", ""},
                    fault{"write_interrupted", "write", "EINTR", ""},
                    fault{"write_not_ready", "write", "EAGAIN", ""},
                    fault{"wait_for_input_interrupted", "read", "EAGAIN", "", "EINTR"},
                    fault{"wait_for_output_interrupted", "write", "EAGAIN", "", "EINTR"}),
    row_name<fault>);

// Any other failure ends the run with the report and status 1, wherever it
// strikes, and what was written before stays written. Each call fails in a
// run of its own: every read, and of the writes, the first and the last
// sixteen (the notice, the listing's first line, the last reports, the
// closing lines) and every sixteenth between, since each run costs a start
// of strace. The failure of the very last write, the line end that closing
// the output adds, is reported as the closing's.

class Failed : public StreamFault {};

// The numbers of the calls to fail, of all those made on the stream.
std::vector<int> walked(const std::vector<int>& on_stream, const std::string& call) {
  if (call == "read") {
    return on_stream;
  }
  std::vector<int> chosen;
  const std::size_t ends = 16;
  for (std::size_t ii = 0; ii < on_stream.size(); ++ii) {
    if (ii < ends || ii + ends >= on_stream.size() || ii % ends == 0) {
      chosen.push_back(on_stream[ii]);
    }
  }
  return chosen;
}

TEST_P(Failed, CallsEndTheRunWithAReport) {
  const fault& f = GetParam();
  const std::string failed = f.call == "read" ? "standard input: read failed: " + f.told
                                              : "standard output: write failed: " + f.told;
  std::size_t kept_before = 0;
  for (const int number : walked(on_stream, f.call)) {
    SCOPED_TRACE(f.call + " number " + std::to_string(number) + " failing");
    const traced run =
        trace(f.call, answers, "error=" + f.error + ":when=" + std::to_string(number));
    EXPECT_EQ(run.injected, 1);
    const bool closing = f.call == "write" && number == on_stream.back();
    EXPECT_EQ(run.outcome.err,
              closing ? "\nraised PROGRAM_ERROR : closing the streams: " + failed + "\n"
                      : "\nraised CONSOLE.DEVICE_ERROR : " + failed + "\n");
    EXPECT_EQ(run.outcome.status, 1);
    // What was written stays, its last line ended by the program as it stops.
    const std::string& out = run.outcome.out;
    const std::string kept = out.ends_with('\n') ? out.substr(0, out.size() - 1) : out;
    EXPECT_TRUE(plain.outcome.out.starts_with(kept)) << out;
    EXPECT_GE(kept.size(), kept_before) << "a later failure lost what an earlier one kept";
    kept_before = kept.size();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Syscalls, Failed,
    testing::Values(fault{"read_device_error", "read", "EIO", "Input/output error"},
                    fault{"read_bad_descriptor", "read", "EBADF", "Bad file descriptor"},
                    fault{"read_no_space", "read", "ENOSPC", "No space left on device"},
                    fault{"write_device_error", "write", "EIO", "Input/output error"},
                    fault{"write_bad_descriptor", "write", "EBADF", "Bad file descriptor"},
                    fault{"write_no_space", "write", "ENOSPC", "No space left on device"}),
    row_name<fault>);

// When the report itself cannot be written, the status still tells, and the
// output is what it was.
TEST(Syscalls, FailedReportWriteStillEndsWithStatus1) {
  SKIP_IF_LACKING(launch::lacks(binary, launch::feature::traced_calls));
  SKIP_IF_LACKING(strace_lacking());
  const traced plain = trace("write", "3 kiwi");
  ASSERT_EQ(plain.outcome.status, 1);
  const std::vector<int> reports = calls_on(plain, 2);
  ASSERT_EQ(reports.size(), 1U) << "the report is one write";
  const traced run = trace("write", "3 kiwi", "error=EIO:when=" + std::to_string(reports.front()));
  EXPECT_EQ(run.injected, 1);
  EXPECT_EQ(run.outcome.out, plain.outcome.out);
  EXPECT_EQ(run.outcome.err, "");
  EXPECT_EQ(run.outcome.status, 1);
}

// Why libfiu's preload cannot reach the program's calls here, or nullptr.
const char* fiu_lacking() {
  if (const char* why = launch::lacks(binary, launch::feature::preloaded_faults)) {
    return why;
  }
  return std::string_view(FRUITSALAD_FIU_RUN).empty() ? "fiu-run (libfiu) is not installed"
                                                      : nullptr;
}

// fiu-run with the given failure points enabled, to start the program.
std::vector<std::string> fiu_run(const std::vector<std::string>& enabled) {
  std::vector<std::string> wrapper = {FRUITSALAD_FIU_RUN, "-x"};
  for (const std::string& each : enabled) {
    wrapper.insert(wrapper.end(), {"-c", each});
  }
  return wrapper;
}

// The preload does reach the program's reads and writes: with every read
// failing, the run stops at the step with the read's report; with every
// write failing, nothing is written and the run fails. (A program that
// ignored the preload would pass the test below without meeting a single
// short call.)
TEST(Syscalls, PreloadReachesTheProgram) {
  SKIP_IF_LACKING(fiu_lacking());
  const launch::outcome unread = launch::run(
      binary, {.input = answers, .wrapper = fiu_run({"enable name=posix/io/rw/read,failinfo=5"})});
  EXPECT_EQ(unread.out, expected::at_step);
  EXPECT_EQ(unread.err,
            "\nraised CONSOLE.DEVICE_ERROR : standard input: read failed: Input/output error\n");
  EXPECT_EQ(unread.status, 1);
  const launch::outcome unwritten = launch::run(
      binary, {.input = answers, .wrapper = fiu_run({"enable name=posix/io/rw/write,failinfo=5"})});
  EXPECT_EQ(unwritten.out, "");
  EXPECT_EQ(unwritten.err, "");
  EXPECT_EQ(unwritten.status, 1);
}

// Reads and writes cut short at random lose nothing: every byte arrives, in
// order, as in a plain run.
struct shortening {
  std::string name;
  std::vector<std::string> enabled;
};

class ShortCalls : public testing::TestWithParam<shortening> {};

TEST_P(ShortCalls, LoseNothing) {
  SKIP_IF_LACKING(fiu_lacking());
  const launch::outcome plain = launch::run(binary, {.input = answers});
  ASSERT_EQ(plain.status, 0);
  const std::vector<std::string> wrapper = fiu_run(GetParam().enabled);
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const launch::outcome result = launch::run(binary, {.input = answers, .wrapper = wrapper});
    EXPECT_EQ(result.out, plain.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
  }
}

const std::string short_reads = "enable_random name=posix/io/rw/read/reduce,probability=0.5";
const std::string short_writes = "enable_random name=posix/io/rw/write/reduce,probability=0.5";

INSTANTIATE_TEST_SUITE_P(
    Syscalls, ShortCalls,
    testing::Values(shortening{"reads", {short_reads}}, shortening{"writes", {short_writes}},
                    shortening{"reads_and_writes", {short_reads, short_writes}}),
    row_name<shortening>);

}  // namespace
