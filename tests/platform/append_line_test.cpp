#include "platform/append_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace qpt::platform {
namespace {

class AppendLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-append-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    path_ = dir_ + "/register.csv";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Text() const {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_, path_;
};

TEST_F(AppendLineTest, TheHeaderComesOnceAndEveryLineStartsOnALineOfItsOwn) {
  std::string error;
  ASSERT_TRUE(AppendLine(path_, "h\n", "a\n", error)) << error;
  ASSERT_TRUE(AppendLine(path_, "h\n", "b\n", error)) << error;
  EXPECT_EQ(Text(), "h\na\nb\n");
  // A file edited by hand that lost its last line end.
  std::ofstream(path_, std::ios::app) << "typed";
  ASSERT_TRUE(AppendLine(path_, "h\n", "c\n", error)) << error;
  EXPECT_EQ(Text(), "h\na\nb\ntyped\nc\n");
  struct stat st {};
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(AppendLineTest, WhatCannotTakeALineIsSaidAndLeftAlone) {
  std::string error;
  EXPECT_FALSE(AppendLine(dir_, "h\n", "a\n", error));  // a directory
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(CanAppend(dir_ + "/none/register.csv", error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_TRUE(CanAppend(path_, error)) << error;
  EXPECT_EQ(Text(), "") << "made, and empty: the first line brings the header";
  if (geteuid() != 0) {
    chmod(path_.c_str(), 0444);
    EXPECT_FALSE(AppendLine(path_, "h\n", "a\n", error));
    EXPECT_EQ(error, "Permission denied");
  }
}

// Several programs appending at once: every line whole, none lost, the
// header once.
TEST_F(AppendLineTest, LinesOfSeveralProgramsNeverMix) {
  constexpr int kWriters = 4, kLines = 200;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const std::string line = std::string(300, static_cast<char>('a' + w)) + "\n";
      std::string error;
      for (int i = 0; i < kLines; ++i) {
        if (!AppendLine(path_, "header\n", line, error)) _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::istringstream in(Text());
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "header");
  std::map<char, int> counts;
  while (std::getline(in, line)) {
    ASSERT_EQ(line.size(), 300u) << "a line mixed with another";
    ASSERT_EQ(line.find_first_not_of(line[0]), std::string::npos) << "a line mixed with another";
    ++counts[line[0]];
  }
  for (int w = 0; w < kWriters; ++w) EXPECT_EQ(counts[static_cast<char>('a' + w)], kLines);
}

}  // namespace
}  // namespace qpt::platform
