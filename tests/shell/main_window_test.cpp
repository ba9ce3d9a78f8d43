// The main window: its frame and menus, access levels on the Edit menu, the
// Lock Edit item, the exit window and the commands built so far.
#include "shell/main_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fields/fi_integer.h"
#include "fields/field_list.h"
#include "forms/edit_form.h"
#include "forms/edit_forms.h"
#include "forms/form_codes.h"
#include "shell/main_commands.h"
#include "shell/exit_window.h"
#include "shell/file_commands.h"
#include "shell/main_menu.h"
#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "datafile/radio_image.h"
#include "shell_fixture.h"
#include "toolkit/keys.h"

namespace qpt::test {
namespace {

// Each pass builds a fresh application for one screen kind and drops it at the end, so the text
// and the graphics screen must show the same words and give the window the same region in cells.
TEST_F(ShellTest, MainWindowShowsTitleBannerMenusAndFileName) {
  for (auto screen : {Screen::kText, Screen::kGraphics}) {
    Make(screen);
    Pump();
    const std::string shown = Shown();
    for (const char* text : {"Varn Programming Tool Version 1.08", "QPT7310 -  Version 2.07",
                             "Programming Software for Q7310 Radios", "File", "Radio", "Edit",
                             "Utility", "Quit", "Untitled"}) {
      EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    }
    EXPECT_EQ(app_->MainWindow().ScreenRegion(), UI_REGION::Of(5, 1, 70, 16));
    EXPECT_TRUE(app_->MainWindow().advanced & WOAF_NO_CLOSE);
    app_.reset();
  }
}

// Closing is tried by both routes, the Escape key and an S_CLOSE put straight in the queue. The
// main window must still be first afterwards.
TEST_F(ShellTest, MainWindowCannotBeClosed) {
  Make();
  Pump();
  display_->InjectKey(K_ESC);
  app_->EventManager().Put(UI_EVENT(S_CLOSE));
  Pump();
  EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow());
}

// Every menu item is on the bar with the code it puts and, on the Edit
// menu, the level it needs.
TEST_F(ShellTest, MenuItemsCarryTheirCodesAndLevels) {
  Make();
  const UI_PULLDOWN_MENU& bar = app_->MainWindow().MenuBar();
  const auto menus = MainMenus();
  // The sizes are asserted, not just expected, because the loops below index both lists with the
  // same counter and a shorter bar would be read past its end.
  ASSERT_EQ(bar.Items().size(), menus.size());
  for (std::size_t m = 0; m < menus.size(); ++m) {
    const UI_PULLDOWN_ITEM& item = *bar.Items()[m];
    EXPECT_EQ(item.Text(), menus[m].title);
    EXPECT_EQ(item.value, menus[m].code) << menus[m].title;
    ASSERT_EQ(item.Menu().Items().size(), menus[m].items.size()) << menus[m].title;
    for (std::size_t i = 0; i < menus[m].items.size(); ++i) {
      const UI_POPUP_ITEM& entry = *item.Menu().Items()[i];
      EXPECT_EQ(entry.Text(), menus[m].items[i].text);
      EXPECT_EQ(entry.value, menus[m].items[i].code) << entry.Text();
      const auto* edit = dynamic_cast<const EDIT_MENU_ITEM*>(&entry);
      // The test runs both ways: an item under "~Edit " must be an EDIT_MENU_ITEM, and an item of
      // another menu must not be. The title is compared whole, with its hot-key mark and trailing
      // space.
      EXPECT_EQ(edit != nullptr, std::string(menus[m].title) == "~Edit ") << entry.Text();
      if (edit != nullptr) {
        EXPECT_EQ(edit->requiredLevel, menus[m].items[i].level);
      }
    }
  }
  // The Edit menu is the table of forms, row for row.
  const auto forms = EditForms();
  ASSERT_EQ(EditMenuItems().size(), forms.size());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    EXPECT_EQ(std::string(EditMenuItems()[i].text), forms[i].menuText);
    EXPECT_EQ(EditMenuItems()[i].code, forms[i].code) << forms[i].menuText;
    EXPECT_EQ(EditMenuItems()[i].level, forms[i].level) << forms[i].menuText;
  }
  // Quit has to stay the last menu for this check, which takes the code from the end of the table.
  EXPECT_EQ(menus.back().code, 1011) << "~Quit runs the exit function";
}

