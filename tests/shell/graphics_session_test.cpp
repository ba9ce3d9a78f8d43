// The real program in a real graphics window: `qpt` on an X server of its
// own (Xvfb), driven with xdotool as a user would, its window read back from
// screenshots (xwd) cell by cell.
#include <gtest/gtest.h>

#if QPT_HAVE_SDL2

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/main_window.h"
#include "support/eventually.h"
#include "support/run_qpt.h"
#include "support/tmux_session.h"
#include "toolkit/palette.h"
#include "x_screen.h"

namespace qpt::test {
namespace {

using Clock = std::chrono::steady_clock;

bool Installed(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program with its output in files; `env` adds NAME=VALUE entries.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& dir, const std::string& out, const std::string& err) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(dir.c_str()) != 0) _exit(126);
  const int in = open("/dev/null", O_RDONLY);
  const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || o < 0 || e < 0) _exit(126);
  dup2(in, 0), dup2(o, 1), dup2(e, 2);
  setsid();  // no controlling terminal: the program finds none to fall back on
  for (const std::string& v : env) putenv(const_cast<char*>(v.c_str()));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Waits for a child to end and returns its exit status; one that has not
// ended when the wait gives up is killed (-1).
int Reap(pid_t pid, std::chrono::milliseconds limit = kHangLimit) {
  int status = 0;
  if (!Eventually([&] { return waitpid(pid, &status, WNOHANG) != 0; }, limit)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class GraphicsSession : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
      if (!Installed(tool)) {
        GTEST_SKIP() << tool << " is missing (Debian: apt-get install xvfb xdotool x11-apps)";
      }
    }
    binary_ = std::string(QPT_BINARY_DIR) + "/src/qpt";
    ASSERT_EQ(access(binary_.c_str(), X_OK), 0) << binary_ << " is not built";
    char tmpl[] = "/tmp/qpt-xvfb-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::string problem;
    glyphs_ = SDL_GLYPHS::Open(kDefaultFontFile, &problem);
    ASSERT_NE(glyphs_, nullptr) << problem;
    reader_ = std::make_unique<X_SCREEN_READER>(*glyphs_);
    StartServer();
  }

  void TearDown() override {
    for (pid_t pid : {qpt_, server_}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      Reap(pid, std::chrono::seconds(10));
    }
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // An X server of our own, on the first free display number.
  void StartServer() {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1400x900x24",
                     "-nolisten", "tcp"},
                    {}, dir_, dir_ + "/xvfb.out", dir_ + "/xvfb.err");
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    const int limitMs = static_cast<int>(std::chrono::milliseconds(kHangLimit).count());
    while (poll(&p, 1, limitMs) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << ReadFile(dir_ + "/xvfb.err");
    display_ = ":" + number;
  }

  std::string X(const std::string& command) {
    return CommandOutput("DISPLAY=" + display_ + " " + command + " 2>/dev/null");
  }

  void StartProgram() {
    // An empty password table: no password is asked.
    WriteFile(dir_ + "/none.passwd", "");
    WriteFile(dir_ + "/RCF.INI", "PASSWORDFILE = \"" + dir_ + "/none.passwd\"\n");
    qpt_ = Spawn({binary_}, {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"}, dir_,
                 dir_ + "/qpt.out", dir_ + "/qpt.err");
    // Until the window is there, or the program has ended without one.
    int status = 0;
    bool ended = false;
    Eventually([&] {
      std::istringstream ids(X("xdotool search --name '^" + std::string(kMainTitle) + "$'"));
      ids >> window_;
      ended = window_.empty() && waitpid(qpt_, &status, WNOHANG) == qpt_;
      return !window_.empty() || ended;
    }, kHangLimit, std::chrono::milliseconds(50));
    if (ended) qpt_ = -1;
    ASSERT_FALSE(window_.empty()) << "no window appeared"
                                  << (ended ? ": the program ended with status " +
                                                  std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status))
                                            : std::string())
                                  << "\n" << ReadFile(dir_ + "/qpt.err");
    X("xdotool windowfocus --sync " + window_);
  }

  // The window's cells now.
  std::vector<X_CELL> Cells() {
    std::string problem;
    const auto image = ReadXwd(X("xwd -silent -id " + window_), &problem);
    if (!image) return {};
    scale_ = std::min(image->width / UI_SDL_DISPLAY::kWidth, image->height / UI_SDL_DISPLAY::kHeight);
    return reader_->Cells(*image);
  }
  std::string Screen() {
    std::string all;
    for (const std::string& line : X_SCREEN_READER::Lines(Cells())) all += line + "\n";
    return all;
  }
  // Waits until the window shows, or no longer shows, `text` (the limit
  // only ends a hang); returns the screen as it was last read. A frame may be
  // read in the middle of its drawing: wait for the text drawn last of all
  // that the test looks at.
  std::string WaitFor(const std::string& text, bool shown = true) {
    std::string screen;
    Eventually([&] { return Has(screen = Screen(), text) == shown; }, kHangLimit,
               std::chrono::milliseconds(50));
    return screen;
  }
  static bool Has(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
  }
  void Keys(const std::string& keys) { X("xdotool key --delay 30 " + keys); }
  void Type(const std::string& text) { X("xdotool type --delay 30 '" + text + "'"); }
  // A click on the middle of a cell.
  void Click(int column, int line) {
    const int x = (column * kGlyphWidth + kGlyphWidth / 2) * scale_;
    const int y = (line * kGlyphHeight + kGlyphHeight / 2) * scale_;
    X("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) +
      " click 1");
  }
  static std::pair<int, int> Find(const std::string& screen, const std::string& text) {
    return TmuxSession::Find(screen, text);
  }

  std::string binary_, dir_, display_, window_;
  pid_t server_ = -1, qpt_ = -1;
  int scale_ = 1;
  std::unique_ptr<SDL_GLYPHS> glyphs_;
  std::unique_ptr<X_SCREEN_READER> reader_;
};

