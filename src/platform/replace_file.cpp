#include "platform/replace_file.h"

#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace qpt::platform {
namespace {

namespace fs = std::filesystem;

ReplaceCalls calls;

ssize_t Write(int fd, const void* data, std::size_t size) {
  return calls.write != nullptr ? calls.write(fd, data, size) : ::write(fd, data, size);
}

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t n = Write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Closes fd keeping the errno of an earlier failure.
bool CloseKeepingError(int fd, bool ok) {
  const int saved = errno;
  const bool closed = ::close(fd) == 0;
  if (!ok) errno = saved;
  return ok && closed;
}

// A device or a pipe: written as it is. A pipe without a reader is refused
// at once (ENXIO) rather than waited for.
bool WriteDirectly(const std::string& path, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const int flags = ::fcntl(fd, F_GETFL);
  const bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
  return CloseKeepingError(fd, ok && WriteAll(fd, contents));
}

// The new file: its descriptor, and its name while it has one.
struct Temporary {
  int fd = -1;
  std::string name;  // empty: an unnamed file
};

// A short hidden name in dir that nothing holds yet is tried by the caller.
std::string HiddenName(const fs::path& dir, int attempt) {
  return (dir / (".qpt-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp"))
      .string();
}

bool NoUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

Temporary CreateTemporary(const fs::path& dir, mode_t mode, bool unnamed) {
  Temporary t;
  if (unnamed) {
    t.fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (t.fd >= 0 || !NoUnnamedFiles(errno)) return t;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    t.name = HiddenName(dir, attempt);
    t.fd = ::open(t.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (t.fd >= 0 || errno != EEXIST) return t;
  }
  return t;
}

// Gives the unnamed file a name; EEXIST when one is there.
bool LinkUnnamed(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != ENOENT) return false;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;  // no /proc
}

// Puts the written file in the target's place.
bool PutInPlace(Temporary& t, const fs::path& target, const fs::path& dir) {
  if (t.name.empty()) {
    // No target yet: the file takes its name at once, leaving no other.
    if (LinkUnnamed(t.fd, target.string())) return true;
    if (errno != EEXIST) return false;
    for (int attempt = 0; t.name.empty() && attempt < 100; ++attempt) {
      const std::string name = HiddenName(dir, attempt);
      if (LinkUnnamed(t.fd, name)) {
        t.name = name;
      } else if (errno != EEXIST) {
        return false;
      }
    }
    if (t.name.empty()) return false;
  }
  return ::rename(t.name.c_str(), target.c_str()) == 0;
}

bool Replace(const fs::path& target, std::string_view contents, const struct stat* old,
             FileLock* keep, bool unnamed) {
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const mode_t mode = old != nullptr ? (old->st_mode & 07777) : 0666;
  Temporary t = CreateTemporary(dir, mode & 0777, unnamed);
  if (t.fd < 0) return false;
  bool ok = WriteAll(t.fd, contents);
  if (ok && old != nullptr) {
    ok = ::fchmod(t.fd, mode) == 0;
    if (ok && ::fchown(t.fd, old->st_uid, old->st_gid) != 0) {
      // Only the owner and group may not carry over; the contents still do.
    }
  }
  ok = ok && ::fsync(t.fd) == 0;
  ok = ok && (keep == nullptr || LockDescriptor(t.fd));
  const bool wasUnnamed = t.name.empty();
  ok = ok && PutInPlace(t, target, dir);
  if (!ok) {
    const int saved = errno;
    ::close(t.fd);
    if (!t.name.empty()) ::unlink(t.name.c_str());
    errno = saved;
    // Without /proc and the right to link by descriptor, a named file does.
    if (wasUnnamed && (saved == ENOENT || saved == EPERM) && fs::is_directory(dir)) {
      return Replace(target, contents, old, keep, false);
    }
    return false;
  }
  if (keep != nullptr) {
    keep->Adopt(t.fd);
    return true;
  }
  return CloseKeepingError(t.fd, true);
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view contents, FileLock* keep) {
  fs::path target = path;
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::weakly_canonical(target, ec);
    if (ec) {
      errno = ec.value();
      return false;
    }
  }
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return WriteDirectly(target.string(), contents);
  if (exists && ::access(target.c_str(), W_OK) != 0) return false;
  return Replace(target, contents, exists ? &old : nullptr, keep, calls.unnamed);
}

ReplaceCalls SetReplaceCalls(const ReplaceCalls& replacement) {
  const ReplaceCalls before = calls;
  calls = replacement;
  return before;
}

}  // namespace qpt::platform