// Which Edit items can be chosen once the level is applied.
std::vector<std::string> Selectable(MAIN_WINDOW& w) {
  std::vector<std::string> out;
  for (const MainMenuItem& item : EditMenuItems()) {
    // The text comes from the table the menu is checked against above, so the item looked up is
    // expected to exist and the result is used without a null check.
    if (w.FindEditItem(item.text)->Selectable()) out.push_back(item.text);
  }
  return out;
}

// Builds the list to compare with Selectable(). Both walk EditMenuItems() in order, so the two
// vectors can be compared directly, with no sorting.
std::vector<std::string> ItemsUpTo(std::int16_t level) {
  std::vector<std::string> out;
  for (const MainMenuItem& item : EditMenuItems()) {
    // The start-up defaults fit no CCI board: a rule locks that item off.
    if (std::string(item.text) == "Unit - CCI Setup") continue;
    // The limit is inclusive: an item of level 4 is listed for levels 4 and 6 but not for 2.
    if (item.level <= level) out.push_back(item.text);
  }
  return out;
}

// A stand-in password window: writes its level and closes at once.
class LEVEL_WINDOW : public UI_WINDOW {
 public:
  // The window keeps the pointer and writes through it later, when it becomes current, so the
  // target must outlive the window.
  LEVEL_WINDOW(std::int16_t* target, std::int16_t level)
      : UI_WINDOW(20, 8, 40, 5, WOAF_MODAL), target_(target), level_(level) {}
  EVENT_CODE Event(const UI_EVENT& event) override {
    // S_CURRENT can reach a window more than once. The flag keeps the level from being written,
    // and the close from being put, a second time.
    if (event.type == S_CURRENT && !written_) {
      written_ = true;
      *target_ = level_;
      // The close is put as an event, so this call still finishes and hands S_CURRENT to the base
      // class before the window goes.
      Put(UI_EVENT(S_CLOSE));
    }
    return UI_WINDOW::Event(event);
  }

 private:
  std::int16_t* target_;
  std::int16_t level_;
  bool written_ = false;
};

// Each case runs start-up with its own password set-up, then compares three results: the main
// window is back on top, the selectable Edit items match, and accessLevel holds the expected
// number. In the empty-table case a window is installed that would write 6, yet accessLevel must
// stay 0, which shows that it was not opened.
TEST_F(ShellTest, AccessLevelGatesTheEditMenu) {
  struct Case {
    const char* name;
    int passwordLevel;  // -1: no password window installed
    bool table;         // the password table has entries
    std::vector<std::string> want;
    std::int16_t level;
  } const cases[] = {
      {"no password window yet: as an empty password", -1, true, ItemsUpTo(0), 0},
      {"level 0", 0, true, ItemsUpTo(0), 0},
      {"level 2", 2, true, ItemsUpTo(2), 2},
      {"level 4", 4, true, ItemsUpTo(4), 4},
      {"level 6", 6, true, ItemsUpTo(6), 6},
      {"empty table: nothing asked, menu as made", 6, false, ItemsUpTo(6), 0},
  };
  for (const Case& c : cases) {
    // The false leaves Start() to the test. The hook below has to be set first, since start-up is
    // when the main window is set up and the password asked for.
    Make(Screen::kText, false);
    // The hooks hold references to the case, so app_ is reset at the end of each pass, while the
    // case still exists.
    app_->setUpMainWindow = [&c](MAIN_WINDOW& w) {
      w.passwordTableHasEntries = [&c] { return c.table; };
      // For -1 the passwordWindow hook is left unset, which must give the same result as level 0.
      if (c.passwordLevel >= 0) {
        w.passwordWindow = [&c](std::int16_t* level) {
          return std::make_unique<LEVEL_WINDOW>(level, static_cast<std::int16_t>(c.passwordLevel));
        };
      }
    };
    app_->Start();
    Pump();
    MAIN_WINDOW& w = app_->MainWindow();
    EXPECT_EQ(app_->WindowManager().First(), &w) << c.name;
    EXPECT_TRUE(w.Activated()) << c.name;
    EXPECT_EQ(Selectable(w), c.want) << c.name;
    EXPECT_EQ(accessLevel, c.level) << c.name;
    app_.reset();
  }
}

