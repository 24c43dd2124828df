// The platform calls on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/platform.h"

namespace console::platform {

namespace {

// A descriptor left non-blocking by another program says "not yet" (EAGAIN)
// where a blocking one would wait: wait for it here. Returns false when the
// wait itself fails (errno tells why).
bool wait_until_ready(int fd, short events) {
  pollfd watched{fd, events, 0};
  int ready;
  do {
    ready = poll(&watched, 1, -1);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// Whether a call that failed should be made again: it was interrupted, or the
// descriptor was not ready and now is.
bool again(int fd, short events) {
  return errno == EINTR ||
         ((errno == EAGAIN || errno == EWOULDBLOCK) && wait_until_ready(fd, events));
}

}  // namespace

std::ptrdiff_t read_some(int fd, unsigned char* bytes, std::size_t size) {
  ssize_t got;
  do {
    got = ::read(fd, bytes, size);
  } while (got < 0 && again(fd, POLLIN));
  return got;
}

std::ptrdiff_t write_some(int fd, const char* bytes, std::size_t size) {
  ssize_t written;
  do {
    written = ::write(fd, bytes, size);
  } while (written < 0 && again(fd, POLLOUT));
  return written;
}

bool give_back(int fd, std::size_t count) {
  return lseek(fd, -static_cast<off_t>(count), SEEK_CUR) >= 0;
}

bool can_give_back() {
  return true;
}

bool is_regular_file(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

int open_for_writing(const char* path) {
  int fd;
  do {
    fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// An interrupted close has closed the descriptor all the same on Linux: it is
// not made again, since by then the number may name another file.
bool close_file(int fd) {
  return ::close(fd) == 0 || errno == EINTR;
}

}  // namespace console::platform
