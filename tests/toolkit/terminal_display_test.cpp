// The ncurses display in a pseudo-terminal: it starts, draws, turns the
// terminal's key sequences into our keys, and gives the terminal back.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/display/terminal_display.h"
#include "toolkit/keys.h"
#include "support/eventually.h"

namespace qpt {
namespace {

// Reads from fd until `needle` has been seen or the time runs out (a limit
// only for a hang).
bool ReadUntil(int fd, const std::string& needle, std::string& seen) {
  const auto end = std::chrono::steady_clock::now() + test::kHangLimit;
  while (seen.find(needle) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

// In the child: open the display, draw, report the keys it reads as decimal
// numbers on `report`, one a line, until Esc.
[[noreturn]] void RunChild(int report) {
  ::setenv("TERM", "xterm", 1);
  ::setenv("ESCDELAY", "100", 1);
  auto display = CreateTerminalDisplay();
  if (!display->Installed()) ::_exit(3);
  display->Text(2, 1, "HELLO FROM QPT", 0x1F);
  display->Flush();
  for (int rounds = 0; rounds < 500; ++rounds) {
    pollfd p{display->InputFd(), POLLIN, 0};
    ::poll(&p, 1, 20);
    display->ReadInput();
    UI_RAW_INPUT input;
    while (display->TakeInput(UI_RAW_INPUT::kKey, input)) {
      const std::string line = std::to_string(input.code) + "\n";
      [[maybe_unused]] auto n = ::write(report, line.data(), line.size());
      if (input.code == K_ESC) {
        display.reset();  // gives the terminal back
        ::_exit(0);
      }
    }
  }
  ::_exit(4);
}

TEST(TerminalDisplayTest, DrawsReadsKeysAndRestoresTheTerminalInAPseudoTerminal) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  int master = -1;
  winsize size{25, 80, 0, 0};
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    RunChild(report[1]);
  }
  ::close(report[1]);
  std::string screen;
  ASSERT_TRUE(ReadUntil(master, "HELLO FROM QPT", screen)) << screen;

  struct Case {
    const char* sequence;
    RAW_KEY key;
  } const cases[] = {
      {"\033OQ", K_F2},             {"\033[1;5Q", Ctrl(K_F2)},   {"\033[Z", Shift(K_TAB)},
      {"\033[1;5D", Ctrl(K_LEFT)},  {"x", 'x'},                  {"\r", K_ENTER},
      {"\t", K_TAB},                {"\x0e", CtrlLetter('n')},   {"\x7f", K_BACKSPACE},
      {"\033[2;3~", Alt(K_INSERT)}, {"\033[3~", K_DELETE},
  };
  std::string keys;
  for (const auto& c : cases) {
    ASSERT_EQ(::write(master, c.sequence, std::strlen(c.sequence)),
              static_cast<ssize_t>(std::strlen(c.sequence)));
    EXPECT_TRUE(ReadUntil(report[0], std::to_string(c.key) + "\n", keys))
        << KeyName(c.key) << " from the terminal; read so far:\n" << keys;
  }
  // Esc then a letter is that letter with Alt.
  ASSERT_EQ(::write(master, "\033q", 2), 2);
  EXPECT_TRUE(ReadUntil(report[0], std::to_string(Alt('q')) + "\n", keys)) << keys;
  // Esc alone ends the child, which gives the terminal back.
  ASSERT_EQ(::write(master, "\033", 1), 1);
  EXPECT_TRUE(ReadUntil(report[0], std::to_string(K_ESC) + "\n", keys)) << keys;
  int status = 0;
  test::Eventually([&] { return ::waitpid(child, &status, WNOHANG) != 0; });
  ASSERT_TRUE(WIFEXITED(status)) << "the display did not end";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The terminal's normal mode came back: echo and canonical input again.
  termios mode{};
  ASSERT_EQ(::tcgetattr(master, &mode), 0);
  EXPECT_TRUE(mode.c_lflag & ICANON);
  EXPECT_TRUE(mode.c_lflag & ECHO);
  ::close(master);
  ::close(report[0]);
}

TEST(TerminalDisplayTest, IsNotInstalledWithoutATerminal) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(fds[0], STDIN_FILENO);  // standard input is a pipe, not a terminal
    auto display = CreateTerminalDisplay();
    ::_exit(display->Installed() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace qpt