// Both cases set the level against the rule. With enable 1 and level 0 the items must stay
// selectable; with enable 0 and level 6 they must stay off.
TEST_F(ShellTest, LockedEditItemKeepsTheStateItsRuleGave) {
  struct Case {
    const char* name;
    int enable;
    std::int16_t level;
    bool selectable;
  } const cases[] = {
      {"enabled below its level", 1, 0, true},
      {"disabled above its level", 0, 6, false},
  };
  for (const Case& c : cases) {
    Make(Screen::kText, false);
    app_->setUpMainWindow = [&c](MAIN_WINDOW& w) {
      // A rule locks the items before the level is applied.
      w.LockEditItem("Network - Hunt Parameters", c.enable);
      w.LockEditItem("Network - Identity", c.enable);
      w.passwordWindow = [&c](std::int16_t* level) {
        return std::make_unique<LEVEL_WINDOW>(level, c.level);
      };
    };
    app_->Start();
    Pump();
    MAIN_WINDOW& w = app_->MainWindow();
    for (const char* text : {"Network - Hunt Parameters", "Network - Identity"}) {
      EXPECT_EQ(w.FindEditItem(text)->Selectable(), c.selectable) << c.name << ": " << text;
      // The mark is 1 in both cases: it records that a rule has decided the item, not which way it
      // decided.
      EXPECT_EQ(w.FindEditItem(text)->locked, 1) << text;
    }
    // Items no rule touched follow the level.
    EXPECT_EQ(w.FindEditItem("Network - Parameters")->Selectable(), c.level >= 4) << c.name;
    // A text no item has changes nothing.
    w.LockEditItem("Unit - No Such Form", 0);
    app_.reset();
  }
}

