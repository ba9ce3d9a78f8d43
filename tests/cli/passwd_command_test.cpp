// qpt passwd, the built binary: entries added, changed and removed round
// trip through the file, which never holds a password in the clear; every
// refusal leaves the file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "access/password_file.h"
#include "support/run_qpt.h"

namespace qpt {
namespace {

using test::ReadFile;
using test::RunQpt;
using test::WriteFile;

class PasswdCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-passwd-cli-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    file_ = dir_ + "/p.passwd";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  test::RunResult Passwd(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"passwd", "--file", file_});
    return RunQpt(dir_, args, input);
  }
  PasswordTable Table() {
    PasswordTable table;
    std::string error;
    EXPECT_TRUE(ReadPasswordFile(file_, table, error)) << error;
    return table;
  }
  std::string UpperFile() {
    std::string text = ReadFile(file_);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
  }

  std::string dir_, file_;
};

TEST_F(PasswdCommand, AddChangeRemoveRoundTrip) {
  auto r = Passwd({"add", "2"}, "plum\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, file_ + "\n1  level 2\n");
  ASSERT_EQ(Passwd({"add", "6"}, "GlassHouse\n").status, 0);
  ASSERT_EQ(Passwd({"add", "0"}, "guest\n").status, 0);
  EXPECT_EQ(LevelForPassword(Table(), "PLUM"), 2);
  EXPECT_EQ(LevelForPassword(Table(), "glasshouse"), 6);

  r = Passwd({"change", "1", "--level", "4"}, "z8q5\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(LevelForPassword(Table(), "Z8Q5"), 4);
  EXPECT_EQ(LevelForPassword(Table(), "plum"), -1) << "the old password is gone";

  const std::string hash = Table()[1].hash;
  ASSERT_EQ(Passwd({"change", "2", "--level", "2", "--keep-password"}).status, 0);
  EXPECT_EQ(Table()[1].hash, hash);
  EXPECT_EQ(LevelForPassword(Table(), "glasshouse"), 2);

  r = Passwd({"remove", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, file_ + "\n1  level 2\n2  level 0\n");
  EXPECT_EQ(LevelForPassword(Table(), "z8q5"), -1);

  r = Passwd({"list"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, file_ + "\n1  level 2\n2  level 0\n") << "levels only";
  EXPECT_EQ(Passwd({}).out, r.out) << "list is the default";
  for (const char* password : {"PLUM", "GLASSHOUSE", "GUEST", "Z8Q5"}) {
    EXPECT_EQ(UpperFile().find(password), std::string::npos) << password << " is in the clear";
  }
}

TEST_F(PasswdCommand, RefusalsLeaveTheFileAsItWas) {
  ASSERT_EQ(Passwd({"add", "2"}, "plum\n").status, 0);
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    const char* says;
  } const cases[] = {
      {{"add", "4"}, "abcdefghijklm\n", 1, "at most 12 characters"},
      {{"add", "4"}, "\n", 1, "empty password"},
      {{"add", "4"}, "", 1, "no password was given"},
      {{"add", "4"}, "PLUM\n", 1, "entry 1 has that password already"},
      {{"add", "3"}, "other\n", 2, "3 not in"},
      {{"change", "2"}, "other\n", 2, "there is no entry 2"},
      {{"remove", "0"}, "", 2, "there is no entry 0"},
      {{"change", "1", "--keep-password"}, "", 2, "give --level"},
      {{"frobnicate"}, "", 2, ""},
  };
  const std::string before = ReadFile(file_);
  for (const Case& c : cases) {
    const auto r = Passwd(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.input << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args[0] << " " << c.input << "\n" << r.err;
    EXPECT_EQ(ReadFile(file_), before) << c.args[0] << " " << c.input;
  }
  // Twelve characters are taken.
  EXPECT_EQ(Passwd({"add", "4"}, "abcdefghijkl\n").status, 0);
}

TEST_F(PasswdCommand, AFullOrDamagedTableIsNotChanged) {
  for (int i = 0; i < kMaxPasswordEntries; ++i) {
    ASSERT_EQ(Passwd({"add", "2"}, "pw" + std::to_string(i) + "\n").status, 0);
  }
  auto r = Passwd({"add", "2"}, "one more\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("at most 8 entries"), std::string::npos) << r.err;
  EXPECT_EQ(Table().size(), 8u);

  WriteFile(file_, "2 PLUM\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"list"}, {"add", "2"}, {"remove", "1"}}) {
    r = Passwd(args, "new\n");
    EXPECT_EQ(r.status, 3) << args[0];
    EXPECT_NE(r.err.find("not a password file at line 1"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(file_), "2 PLUM\n") << args[0];
  }
  std::filesystem::remove(file_);
  EXPECT_EQ(Passwd({"list"}).status, 3);
}

// Without --file: the PASSWORDFILE setting, else the file beside the
// program, which the build put there with the delivered levels.
TEST_F(PasswdCommand, FindsTheFileTheProgramUses) {
  const auto beside = RunQpt(dir_, {"passwd", "list"});
  ASSERT_EQ(beside.status, 0) << beside.err;
  EXPECT_EQ(beside.out, QPT_BINARY_DIR "/src/qpt.passwd\n1  level 2\n2  level 4\n3  level 6\n");

  WriteFile(dir_ + "/RCF.INI", "PASSWORDFILE = \"" + dir_ + "/set.passwd\"\n");
  ASSERT_EQ(RunQpt(dir_, {"passwd", "add", "4"}, "z8q5\n").status, 0);
  file_ = dir_ + "/set.passwd";
  EXPECT_EQ(LevelForPassword(Table(), "Z8Q5"), 4);
}

}  // namespace
}  // namespace qpt
