#include "platform/temp_files.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace qpt::platform {

namespace {

// The directory of this run; removed at exit, which succeeds only when
// every file in it has been deleted.
struct PrivateDirectory {
  std::string path;
  bool tried = false;
  ~PrivateDirectory() {
    if (!path.empty()) ::rmdir(path.c_str());
  }
};

PrivateDirectory& Private() {
  static PrivateDirectory directory;
  return directory;
}

std::string& Override() {
  static std::string directory;
  return directory;
}

// Where the private directory is made.
std::string Base() {
  const char* base = std::getenv("TMPDIR");
  return (base != nullptr && *base == '/') ? base : "/tmp";
}

}  // namespace

const std::string& PrivateTempDirectory() {
  PrivateDirectory& d = Private();
  if (!d.tried) {
    d.tried = true;
    std::string pattern = Base() + "/qpt-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr) d.path = name.data();  // mode 0700
  }
  return d.path;
}

std::FILE* CreateTempFile(std::string& path) {
  path.clear();
  const std::string& directory = Override().empty() ? PrivateTempDirectory() : Override();
  if (directory.empty()) return nullptr;
  std::string pattern = directory + "/print-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());  // mode 0600, opened O_EXCL
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "w+b");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(name.data());
    return nullptr;
  }
  path = name.data();
  return file;
}

std::string TempFileDirectory() {
  if (!Override().empty()) return Override();
  const std::string& own = PrivateTempDirectory();
  return own.empty() ? Base() : own;
}

void SetTempDirectory(const std::string& directory) { Override() = directory; }

}  // namespace qpt::platform