// Each case opens the question, checks that it is on top, queues the answer and then runs the main
// loop. Whether the loop is still alive at the 4000 mark tells OK from Cancel, because Run()
// returns 0 either way.
TEST_F(ShellTest, QuitOpensTheExitWindow) {
  struct Case {
    const char* name;
    std::function<void(UI_HEADLESS_DISPLAY&)> open;
    std::function<void(UI_HEADLESS_DISPLAY&)> answer;
    bool ends;
  } const cases[] = {
      {"Alt+Q, OK", [](auto& d) { d.InjectKey(Alt('q')); },
       [](auto& d) { d.InjectKey(K_ENTER); }, true},
      {"Alt+Q, Cancel by hot key", [](auto& d) { d.InjectKey(Alt('q')); },
       [](auto& d) { d.InjectKey('c'); }, false},
      {"click on Quit, click on Cancel",
       [](auto& d) {
         UI_POSITION at;
         // A failed ASSERT returns from this lambda alone, not from the test. It is also the
         // reason the lambda must return void.
         ASSERT_TRUE(d.Find("Quit", &at));
         d.InjectClick(at.column + 1, at.line);
       },
       [](auto& d) {
         UI_POSITION at;
         ASSERT_TRUE(d.Find("Cancel", &at));
         d.InjectClick(at.column + 1, at.line);
       },
       false},
      {"F10 to the menu bar, End, Enter, then OK",
       [](auto& d) {
         d.InjectKey(K_F10);
         d.InjectKey(K_LEFT);  // from File round to Quit
         d.InjectKey(K_ENTER);
       },
       [](auto& d) {
         UI_POSITION at;
         // The search text begins with a space, so column + 1 lands on the O of the button.
         ASSERT_TRUE(d.Find(" OK ", &at));
         d.InjectClick(at.column + 1, at.line);
       },
       true},
      // The window system's close button asks the same, however often it
      // is pressed.
      {"the program's window closed twice, then OK",
       [](auto& d) {
         d.InjectClose();
         d.InjectClose();
       },
       [](auto& d) { d.InjectKey(K_ENTER); }, true},
      {"the program's window closed over an open menu, Cancel",
       [](auto& d) {
         d.InjectKey(Alt('e'));
         d.InjectClose();
       },
       [](auto& d) { d.InjectKey(K_ESC); }, false},
  };
  for (const Case& c : cases) {
    Make();
    Pump();
    c.open(*display_);
    Pump();
    int questions = 0;
    // The comparison adds 1 for each window with that title. Closing the program's window twice
    // must still give 1, not 2.
    for (const UI_WINDOW* w : app_->WindowManager().Windows()) questions += w->Text() == "Exit QPT";
    EXPECT_EQ(questions, 1) << c.name;
    UI_WINDOW* exitWindow = app_->WindowManager().First();
    ASSERT_NE(exitWindow, &app_->MainWindow()) << c.name << "\n" << Shown();
    EXPECT_EQ(exitWindow->Text(), "Exit QPT") << c.name;
    EXPECT_TRUE(display_->Find("This will exit the QPT Program.")) << c.name;
    EXPECT_EQ(exitWindow->ScreenRegion(), UI_REGION::Of(22, 9, 36, 6)) << c.name;
    EXPECT_TRUE(exitWindow->Modal());
    c.answer(*display_);
    // One step past the answer, the program has ended or is back.
    After(3000, [this] { app_->EventManager().Put(UI_EVENT(20999)); });
    bool stillRunning = false;
    // If the answer was OK, the loop ends before this is due and stillRunning stays false. After
    // Cancel it runs, finds the main window on top and puts L_EXIT, without which Run() would go
    // on waiting.
    After(4000, [&] {
      stillRunning = true;
      EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << c.name;
      app_->EventManager().Put(UI_EVENT(L_EXIT));
    });
    EXPECT_EQ(app_->Run(), 0) << c.name;
    // This is checked before the clock is moved on, because the action due at 4000 would set the
    // flag.
    EXPECT_EQ(stillRunning, !c.ends) << c.name;
    clock_.Advance(10000);  // past any action left over
    app_.reset();
  }
}

// The exit question says when the data holds what no data file has.
TEST_F(ShellTest, TheExitQuestionSaysWhenChangesAreUnsaved) {
  // mkdtemp writes the final name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char dir[] = "/tmp/qpt-exit-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/saved.dat";
  struct Case {
    const char* name;
    std::function<void(CONFIGURATION&)> change;
    bool unsaved;
  } const cases[] = {
      {"nothing changed", [](CONFIGURATION&) {}, false},
      {"a value changed", [](CONFIGURATION& c) { c.Fields().FindAs<FI_INTEGER>("qSize")->SetValue(5, 0); },
       true},
      {"changed and changed back",
       [](CONFIGURATION& c) {
         FI_INTEGER& q = *c.Fields().FindAs<FI_INTEGER>("qSize");
         // The value is read before the change, so the same number can be put back. The case
         // expects no warning: what counts is the data now held, not that a field was set in
         // between.
         const double was = q.GetValue(0);
         q.SetValue(5, 0);
         q.SetValue(was, 0);
       },
       false},
      {"changed, then saved",
       [&file](CONFIGURATION& c) {
         c.Fields().FindAs<FI_INTEGER>("qSize")->SetValue(5, 0);
         ASSERT_EQ(WriteDataFile(c.Map(), file), kDataFileDone);
       },
       false},
      // The backup before programming is saved from a configuration of its
      // own: the program's data is no more saved for it.
      {"changed, then a radio's backup saved",
       [&file](CONFIGURATION& c) {
         c.Fields().FindAs<FI_INTEGER>("qSize")->SetValue(5, 0);
         // SaveRadioImage is given the item list, so the field values are carried over to the
         // items before it is called.
         c.Map().FieldsToItems();
         ASSERT_EQ(SaveRadioImage(c.Map().GetItemList(), file), kDataFileDone);
       },
       true},
      {"saved, then changed",
       [&file](CONFIGURATION& c) {
         ASSERT_EQ(WriteDataFile(c.Map(), file), kDataFileDone);
         c.Fields().FindAs<FI_INTEGER>("qSize")->SetValue(6, 0);
       },
       true},
  };
  for (const Case& c : cases) {
    // Each case starts from a new configuration, so a change or a save made by the case before has
    // no part in the answer.
    Make();
    Pump();
    c.change(app_->Configuration());
    display_->InjectKey(Alt('q'));
    Pump();
    UI_WINDOW* exitWindow = app_->WindowManager().First();
    ASSERT_EQ(exitWindow->Text(), "Exit QPT") << c.name;
    EXPECT_TRUE(display_->Find("This will exit the QPT Program.")) << c.name;
    // Find() is compared with the flag, so the warning must be there when data is unsaved and
    // absent when it is not.
    EXPECT_EQ(display_->Find(kDataMayBeLostText), c.unsaved) << c.name << "\n" << Shown();
    // The warning takes one more line: the window is 6 high without it and 7 with it.
    EXPECT_EQ(exitWindow->ScreenRegion().Height(), c.unsaved ? 7 : 6) << c.name;
    // The longer text must not make the window wider than an 80-column screen.
    EXPECT_LE(exitWindow->ScreenRegion().Width(), 80) << c.name;
    app_.reset();
  }
  std::filesystem::remove_all(dir);
}

