#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qpt::platform {
namespace {

constexpr std::chrono::milliseconds kPoll{20};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void CloseKeepingErrno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

}  // namespace

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool FileLock::Covers(const std::string& path) const {
  struct stat held {}, named {};
  return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         SameFile(held, named);
}

void FileLock::Adopt(int fd) {
  Release();
  fd_ = fd;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  CloseKeepingErrno(fd_);  // closing the last descriptor lets go of the lock
  fd_ = -1;
}

bool LockDescriptor(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

LockResult LockFile(const std::string& path, std::chrono::milliseconds wait, FileLock& lock) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? LockResult::kNothing : LockResult::kFailed;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
      CloseKeepingErrno(fd);
      return LockResult::kFailed;
    }
    if (!S_ISREG(opened.st_mode)) {
      ::close(fd);
      return LockResult::kNothing;
    }
    bool locked = LockDescriptor(fd);
    while (!locked && errno == EWOULDBLOCK && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(kPoll);
      locked = LockDescriptor(fd);
    }
    if (!locked) {
      const bool busy = errno == EWOULDBLOCK;
      CloseKeepingErrno(fd);
      return busy ? LockResult::kBusy : LockResult::kFailed;
    }
    // The holder may have saved meanwhile, putting a new file in the old
    // one's place: then it is that file that must be locked.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && SameFile(opened, named)) {
      lock.Adopt(fd);
      return LockResult::kLocked;
    }
    ::close(fd);
  }
}

}  // namespace qpt::platform
