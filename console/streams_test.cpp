// The streams over real pipes and files: the column, whole writes, reads
// across blocks, unread bytes given back, and failed calls.
#include "console/streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>

#include "console/platform.h"
#include "console/streams_test_support.h"

namespace {

using console::error_kind;
using console::failure;
using console::testing::scratch_input;
using console::testing::scratch_output;
using namespace std::string_view_literals;

// The column follows every piece written, and a line feed sets it back to 1.
TEST(Output, ColumnFollowsWhatIsWritten) {
  scratch_output sink;
  console::put(sink.out, "Now adding ");
  EXPECT_EQ(sink.out.col, 12u);
  console::put(sink.out, "PEAR");
  EXPECT_EQ(sink.out.col, 16u);
  console::new_line(sink.out);
  EXPECT_EQ(sink.out.col, 1u);
  console::put(sink.out, "ab\ncd");
  EXPECT_EQ(sink.out.col, 3u);
  EXPECT_EQ(sink.written(), "Now adding PEAR\nab\ncd");
}

// Closing ends an unfinished line, and only that.
TEST(Output, CloseEndsOnlyAnUnfinishedLine) {
  scratch_output sink;
  console::close(sink.out);
  EXPECT_EQ(sink.written(), "");
  console::put(sink.out, "Program has ended normally.");
  console::close(sink.out);
  EXPECT_EQ(sink.written(), "Program has ended normally.\n");
  EXPECT_EQ(sink.out.col, 1u);
}

// A failed write must never pass silently; the column stays where it was.
TEST(Output, FailedWriteRaisesDeviceError) {
  struct row {
    const char* path;  // opened for writing; none: a closed descriptor
    std::string_view message;
  };
  const row rows[] = {
      {"/dev/full", "full device: write failed: No space left on device"},
      {nullptr, "closed stream: write failed: Bad file descriptor"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.message);
    const int fd = r.path != nullptr ? open(r.path, O_WRONLY) : -1;
    if (r.path != nullptr && fd < 0) {
      continue;  // no such device on this platform
    }
    console::outstream stream{fd, r.path != nullptr ? "full device" : "closed stream"};
    try {
      console::put(stream, "text");
      ADD_FAILURE() << "no error";
    } catch (const failure& error) {
      EXPECT_EQ(error.kind, error_kind::DEVICE_ERROR);
      EXPECT_EQ(view(error.message), r.message);
    }
    EXPECT_EQ(stream.col, 1u);
    if (fd >= 0) {
      close(fd);
    }
  }
}

// A piece larger than a pipe holds arrives whole: partial writes are resumed.
TEST(Output, LargePieceArrivesWholeThroughAPipe) {
  int ends[2];
  ASSERT_TRUE(console::testing::make_pipe(ends));
  const std::string piece(1 << 20, 'x');
  std::string received;
  std::thread reader([&] {
    char block[65536];
    for (ssize_t got; (got = read(ends[0], block, sizeof block)) > 0;) {
      received.append(block, static_cast<std::size_t>(got));
    }
  });
  console::outstream out{ends[1], "pipe"};
  console::put(out, piece);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_EQ(received, piece);
}

// Peeking never consumes; bytes beyond one block of input still arrive in order.
TEST(Input, PeekAndAdvanceAcrossBlocks) {
  std::string text;
  for (int ii = 0; ii < 10000; ++ii) {
    text += static_cast<char>('a' + ii % 26);
  }
  scratch_input source(text);
  EXPECT_EQ(console::peek(source.in), 'a');
  EXPECT_EQ(console::peek(source.in), 'a');
  console::advance(source.in);
  EXPECT_EQ(source.rest(), text.substr(1));
  EXPECT_EQ(console::peek(source.in), console::EOZ);
  console::advance(source.in);  // harmless at the end
  EXPECT_EQ(console::peek(source.in), console::EOZ);
}

// A character cut by the read block is completed from the next block, with
// the bytes already held kept in front of it and still unread.
TEST(Input, ContinuationAcrossBlocks) {
  struct row {
    std::size_t before;  // blanks before the character
    std::string character;
    std::size_t skip;  // bytes of it already peeked
    std::string continuation;
  };
  const std::string peach = "\xf0\x9f\x8d\x91";  // four bytes
  const row rows[] = {
      {4095, peach, 1, "\x9f\x8d\x91"},  // the lead byte alone in the first block
      {4094, peach, 1, "\x9f\x8d\x91"},  // two bytes in the first block
      {4093, peach, 1, "\x9f\x8d\x91"},  // three bytes in the first block
      {4093, peach, 0, ""},              // not a continuation at the front: none
      {4095, "\xf0x", 1, ""},            // a lead byte without its followers
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.character) + " after " + std::to_string(r.before) +
                 " blanks, " + std::to_string(r.skip) + " peeked");
    scratch_input source(std::string(r.before, ' ') + r.character + "!");
    for (std::size_t ii = 0; ii < r.before; ++ii) {
      console::advance(source.in);
    }
    EXPECT_EQ(console::peek_continuation(source.in, r.skip, 3), r.continuation);
    EXPECT_EQ(source.rest(), r.character + "!");
  }
}

