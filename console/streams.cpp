// The standard streams: each write whole in one write(2) with the column
// kept, reads in blocks with one byte of lookahead, and the errors of both.
#include "console/streams.h"

#include <cerrno>
#include <cstring>

#include "console/errors.h"
#include "console/platform.h"
#include "console/short_text.h"
#include "console/utf8.h"

namespace console {

// Output goes from put through write_all to the platform, and the column moves only once the whole
// piece is out. Input comes in blocks through fetch, and peek and advance hand it on byte by byte;
// the unread bytes are those of buf from pos up to end. Platform failures become DEVICE_ERROR with
// the text of errno, while errors in the input carry the position kept in next. The three streams
// are shared by the whole program: set_up_standard_streams goes before a run, and close after the
// last use.
instream standard_input{platform::input_descriptor, "standard input"};
outstream standard_output{platform::output_descriptor, "standard output"};
outstream standard_error{platform::error_descriptor, "standard error"};

namespace {

// The code comes by value, so the caller reads errno before building the message can change it.
[[noreturn]] void raise_device(const char* stream, const char* what, int code) {
  raise(error_kind::DEVICE_ERROR, {stream, ": ", what, " failed: ", std::strerror(code)});
}

// Names a character (or EOZ) as a message shows it.
template <std::size_t capacity>
void append_character(short_text<capacity>& text, int c) {
  switch (c) {
    case EOZ:
      return append(text, "the end of the input");
    case ' ':
      return append(text, "a space");
    case '\t':
      return append(text, "a tab");
    case '\n':
      return append(text, "a line end");
    case '\r':
      return append(text, "a carriage return (the input seems to have Windows line ends)");
    case '\f':
      return append(text, "a form feed");
    case '\'':
      return append(text, "\"'\"");
  }
  // Space and the single quote were handled above, so the quotes here enclose one visible
  // character.
  if (c > ' ' && c <= '~') {
    const char quoted[] = {'\'', static_cast<char>(c), '\''};
    return append(text, std::string_view(quoted, sizeof quoted));
  }
  append(text, "byte 0x");
  append_hex(text, static_cast<unsigned char>(c));
}

// The one place that moves an output column.
void update_column(outstream& out, std::string_view piece) {
  // Columns count bytes. For "ab\ncd" the size is 5 and the line feed is at 2, so the next column
  // is 3; a piece ending in a line feed gives 1.
  const auto last_line_feed = piece.rfind('\n');
  if (last_line_feed == std::string_view::npos) {
    out.col += piece.size();
  } else {
    out.col = piece.size() - last_line_feed;
  }
}

}  // namespace

void set_up_standard_streams() {
  standard_output.col = 1;
  standard_error.col = 1;
  standard_input.skip_form_feeds = platform::is_regular_file(standard_input.fd);
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::ptrdiff_t written = platform::write_some(fd, bytes.data(), bytes.size());
    if (written <= 0) {
      if (written == 0) {
        errno = EIO;  // no progress: a failure rather than a spin
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void put(outstream& out, std::string_view piece) {
  // Part of the piece may already be written when this raises.
  if (!write_all(out.fd, piece)) {
    raise_device(out.name, "write", errno);
  }
  update_column(out, piece);
}

void new_line(outstream& out) {
  put(out, "\n");
}

void close(outstream& out) {
  // At column 1 no line is open, so a second close writes nothing.
  if (out.col != 1) {
    new_line(out);
  }
}

void close(instream& in) {
  const std::size_t unread = in.end - in.pos;
  if (unread > 0 && platform::give_back(in.fd, unread)) {
    // The descriptor now stands before these bytes, so keeping them would read them twice. The end
    // lies ahead again, hence ended is cleared. If giving back fails, the buffer stays readable.
    in.pos = in.end = 0;
    in.ended = false;
  }
}

namespace {

// Reads the next block into the buffer, after the bytes still unread, which
// move to its front. Notes the end of the input; raises DEVICE_ERROR when the
// read fails.
void fetch(instream& in) {
  const std::size_t held = in.end - in.pos;
  std::memmove(in.buf.data(), in.buf.data() + in.pos, held);
  in.pos = 0;
  in.end = held;
  // The buffer must have room here: a read of zero bytes would return 0 and pass for the end of
  // the input.
  const std::ptrdiff_t got =
      platform::read_some(in.fd, in.buf.data() + in.end, in.buf.size() - in.end);
  if (got < 0) {
    raise_device(in.name, "read", errno);
  }
  in.end += static_cast<std::size_t>(got);
  in.ended = got == 0;
}

}  // namespace

int peek(instream& in) {
  // Held bytes are served before ended is looked at, since peek_continuation may meet the end
  // while some are still unread.
  while (in.pos == in.end) {
    if (in.ended) {
      return EOZ;
    }
    fetch(in);
  }
  return in.buf[in.pos];
}

std::string_view peek_continuation(instream& in, std::size_t skip, std::size_t most) {
  std::size_t found = 0;
  for (;;) {
    const std::size_t held = in.end - in.pos;
    // Offsets count from pos, so found stays right when fetch moves the bytes. With E2 98 held,
    // skip 1 and most 2, found reaches 1 and a fetch follows; if 83 arrives, found becomes 2.
    while (found < most && skip + found < held && (in.buf[in.pos + skip + found] & 0xC0) == 0x80) {
      ++found;
    }
    if (found == most || skip + found < held || in.ended) {
      break;
    }
    fetch(in);  // every byte held so far belongs: read on
  }
  // The view points into buf and holds only until the next fetch.
  return {reinterpret_cast<const char*>(in.buf.data() + in.pos + skip), found};
}

void advance(instream& in) {
  // Besides testing for the end, peek makes sure buf[pos] holds a byte.
  if (peek(in) == EOZ) {
    return;
  }
  if (in.buf[in.pos] == '\n') {
    ++in.next.line;
    in.next.column = 1;
  } else {
    ++in.next.column;
  }
  ++in.pos;
}

void skip_blanks(instream& in, std::string_view reader) {
  for (;;) {
    const int c = peek(in);
    // A carriage return is no blank, so it stops the skipping.
    if (c == ' ' || c == '\t' || c == '\n' || (c == '\f' && in.skip_form_feeds)) {
      advance(in);
    } else if (c == EOZ) {
      raise_at(in.next, error_kind::END_ERROR, reader, "input ended");
    } else {
      return;
    }
  }
}

namespace {

template <std::size_t capacity>
void append_place(short_text<capacity>& text, place where) {
  append(text, " at line ");
  append(text, where.line);
  append(text, ", column ");
  append(text, where.column);
}

// The error raise_at throws.
failure failure_at(place where, error_kind kind, std::string_view reader, std::string_view what) {
  failure error = make_failure(kind, {reader, ": ", what});
  append_place(error.message, where);
  return error;
}

// The error raise_found throws.
failure failure_found(instream& in, std::string_view reader, std::string_view what) {
  failure error = make_failure(error_kind::DATA_ERROR, {reader, ": ", what, ", found "});
  const int c = peek(in);
  short_text<4> character;
  // EOZ is tested first because the cast would turn it into byte 0xFF.
  if (const std::size_t length = c == EOZ ? 0 : utf8_length(static_cast<unsigned char>(c))) {
    const char lead = static_cast<char>(c);
    append(character, std::string_view(&lead, 1));
    append(character, peek_continuation(in, 1, length - 1));
  }
  // Only a whole multi-byte character is shown as itself. For E9 followed by "a" just the lead is
  // collected, and the message says "byte 0xE9".
  if (character.length > 1 && shown_character_length(view(character)) == character.length) {
    append(error.message, "'");
    append(error.message, view(character));
    append(error.message, "'");
  } else {
    append_character(error.message, c);
  }
  append_place(error.message, in.next);
  return error;
}

}  // namespace

void raise_at(place where, error_kind kind, std::string_view reader, std::string_view what) {
  throw failure_at(where, kind, reader, what);
}

void raise_found(instream& in, std::string_view reader, std::string_view what) {
  throw failure_found(in, reader, what);
}

}  // namespace console
