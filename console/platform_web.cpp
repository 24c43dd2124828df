// The platform calls in a web page or under node, where the program is
// WebAssembly: its host (the page's terminal, or node's standard streams)
// hands it input and takes its output. Reading waits for the host's next
// bytes without blocking the page: the program's stack is set aside while
// the host waits (Asyncify) and taken up again when the bytes arrive.
//
// The host gives the module two functions, and may give a third:
//   fruitsaladRead(size)         resolves to a Uint8Array of 1 to size bytes,
//                                an empty one at the end of the input, or
//                                the name of an error ("EBADF", ...)
//   fruitsaladWrite(fd, bytes)   writes some of the bytes, at least one, and
//                                returns how many, or the name of an error
//   fruitsaladOpen(path)         opens the file at path for writing: returns
//                                a descriptor of the host's, written to by
//                                fruitsaladWrite, or the name of an error;
//                                without it the host holds no files
#include <emscripten.h>

#include <cerrno>

#include "console/platform.h"

// clang-format off
// The errors a host may name: the names here and the values in host_errors
// go together, in the same order.
EM_JS(int, host_error_index, (), {
  const names = ["EIO", "EBADF", "EISDIR", "ENOSPC", "EPIPE", "EFBIG", "EINVAL", "EAGAIN", "ENOTSUP", "ENOENT", "EACCES"];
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

// Returns the descriptor the host opened for writing, or -1 as host_read
// does: ENOTSUP for a host that holds no files.
EM_JS(int, host_open, (const char* path), {
  const opened = Module.fruitsaladOpen ? Module.fruitsaladOpen(UTF8ToString(path)) : "ENOTSUP";
  if (typeof opened === "string") {
    Module.fruitsaladError = opened;
    return -1;
  }
  return opened;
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

constexpr int host_errors[] = {EIO,    EBADF,  EISDIR,  ENOSPC, EPIPE, EFBIG,
                               EINVAL, EAGAIN, ENOTSUP, ENOENT, EACCES};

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

// The host opens the file, if it holds files: the page takes a trace so.
int open_for_writing(const char* path) {
  return static_cast<int>(result(host_open(path)));
}

bool close_file(int) {
  return true;
}

}  // namespace console::platform