TEST_F(GraphicsSession, IdentityFormRefusesAValueAndClosesInTheWindow) {
  StartProgram();
  std::string screen = WaitFor("Programming Software for Q7310 Radios");
  ASSERT_TRUE(Has(screen, "Programming Software for Q7310 Radios")) << screen;
  // The screenshot's title line: the title's text in the title's colours,
  // at twice the picture's size on this 1400 x 900 screen.
  EXPECT_EQ(scale_, 2);
  const auto at = Find(screen, kMainTitle);
  ASSERT_GE(at.first, 0) << screen;
  const std::vector<X_CELL> cells = Cells();
  const UI_ATTRIBUTE title = DefaultWindowPalette().title;
  for (int i = 0; i < static_cast<int>(std::string(kMainTitle).size()); ++i) {
    const X_CELL& c = cells[static_cast<std::size_t>(at.second * 80 + at.first + i)];
    EXPECT_EQ(c.background, PcColour(Background(title))) << "title cell " << i;
    if (c.ch != U' ') {
      EXPECT_EQ(c.foreground, PcColour(Foreground(title))) << "title cell " << i;
    }
  }
  EXPECT_EQ(X("xdotool getwindowname " + window_), std::string(kMainTitle) + "\n");

  Keys("alt+e");
  screen = WaitFor("Network - Trunked Channel Blocks");
  ASSERT_TRUE(Has(screen, "Unit - Identity")) << screen;
  Keys("Down Return");
  screen = WaitFor("Own Group Address 4");
  ASSERT_TRUE(Has(screen, "Own Individual Number")) << screen;

  Type("19");
  Keys("Return");
  screen = WaitFor("ERROR! Out of bounds - 19 is less");
  EXPECT_TRUE(Has(screen, "ERROR! Out of bounds - 19 is less")) << screen;
  Keys("Return");
  screen = WaitFor("ERROR! Out of bounds", false);
  EXPECT_FALSE(Has(screen, "ERROR! Out of bounds")) << screen;

  Keys("Escape");
  screen = WaitFor("Perform Validation?");
  ASSERT_TRUE(Has(screen, "Perform Validation?")) << screen;
  const auto yes = Find(screen, "Yes");
  ASSERT_GE(yes.first, 0) << screen;
  Click(yes.first + 1, yes.second);
  screen = WaitFor("Own Individual Number", false);
  EXPECT_FALSE(Has(screen, "Own Individual Number")) << screen;
  EXPECT_TRUE(Has(screen, kMainTitle)) << screen;

  // Made smaller, the window takes the nearest whole scale and shows the
  // same screen at it.
  Keys("Escape");
  X("xdotool windowsize " + window_ + " 700 450");
  std::string geometry;
  Eventually([&] { return Has(geometry = X("xdotool getwindowgeometry " + window_), "640x400"); },
             kHangLimit, std::chrono::milliseconds(50));
  EXPECT_TRUE(Has(geometry, "640x400")) << geometry;
  screen = WaitFor(kMainTitle);
  EXPECT_EQ(scale_, 1);
  EXPECT_TRUE(Has(screen, "Programming Software for Q7310 Radios")) << screen;

  // Quit asks; OK ends the program as in the terminal.
  Keys("alt+q");
  screen = WaitFor("This will exit the QPT Program.");
  ASSERT_TRUE(Has(screen, "Exit QPT")) << screen;
  Keys("Return");
  const int status = Reap(qpt_);
  qpt_ = -1;
  EXPECT_EQ(status, 0) << ReadFile(dir_ + "/qpt.err");
  const std::string out = ReadFile(dir_ + "/qpt.out");
  for (const char* line : {"Smallest Heap ", "Heap at start ", "Heap at end   "}) {
    EXPECT_TRUE(Has(out, line)) << line << "\n" << out;
  }
  EXPECT_FALSE(Has(ReadFile(dir_ + "/qpt.err"), "graphics is not available"));
}

}  // namespace
}  // namespace qpt::test

