// The platform calls in a web page or under node, where the program is
// WebAssembly: its host (the page's terminal, or node's standard streams)
// hands it input and takes its output. Reading waits for the host's next
// bytes without blocking the page: the program's stack is set aside while
// the host waits (Asyncify) and taken up again when the bytes arrive.
//
// The host gives the module two functions:
//   fruitsaladRead(size)         resolves to a Uint8Array of 1 to size bytes,
//                                an empty one at the end of the input, or
//                                the name of an error ("EBADF", ...)
//   fruitsaladWrite(fd, bytes)   writes some of the bytes, at least one, and
//                                returns how many, or the name of an error
#include <emscripten.h>

#include <cerrno>

#include "console/platform.h"

// clang-format off
// The errors a host may name: the names here and the values in host_errors
// go together, in the same order.
EM_JS(int, host_error_index, (), {
  const names = ["EIO", "EBADF", "EISDIR", "ENOSPC", "EPIPE", "EFBIG", "EINVAL", "EAGAIN"];
  return Math.max(0, names.indexOf(Module.fruitsaladError));
});

// Returns the count of bytes read, or -1 for an error named in
// Module.fruitsaladError.
EM_ASYNC_JS(int, host_read, (unsigned char* bytes, int size), {
  const got = await Module.fruitsaladRead(size);
  if (typeof got === "string") {
    Module.fruitsaladError = got;
    return -1;
  }
  HEAPU8.set(got.subarray(0, size), bytes);
  return Math.min(got.length, size);
});

// Returns the count of bytes written, or -1 as host_read does.
EM_JS(int, host_write, (int fd, const char* bytes, int size), {
  const put = Module.fruitsaladWrite(fd, HEAPU8.slice(bytes, bytes + size));
  if (typeof put === "string") {
    Module.fruitsaladError = put;
    return -1;
  }
  return put;
});
// clang-format on

namespace console::platform {

namespace {

constexpr int host_errors[] = {EIO, EBADF, EISDIR, ENOSPC, EPIPE, EFBIG, EINVAL, EAGAIN};

// The count, or -1 with errno set from the error the host named.
std::ptrdiff_t result(int count) {
  if (count < 0) {
    errno = host_errors[host_error_index()];
  }
  return count;
}

int clamp_count(std::size_t size) {
  return size > 1 << 20 ? 1 << 20 : static_cast<int>(size);
}

}  // namespace

std::ptrdiff_t read_some(int, unsigned char* bytes, std::size_t size) {
  return result(host_read(bytes, clamp_count(size)));
}

std::ptrdiff_t write_some(int fd, const char* bytes, std::size_t size) {
  return result(host_write(fd, bytes, clamp_count(size)));
}

// The host holds no file position to move back.
bool give_back(int, std::size_t) {
  return false;
}

bool can_give_back() {
  return false;
}

bool is_regular_file(int) {
  return false;
}

// The host has no files to open.
int open_for_writing(const char*) {
  errno = ENOTSUP;
  return -1;
}

bool close_file(int) {
  return true;
}

}  // namespace console::platform
