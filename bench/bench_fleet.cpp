// LAYER qpt_platform
// Fleet programming against simulated radios paced at 4 800 bit/s (`qpt
// simulate --paced`, each in a process of its own): `qpt fleet --once` with
// one radio on one port, and with three radios on three ports at once, each
// radio taking a row of one table. The ports share one loop of one thread
// and the line is what takes the time, so three radios should take about
// the time of one. Reports the wall time of every run, the ratio of three
// to one, and the processor time of the fleet process.
// Usage: bench_fleet [QPT] [RUNS]   (QPT "" for the one built beside it)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string program;
fs::path dir;

pid_t Spawn(const std::vector<std::string>& args, const std::string& out, const std::string& err,
            int outFd = -1) {
  return bench::Spawn(program, dir, args, out, err, outFd);
}

std::string Text(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// A simulated radio on a pseudo-terminal behind the link `name` in the
// folder; its process, once the radio is up.
pid_t StartRadio(const std::string& name, bool paced, int esn) {
  int out[2];
  if (pipe(out) != 0) return -1;
  std::vector<std::string> args{"simulate", "--link", (dir / name).string(), "--esn",
                                std::to_string(esn)};
  if (paced) args.emplace_back("--paced");
  const pid_t pid = Spawn(args, "", (dir / (name + ".err")).string(), out[1]);
  close(out[1]);
  char line[512] = {};
  const ssize_t got = pid < 0 ? -1 : read(out[0], line, sizeof line - 1);  // the link, once up
  close(out[0]);
  if (got <= 0) {
    std::fprintf(stderr, "the simulated radio %s did not start: %s", name.c_str(),
                 Text(dir / (name + ".err")).c_str());
    if (pid > 0) Stop(pid);
    return -1;
  }
  return pid;
}

struct Figures {
  bool done = false;
  double wall = 0, cpu = 0;
};

// One `qpt fleet --once` over the ports, with a register and backups of
// its own; done when it exits 0 and every port's radio was programmed and
// verified.
Figures Fleet(const std::vector<std::string>& ports) {
  std::error_code ec;
  fs::remove_all(dir / "data", ec);
  fs::remove(dir / "register.csv", ec);
  std::vector<std::string> args{"fleet", "template.dat", "radios.csv", "--log", "register.csv",
                                "--once"};
  for (const std::string& port : ports) {
    args.emplace_back("--port");
    args.push_back((dir / port).string());
  }
  Figures f;
  const auto start = Clock::now();
  const pid_t pid = Spawn(args, (dir / "fleet.out").string(), (dir / "fleet.err").string());
  if (pid < 0) return f;
  int status = 0;
  rusage u{};
  wait4(pid, &status, 0, &u);
  f.wall = std::chrono::duration<double>(Clock::now() - start).count();
  f.cpu = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
          static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  const std::string reg = Text(dir / "register.csv");
  std::size_t programmed = 0;
  for (std::size_t at = 0; (at = reg.find(",programmed and verified,", at)) != std::string::npos; ++at) {
    ++programmed;
  }
  f.done = WIFEXITED(status) && WEXITSTATUS(status) == 0 && programmed == ports.size();
  if (!f.done) std::fprintf(stderr, "%s", Text(dir / "fleet.err").c_str());
  return f;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  program = fs::absolute(argc > 1 && *argv[1] != 0 ? argv[1] : bench::DefaultQpt()).string();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  dir = fs::temp_directory_path() / ("bench_fleet." + std::to_string(getpid()));
  fs::create_directories(dir);
  struct Cleanup {
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } cleanup;  // the folder goes however the benchmark ends
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);  // the backups and the default register

  // The template: what a radio read holds (fast, from an unpaced radio).
  const pid_t seed = StartRadio("seed", false, 1);
  if (seed < 0) return 1;
  const pid_t reader = Spawn({"read", "-o", "template.dat", "--port", (dir / "seed").string()},
                             "/dev/null", "/dev/null");
  int readStatus = -1;
  waitpid(reader, &readStatus, 0);
  Stop(seed);
  if (!WIFEXITED(readStatus) || WEXITSTATUS(readStatus) != 0) {
    std::fprintf(stderr, "the template could not be read from a simulated radio\n");
    return 1;
  }
  std::ofstream(dir / "radios.csv") << "ownIndNum,pwrUpMsg\n21,CAR 21\n22,CAR 22\n23,CAR 23\n";

  const std::vector<std::string> names{"a", "b", "c"};
  std::vector<pid_t> radios;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const pid_t pid = StartRadio(names[i], true, 1000 * static_cast<int>(i + 1));
    if (pid < 0) {
      for (pid_t p : radios) Stop(p);
      return 1;
    }
    radios.push_back(pid);
  }

  bool allDone = true;
  std::vector<double> one, three;
  for (int run = 0; run < runs; ++run) {
    // Turn about, so that what else the machine does falls on both alike.
    for (int k = 0; k < 2; ++k) {
      const bool single = (run + k) % 2 == 0;
      const Figures f = single ? Fleet({"a"}) : Fleet(names);
      allDone = allDone && f.done;
      (single ? one : three).push_back(f.wall);
      std::printf("run %d, %s  %s  wall %.3f s  cpu %.3f s = %.2f%% of wall\n", run + 1,
                  single ? "one radio   " : "three radios", f.done ? "done  " : "FAILED", f.wall,
                  f.cpu, 100.0 * f.cpu / f.wall);
    }
  }
  const double m1 = Median(one), m3 = Median(three);
  std::printf("median: one radio %.3f s, three radios %.3f s; three / one = %.3f\n", m1, m3, m3 / m1);
  std::printf("best:   one radio %.3f s, three radios %.3f s; three / one = %.3f\n",
              *std::min_element(one.begin(), one.end()), *std::min_element(three.begin(), three.end()),
              *std::min_element(three.begin(), three.end()) / *std::min_element(one.begin(), one.end()));

  for (pid_t p : radios) Stop(p);
  return allDone ? 0 : 1;
}
