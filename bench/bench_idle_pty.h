// Runs the program in a pseudo-terminal of 80 x 25 for the shell benchmarks.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

// The qpt binary: argv[1] when given, else ../src/qpt beside this benchmark.
inline std::string ProgramPath(int argc, char** argv) {
  if (argc > 1) return argv[1];
  std::string self = argv[0];
  const auto slash = self.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : self.substr(0, slash);
  return dir + "/../src/qpt";
}

struct Child {
  pid_t pid = -1;
  int master = -1;
  std::string screen;  // everything the program wrote
};

// Starts `path -t` on a fresh 80 x 25 pseudo-terminal.
inline Child Start(const std::string& path) {
  Child c;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    execl(path.c_str(), path.c_str(), "-t", static_cast<char*>(nullptr));
    std::perror(path.c_str());
    _exit(127);
  }
  if (c.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  return c;
}

// Reads what the program writes for up to `ms`; false once it has gone.
inline bool Pump(Child& c, int ms) {
  pollfd p{c.master, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return true;
  char buf[4096];
  const ssize_t n = read(c.master, buf, sizeof buf);
  if (n <= 0) return false;
  c.screen.append(buf, static_cast<size_t>(n));
  return true;
}

// Asks the program to end as a terminal would and returns its exit status.
inline int Stop(Child& c) {
  kill(c.pid, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (waitpid(c.pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(c.pid, SIGKILL);
      waitpid(c.pid, &status, 0);
      break;
    }
    Pump(c, 20);
  }
  close(c.master);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// True once every marker has appeared in the output.
inline bool Shows(const Child& c, std::initializer_list<const char*> markers) {
  for (const char* m : markers) {
    if (c.screen.find(m) == std::string::npos) return false;
  }
  return true;
}

inline constexpr const char* kTitle = "Varn Programming Tool Version 1.08";
inline constexpr const char* kBanner = "Programming Software for Q7310 Radios";

}  // namespace bench
