// What the file window asks of the file system: the roots a user can reach
// (where a DOS program had drive letters), directory listings, whether a
// name exists, and which failures are disk errors the user may retry. The
// calls go through one replaceable object, so that tests can play a medium
// that is missing or refuses.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qpt::platform {

struct DirectoryEntry {
  std::string name;
  bool directory = false;  // a directory, or a link to one
  bool regular = false;    // a regular file, or a link to one
};

enum class RootKind { kSystem, kHome, kRemovable };

// A place to start from: "/", the home directory, a mounted removable
// medium. The label is what the drive list shows.
struct FileRoot {
  std::string label;
  std::string path;
  RootKind kind = RootKind::kSystem;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The entries of a directory, without "." and "..": 0, or the errno.
  virtual int List(const std::string& directory, std::vector<DirectoryEntry>& entries);
  // 0 when the path names an entry, else the errno (ENOENT: nothing there).
  virtual int Exists(const std::string& path);
  // Whether files can be made in a directory (a probe file is made there
  // and removed at once): 0, or the errno.
  virtual int CanCreateIn(const std::string& directory);
  // Whether a file that is there can be opened for appending; nothing is
  // made: 0, or the errno.
  virtual int CanAppend(const std::string& path);
  // "/", the home directory, then the removable media mounted now.
  virtual std::vector<FileRoot> Roots();
};

// The file system in use: the real one unless a test put another in place.
FileSystem& TheFileSystem();
// Puts `replacement` in place (nullptr: the real one); returns the one that
// was in place.
FileSystem* SetFileSystem(FileSystem* replacement);

// The home directory: $HOME, else the password database's entry, else "/".
std::string HomeDirectory();

// Removable media among the mounts of a mount table (/proc/self/mounts
// text): mounted under /media/ or /run/media/, or from a block device that
// `removable` says is one (a USB stick, a card reader). Labels are the last
// part of the mount point.
std::vector<FileRoot> RemovableMounts(std::string_view mountTable,
                                      const std::function<bool(const std::string& device)>& removable);

// Whether sysfs marks a block device (/dev/sdb1) or its disk as removable.
bool RemovableBlockDevice(const std::string& device);

// Codes of the critical-error table that errors of this system map onto;
// the table runs 0 to 15, and two codes beyond it name what a DOS disk did
// not know.
inline constexpr int kCriticalWriteProtected = 0;
inline constexpr int kCriticalUnknownDrive = 1;
inline constexpr int kCriticalNotReady = 2;
inline constexpr int kCriticalCrcError = 4;
inline constexpr int kCriticalUnknownFormat = 7;
inline constexpr int kCriticalWriteFault = 10;
inline constexpr int kCriticalReadFault = 11;
inline constexpr int kCriticalDiskFull = 16;
inline constexpr int kCriticalAccessDenied = 17;
inline constexpr int kCriticalNone = -1;

// The disk errors behind a failed call, where a DOS program had critical
// errors: the code of the critical-error table, or kCriticalNone when the
// errno is not a fault of the disk or medium (no such file, a name too
// long, ...). `writing` tells a write fault from a read fault.
int CriticalErrorCode(int err, bool writing);

// The text shown for a critical-error code (codes beyond the table's 16
// name what this system adds: a full disk, access refused).
std::string CriticalErrorText(int code);

// Why a file could not be read or written, as a message says it after the
// file's name: the critical-error text (without its "ERROR! ") for a disk
// error, what the system says for any other errno.
std::string FileErrorReason(int err, bool writing);

}  // namespace qpt::platform