#else

TEST(GraphicsSession, BuiltWithoutTheGraphicsWindow) {
  GTEST_SKIP() << "this build has no SDL2: the graphics window is left out";
}

#endif

#include <cstdlib>
#include <optional>

#include "support/run_qpt.h"

namespace qpt::test {
namespace {

// Start-up with a graphical display named that cannot be used (no X server
// there, or no graphics in this build): the program says why before it tries
// the terminal; with -t it does not try graphics at all.
TEST(GraphicsStart, AnUnusableDisplayIsNamedBeforeTheTerminalIsTried) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  } saved[] = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"SDL_VIDEODRIVER", {}}};
  for (Saved& s : saved) {
    if (const char* v = std::getenv(s.name)) s.value = v;
  }
  setenv("DISPLAY", ":9999", 1);
  unsetenv("WAYLAND_DISPLAY");
  char tmpl[] = "/tmp/qpt-start-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  // With x11 asked for, and with SDL left to choose: it must not settle for
  // a window no one sees (its offscreen driver) when no X server answers.
  // A run that does goes on invisibly until the limit kills it.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const RunResult x11 = RunQpt(tmpl, {}, "", 60);
  unsetenv("SDL_VIDEODRIVER");
  const RunResult chosen = RunQpt(tmpl, {}, "", 60);
  const RunResult text = RunQpt(tmpl, {"-t"}, "", 60);
  std::system(("rm -rf '" + std::string(tmpl) + "'").c_str());
  for (const Saved& s : saved) {
    if (s.value) {
      setenv(s.name, s.value->c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
  // Standard input is no terminal here either: the program gives up.
  for (const RunResult* graphics : {&x11, &chosen}) {
    EXPECT_EQ(graphics->status, 1) << graphics->err;
    EXPECT_NE(graphics->err.find("qpt: graphics is not available: "), std::string::npos)
        << graphics->err;
    EXPECT_NE(graphics->err.find("needs a terminal"), std::string::npos) << graphics->err;
  }
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.err.find("graphics is not available"), std::string::npos) << text.err;
  EXPECT_NE(text.err.find("needs a terminal"), std::string::npos) << text.err;
}

}  // namespace
}  // namespace qpt::test
