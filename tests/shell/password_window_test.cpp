// The password window on the headless display, fed from a password file:
// the level each typed password gives, the retry and the end of the program
// on a wrong one, an empty table, and a file that cannot be read.
#include "shell/password_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "access/password_file.h"
#include "shell/main_menu.h"
#include "shell_fixture.h"
#include "toolkit/fields.h"
#include "toolkit/keys.h"

namespace qpt::test {
namespace {

// The delivered table, hashed cheaply.
PasswordTable DeliveredTable() {
  PasswordTable table;
  for (auto [password, level] : {std::pair{"PLUM", 2}, {"Z8Q5", 4}, {"GLASSHOUSE", 6}}) {
    table.push_back({static_cast<std::int16_t>(level), HashPassword(password, HashStrength::kMinimal)});
  }
  return table;
}

class PasswordWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    char name[] = "/tmp/qpt-passwords-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    path_ = dir_ + "/qpt.passwd";
  }
  void TearDown() override {
    ShellTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  void WriteTable(const PasswordTable& table) {
    std::string error;
    ASSERT_TRUE(WritePasswordFile(path_, table, error)) << error;
  }
  // Starts the program with the password file; the password window (if
  // any) is in front afterwards.
  void StartWithFile() {
    Make(Screen::kText, false);
    app_->setUpMainWindow = [this](MAIN_WINDOW& w) { UsePasswordFile(w, path_); };
    app_->Start();
    Pump();
  }
  PASSWORD_WINDOW* Window() {
    return dynamic_cast<PASSWORD_WINDOW*>(app_->WindowManager().First());
  }
  void Type(const std::string& text) {
    display_->InjectText(text);
    display_->InjectKey(K_ENTER);
    Pump();
  }
  // Edit items that can be chosen.
  std::vector<std::int16_t> SelectableLevels() {
    std::vector<std::int16_t> out;
    for (const MainMenuItem& item : EditMenuItems()) {
      const EDIT_MENU_ITEM* edit = app_->MainWindow().FindEditItem(item.text);
      if (edit->locked == 0 && edit->Selectable()) out.push_back(item.level);
    }
    return out;
  }
  // Whether exactly the unlocked Edit items up to `level` can be chosen.
  bool GatedAt(std::int16_t level) {
    for (const MainMenuItem& item : EditMenuItems()) {
      const EDIT_MENU_ITEM* edit = app_->MainWindow().FindEditItem(item.text);
      if (edit->locked == 0 && edit->Selectable() != (item.level <= level)) return false;
    }
    return true;
  }

  std::string dir_, path_;
};

TEST_F(PasswordWindowTest, TypedPasswordsGiveTheirLevels) {
  struct Case {
    const char* typed;
    std::int16_t level;
  } const cases[] = {
      {"plum", 2},       {"Plum", 2},       {"pLuM", 2},      {"PLUM", 2},
      {"z8q5", 4},       {"Z8q5", 4},       {"glasshouse", 6}, {"GlassHouse", 6},
      {"", 0},
  };
  WriteTable(DeliveredTable());
  for (const Case& c : cases) {
    StartWithFile();
    PASSWORD_WINDOW* window = Window();
    ASSERT_NE(window, nullptr) << c.typed;
    EXPECT_EQ(window->ScreenRegion(), UI_REGION::Of(20, 8, 40, 5));
    EXPECT_TRUE(window->Modal());
    EXPECT_TRUE(display_->Find("Enter Password")) << Shown();
    Type(c.typed);
    EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << c.typed << "\n" << Shown();
    EXPECT_EQ(app_->MainWindow().Level(), c.level) << c.typed;
    EXPECT_EQ(accessLevel, c.level) << c.typed;
    EXPECT_TRUE(GatedAt(c.level)) << c.typed;
    app_.reset();
  }
}

TEST_F(PasswordWindowTest, EmptyPasswordGreysOutTheLevelTwoAndFourItems) {
  WriteTable(DeliveredTable());
  StartWithFile();
  Type("");
  for (std::int16_t level : SelectableLevels()) EXPECT_EQ(level, 0);
  EXPECT_FALSE(app_->MainWindow().FindEditItem("Unit - Conventional Channels")->Selectable());
  EXPECT_FALSE(app_->MainWindow().FindEditItem("Network - Identity")->Selectable());
  EXPECT_TRUE(app_->MainWindow().FindEditItem("Unit - Identity")->Selectable());
}

TEST_F(PasswordWindowTest, TypedTextIsHiddenAndHoldsTwelveCharacters) {
  WriteTable(DeliveredTable());
  StartWithFile();
  display_->InjectText("glasshouse12X");
  Pump();
  EXPECT_EQ(Window()->Entry().Text(), "glasshouse12") << "a 13th character cannot be typed";
  EXPECT_FALSE(display_->Find("glass")) << Shown();
  EXPECT_TRUE(display_->Find("************")) << Shown();
}

// A wrong password: the error; OK empties the field and the window stays
// for the next try, which may then succeed.
TEST_F(PasswordWindowTest, WrongPasswordAsksAgain) {
  WriteTable(DeliveredTable());
  for (const char* wrong : {"glasshous", "plu", "z8q", "plums", "mulp"}) {
    StartWithFile();
    bool shown = false;
    After(10, [&] {
      shown = display_->Find("The password is invalid");
      display_->InjectKey(K_ENTER);  // " &OK "
    });
    Type(wrong);
    EXPECT_TRUE(shown) << wrong;
    ASSERT_NE(Window(), nullptr) << wrong << ": the window must stay\n" << Shown();
    EXPECT_EQ(Window()->Entry().Text(), "") << wrong;
    EXPECT_FALSE(app_->MainWindow().LevelsApplied());
    Type("Z8Q5");
    EXPECT_EQ(app_->MainWindow().Level(), 4) << wrong;
    EXPECT_TRUE(GatedAt(4)) << wrong;
    clock_.Advance(1000);
    app_.reset();
  }
}

TEST_F(PasswordWindowTest, CancelOnTheErrorEndsTheProgram) {
  WriteTable(DeliveredTable());
  StartWithFile();
  After(10, [&] { display_->InjectKey('c'); });  // "&Cancel"
  display_->InjectText("wrong");
  display_->InjectKey(K_ENTER);
  bool stillRunning = false;
  After(5000, [&] {
    stillRunning = true;
    app_->EventManager().Put(UI_EVENT(L_EXIT));
  });
  EXPECT_EQ(app_->Run(), 0);
  EXPECT_FALSE(stillRunning) << "Cancel must end the program at once";
  clock_.Advance(10000);
}

// The first entry in table order that matches gives the level.
TEST_F(PasswordWindowTest, FirstMatchingEntryWins) {
  PasswordTable table = DeliveredTable();
  table.push_back({4, HashPassword("plum", HashStrength::kMinimal)});
  WriteTable(table);
  StartWithFile();
  Type("plum");
  EXPECT_EQ(app_->MainWindow().Level(), 2);
}

TEST_F(PasswordWindowTest, EmptyTableAsksNothingAndKeepsTheMenu) {
  WriteTable({});
  StartWithFile();
  EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << Shown();
  EXPECT_FALSE(display_->Find("Enter Password"));
  EXPECT_EQ(accessLevel, 0);
  EXPECT_TRUE(app_->MainWindow().FindEditItem("Network - Identity")->Selectable());
  EXPECT_FALSE(app_->MainWindow().LevelsApplied());
}

// No file, or one that is not a password file: said once, naming the file,
// and the program runs at level 0.
TEST_F(PasswordWindowTest, UnreadableFileIsReportedOnceAndGivesLevelZero) {
  struct Case {
    const char* name;
    const char* contents;  // nullptr: no file
    const char* says;
  } const cases[] = {
      {"missing", nullptr, "cannot be read: No such file or"},
      {"damaged", "2 PLUM\n", "not a password file at line 1"},
      {"a directory", "", "cannot be read"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(path_);
    if (c.contents != nullptr) std::ofstream(path_) << c.contents;
    if (std::string(c.name) == "a directory") std::filesystem::create_directory(path_ + ".d");
    const std::string saved = path_;
    if (std::string(c.name) == "a directory") path_ += ".d";
    int reports = 0;
    std::string text;
    Make(Screen::kText, false);
    app_->setUpMainWindow = [this](MAIN_WINDOW& w) { UsePasswordFile(w, path_); };
    After(10, [&] {
      ++reports;
      text = Shown();
      display_->InjectKey(K_ENTER);
    });
    app_->Start();
    Pump();
    EXPECT_EQ(reports, 1) << c.name;
    EXPECT_NE(text.find("WARNING! The password file"), std::string::npos) << c.name << "\n" << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << c.name << "\n" << text;
    EXPECT_EQ(Window(), nullptr) << c.name;
    EXPECT_EQ(accessLevel, 0) << c.name;
    EXPECT_TRUE(GatedAt(0)) << c.name;
    // Becoming current again says nothing more.
    app_->EventManager().Put(UI_EVENT(kCmdSaveAs));  // any window over it, then back
    Pump();
    ASSERT_NE(app_->WindowManager().First(), &app_->MainWindow()) << c.name;
    app_->EventManager().Put(UI_EVENT(S_CLOSE));
    Pump();
    EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << c.name << "\n" << Shown();
    EXPECT_FALSE(display_->Find("WARNING! The password file")) << c.name;
    clock_.Advance(1000);
    app_.reset();
    path_ = saved;
    std::filesystem::remove_all(path_ + ".d");
  }
}

}  // namespace
}  // namespace qpt::test
