#include "platform/replace_file.h"
#include "platform/file_lock.h"
#include "support/bounded_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qpt::platform {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-replace-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // Every entry of the directory, so that a stray temporary file shows.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(ReplaceFileTest, CreatesANewFileAndLeavesNothingElse) {
  ASSERT_TRUE(ReplaceFile(Path("a.dat"), std::string("x\0y", 3)));
  EXPECT_EQ(Read(Path("a.dat")), std::string("x\0y", 3));
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.dat"});
}

TEST_F(ReplaceFileTest, ReplacesAnExistingFileKeepingItsPermissions) {
  Put(Path("a.dat"), "old contents that are longer");
  ASSERT_EQ(chmod(Path("a.dat").c_str(), 0640), 0);
  ASSERT_TRUE(ReplaceFile(Path("a.dat"), "new"));
  EXPECT_EQ(Read(Path("a.dat")), "new");
  struct stat st {};
  ASSERT_EQ(stat(Path("a.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.dat"});
}

TEST_F(ReplaceFileTest, WritesThroughALinkAndKeepsTheLink) {
  Put(Path("real.dat"), "old");
  fs::create_symlink("real.dat", dir_ / "link.dat");
  ASSERT_TRUE(ReplaceFile(Path("link.dat"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.dat"));
  EXPECT_EQ(Read(Path("real.dat")), "new");
}

TEST_F(ReplaceFileTest, AMissingDirectoryFailsAndCreatesNothing) {
  EXPECT_FALSE(ReplaceFile(Path("no/such/dir/a.dat"), "new"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(ReplaceFileTest, ADirectoryInTheWayFails) {
  fs::create_directory(dir_ / "a.dat");
  EXPECT_FALSE(ReplaceFile(Path("a.dat"), "new"));
  EXPECT_TRUE(fs::is_directory(dir_ / "a.dat"));
}

TEST_F(ReplaceFileTest, AReadOnlyFileIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write to read-only files";
  Put(Path("a.dat"), "old");
  ASSERT_EQ(chmod(Path("a.dat").c_str(), 0444), 0);
  EXPECT_FALSE(ReplaceFile(Path("a.dat"), "new"));
  EXPECT_EQ(Read(Path("a.dat")), "old");
}

// A disk that fills up in the middle of the write: the file size limit makes
// the write fail the same way for any user, root included.
TEST_F(ReplaceFileTest, AWriteThatFailsHalfwayKeepsTheOldFile) {
  Put(Path("a.dat"), "old contents");
  rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = ReplaceFile(Path("a.dat"), std::string(10000, 'x'));
  const int error = errno;
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(Read(Path("a.dat")), "old contents");
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.dat"});
}

// What the stubbed write saw and does: the new file's mode, and a disk that
// fills up (or a kill) after the first bytes.
struct WriteStub {
  static inline mode_t mode = 0;
  static inline int failWith = 0;  // errno to fail with after the first write; 0: none
  static inline bool kill = false;
  static inline int writes = 0;
  static ssize_t Write(int fd, const void* data, std::size_t size) {
    struct stat st {};
    fstat(fd, &st);
    mode = st.st_mode & 07777;
    if (writes++ > 0) {
      if (kill) raise(SIGKILL);
      if (failWith != 0) {
        errno = failWith;
        return -1;
      }
    }
    return ::write(fd, data, std::min<std::size_t>(size, 100));
  }
};

// Unnamed temporary files where the file system has them, and named ones.
class EveryTemporary : public ReplaceFileTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ReplaceFileTest::SetUp();
    WriteStub::mode = 0;
    WriteStub::failWith = 0;
    WriteStub::kill = false;
    WriteStub::writes = 0;
    ReplaceCalls stub;
    stub.write = WriteStub::Write;
    stub.unnamed = GetParam();
    saved_ = SetReplaceCalls(stub);
  }
  void TearDown() override {
    SetReplaceCalls(saved_);
    ReplaceFileTest::TearDown();
  }
  ReplaceCalls saved_;
};

INSTANTIATE_TEST_SUITE_P(UnnamedOrNamed, EveryTemporary, ::testing::Bool());

TEST_P(EveryTemporary, ANameAsLongAsTheFileSystemTakesIsWrittenAndReplaced) {
  for (const std::size_t length : {245u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".dat";
    ASSERT_TRUE(ReplaceFile(Path(name.c_str()), "first")) << std::strerror(errno);
    ASSERT_TRUE(ReplaceFile(Path(name.c_str()), "second")) << std::strerror(errno);
    EXPECT_EQ(Read(Path(name.c_str())), "second");
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
    fs::remove(Path(name.c_str()));
  }
}

TEST_P(EveryTemporary, TheNewFileIsNeverWiderThanTheTarget) {
  Put(Path("a.dat"), "old");
  ASSERT_EQ(chmod(Path("a.dat").c_str(), 0600), 0);
  ASSERT_TRUE(ReplaceFile(Path("a.dat"), std::string(300, 'x')));
  EXPECT_EQ(WriteStub::mode & 077, 0u) << std::oct << WriteStub::mode;
  struct stat st {};
  ASSERT_EQ(stat(Path("a.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_P(EveryTemporary, AFullDiskKeepsTheOldFileAndSaysSo) {
  Put(Path("a.dat"), "old contents");
  WriteStub::failWith = ENOSPC;
  EXPECT_FALSE(ReplaceFile(Path("a.dat"), std::string(300, 'x')));
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(Read(Path("a.dat")), "old contents");
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.dat"});
}

TEST_P(EveryTemporary, TheNewFileIsLockedBeforeItTakesThePlace) {
  Put(Path("a.dat"), "old");
  FileLock kept;
  ASSERT_TRUE(ReplaceFile(Path("a.dat"), "new", &kept));
  EXPECT_TRUE(kept.Covers(Path("a.dat")));
  FileLock other;
  EXPECT_EQ(LockFile(Path("a.dat"), std::chrono::milliseconds(0), other), LockResult::kBusy);
  EXPECT_EQ(Read(Path("a.dat")), "new");
}

// A program killed while it writes leaves the old file and nothing else,
// where the file system has unnamed files.
TEST_F(ReplaceFileTest, AKillWhileWritingLeavesNothingBehind) {
  Put(Path("a.dat"), "old contents");
  const pid_t child = fork();
  if (child == 0) {
    ReplaceCalls stub;
    stub.write = WriteStub::Write;
    WriteStub::kill = true;
    SetReplaceCalls(stub);
    ReplaceFile(Path("a.dat"), std::string(300, 'x'));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read(Path("a.dat")), "old contents");
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.dat"});
}

// A pipe without a reader is refused at once instead of waited for.
TEST_F(ReplaceFileTest, APipeWithoutAReaderIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(Path("a.dat").c_str(), 0644), 0);
  const std::string outcome = test::WithinSeconds(10, [&] {
    const bool written = ReplaceFile(Path("a.dat"), "new");
    return written ? std::string("written") : std::string(std::strerror(errno));
  });
  EXPECT_EQ(outcome, std::strerror(ENXIO));
}

}  // namespace
}  // namespace qpt::platform
