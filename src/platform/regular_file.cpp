#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qpt::platform {
namespace {

FileRead Refuse(std::string& text, FileRead why) {
  text.clear();
  return why;
}

// Closes fd keeping errno.
void Close(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileRead::kMissing : FileRead::kFailed;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    Close(fd);
    return FileRead::kFailed;
  }
  if (!S_ISREG(st.st_mode)) {
    Close(fd);
    return FileRead::kNotRegular;
  }
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    Close(fd);
    return FileRead::kTooLarge;
  }
  // The file may grow while it is read: one byte more than allowed tells.
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Close(fd);
      return Refuse(text, FileRead::kFailed);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > maxBytes) {
      Close(fd);
      return Refuse(text, FileRead::kTooLarge);
    }
  }
  ::close(fd);
  return FileRead::kRead;
}

bool IsOtherThanRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace qpt::platform
