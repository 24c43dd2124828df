// The few calls the standard streams make on the platform: reading, writing,
// giving input back, and telling a regular file; and opening and closing a
// file for writing, the one file a run may write besides them. One source file per platform
// implements them; nothing else in the program names a platform.
#pragma once

#include <cstddef>

namespace console::platform {

// The descriptors of the standard streams.
inline constexpr int input_descriptor = 0;
inline constexpr int output_descriptor = 1;
inline constexpr int error_descriptor = 2;

// Reads up to size bytes into bytes. Returns how many were read, 0 at the end
// of the input, or -1 when the platform reports a failure (errno tells which).
// An interrupted read is retried, and a descriptor that is not ready yet (left
// non-blocking by another program) is waited for, so it reads like a blocking
// one.
std::ptrdiff_t read_some(int fd, unsigned char* bytes, std::size_t size);

// Writes some of the bytes. Returns how many were written (0: none, though
// nothing failed), or -1 when the platform reports a failure (errno tells
// which). Interruptions and descriptors not ready yet are handled as
// read_some handles them.
std::ptrdiff_t write_some(int fd, const char* bytes, std::size_t size);

// Moves a seekable descriptor back by count bytes, so that the next reader
// starts there. Returns false where that cannot be done: a pipe or a terminal,
// or a platform whose text mode makes bytes read and offsets differ.
bool give_back(int fd, std::size_t count);

// Whether give_back can ever succeed on this platform.
bool can_give_back();

// Whether the descriptor is a regular file.
bool is_regular_file(int fd);

// Opens the file at path for writing, the path taken as it is given: created
// (readable and writable by all, less the umask's bits) or emptied, never
// appended to, its bytes written as they are (no line end translated).
// Returns its descriptor, or -1 when the platform reports a failure (errno
// tells which), and where the platform holds no files.
int open_for_writing(const char* path);

// Closes a descriptor that open_for_writing returned. Returns false when the
// platform reports a failure (errno tells which); the descriptor is gone
// either way.
bool close_file(int fd);

}  // namespace console::platform
