#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace qpt::platform {
namespace {

constexpr std::array<const char*, 18> kCriticalErrorTable = {
    "ERROR! Disk is write protected, cancel this, remove disk and unprotect",
    "ERROR! Unknown disk drive",
    "ERROR! Drive not ready, please insert a disk",
    "ERROR! Unknown command",
    "ERROR! CRC data error",
    "ERROR! Bad drive request structure length",
    "ERROR! Disk seek error",
    "ERROR! Unknown disk format error",
    "ERROR! Disk sector not found",
    "ERROR! Printer out of paper",
    "ERROR! Unable to write data",
    "ERROR! Unable to read data",
    "ERROR! General hardware error",
    "ERROR! Unknown hardware error",
    "ERROR! Unknown hardware error",
    "ERROR! Invalid disk change",
    // Beyond what a DOS disk reported.
    "ERROR! The disk is full, make room or choose another place",
    "ERROR! Access denied, you may not use this place",
};

FileSystem realFileSystem;
FileSystem* current = &realFileSystem;

// Mount points escape blanks and tabs as octal (\040).
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size()) {
      const std::string digits(text.substr(i + 1, 3));
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::strtol(digits.c_str(), nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool Under(const std::string& path, const char* prefix) { return path.rfind(prefix, 0) == 0; }

std::string LastPart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FlagFile(const std::string& path) {
  std::ifstream in(path);
  int flag = 0;
  return static_cast<bool>(in >> flag) && flag == 1;
}

}  // namespace

int FileSystem::List(const std::string& directory, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return errno;
  errno = 0;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    DirectoryEntry entry{name};
    struct stat st {};
    // A link counts as what it points at; a broken one as neither.
    if (stat((directory + "/" + name).c_str(), &st) == 0) {
      entry.directory = S_ISDIR(st.st_mode);
      entry.regular = S_ISREG(st.st_mode);
    }
    entries.push_back(std::move(entry));
    errno = 0;
  }
  const int err = errno;
  closedir(dir);
  return err;
}

int FileSystem::Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? 0 : errno;
}

int FileSystem::CanCreateIn(const std::string& directory) {
  std::string probe = directory + "/.qpt-probe-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) return errno;
  close(fd);
  unlink(probe.c_str());
  return 0;
}

int FileSystem::CanAppend(const std::string& path) {
  // No blocking open (a pipe nobody reads) and no controlling terminal.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}

std::vector<FileRoot> FileSystem::Roots() {
  std::vector<FileRoot> roots{{"/", "/", RootKind::kSystem}};
  if (const std::string home = HomeDirectory(); home != "/") {
    roots.push_back({"~", home, RootKind::kHome});
  }
  std::ifstream in("/proc/self/mounts");
  std::ostringstream table;
  table << in.rdbuf();
  for (FileRoot& root : RemovableMounts(table.str(), RemovableBlockDevice)) {
    roots.push_back(std::move(root));
  }
  return roots;
}

FileSystem& TheFileSystem() { return *current; }

FileSystem* SetFileSystem(FileSystem* replacement) {
  FileSystem* previous = current;
  current = replacement != nullptr ? replacement : &realFileSystem;
  return previous;
}

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/";
}

std::vector<FileRoot> RemovableMounts(std::string_view mountTable,
                                      const std::function<bool(const std::string&)>& removable) {
  std::vector<FileRoot> out;
  std::istringstream lines{std::string(mountTable)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string device, point;
    if (!(fields >> device >> point)) continue;
    device = Unescaped(device);
    point = Unescaped(point);
    const bool media = Under(point, "/media/") || Under(point, "/run/media/");
    if (!media && !(Under(device, "/dev/") && removable && removable(device))) continue;
    bool seen = false;
    for (const FileRoot& r : out) seen = seen || r.path == point;
    if (seen) continue;
    // Two media of one name stay apart in the list.
    std::string label = LastPart(point);
    const auto taken = [&out](const std::string& l) {
      return std::any_of(out.begin(), out.end(), [&l](const FileRoot& r) { return r.label == l; });
    };
    for (int n = 2; taken(label); ++n) label = LastPart(point) + "~" + std::to_string(n);
    out.push_back({label, point, RootKind::kRemovable});
  }
  return out;
}

bool RemovableBlockDevice(const std::string& device) {
  char resolved[PATH_MAX];
  if (realpath(device.c_str(), resolved) == nullptr) return false;
  const std::string sys = "/sys/class/block/" + LastPart(resolved);
  char real[PATH_MAX];
  if (realpath(sys.c_str(), real) == nullptr) return false;
  const std::string path = real;
  // A partition has no flag of its own: its disk has.
  return FlagFile(path + "/removable") ||
         FlagFile(path.substr(0, path.find_last_of('/')) + "/removable");
}

int CriticalErrorCode(int err, bool writing) {
  switch (err) {
    case EROFS: return kCriticalWriteProtected;
    case ENOMEDIUM: return kCriticalNotReady;
    case ENXIO:
    case ENODEV: return kCriticalUnknownDrive;
    case EIO: return writing ? kCriticalWriteFault : kCriticalReadFault;
    case EMEDIUMTYPE:
    case EUCLEAN: return kCriticalUnknownFormat;
    case EBADMSG: return kCriticalCrcError;
    case ENOSPC:
    case EDQUOT: return kCriticalDiskFull;
    case EACCES:
    case EPERM: return kCriticalAccessDenied;
    default: return kCriticalNone;
  }
}

std::string CriticalErrorText(int code) {
  if (code < 0 || code >= static_cast<int>(kCriticalErrorTable.size())) {
    return kCriticalErrorTable[13];  // unknown hardware error
  }
  return kCriticalErrorTable[static_cast<std::size_t>(code)];
}

std::string FileErrorReason(int err, bool writing) {
  const int code = CriticalErrorCode(err, writing);
  if (code == kCriticalNone) return std::strerror(err);
  constexpr std::string_view kPrefix = "ERROR! ";
  std::string text = CriticalErrorText(code);
  if (text.compare(0, kPrefix.size(), kPrefix) == 0) text.erase(0, kPrefix.size());
  return text;
}

}  // namespace qpt::platform