// Each Edit command opens its form, titled as its menu item, over the main
// window; closing it brings the Edit menu back.
TEST_F(ShellTest, EditCommandsOpenTheirForms) {
  Make();
  Pump();
  accessLevel = 6;
  for (const EditForm& form : EditForms()) {
    // The code is put straight in the queue, as a menu item would put it, so this does not depend
    // on which Edit items are enabled.
    app_->EventManager().Put(UI_EVENT(form.code));
    Pump();
    // The cast gives null if the main window or a message is on top instead of a form. The assert
    // stops there, before the pointer is used.
    auto* open = dynamic_cast<EDIT_FORM*>(app_->WindowManager().First());
    ASSERT_NE(open, nullptr) << form.menuText;
    EXPECT_EQ(open->Text(), form.menuText);
    EXPECT_EQ(open->Code(), form.code);
    EXPECT_TRUE(open->Complete()) << form.menuText;
    EXPECT_EQ(app_->MainWindow().reopenEditMenu, 1) << form.menuText;
    // Cleared by hand so that closing this form does not open the Edit menu again before the next
    // form's command arrives.
    app_->MainWindow().reopenEditMenu = 0;
    app_->EventManager().Put(UI_EVENT(E_VALIDATE_NO));
    Pump();
    EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << form.menuText;
  }
}

// The resetFields hook is replaced by a counter, so the test sees whether New went ahead without
// depending on the fields. Going ahead must reset once, put the name back to "Untitled" and clear
// kDataChanged; Cancel must leave all three as they were.
TEST_F(ShellTest, NewAsksBeforeChangedDataIsLost) {
  struct Case {
    const char* name;
    bool changed;
    RAW_KEY answer;  // 0: no question expected
    bool reset;
  } const cases[] = {
      {"unchanged: at once", false, 0, true},
      {"changed, OK", true, K_ENTER, true},
      {"changed, Cancel", true, K_ESC, false},
  };
  for (const Case& c : cases) {
    Make(Screen::kText, false);
    int resets = 0;
    app_->setUpMainWindow = [&resets](MAIN_WINDOW& w) { w.resetFields = [&resets] { ++resets; }; };
    app_->Start();
    // A name other than "Untitled" is set first, or a reset of the name could not be told from no
    // reset.
    app_->EventManager().Put(UI_EVENT(kFileNameChosen, std::string("radio.dat")));
    Pump();
    // The flag is a global that outlives app_, so it is set for the unchanged case too. It is set
    // after start-up and naming, just before the command.
    changeFlags = c.changed ? kDataChanged : 0;
    bool asked = false;
    // The look at the screen is scheduled before the command is put, so it happens while the
    // question is waiting. In the unchanged case it also runs the search, but sends no key, since
    // there is no question to take it.
    After(10, [&] {
      asked = display_->Find("Current Data may have changed");
      if (c.answer != 0) display_->InjectKey(c.answer);
    });
    app_->EventManager().Put(UI_EVENT(kCmdNew));
    Pump();
    EXPECT_EQ(asked, c.changed) << c.name;
    EXPECT_EQ(resets, c.reset ? 1 : 0) << c.name;
    EXPECT_EQ(app_->MainWindow().FileName(), c.reset ? "Untitled" : "radio.dat") << c.name;
    EXPECT_EQ(app_->MainWindow().StatusLine().Text(), app_->MainWindow().FileName()) << c.name;
    // The flag may remain in the Cancel case alone: OK clears it, and the unchanged case began
    // without it.
    EXPECT_EQ((changeFlags & kDataChanged) != 0, c.changed && !c.reset) << c.name;
    // Moves the clock past the action due at 10, which refers to locals of this pass.
    clock_.Advance(1000);
    app_.reset();
  }
}

