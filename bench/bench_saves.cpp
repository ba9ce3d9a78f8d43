// LAYER qpt_platform
// Soak of saving data files: `qpt set` runs killed (SIGKILL) at random
// moments of their load and save, and pairs of `qpt set` of one file at
// once. Counts what a kill left beside the file, whether the file still
// loads, and changes lost by the pairs. Usage: bench_saves [QPT] [KILLS] [PAIRS]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string program;
fs::path dir;

pid_t Spawn(const std::vector<std::string>& args, const char* out = "/dev/null") {
  return bench::Spawn(program, dir, args, out, "/dev/null");
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Run(const std::vector<std::string>& args, const char* out = "/dev/null") {
  const pid_t pid = Spawn(args, out);
  return pid < 0 ? -1 : Wait(pid);
}

std::string Dump() {
  const std::string out = (dir / "dump.txt").string();
  if (Run({"dump", "a.dat"}, out.c_str()) != 0) return "";
  std::ifstream in(out);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Entries of the directory other than a.dat and the dump.
int Leftovers() {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename();
    if (name != "a.dat" && name != "dump.txt") ++n;
  }
  return n;
}

// Microseconds one set takes here, to spread the kills over it.
long SetTime() {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) Run({"set", "a.dat", "nt=206"});
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               t0)
             .count() /
         10;
}

}  // namespace

int main(int argc, char** argv) {
  std::string self = argv[0];
  const auto slash = self.rfind('/');
  program = argc > 1 && argv[1][0] != '\0'
                ? argv[1]
                : (slash == std::string::npos ? "." : self.substr(0, slash)) + "/../src/qpt";
  program = fs::absolute(program).lexically_normal().string();  // the runs start elsewhere
  const int kills = argc > 2 ? std::atoi(argv[2]) : 500;
  const int pairs = argc > 3 ? std::atoi(argv[3]) : 200;
  char name[] = "/tmp/qpt-bench-saves-XXXXXX";
  if (mkdtemp(name) == nullptr) return 1;
  dir = name;
  if (Run({"new", "a.dat"}) != 0) {
    std::fprintf(stderr, "bench_saves: cannot run %s\n", program.c_str());
    return 1;
  }
  const long oneSet = SetTime();
  std::mt19937 random(18);
  int leftBehind = 0, unreadable = 0, killedRunning = 0;
  for (int i = 0; i < kills; ++i) {
    const pid_t pid = Spawn({"set", "a.dat", i % 2 ? "nt=206" : "nt=309"});
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (oneSet + 1)));
    if (kill(pid, SIGKILL) == 0 && Wait(pid) == -1) ++killedRunning;
    const int left = Leftovers();
    leftBehind += left;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string n = e.path().filename();
      if (n != "a.dat" && n != "dump.txt") fs::remove(e.path());
    }
    if (Dump().empty()) ++unreadable;
  }
  int lost = 0;
  for (int i = 0; i < pairs; ++i) {
    Run({"new", "--force", "a.dat"});
    const pid_t a = Spawn({"set", "a.dat", "qSize=5"});
    const pid_t b = Spawn({"set", "a.dat", "nt=206"});
    const bool bothDone = Wait(a) == 0 && Wait(b) == 0;
    const std::string dump = Dump();
    if (!bothDone || dump.find("\nqSize = 5\n") == std::string::npos ||
        dump.find("\nnt = 206\n") == std::string::npos) {
      ++lost;
    }
  }
  fs::remove_all(dir);
  std::printf("one set: %.1f ms\n", static_cast<double>(oneSet) / 1000.0);
  std::printf("%d sets killed at random moments (%d while running): %d files left beside the "
              "data file, %d times the file did not load\n",
              kills, killedRunning, leftBehind, unreadable);
  std::printf("%d pairs of sets of one file at once: %d lost a change or failed\n", pairs, lost);
  return leftBehind == 0 && unreadable == 0 && lost == 0 ? 0 : 1;
}
