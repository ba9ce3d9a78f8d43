#include "platform/replace_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace qpt::platform {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t n = ::write(fd, contents.data(), contents.size());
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

bool WriteDirectly(const std::string& path, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  return CloseKeepingError(fd, WriteAll(fd, contents));
}

// A new file beside target, created exclusively, or -1.
int CreateTemporary(const fs::path& target, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = (target.parent_path() / ("." + target.filename().string() + "." +
                                    std::to_string(::getpid()) + "." +
                                    std::to_string(attempt) + ".tmp")).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view contents) {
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

  std::string temp;
  const int fd = CreateTemporary(target, temp);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, contents);
  if (ok && exists) {
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only the owner and group may not carry over; the contents still do.
    }
  }
  ok = ok && ::fsync(fd) == 0;
  ok = CloseKeepingError(fd, ok);
  if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return true;
  const int saved = errno;
  ::unlink(temp.c_str());
  errno = saved;
  return false;
}

}  // namespace qpt::platform
