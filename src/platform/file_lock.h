// An exclusive lock on a file, so that two programs that load a file, change
// it and save it cannot lose each other's change: the second waits for the
// first to let go, or gives up. The lock (flock) belongs to the open file, so
// it is gone when the process ends however it ends; it holds on the file's
// inode, so a file saved by replacing it is locked anew.
#pragma once

#include <chrono>
#include <string>

namespace qpt::platform {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Whether the lock is on the file that path names now.
  bool Covers(const std::string& path) const;
  // Takes over an open descriptor of a file that is already locked.
  void Adopt(int fd);
  void Release();

 private:
  int fd_ = -1;
};

enum class LockResult {
  kLocked,
  kNothing,  // no such file, or not a regular file: nothing to lock
  kBusy,     // another holder kept it for the whole wait (errno EWOULDBLOCK)
  kFailed,   // could not be opened or locked; errno tells why
};

// Locks the regular file at path (a link followed), waiting at most `wait`
// for another holder. A file that another holder replaced meanwhile is
// locked as it is now. On kLocked, lock holds it (whatever lock held before
// is released then).
LockResult LockFile(const std::string& path, std::chrono::milliseconds wait, FileLock& lock);

// Locks an open descriptor at once, without waiting; false when another
// holds its file.
bool LockDescriptor(int fd);

}  // namespace qpt::platform
