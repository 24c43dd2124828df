// The three standard text streams: output written straight to its file
// descriptor with a column kept, input read byte by byte with one character of
// lookahead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/errors.h"
#include "console/short_text.h"

namespace console {

// The whole-number type of the program: the step and the circle's count.
using integer = std::int32_t;

// An output stream. Every write reaches the descriptor when it is made, as one
// write(2) of the whole piece; nothing is held back in a buffer.
struct outstream {
  int fd;
  const char* name;     // "standard output", for messages
  std::size_t col = 1;  // column of the next character; 1 at the start of a line
};

// A position in the input, for messages.
struct place {
  std::int64_t line = 1;
  std::int64_t column = 1;
};

// End of input, as peek returns it.
inline constexpr int EOZ = -1;

// An input stream. Bytes are fetched from the descriptor in blocks, but the
// reads see them one at a time through peek and advance.
struct instream {
  int fd;
  const char* name;              // "standard input", for messages
  bool skip_form_feeds = false;  // form feeds count as blanks (a regular file only)
  bool ended = false;            // the descriptor reported end of file
  std::size_t pos = 0;           // next unread byte in buf
  std::size_t end = 0;           // bytes held in buf
  place next{};                  // position of the next unread byte
  std::array<unsigned char, 4096> buf{};
};

extern instream standard_input;
extern outstream standard_output;
extern outstream standard_error;

// Prepares the standard streams for a run: columns at 1, and form feeds
// skipped on input only when standard input is a regular file.
void set_up_standard_streams();

// Writes the piece with one write(2), resuming a partial one, and moves the
// column. Raises DEVICE_ERROR when the write fails; the column then
// stays where it was.
void put(outstream& out, std::string_view piece);

// Writes one line feed; the column goes back to 1.
void new_line(outstream& out);

// Finishes the stream as a text stream: ends an unfinished line. The
// descriptor itself stays open. Raises DEVICE_ERROR as put does.
void close(outstream& out);

// Finishes an input stream: bytes fetched but not read are given back to a
// descriptor that can seek, so whatever reads it next starts right after the
// last token, as if the stream had read byte by byte.
void close(instream& in);

// Writes the whole buffer to a descriptor, resuming partial writes. Returns
// false when the platform reports a failure (errno tells which).
bool write_all(int fd, std::string_view bytes);

// The next byte (0 to 255) without consuming it, or EOZ at the end of input.
// Raises DEVICE_ERROR when the read fails.
int peek(instream& in);

// The UTF-8 continuation bytes (0x80 to 0xBF) that follow, unread, `skip`
// bytes past the next one: at most `most` of them. Consumes nothing, and
// fetches more input only while every byte seen so far is one, so a message
// can show a whole character where a read stopped inside it. Raises
// DEVICE_ERROR when the read fails.
std::string_view peek_continuation(instream& in, std::size_t skip, std::size_t most);

// Consumes the byte that peek returned. Does nothing at the end of input.
void advance(instream& in);

// Skips spaces, tabs and line feeds (and form feeds where the stream allows)
// before a token. Raises END_ERROR, naming the reader, when the input ends.
void skip_blanks(instream& in, std::string_view reader);

// The longest place an input error's message ends with.
inline constexpr std::size_t place_capacity = std::string_view(" at line ").size() +
                                              longest_number +
                                              std::string_view(", column ").size() + longest_number;

// Raises an input error as "<reader>: <what> at line L, column C".
[[noreturn]] void raise_at(place where, error_kind kind, std::string_view reader,
                           std::string_view what);

// Raises DATA_ERROR for the next character, which cannot go on the item being
// read, as "<reader>: <what>, found <the character> at line L, column C". A
// printable character is shown in quotes, others by name or code.
[[noreturn]] void raise_found(instream& in, std::string_view reader, std::string_view what);

}  // namespace console
