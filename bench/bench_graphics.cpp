// LAYER qpt_platform
// The graphics program on an X server of its own (Xvfb, 1400 x 900): the time
// from starting `qpt` to its first frame in the window, then processor time
// and wake-ups (all its threads) while it sits idle.
// Usage: bench_graphics [QPT] [SECONDS] [RUNS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string ProgramPath(int argc, char** argv) {
  if (argc > 1) return argv[1];
  const std::string self = argv[0];
  const auto slash = self.rfind('/');
  return (slash == std::string::npos ? "." : self.substr(0, slash)) + "/../src/qpt";
}

pid_t Spawn(const std::vector<std::string>& argv, const std::string& display) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0), dup2(null, 1), dup2(null, 2);
  setsid();
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 250 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The first mapped top-level window whose middle is no longer black.
bool FrameShown(Display* x) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return false;
  bool shown = false;
  for (unsigned i = 0; i < count && !shown; ++i) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable) continue;
    XImage* image = XGetImage(x, children[i], a.width / 2, a.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) continue;
    shown = XGetPixel(image, 0, 0) != 0;
    XDestroyImage(image);
  }
  if (children != nullptr) XFree(children);
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = ProgramPath(argc, argv);
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;

  int fds[2];
  if (pipe(fds) != 0) return 1;
  const pid_t server = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                              "1400x900x24", "-nolisten", "tcp"},
                             "");
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    std::fprintf(stderr, "bench_graphics: Xvfb did not start (apt-get install xvfb)\n");
    return 1;
  }
  const std::string display = ":" + number;
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) {
    std::fprintf(stderr, "bench_graphics: cannot open %s\n", display.c_str());
    Stop(server);
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);

  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = Clock::now();
    const pid_t qpt = Spawn({path}, display);
    bool shown = false;
    while (!shown && Clock::now() - t0 < std::chrono::seconds(15)) {
      shown = FrameShown(x);
      if (!shown) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (!shown) {
      std::fprintf(stderr, "bench_graphics: run %d never showed its window\n", run + 1);
      Stop(qpt);
      XCloseDisplay(x);
      Stop(server);
      return 1;
    }
    ms.push_back(elapsed);
    if (run + 1 < runs) {
      Stop(qpt);
      continue;
    }
    // The last run stays for the idle measure, once its start-up has settled.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    int threads = 0;
    const long long ticks0 = bench::CpuTicks(qpt);
    const long long switches0 = bench::Switches(qpt, &threads);
    const auto i0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double idle = std::chrono::duration<double>(Clock::now() - i0).count();
    const long long ticks = bench::CpuTicks(qpt) - ticks0;
    const long long switches = bench::Switches(qpt, &threads) - switches0;
    Stop(qpt);
    const double cpu = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("graphics idle for %.1f s: CPU %.3f s (%.2f %%), %.1f wake-ups/s, %d thread(s)\n",
                idle, cpu, 100.0 * cpu / idle, static_cast<double>(switches) / idle, threads);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("graphics start to first frame over %d runs: min %.1f ms, median %.1f ms, max %.1f ms\n",
              runs, ms.front(), ms[ms.size() / 2], ms.back());
  XCloseDisplay(x);
  Stop(server);
  return 0;
}