// Paths here often pass 80 characters; cutting one would save to another file.
TEST_F(ShellTest, FileNameIsTakenWhole) {
  Make();
  // 24 characters of directory, 100 of name and 4 of extension make 128, well past a screen line.
  const std::string path = "/home/technician/radios/" + std::string(100, 'n') + ".dat";
  app_->EventManager().Put(UI_EVENT(kFileNameChosen, path));
  Pump();
  EXPECT_EQ(app_->MainWindow().FileName(), path);
  // The status line must give back the whole path as well, although the window is just 70 cells
  // wide.
  EXPECT_EQ(app_->MainWindow().StatusLine().Text(), path);
}

TEST_F(ShellTest, DeferredFieldMessageIsShownAndClearsPending) {
  Make();
  // Set by hand, as if a field had already put its message off. Showing the message must bring it
  // back to 0.
  messagePending = 1;
  bool shown = false;
  After(10, [&] {
    shown = display_->Find("ERROR! Frequency out of band");
    display_->InjectKey(K_ENTER);
  });
  app_->EventManager().Put(UI_EVENT(E_FIELD_MESSAGE, std::string("ERROR! Frequency out of band")));
  Pump();
  EXPECT_TRUE(shown);
  EXPECT_EQ(messagePending, 0);
}

// The DOS shell runs only with more than 60000 bytes free.
class DosShellTest : public ShellTest {
 protected:
  // SHELL is pointed at a small script that creates the marker file, so the tests can tell from
  // the disk whether a shell was started.
  void SetUp() override {
    ShellTest::SetUp();
    char tmpl[] = "/tmp/qpt-dos-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    marker_ = dir_ + "/ran";
    script_ = dir_ + "/shell";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before it is made executable or run.
    std::ofstream(script_) << "#!/bin/sh\ntouch '" << marker_ << "'\n";
    chmod(script_.c_str(), 0755);
    const char* old = std::getenv("SHELL");
    // The old value is copied into a string before setenv, because the pointer from getenv may no
    // longer be good after it.
    saved_ = old != nullptr ? old : "";
    setenv("SHELL", script_.c_str(), 1);
  }
  // Undoes SetUp in reverse: the environment and directory first, the base class last.
  void TearDown() override {
    setenv("SHELL", saved_.c_str(), 1);
    std::system(("rm -rf '" + dir_ + "'").c_str());
    ShellTest::TearDown();
  }
  std::string dir_, marker_, script_, saved_;
};

