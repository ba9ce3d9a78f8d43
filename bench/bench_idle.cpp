// LAYER qpt_platform
// CPU use of the idle program: starts `qpt -t` in a pseudo-terminal, waits for
// the main window, then measures processor time and wake-ups while nothing
// happens. Usage: bench_idle [QPT] [SECONDS]
#include "bench_idle_pty.h"
#include "bench_process.h"

int main(int argc, char** argv) {
  const std::string path = bench::ProgramPath(argc, argv);
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
  bench::Child c = bench::Start(path);
  const auto shown = bench::Clock::now() + std::chrono::seconds(10);
  while (!bench::Shows(c, {bench::kTitle, bench::kBanner}) && bench::Clock::now() < shown) {
    if (!bench::Pump(c, 50)) break;
  }
  if (!bench::Shows(c, {bench::kTitle, bench::kBanner})) {
    std::fprintf(stderr, "bench_idle: the main window did not appear\n");
    bench::Stop(c);
    return 1;
  }
  // Let the first screen settle before measuring.
  for (int i = 0; i < 10; ++i) bench::Pump(c, 50);
  const long long ticks0 = bench::CpuTicks(c.pid);
  const long long switches0 = bench::Switches(c.pid);
  const auto t0 = bench::Clock::now();
  const auto end = t0 + std::chrono::seconds(seconds);
  while (bench::Clock::now() < end) bench::Pump(c, 100);
  const double elapsed = std::chrono::duration<double>(bench::Clock::now() - t0).count();
  const long long ticks = bench::CpuTicks(c.pid) - ticks0;
  const long long switches = bench::Switches(c.pid) - switches0;
  const int status = bench::Stop(c);
  const double cpuSeconds = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::printf("idle for %.1f s: CPU %.3f s (%.2f %%), %.1f wake-ups/s, exit status %d after SIGTERM\n",
              elapsed, cpuSeconds, 100.0 * cpuSeconds / elapsed,
              static_cast<double>(switches) / elapsed, status);
  return 0;
}