// Bytes are bytes: NUL and bytes above 127 come through as 0..255.
TEST(Input, EveryByteValueComesThrough) {
  scratch_input source(std::string("\0\xff\x80", 3));
  EXPECT_EQ(console::peek(source.in), 0);
  console::advance(source.in);
  EXPECT_EQ(console::peek(source.in), 255);
  console::advance(source.in);
  EXPECT_EQ(console::peek(source.in), 128);
}

// Closing gives unread bytes back to a file, so the next reader of the same
// descriptor starts right after the last token.
TEST(Input, CloseGivesUnreadBytesBack) {
  if (!console::platform::can_give_back()) {
    GTEST_SKIP() << "this platform gives no input back";
  }
  scratch_input source("3 peach, plum and more");
  console::skip_blanks(source.in, "test read");
  for (int ii = 0; ii < 7; ++ii) {
    console::advance(source.in);
  }
  console::close(source.in);
  EXPECT_EQ(lseek(source.fd, 0, SEEK_CUR), 7);
  EXPECT_EQ(source.rest(), ", plum and more") << "the stream reads on from there";
}

TEST(Input, FailedReadRaisesDeviceError) {
  console::instream closed{-1, "closed input"};
  try {
    console::peek(closed);
    FAIL() << "no error";
  } catch (const failure& error) {
    EXPECT_EQ(error.kind, error_kind::DEVICE_ERROR);
    EXPECT_EQ(view(error.message), "closed input: read failed: Bad file descriptor"sv);
  }
}

// Which bytes count as blanks before a token: form feeds only in a regular
// file, and never a carriage return.
TEST(Input, SkipBlanks) {
  struct row {
    const char* text;
    bool regular;
    const char* rest;
  };
  const row rows[] = {
      {" \t\n\n  x y", true, "x y"},
      {" \t\n\n  x y", false, "x y"},
      {"\f\fx", true, "x"},
      {"\fx", false, "\fx"},
      {"\r\nx", true, "\r\nx"},
      {"\vx", true, "\vx"},
      {"x", true, "x"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.text) + (r.regular ? " in a file" : " in a pipe"));
    scratch_input source(r.text, r.regular);
    console::skip_blanks(source.in, "test read");
    EXPECT_EQ(source.rest(), r.rest);
  }
}

// Input that ends while blanks are skipped is exhausted, and the message says
// which read and where.
TEST(Input, EndWhileSkippingRaisesEndError) {
  scratch_input source(" \n\t");
  try {
    console::skip_blanks(source.in, "test read");
    FAIL() << "no error";
  } catch (const failure& error) {
    EXPECT_EQ(error.kind, error_kind::END_ERROR);
    EXPECT_EQ(view(error.message), "test read: input ended at line 2, column 2"sv);
  }
}

}  // namespace
