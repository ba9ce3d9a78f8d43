// LAYER qpt_link
// A full radio read and full program runs against the simulated radio,
// which runs as `qpt simulate --paced` (4 800 bit/s, both ways) in a process
// of its own: the plain program run, and the safe one with its backup first
// and its read-back after, apart and together. Each run is reported against
// the time its characters need on the wire at that rate plus the wake-up
// pause the link waits out; and the processor time this process spent,
// against the wall time.
// Usage: bench_link [QPT]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "bench_process.h"
#include "datafile/configuration_file.h"
#include "link/io_msg.h"
#include "link/radio_procedure.h"
#include "toolkit/event_manager.h"

extern char** environ;

namespace {

using qpt::EVENT_CODE;
using Clock = std::chrono::steady_clock;

class QuietView : public qpt::RadioView {
 public:
  void SetStatus(std::string_view) override {}
  void SetButton(EVENT_CODE) override {}
  void SetPercent(int) override {}
  void SetValueText(int, std::string_view) override {}
  void ShowMessage(std::string_view text) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
};

// The system clock, adding up the time spent in waits on no descriptor:
// while the link is open that is only the pause after the wake-up.
class PauseClock : public qpt::UI_CLOCK {
 public:
  std::int64_t NowMs() const override { return qpt::SystemClock().NowMs(); }
  int Wait(std::span<pollfd> fds, int timeoutMs) override {
    const auto start = Clock::now();
    const int n = qpt::SystemClock().Wait(fds, timeoutMs);
    if (fds.empty()) paused += std::chrono::duration<double>(Clock::now() - start).count();
    return n;
  }
  double paused = 0;
};

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figures {
  bool done = false;
  double wall = 0, cpu = 0, settle = 0;
  long chars = 0;
};

Figures Run(qpt::MAPLIST& map, EVENT_CODE command, const std::string& device,
            std::optional<qpt::ProgramSafety> safety = std::nullopt) {
  PauseClock clock;
  qpt::UI_EVENT_MANAGER events(nullptr, qpt::UI_EVENT_MANAGER::kDefaultQueueSize, &clock);
  auto* io = static_cast<qpt::IO_MSG*>(
      events.Add(std::make_unique<qpt::IO_MSG>([device](std::int16_t) { return device; })));
  QuietView view;
  qpt::RadioProcedure procedure(map, command, events, view, [](std::int16_t) { return false; });
  procedure.UsePort(1);
  if (safety) procedure.UseSafety(*safety);
  Figures f;
  const double cpu0 = CpuSeconds();
  const auto start = Clock::now();
  events.Put(qpt::UI_EVENT(qpt::S_CURRENT));
  for (;;) {
    qpt::UI_EVENT e;
    events.Get(e, qpt::Q_NORMAL);
    procedure.Event(e);
    const auto outcome = procedure.GetOutcome();
    if (outcome != qpt::RadioProcedure::Outcome::kRunning && events.Count() == 0) {
      f.done = outcome == qpt::RadioProcedure::Outcome::kFinished;
      break;
    }
  }
  f.wall = std::chrono::duration<double>(Clock::now() - start).count();
  f.cpu = CpuSeconds() - cpu0;
  f.chars = io->CharactersSent() + io->CharactersReceived();
  f.settle = clock.paused;
  events.Put(qpt::UI_EVENT(qpt::kStepClose));
  qpt::UI_EVENT e;
  while (events.Count() != 0) {
    events.Get(e, qpt::Q_NORMAL);
    procedure.Event(e);
  }
  return f;
}

void Report(const char* what, const Figures& f) {
  const double wire = static_cast<double>(f.chars) * 10.0 / 4800.0;
  std::printf("%-26s %s  wall %.3f s  characters %ld  wire %.3f s  wake-up pause %.3f s\n", what,
              f.done ? "done  " : "FAILED", f.wall, f.chars, wire, f.settle);
  std::printf("%-26s wall / (wire + pause) = %.4f  (%+.1f%%)   cpu %.3f s = %.2f%% of wall\n", "",
              f.wall / (wire + f.settle), 100.0 * (f.wall / (wire + f.settle) - 1.0), f.cpu,
              100.0 * f.cpu / f.wall);
}

qpt::ProgramSafety Safety(const std::string& folder, bool backup, bool verify) {
  qpt::ProgramSafety safety;
  safety.backupFolder = folder;
  safety.backup = backup;
  safety.verify = verify;
  return safety;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string qpt = argc > 1 ? argv[1] : bench::DefaultQpt();
  const std::string link = "/tmp/bench_link_radio." + std::to_string(getpid());
  int out[2];
  if (pipe(out) != 0) return 1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  const char* args[] = {qpt.c_str(), "simulate", "--paced", "--link", link.c_str(), nullptr};
  pid_t sim = 0;
  if (posix_spawn(&sim, qpt.c_str(), &actions, nullptr, const_cast<char**>(args), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", qpt.c_str());
    return 1;
  }
  close(out[1]);
  char line[512] = {};
  const ssize_t got = read(out[0], line, sizeof line - 1);  // the device path, once it is up
  if (got <= 0) {
    std::fprintf(stderr, "the simulated radio did not start\n");
    return 1;
  }

  const std::string backups = "/tmp/bench_link_backups." + std::to_string(getpid());
  qpt::CONFIGURATION config;
  const Figures read = Run(config.Map(), qpt::kCmdRead, link);
  const Figures program = Run(config.Map(), qpt::kCmdProgram, link);
  const Figures backup =
      Run(config.Map(), qpt::kCmdProgram, link, Safety(backups, true, false));
  const Figures verify =
      Run(config.Map(), qpt::kCmdProgram, link, Safety(backups, false, true));
  const Figures safe = Run(config.Map(), qpt::kCmdProgram, link, Safety(backups, true, true));
  Report("read", read);
  Report("program", program);
  Report("program, backup", backup);
  Report("program, verify", verify);
  Report("program, backup + verify", safe);
  std::printf("backup adds %.3f s, verify %.3f s, both %.3f s to the program run\n",
              backup.wall - program.wall, verify.wall - program.wall, safe.wall - program.wall);

  kill(sim, SIGTERM);
  waitpid(sim, nullptr, 0);
  std::error_code ec;
  std::filesystem::remove_all(backups, ec);
  return read.done && program.done && backup.done && verify.done && safe.done ? 0 : 1;
}
