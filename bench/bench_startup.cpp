// LAYER qpt_platform
// Time from starting `qpt -t` in an 80 x 25 pseudo-terminal to its first full
// screen: the main window's title and banner are out and the program has
// fallen quiet. Usage: bench_startup [QPT] [RUNS]
#include "bench_idle_pty.h"

#include <algorithm>
#include <vector>

namespace {

// Milliseconds from start to the last byte of the first screen, or -1.
double OneRun(const std::string& path) {
  const auto t0 = bench::Clock::now();
  bench::Child c = bench::Start(path);
  auto lastByte = t0;
  bool seen = false;
  const auto giveUp = t0 + std::chrono::seconds(10);
  while (bench::Clock::now() < giveUp) {
    const size_t before = c.screen.size();
    if (!bench::Pump(c, seen ? 200 : 50)) break;
    if (c.screen.size() != before) {
      lastByte = bench::Clock::now();
      seen = seen || bench::Shows(c, {bench::kTitle, bench::kBanner});
    } else if (seen) {
      break;  // quiet for 200 ms after the window appeared
    }
  }
  bench::Stop(c);
  return seen ? std::chrono::duration<double, std::milli>(lastByte - t0).count() : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = bench::ProgramPath(argc, argv);
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const double t = OneRun(path);
    if (t < 0) {
      std::fprintf(stderr, "bench_startup: run %d never showed the main window\n", i + 1);
      return 1;
    }
    ms.push_back(t);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("start to first full screen over %d runs: min %.1f ms, median %.1f ms, max %.1f ms\n",
              runs, ms.front(), ms[ms.size() / 2], ms.back());
  return 0;
}
