// The real program in a real terminal: `qpt -t` in an 80 x 25 tmux pane,
// driven with keys and mouse clicks, read back with capture-pane.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/run_qpt.h"
#include "support/tmux_session.h"

namespace {

using qpt::test::TmuxSession;

class TerminalSession : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
    ASSERT_TRUE(tmux_.Start());
  }

  // Waits until the screen shows every one of `texts`, and none of `gone`;
  // returns the screen as it was last read.
  std::string WaitFor(std::initializer_list<const char*> texts,
                      std::initializer_list<const char*> gone = {}) {
    return tmux_.WaitUntil([&](const std::string& screen) {
      for (const char* t : texts) {
        if (!TmuxSession::Has(screen, t)) return false;
      }
      for (const char* t : gone) {
        if (TmuxSession::Has(screen, t)) return false;
      }
      return true;
    });
  }
  std::string WaitFor(const std::string& text) { return tmux_.WaitFor(text); }
  std::string WaitGone(const std::string& text) { return tmux_.WaitFor(text, false); }
  void Keys(const std::string& keys) { tmux_.Keys(keys); }
  void Click(int column, int line) { tmux_.Click(column, line); }
  static std::pair<int, int> Find(const std::string& screen, const std::string& text) {
    return TmuxSession::Find(screen, text);
  }

  TmuxSession tmux_;
};

TEST_F(TerminalSession, MainWindowMenusAndExit) {
  const auto banner = {"Programming Software for Q7310 Radios", "Varn Programming Tool Version 1.08",
                       "QPT7310 -  Version 2.07", "File", "Radio", "Edit", "Utility", "Quit",
                       "Untitled"};
  std::string screen = WaitFor(banner);
  for (const char* text : banner) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }
  // Frames are drawn as lines, and no cell leaks a control character.
  EXPECT_NE(screen.find("\u2502"), std::string::npos) << screen;
  for (const char* leak : {"^@", "^^"}) EXPECT_EQ(screen.find(leak), std::string::npos) << screen;

  // The menus open with the keyboard...
  struct Menu {
    const char* key;
    const char* shows;
  } const menus[] = {
      {"M-f", "Save As.."},
      {"M-r", "Read"},
      {"M-e", "Network - Trunked Channel Blocks"},
      {"M-u", "Defaults"},
  };
  for (const Menu& m : menus) {
    Keys(m.key);
    screen = WaitFor(m.shows);
    EXPECT_NE(screen.find(m.shows), std::string::npos) << m.key << "\n" << screen;
    Keys("Escape");
    screen = WaitGone(m.shows);
    EXPECT_EQ(screen.find(m.shows), std::string::npos) << m.key << " did not close\n" << screen;
  }
  // ...and with the mouse.
  const auto edit = Find(screen, "Edit");
  ASSERT_GE(edit.first, 0) << screen;
  Click(edit.first + 1, edit.second);
  screen = WaitFor("Unit - Identity");
  EXPECT_NE(screen.find("Unit - Identity"), std::string::npos) << screen;
  Keys("Escape");
  screen = WaitGone("Unit - Identity");

  // Quit asks; Cancel (clicked) goes back to the main window.
  Keys("M-q");
  screen = WaitFor({"Exit QPT", "This will exit the QPT Program.", "Cancel"});
  ASSERT_NE(screen.find("This will exit the QPT Program."), std::string::npos) << screen;
  const auto cancel = Find(screen, "Cancel");
  ASSERT_GE(cancel.first, 0) << screen;
  Click(cancel.first + 1, cancel.second);
  // The window goes, and the banner it covered is drawn again.
  screen = WaitFor({"Varn Programming Tool Version 1.08"}, {"Exit QPT"});
  EXPECT_EQ(screen.find("Exit QPT"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Varn Programming Tool Version 1.08"), std::string::npos) << screen;

  // The Quit item clicked, then OK: the program ends with status 0 and the
  // three heap lines on standard output.
  const auto quit = Find(screen, "Quit");
  ASSERT_GE(quit.first, 0) << screen;
  Click(quit.first + 1, quit.second);
  screen = WaitFor("Exit QPT");
  ASSERT_NE(screen.find("Exit QPT"), std::string::npos) << screen;
  Keys("Enter");
  screen = WaitFor("EXIT=");
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  for (const char* line : {"Smallest Heap ", "Heap at start ", "Heap at end   "}) {
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  }
  EXPECT_EQ(screen.find("Varn Programming Tool"), std::string::npos)
      << "the terminal was not given back\n" << screen;
}

TEST_F(TerminalSession, TerminationSignalRestoresTheTerminal) {
  WaitFor("Programming Software for Q7310 Radios");
  const std::string pid = tmux_.Pane("#{pane_pid}");
  ASSERT_FALSE(pid.empty());
  // The pane runs sh, whose child is qpt.
  const std::string qpt = qpt::test::CommandOutput("pgrep -P " + pid + " qpt");
  ASSERT_FALSE(qpt.empty()) << "qpt is not running";
  std::system(("kill -TERM " + qpt.substr(0, qpt.find('\n'))).c_str());
  const std::string screen = WaitFor("EXIT=");
  EXPECT_NE(screen.find("EXIT=143"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Heap at end   "), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Varn Programming Tool"), std::string::npos) << screen;
}

}  // namespace
