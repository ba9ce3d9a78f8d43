// The file system as the file window sees it: which mounts are removable
// media, which failures are disk errors, and directory listings.
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <cstring>

namespace qpt::platform {
namespace {

namespace fs = std::filesystem;

TEST(RemovableMounts, MediaMountsAndRemovableDevicesOnly) {
  const std::string table =
      "/dev/vda / ext4 rw,relatime 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sdb1 /media/tech/USB\\040STICK vfat rw 0 0\n"
      "/dev/sdc1 /run/media/tech/CARD vfat rw 0 0\n"
      "/dev/sdd1 /mnt/backup ext4 rw 0 0\n"
      "/dev/sde1 /srv/radios ext4 rw 0 0\n"
      "tmpfs /mnt/tools tmpfs ro 0 0\n"
      "/dev/sdf1 /media/other/CARD vfat rw 0 0\n"
      "/dev/sdb1 /media/tech/USB\\040STICK vfat rw 0 0\n"
      "broken line\n";
  const std::set<std::string> removable = {"/dev/sdd1"};
  const auto roots = RemovableMounts(table, [&](const std::string& d) {
    return removable.count(d) != 0;
  });
  struct Want {
    const char* label;
    const char* path;
  } const want[] = {
      {"USB STICK", "/media/tech/USB STICK"},
      {"CARD", "/run/media/tech/CARD"},
      {"backup", "/mnt/backup"},      // a removable device wherever it is mounted
      {"CARD~2", "/media/other/CARD"},  // two of one name stay apart
  };
  ASSERT_EQ(roots.size(), std::size(want));
  for (std::size_t i = 0; i < roots.size(); ++i) {
    EXPECT_EQ(roots[i].label, want[i].label);
    EXPECT_EQ(roots[i].path, want[i].path);
    EXPECT_EQ(roots[i].kind, RootKind::kRemovable);
  }
}

TEST(RemovableMounts, RootsBeginWithTheSystemAndHome) {
  const auto roots = TheFileSystem().Roots();
  ASSERT_GE(roots.size(), 1u);
  EXPECT_EQ(roots[0].path, "/");
  EXPECT_EQ(roots[0].label, "/");
  if (HomeDirectory() != "/") {
    ASSERT_GE(roots.size(), 2u);
    EXPECT_EQ(roots[1].label, "~");
    EXPECT_EQ(roots[1].path, HomeDirectory());
  }
}

TEST(CriticalErrors, ErrnoToTheTable) {
  struct Case {
    int err;
    bool writing;
    int code;
  } const cases[] = {
      {EROFS, true, kCriticalWriteProtected},  {ENOMEDIUM, false, kCriticalNotReady},
      {ENXIO, false, kCriticalUnknownDrive},   {ENODEV, false, kCriticalUnknownDrive},
      {EIO, true, kCriticalWriteFault},        {EIO, false, kCriticalReadFault},
      {EMEDIUMTYPE, false, kCriticalUnknownFormat}, {EBADMSG, false, kCriticalCrcError},
      {ENOSPC, true, kCriticalDiskFull},       {EDQUOT, true, kCriticalDiskFull},
      {EACCES, true, kCriticalAccessDenied},   {EPERM, false, kCriticalAccessDenied},
      {ENOENT, false, kCriticalNone},          {ENAMETOOLONG, true, kCriticalNone},
      {EISDIR, true, kCriticalNone},           {0, true, kCriticalNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CriticalErrorCode(c.err, c.writing), c.code) << std::strerror(c.err);
  }
}

TEST(DirectoryListing, KindsOfEntriesAndErrors) {
  char name[] = "/tmp/qpt-listing-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string dir = name;
  fs::create_directory(dir + "/sub");
  std::ofstream(dir + "/file.dat") << "x";
  fs::create_symlink(dir + "/sub", dir + "/link-to-sub");
  fs::create_symlink(dir + "/file.dat", dir + "/link-to-file");
  fs::create_symlink(dir + "/none", dir + "/broken");
  std::vector<DirectoryEntry> entries;
  ASSERT_EQ(TheFileSystem().List(dir, entries), 0);
  struct Want {
    bool directory, regular;
  };
  const std::map<std::string, Want> want = {{"sub", {true, false}},
                                            {"file.dat", {false, true}},
                                            {"link-to-sub", {true, false}},
                                            {"link-to-file", {false, true}},
                                            {"broken", {false, false}}};
  ASSERT_EQ(entries.size(), want.size());
  for (const DirectoryEntry& e : entries) {
    ASSERT_EQ(want.count(e.name), 1u) << e.name;
    EXPECT_EQ(e.directory, want.at(e.name).directory) << e.name;
    EXPECT_EQ(e.regular, want.at(e.name).regular) << e.name;
  }
  EXPECT_EQ(TheFileSystem().List(dir + "/none", entries), ENOENT);
  EXPECT_EQ(TheFileSystem().List(dir + "/file.dat", entries), ENOTDIR);
  EXPECT_EQ(TheFileSystem().Exists(dir + "/file.dat"), 0);
  EXPECT_EQ(TheFileSystem().Exists(dir + "/none"), ENOENT);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qpt::platform
