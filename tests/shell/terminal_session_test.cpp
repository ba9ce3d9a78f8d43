// The real program in a real terminal: `qpt -t` in an 80 x 25 tmux pane,
// driven with keys and mouse clicks, read back with capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>

#include "support/eventually.h"

namespace {

// Runs a command and returns what it printed.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
  }
  return out;
}

class TerminalSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
    const std::string binary = std::string(QPT_BINARY_DIR) + "/src/qpt";
    ASSERT_EQ(access(binary.c_str(), X_OK), 0) << binary << " is not built";
    char tmpl[] = "/tmp/qpt-tmux-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // A server of our own, so nothing else in tmux is touched.
    static int sessions = 0;
    tmux_ = "LANG=C.UTF-8 tmux -u -L qpt-test-" + std::to_string(getpid()) + "-" +
            std::to_string(++sessions) + " ";
    // An empty password table: no password is asked.
    std::ofstream(dir_ + "/none.passwd") << "";
    std::ofstream(dir_ + "/RCF.INI") << "PASSWORDFILE = \"" << dir_ << "/none.passwd\"\n";
    // The pane runs a script, so no shell on the way expands anything early.
    const std::string script = dir_ + "/run.sh";
    std::ofstream(script) << "cd '" << dir_ << "' && '" << binary << "' -t\n"
                          << "echo \"EXIT=$?\"\nsleep 180\n";
    ASSERT_EQ(std::system((tmux_ + "new-session -d -s qpt -x 80 -y 25 'sh " + script + "'").c_str()),
              0);
  }
  void TearDown() override {
    if (!tmux_.empty()) std::system((tmux_ + "kill-server >/dev/null 2>&1").c_str());
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  std::string Screen() { return Output(tmux_ + "capture-pane -p -t qpt"); }

  // Waits until the screen shows every one of `texts`, and none of `gone`;
  // returns the screen as it was last read. A capture may come in the middle
  // of a drawing: the wait is for all that the test looks at. The limit only
  // ends a hang.
  std::string WaitFor(std::initializer_list<const char*> texts,
                      std::initializer_list<const char*> gone = {}) {
    std::string screen;
    qpt::test::Eventually([&] {
      screen = Screen();
      for (const char* t : texts) {
        if (screen.find(t) == std::string::npos) return false;
      }
      for (const char* t : gone) {
        if (screen.find(t) != std::string::npos) return false;
      }
      return true;
    }, qpt::test::kHangLimit, std::chrono::milliseconds(25));
    return screen;
  }
  std::string WaitFor(const std::string& text) { return WaitFor({text.c_str()}); }
  // Waits until `text` has left the screen.
  std::string WaitGone(const std::string& text) { return WaitFor({}, {text.c_str()}); }

  void Keys(const std::string& keys) {
    std::system((tmux_ + "send-keys -t qpt " + keys).c_str());
  }
  // A left click at a cell (0-based), as the terminal reports it (X10 mouse).
  void Click(int column, int line) {
    char cmd[160];
    for (int button : {0, 3}) {  // press, release
      std::snprintf(cmd, sizeof cmd, "send-keys -t qpt -H 1b 5b 4d %x %x %x", 32 + button,
                    33 + column, 33 + line);
      std::system((tmux_ + cmd).c_str());
    }
  }
  // Where a text is on the screen (column, line), or (-1, -1).
  std::pair<int, int> Find(const std::string& screen, const std::string& text) {
    int line = 0;
    size_t start = 0;
    while (start <= screen.size()) {
      const size_t end = screen.find('\n', start);
      const std::string row = screen.substr(start, end - start);
      if (const size_t at = row.find(text); at != std::string::npos) {
        // Columns count characters, not bytes.
        int column = 0;
        for (size_t i = 0; i < at; ++i) column += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
        return {column, line};
      }
      if (end == std::string::npos) break;
      start = end + 1;
      ++line;
    }
    return {-1, -1};
  }

  std::string dir_, tmux_;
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
  const std::string pid = Output(tmux_ + "list-panes -t qpt -F '#{pane_pid}'");
  ASSERT_FALSE(pid.empty());
  // The pane runs sh, whose child is qpt.
  const std::string qpt = Output("pgrep -P " + pid.substr(0, pid.find('\n')) + " qpt");
  ASSERT_FALSE(qpt.empty()) << "qpt is not running";
  std::system(("kill -TERM " + qpt.substr(0, qpt.find('\n'))).c_str());
  const std::string screen = WaitFor("EXIT=");
  EXPECT_NE(screen.find("EXIT=143"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Heap at end   "), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Varn Programming Tool"), std::string::npos) << screen;
}

}  // namespace