// The cases sit on both sides of the limit: 60000 itself is refused and 60001 runs.
TEST_F(DosShellTest, RefusedAtSixtyThousandBytesAndRunAboveThat) {
  struct Case {
    std::uint64_t freeBytes;
    bool runs;
  } const cases[] = {{59999, false}, {60000, false}, {60001, true}, {1u << 30, true}};
  for (const Case& c : cases) {
    // The marker from an earlier case must go first. Otherwise the last case would find the file
    // left by the 60001 case and pass without a shell having run.
    unlink(marker_.c_str());
    Make();
    Pump();
    FreeMemoryAs memory(c.freeBytes);
    bool refused = false;
    After(10, [&] {
      refused = display_->Find("ERROR! Not enough heap for DOS shell");
      display_->InjectKey(K_ENTER);
    });
    app_->EventManager().Put(UI_EVENT(kCmdDos));
    Pump();
    // access() returns 0 when the marker exists, that is, when the script ran.
    EXPECT_EQ(access(marker_.c_str(), F_OK) == 0, c.runs) << c.freeBytes;
    EXPECT_EQ(refused, !c.runs) << c.freeBytes;
    EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << c.freeBytes;
    clock_.Advance(1000);
    app_.reset();
  }
}

TEST_F(DosShellTest, FailingShellIsReported) {
  // Rewriting the file keeps the execute permission given in SetUp. The script kills itself, so it
  // ends by a signal and has no exit code of its own to report.
  std::ofstream(script_) << "#!/bin/sh\nkill -KILL $$\n";
  Make();
  Pump();
  std::string shown;
  After(10, [&] {
    // The whole screen is copied before Enter takes the message away; both checks below read this
    // copy.
    shown = Shown();
    display_->InjectKey(K_ENTER);
  });
  app_->EventManager().Put(UI_EVENT(kCmdDos));
  Pump();
  EXPECT_NE(shown.find("ERROR! THE DOS COMMAND FAILED, ERROR"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Killed"), std::string::npos) << shown;
}

// What the main window does when it becomes current again after a window
// over it closes.
TEST_F(ShellTest, BecomingCurrentAgainReopensTheEditMenuAndTakesNewColours) {
  struct Case {
    const char* name;
    bool reopen, coloursChanged;
  } const cases[] = {
      {"nothing pending", false, false},
      {"after an Edit form", true, false},
      {"after the colours changed", false, true},
  };
  for (const Case& c : cases) {
    Make();
    Pump();
    // A plain window is put over the main window so that closing it makes the main window current
    // again, which is the moment under test.
    app_->WindowManager().Add(std::make_unique<UI_WINDOW>(10, 5, 30, 8));
    Pump();
    UI_PALETTE changed = WindowPalette();
    // One changed attribute is enough for the comparison below to tell the new palette from the
    // old. The copy is made in every case, but goes into use only when the colours are to change.
    changed.title = Attr(14, 4);
    if (c.coloursChanged) {
      WindowPalette() = changed;
      changeFlags = kColoursChanged;
    }
    app_->MainWindow().reopenEditMenu = c.reopen ? 1 : 0;
    // The close goes to the plain window on top, not to the main window, which would refuse it.
    app_->EventManager().Put(UI_EVENT(S_CLOSE));
    Pump();
    ASSERT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << c.name;
    // This text is an Edit menu item, so finding it on the screen means the menu is open.
    EXPECT_EQ(display_->Find("Unit - Identity"), c.reopen) << c.name << "\n" << Shown();
    // The request is used up once: whatever it was before, it must be 0 now, or the menu would
    // open again after the next window closes.
    EXPECT_EQ(app_->MainWindow().reopenEditMenu, 0) << c.name;
    EXPECT_EQ(app_->MainWindow().Palette() == changed, c.coloursChanged) << c.name;
    EXPECT_EQ(changeFlags & kColoursChanged, 0) << c.name;
    // The palette is shared by the whole program and outlives app_, so it is put back before the
    // next case.
    ResetPalettes();
    app_.reset();
  }
}

// Start-up builds the configuration, and New puts a changed field back.
TEST_F(ShellTest, StartBuildsTheConfigurationAndNewResetsIt) {
  Make();
  FIELD_LIST& fields = app_->Configuration().Fields();
  EXPECT_EQ(&Fields(), &fields);
  FI_INTEGER* own = fields.FindAs<FI_INTEGER>("ownIndNum");
  ASSERT_NE(own, nullptr);
  const auto start = own->GetStoredValue(0);
  own->SetValue(start + 1, 0);
  // Cleared after the value is changed, so New resets at once. With kDataChanged set it would ask
  // first, and no answer is scheduled here.
  changeFlags = 0;
  app_->EventManager().Put(UI_EVENT(kCmdNew));
  Pump();
  EXPECT_EQ(own->GetStoredValue(0), start);
  app_.reset();
  // The list went with app_, so this compares its address and reads nothing from it. Fields() must
  // no longer give out the old list.
  EXPECT_NE(&Fields(), &fields);
}

// Radio > Read, and Program once its question is answered, open the radio
// window over the main window with the status line cleared.
TEST_F(ShellTest, RadioCommandsOpenTheRadioWindow) {
  char dir[] = "/tmp/qpt-radio-cmd-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  // The settings file is written by a relative name, so the test moves to its own directory and
  // has to remember the way back.
  const std::string here = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  // COM1 names a device that does not exist: the run fails at once.
  std::ofstream("RCF.INI") << "COMPORT = \"COM1\"\nCOM1DEVICE = \"" << dir << "/none\"\n";
  for (EVENT_CODE code : {EVENT_CODE{kCmdRead}, EVENT_CODE{kCmdProgramNoValidation}}) {
    Make();
    // Some text is put there first, so that the empty status line checked below shows the command
    // cleared it.
    app_->MainWindow().StatusLine().SetText("radio.dat");
    // The failure is reported in a message; its OK is pressed.
    std::string during;
    // At this point the message lies over the radio window, so one copy of the screen must hold
    // both texts. Enter then closes the message and must leave the radio window open.
    After(10, [&] {
      during = ScreenOf(*display_);
      display_->InjectKey(K_ENTER);
    });
    app_->EventManager().Put(UI_EVENT(code));
    Pump();
    EXPECT_NE(during.find("Radio Window"), std::string::npos) << code << "\n" << during;
    EXPECT_NE(during.find("ERROR! ASYNCH."), std::string::npos) << code << "\n" << during;
    EXPECT_NE(app_->WindowManager().First(), &app_->MainWindow()) << code;
    EXPECT_TRUE(display_->Find("Radio Window")) << code << "\n" << ScreenOf(*display_);
    EXPECT_EQ(app_->MainWindow().StatusLine().Text(), "") << code;
    app_.reset();
  }
  // The old directory is restored before the temporary one is removed, so the process is not left
  // in a directory that is gone.
  std::filesystem::current_path(here);
  std::filesystem::remove_all(dir);
}

// Save, once its question is answered No, writes the current file: success
// on the status line; a failure in a message, with the old file kept.
TEST_F(ShellTest, SaveWritesTheCurrentFile) {
  char dir[] = "/tmp/qpt-save-cmd-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string good = std::string(dir) + "/radio.dat";
  // The directories in this path do not exist, so the file cannot be created and the save has to
  // fail.
  const std::string bad = std::string(dir) + "/no/such/dir/radio.dat";
  struct Case {
    std::string file;
    bool written;
  } const cases[] = {{good, true}, {bad, false}};
  for (const Case& c : cases) {
    Make();
    app_->EventManager().Put(UI_EVENT(kFileNameChosen, c.file));
    Pump();
    std::string during;
    // Scheduled in both cases, but the copy is checked only when the save fails; a good save
    // reports on the status line instead.
    After(10, [&] {
      during = ScreenOf(*display_);
      display_->InjectKey(K_ENTER);
    });
    app_->EventManager().Put(UI_EVENT(kCmdSaveNoValidation));
    Pump();
    EXPECT_EQ(std::filesystem::exists(c.file), c.written) << c.file;
    if (c.written) {
      // Naming the file has already put its path on the status line, so the full sentence is
      // compared to show that the save replaced it.
      EXPECT_EQ(app_->MainWindow().StatusLine().Text(), "Radio data written to " + c.file + ".");
    } else {
      // The two spaces before "failed" are part of the message, and the search needs them exactly.
      EXPECT_NE(during.find("The Program  failed to map & save the"), std::string::npos)
          << during;
    }
    clock_.Advance(1000);
    app_.reset();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qpt::test
