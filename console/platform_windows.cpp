// The platform calls on Windows, through the C runtime's low-level I/O, which
// keeps the standard streams in text mode: a line end is stored as CR LF and
// read back as LF, and Ctrl-Z ends input typed at a console.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <climits>

#include "console/platform.h"

namespace console::platform {

namespace {

// The runtime's calls take an unsigned int count.
unsigned int clamp_count(std::size_t size) {
  return size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size);
}

}  // namespace

std::ptrdiff_t read_some(int fd, unsigned char* bytes, std::size_t size) {
  return _read(fd, bytes, clamp_count(size));
}

std::ptrdiff_t write_some(int fd, const char* bytes, std::size_t size) {
  return _write(fd, bytes, clamp_count(size));
}

// In text mode the runtime drops the CR of each CR LF it reads, so the bytes
// the program holds no longer tell how far back in the file they began.
bool give_back(int, std::size_t) {
  return false;
}

bool can_give_back() {
  return false;
}

bool is_regular_file(int fd) {
  struct _stat64 status {};
  return _fstat64(fd, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}

// In binary mode, unlike the standard streams: a trace is the same bytes on
// every platform.
int open_for_writing(const char* path) {
  return _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
               _S_IREAD | _S_IWRITE);
}

bool close_file(int fd) {
  return _close(fd) == 0;
}

}  // namespace console::platform
