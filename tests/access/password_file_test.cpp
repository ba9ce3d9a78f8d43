// The password table and its file: levels of typed passwords, letter case,
// the 12-character limit, reading damaged files, and the shipped default.
#include "access/password_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qpt {
namespace {

namespace fs = std::filesystem;

PasswordEntry Entry(std::int16_t level, const char* password) {
  return {level, HashPassword(password, HashStrength::kMinimal)};
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class PasswordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-passwd-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    path_ = dir_ + "/qpt.passwd";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_, path_;
};

TEST(PasswordLevels, TypedPasswordsAgainstTheDeliveredTable) {
  const PasswordTable table = {Entry(2, "PLUM"), Entry(4, "Z8Q5"), Entry(6, "GLASSHOUSE")};
  struct Case {
    const char* typed;
    std::int16_t level;
  } const cases[] = {
      {"", 0},                         // empty: the lowest level
      {"plum", 2},        {"Plum", 2}, {"pLUm", 2},       {"PLUM", 2},
      {"z8q5", 4},        {"Z8Q5", 4},
      {"GLASSHOUSE", 6},  {"glassHouse", 6},              // the 10-character password
      {"GLASSHOUS", -1},  {"PLU", -1}, {"Z8Q", -1},       // last character missing
      {"PLUMS", -1},      {"PLUM ", -1}, {" PLUM", -1},   // one more
      {"LUMP", -1},       {"2", -1},   {"Z8Q6", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelForPassword(table, c.typed), c.level) << '"' << c.typed << '"';
  }
}

// At most 12 characters take part: a 13th beyond a 12-character password
// changes nothing, as the field would not take it.
TEST(PasswordLevels, ComparedOverTwelveCharacters) {
  const PasswordTable table = {Entry(4, "ABCDEFGHIJKL")};
  EXPECT_EQ(LevelForPassword(table, "abcdefghijkl"), 4);
  EXPECT_EQ(LevelForPassword(table, "abcdefghijklM"), 4);
  EXPECT_EQ(LevelForPassword(table, "abcdefghijk"), -1);
}

TEST(PasswordLevels, FirstMatchInTableOrderAndEmptyEntriesPassedOver) {
  const PasswordTable table = {{kRejectedLevel, HashPassword("SAME", HashStrength::kMinimal)},
                               Entry(4, "same"), Entry(2, "Same"), {6, ""}};
  EXPECT_EQ(LevelForPassword(table, "same"), 4);
  EXPECT_EQ(LevelForPassword(table, "other"), -1);
  EXPECT_EQ(LevelForPassword({}, "same"), -1);
  EXPECT_EQ(LevelForPassword({}, ""), 0);
}

// Salted: the same password hashes differently each time, and the hash
// does not hold the password.
TEST(PasswordLevels, HashesAreSaltedAndHoldNoPassword) {
  const std::string a = HashPassword("plum");
  const std::string b = HashPassword("plum");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind("$argon2id$", 0), 0u) << a;
  for (const std::string& hash : {a, b}) {
    EXPECT_EQ(Upper(hash).find("PLUM"), std::string::npos) << hash;
    EXPECT_TRUE(PasswordMatches({2, hash}, "PLUM"));
  }
}

TEST(PasswordLevels, NewPasswordRules) {
  struct Case {
    std::string password;
    bool taken;
  } const cases[] = {
      {"", false},
      {"A", true},
      {"GLASSHOUSE", true},
      {"ABCDEFGHIJKL", true},
      {"ABCDEFGHIJKLM", false},
      {"TAB\tHERE", false},
      {"with blank", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PasswordProblem(c.password).empty(), c.taken) << '"' << c.password << '"';
  }
}

TEST_F(PasswordFileTest, WrittenTableReadsBackWithoutAnyPassword) {
  const PasswordTable table = {Entry(2, "PLUM"), Entry(0, "Guest"), Entry(6, "GLASSHOUSE")};
  std::string error;
  ASSERT_TRUE(WritePasswordFile(path_, table, error)) << error;
  PasswordTable read;
  ASSERT_TRUE(ReadPasswordFile(path_, read, error)) << error;
  ASSERT_EQ(read.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(read[i].level, table[i].level);
    EXPECT_EQ(read[i].hash, table[i].hash);
  }
  EXPECT_EQ(LevelForPassword(read, "guest"), 0);
  EXPECT_EQ(LevelForPassword(read, "glasshouse"), 6);
  const std::string text = Upper(Contents());
  for (const char* password : {"PLUM", "GUEST", "GLASSHOUSE"}) {
    EXPECT_EQ(text.find(password), std::string::npos) << password << " is in the clear";
  }
}

TEST_F(PasswordFileTest, DamagedFilesAreRefusedNamingTheLine) {
  const std::string hash = HashPassword("PLUM", HashStrength::kMinimal);
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "2 " + hash + "\n";
  struct Case {
    const char* name;
    std::string contents;
    const char* says;  // nullptr: read
    std::size_t entries;
  } const cases[] = {
      {"comments and blank lines", "# note\n\n  \n2 " + hash + "\n\t4 " + hash + "  \r\n",
       nullptr, 2},
      {"empty", "", nullptr, 0},
      {"eight entries", nine.substr(nine.find('\n') + 1), nullptr, 8},
      {"a password in the clear", "2 PLUM\n", "line 1: no password hash", 0},
      {"no hash", "# x\n2\n", "line 2: no password hash", 0},
      {"level 3", "3 " + hash + "\n", "line 1: the level \"3\" is not one of", 0},
      {"level -1", "-1 " + hash + "\n", "line 1: the level \"-1\"", 0},
      {"no level", hash + "\n", "line 1: the level", 0},
      {"nine entries", nine, "line 9: more than 8 entries", 0},
  };
  for (const Case& c : cases) {
    std::ofstream(path_, std::ios::binary) << c.contents;
    PasswordTable read = {Entry(6, "left over")};
    std::string error;
    EXPECT_EQ(ReadPasswordFile(path_, read, error), c.says == nullptr) << c.name << ": " << error;
    if (c.says != nullptr) {
      EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_EQ(read.size(), c.entries) << c.name;
  }
}

TEST_F(PasswordFileTest, MissingOrUnwritableFilesSayWhy) {
  PasswordTable read;
  std::string error;
  EXPECT_FALSE(ReadPasswordFile(path_, read, error));
  EXPECT_EQ(error, "cannot be read: No such file or directory");
  EXPECT_FALSE(ReadPasswordFile(dir_, read, error)) << "a directory";
  EXPECT_FALSE(WritePasswordFile(dir_ + "/none/qpt.passwd", {Entry(2, "A")}, error));
  EXPECT_EQ(error, "cannot be written: No such file or directory");
}

// The file the build puts beside the program: the three delivered entries,
// salted hashes only.
TEST(ShippedPasswordFile, HoldsTheDeliveredLevelsAsHashesOnly) {
  const std::string path = QPT_SOURCE_DIR "/src/access/qpt.passwd";
  PasswordTable table;
  std::string error;
  ASSERT_TRUE(ReadPasswordFile(path, table, error)) << error;
  ASSERT_EQ(table.size(), 3u);
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string text = Upper(s.str());
  for (const char* password : {"PLUM", "Z8Q5", "GLASSHOUSE"}) {
    EXPECT_EQ(text.find(password), std::string::npos) << password << " is in the clear";
  }
  EXPECT_EQ(LevelForPassword(table, "plum"), 2);
  EXPECT_EQ(LevelForPassword(table, "z8q5"), 4);
  EXPECT_EQ(LevelForPassword(table, "GlassHouse"), 6);
}

}  // namespace
}  // namespace qpt
