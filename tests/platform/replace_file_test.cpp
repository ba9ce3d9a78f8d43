#include "platform/replace_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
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

}  // namespace
}  // namespace qpt::platform
