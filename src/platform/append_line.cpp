#include "platform/append_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/file_lock.h"

namespace qpt::platform {
namespace {

// Another writer holds the lock only for its one write.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

int OpenForAppend(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC,
                        0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

bool Lock(int fd, std::string& error) {
  const auto until = std::chrono::steady_clock::now() + kLockWait;
  while (!LockDescriptor(fd)) {
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
      error = errno == EWOULDBLOCK ? "another program keeps it locked" : std::strerror(errno);
      return false;
    }
    std::this_thread::sleep_for(kLockPoll);
  }
  return true;
}

// Whether the file's last byte ends a line (an empty file does too).
bool EndsWithLineEnd(const std::string& path, off_t size) {
  if (size == 0) return true;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  char last = '\n';
  const bool read = ::pread(fd, &last, 1, size - 1) == 1;
  ::close(fd);
  return !read || last == '\n';
}

}  // namespace

bool AppendLine(const std::string& path, std::string_view header, std::string_view line,
                std::string& error) {
  const int fd = OpenForAppend(path, error);
  if (fd < 0) return false;
  bool done = false;
  struct stat st {};
  if (Lock(fd, error)) {
    if (::fstat(fd, &st) != 0) {
      error = std::strerror(errno);
    } else {
      std::string text;
      if (st.st_size == 0) {
        text = header;
      } else if (!EndsWithLineEnd(path, st.st_size)) {
        text = "\n";
      }
      text += line;
      ssize_t written;
      do {
        written = ::write(fd, text.data(), text.size());
      } while (written < 0 && errno == EINTR);
      if (written == static_cast<ssize_t>(text.size())) {
        done = ::fdatasync(fd) == 0 || errno == EINVAL;
        if (!done) error = std::strerror(errno);
      } else {
        error = written < 0 ? std::strerror(errno) : "the disk took only part of the line";
        if (written > 0 && ::ftruncate(fd, st.st_size) != 0) error += " (and it could not be taken back)";
      }
    }
  }
  ::close(fd);  // the lock goes with it
  return done;
}

bool CanAppend(const std::string& path, std::string& error) {
  const int fd = OpenForAppend(path, error);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace qpt::platform
