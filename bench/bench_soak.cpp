// LAYER qpt_cli
// Soak: read and program runs against the simulated radio, one run in five
// with a fault of the radio or the line picked at random; then a storm of
// random keys into the interactive program. What it checks, run by run:
// each run ends within its deadline (its link's answer deadlines summed, and
// the wake-up pauses), with success or a message; the radio is never left in
// programming mode; the process's descriptors and memory do not grow.
// Usage: bench_soak [RUNS [KEYS [WORKERS [SEED]]]]  (defaults 1000 100000 4 1)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"
#include "bench_idle_pty.h"
#include "datafile/configuration_file.h"
#include "link/io_msg.h"
#include "link/radio_procedure.h"
#include "radiodb/data_commands.h"
#include "sim/builtin_database.h"
#include "sim/simulated_radio.h"
#include "toolkit/event_manager.h"

namespace {

using qpt::EVENT_CODE;
using Clock = std::chrono::steady_clock;
using Outcome = qpt::RadioProcedure::Outcome;

// A run still going after this long is taken as hung and abandoned.
constexpr double kHungSeconds = 300;
// The pause after the wake-up: more than one whole second, at most two.
constexpr std::int64_t kWakePauseMs = 2000;

// Puts kHung once a run has gone on past kHungSeconds: a run that waits for
// an event that cannot come gets back to the soak instead of stopping it.
constexpr EVENT_CODE kHung = 19998;
class HungLimit : public qpt::UI_DEVICE {
 public:
  HungLimit() : UI_DEVICE(97, qpt::D_ON), until_(qpt::SystemClock().NowMs() + kHungMs) {}
  void Poll() override {
    if (fired_ || qpt::SystemClock().NowMs() < until_) return;
    fired_ = true;
    eventManager->Put(qpt::UI_EVENT(kHung));
  }
  int WaitMs() const override {
    return fired_ ? -1
                  : static_cast<int>(std::max<std::int64_t>(0, until_ - qpt::SystemClock().NowMs()));
  }

 private:
  static constexpr std::int64_t kHungMs = static_cast<std::int64_t>(kHungSeconds * 1000);
  std::int64_t until_;
  bool fired_ = false;
};

class QuietView : public qpt::RadioView {
 public:
  void SetStatus(std::string_view) override {}
  void SetButton(EVENT_CODE) override {}
  void SetPercent(int) override {}
  void SetValueText(int, std::string_view) override {}
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

// What /proc says of this process.
int OpenDescriptors() {
  int n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    ++n;
  }
  return n;
}

long StatusKb(pid_t pid, const char* key) {
  std::ifstream in("/proc/" + (pid == 0 ? std::string("self") : std::to_string(pid)) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
  }
  return -1;
}

// A fault of the radio or the line, with its parameters drawn at random.
struct Fault {
  std::string kind;
  qpt::SimFaults faults;
};

// The fault's parameters, for the runs that went wrong.
std::string Describe(const qpt::SimFaults& f) {
  std::ostringstream s;
  for (const qpt::SimFault& a : f.answers) {
    s << (a.letter == '\r' ? std::string("CR") : std::string(1, a.letter)) << ':' << a.from << ':'
      << a.times << ':' << a.token << (a.raw ? "(raw)" : "") << ' ';
  }
  if (!f.everyCommand.empty()) s << "every:" << f.everyCommand << ' ';
  if (f.trickleMs > 0) s << "trickle:" << (f.trickleLetter == '\r' ? 'R' : f.trickleLetter) << ':' << f.trickleMs << ' ';
  if (f.dropChar > 0) s << "drop:" << f.dropChar << ' ';
  if (f.badChecksum > 0) s << "checksum:" << f.badChecksum << ' ';
  if (f.silentAfter >= 0) s << "silent:" << f.silentAfter << ' ';
  return s.str();
}

Fault RandomFault(std::mt19937& rng) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char letters[] = {'r', 'l', 's', 'b', 'w', 'e', '\r'};
  const char letter = letters[pick(7)];
  Fault f;
  switch (pick(8)) {
    case 0: {
      static const char* tokens[] = {"{C01}", "{C02}", "{C03}", "{C04}", "{C05}", "{C06}", "{C08}"};
      f.kind = "error token";
      f.faults.answers.push_back({letter, 1 + pick(5), 1 + pick(6), tokens[pick(7)]});
      break;
    }
    case 1:
      f.kind = "fatal report to one command";
      f.faults.answers.push_back({letter, 1 + pick(5), pick(2) == 0 ? 1 : 100'000'000,
                                  pick(2) == 0 ? "{X31}" : "{X32}"});
      if (pick(2) == 0) f.faults.answers.push_back({'\r', 2, 100'000'000, "{X31}"});
      break;
    case 2:
      f.kind = "fatal report to everything";
      f.faults.everyCommand = pick(2) == 0 ? "{X31}" : "{X32}";
      break;
    case 3:
      f.kind = "trickle without a prompt";
      f.faults.trickleLetter = letter;
      f.faults.trickleMs = 200 + pick(1300);
      break;
    case 4:
      f.kind = "half an answer";
      f.faults.answers.push_back({letter, 1 + pick(5), 1, "0200060", true});
      break;
    case 5:
      f.kind = "character lost";
      f.faults.dropChar = 1 + pick(3000);
      break;
    case 6:
      f.kind = "bad checksum";
      f.faults.badChecksum = 1 + pick(100);
      break;
    default:
      f.kind = "silence";
      f.faults.silentAfter = pick(4);
      break;
  }
  return f;
}

// The kind of message a command line the radio took stands for.
std::int16_t KindOf(const std::string& line) {
  if (line == "^") return qpt::kKindWakeUp;
  if (line == "#") return qpt::kKindAttention;
  if (line.empty()) return qpt::kKindReturn;
  switch (line[0]) {
    case 'r': return line == "r00" ? qpt::kKindReadConfiguration : qpt::kKindReadItem;
    case 'l': return qpt::kKindItemList;
    case 's': return qpt::kKindDatabaseSize;
    case 'b': return qpt::kKindEnterProgramming;
    case 'e': return qpt::kKindExitProgramming;
    case 'w': return qpt::kKindWriteItem;
    case 'd': return qpt::kKindSelectDatabase;
    default: return qpt::kKindReturn;
  }
}

struct RunFigures {
  std::string kind = "none";
  bool read = true;
  bool hung = false;
  bool done = false;
  bool message = false;
  bool leftInProgramming = false;
  bool exitRefused = false;  // the radio's fault answered its last "e" instead of acting on it
  double seconds = 0;
  double deadline = 0;
};

// The run's deadline: every command the radio took awaited no longer than
// its answer deadline, and a wake-up pause for every wake-up.
double Deadline(const std::vector<std::string>& commands) {
  std::int64_t ms = 0;
  for (const std::string& c : commands) {
    ms += qpt::AnswerDeadlineMs(KindOf(c), c.size() + 1);
    if (c == "^") ms += kWakePauseMs;
  }
  return static_cast<double>(ms) / 1000.0;
}

// Whether the radio's fault kept it from acting on the last "e" it took:
// such a radio cannot be taken out of programming mode by anyone.
bool ExitRefused(const qpt::SimFaults& faults, const std::vector<std::string>& commands) {
  const int exits = static_cast<int>(std::count(commands.begin(), commands.end(), "e"));
  if (exits == 0) return false;
  if (!faults.everyCommand.empty()) return true;
  if (faults.trickleMs > 0 && (faults.trickleLetter == 0 || faults.trickleLetter == 'e')) return true;
  if (faults.silentAfter >= 0 && static_cast<int>(commands.size()) > faults.silentAfter) return true;
  for (const qpt::SimFault& a : faults.answers) {
    if ((a.letter == 'e' || a.letter == 0) && exits >= a.from && exits < a.from + a.times) return true;
  }
  return false;
}

RunFigures OneRun(qpt::MAPLIST& map, EVENT_CODE command, const qpt::SimFaults& faults) {
  RunFigures f;
  f.read = command == qpt::kCmdRead;
  qpt::SimulatedRadio radio(qpt::RadioProtocol(qpt::BuiltInDatabase(), qpt::SimIdentity{}, faults));
  if (!radio.Open()) {
    std::fprintf(stderr, "no pseudo-terminal: %s\n", radio.error().c_str());
    std::exit(1);
  }
  qpt::RadioThread thread(radio);
  const std::string device = radio.DevicePath();
  QuietView view;
  const auto start = Clock::now();
  {
    qpt::UI_EVENT_MANAGER events(nullptr);
    events.Add(std::make_unique<qpt::IO_MSG>([device](std::int16_t) { return device; }));
    events.Add(std::make_unique<HungLimit>());
    qpt::RadioProcedure procedure(map, command, events, view, [](std::int16_t) { return false; });
    procedure.UsePort(1);
    events.Put(qpt::UI_EVENT(qpt::S_CURRENT));
    bool closing = false;
    for (;;) {
      qpt::UI_EVENT e;
      events.Get(e, qpt::Q_NORMAL);
      if (e.type == qpt::S_CLOSE) break;
      if (e.type == kHung && !closing) f.hung = true;
      procedure.Event(e);
      if (closing || (events.Count() != 0 && !f.hung)) continue;
      // At rest, as a batch run is: no one presses Retry.
      const Outcome outcome = procedure.GetOutcome();
      if (outcome == Outcome::kRunning && !f.hung) continue;
      f.done = outcome == Outcome::kFinished;
      closing = true;
      events.Put(qpt::UI_EVENT(qpt::kStepClose));
    }
  }  // the link goes with its event manager
  f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  f.message = !view.messages.empty();
  // What the link sent last reaches the radio.
  const auto until = Clock::now() + std::chrono::seconds(2);
  while (radio.InProgrammingMode() && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  f.leftInProgramming = radio.InProgrammingMode();
  const std::vector<std::string> commands = radio.Commands();
  f.deadline = Deadline(commands);
  f.exitRefused = ExitRefused(faults, commands);
  return f;
}

// One worker's share of the runs, one line a run on `out`, and a last line
// with its descriptors and memory.
void Worker(int first, int count, unsigned seed, int out) {
  std::mt19937 rng(seed);
  qpt::CONFIGURATION config;
  auto line = [out](const std::string& text) {
    [[maybe_unused]] const ssize_t n = write(out, text.data(), text.size());
  };
  int fdsWarm = 0;
  long rssWarm = 0;
  for (int i = 0; i < count; ++i) {
    const int run = first + i;
    // The first run of each worker reads: the program runs write what it read.
    const EVENT_CODE command = i == 0 || run % 2 == 0 ? qpt::kCmdRead : qpt::kCmdProgram;
    Fault fault;
    if (i != 0 && rng() % 5 == 0) fault = RandomFault(rng);
    RunFigures f = OneRun(config.Map(), command, fault.faults);
    if (!fault.kind.empty()) f.kind = fault.kind;
    std::ostringstream s;
    s << "run\t" << run << '\t' << f.kind << '\t' << Describe(fault.faults) << '\t' << f.read << '\t' << f.hung << '\t' << f.done
      << '\t' << f.message << '\t' << (f.leftInProgramming && !f.exitRefused) << '\t'
      << (f.leftInProgramming && f.exitRefused) << '\t' << f.seconds << '\t'
      << f.deadline << '\n';
    line(s.str());
    if (i == 9) {
      fdsWarm = OpenDescriptors();
      rssWarm = StatusKb(0, "VmRSS:");
    }
  }
  std::ostringstream s;
  s << "worker\t" << fdsWarm << '\t' << OpenDescriptors() << '\t' << rssWarm << '\t'
    << StatusKb(0, "VmRSS:") << '\n';
  line(s.str());
}

struct Tally {
  int runs = 0, faulty = 0, hung = 0, done = 0, message = 0, silent = 0, left = 0, late = 0;
  int refused = 0;  // left in programming mode by a radio that would not leave it
  double worstRatio = 0, longest = 0;
  std::map<std::string, int> byKind;
};

bool SoakRuns(int runs, int workers, unsigned seed) {
  std::vector<pid_t> pids;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const int share = (runs + workers - 1) / workers;
  for (int w = 0; w < workers; ++w) {
    const int first = w * share;
    const int count = std::min(share, runs - first);
    if (count <= 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      Worker(first, count, seed + static_cast<unsigned>(w), pipeFds[1]);
      _exit(0);
    }
    pids.push_back(pid);
  }
  close(pipeFds[1]);
  const auto start = Clock::now();
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  for (pid_t pid : pids) waitpid(pid, nullptr, 0);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();

  Tally t;
  std::istringstream lines(text);
  bool steady = true;
  for (std::string l; std::getline(lines, l);) {
    std::istringstream in(l);
    std::string tag;
    std::getline(in, tag, '\t');
    if (tag == "worker") {
      int fds0 = 0, fds1 = 0;
      long rss0 = 0, rss1 = 0;
      in >> fds0 >> fds1 >> rss0 >> rss1;
      std::printf("worker: descriptors %d after 10 runs, %d at the end; memory %ld kB after 10 runs, "
                  "%ld kB at the end\n", fds0, fds1, rss0, rss1);
      steady = steady && fds1 <= fds0 && rss1 <= rss0 + rss0 / 10;
      continue;
    }
    std::string field, kind, detail;
    std::getline(in, field, '\t');
    std::getline(in, kind, '\t');
    std::getline(in, detail, '\t');
    int read = 0, hung = 0, done = 0, message = 0, left = 0, refused = 0;
    double seconds = 0, deadline = 0;
    in >> read >> hung >> done >> message >> left >> refused >> seconds >> deadline;
    t.refused += refused;
    ++t.runs;
    ++t.byKind[kind];
    t.faulty += kind != "none";
    t.hung += hung;
    t.done += done;
    t.message += !done && message;
    t.silent += !done && !message;
    t.left += left;
    t.late += seconds > deadline;
    t.longest = std::max(t.longest, seconds);
    if (hung || left || seconds > deadline || (!done && !message)) {
      std::printf("run %s (%s, %s %s): %s%s%s%s %.1f s of %.1f s\n", field.c_str(),
                  read ? "read" : "program", kind.c_str(), detail.c_str(), hung ? "hung " : "",
                  left ? "left in programming mode " : "",
                  !done && !message ? "no message " : "", seconds > deadline ? "late" : "", seconds,
                  deadline);
    }
    if (deadline > 0) t.worstRatio = std::max(t.worstRatio, seconds / deadline);
  }
  std::printf("%d runs (%d with a fault) by %zu workers in %.0f s\n", t.runs, t.faulty, pids.size(),
              wall);
  for (const auto& [kind, n] : t.byKind) std::printf("  %-30s %d\n", kind.c_str(), n);
  std::printf("ended: %d with success, %d with a message, %d without either; %d hung\n", t.done,
              t.message, t.silent, t.hung);
  std::printf("deadline: %d past it; longest run %.1f s; at most %.0f %% of its deadline\n", t.late,
              t.longest, 100.0 * t.worstRatio);
  std::printf("radio left in programming mode: %d (and %d times by a radio whose fault refused the "
              "last \"e\" it was sent)\n", t.left, t.refused);
  return t.runs == runs && t.hung == 0 && t.silent == 0 && t.late == 0 && t.left == 0 && steady;
}

// A key as a terminal sends it: characters, control keys, escape sequences.
std::string RandomKey(std::mt19937& rng) {
  static const char* sequences[] = {
      "\r", "\t", "\x1b[Z", "\x7f", "\x1b", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[H",
      "\x1b[F", "\x1b[5~", "\x1b[6~", "\x1b[2~", "\x1b[3~", "\x1bOP", "\x1bOQ", "\x1bOR",
      "\x1bOS", "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~", " "};
  const auto r = rng() % 100;
  if (r < 55) return std::string(1, static_cast<char>(' ' + rng() % 95));
  if (r < 80) return sequences[rng() % (sizeof sequences / sizeof *sequences)];
  if (r < 92) return std::string("\x1b") + static_cast<char>('a' + rng() % 26);  // Alt+letter
  return std::string(1, static_cast<char>(1 + rng() % 26));                  // Ctrl+letter
}

// Writes all of text to the program's terminal, reading what it draws meanwhile.
bool Feed(bench::Child& c, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    pollfd p[2] = {{c.master, POLLOUT, 0}, {c.master, POLLIN, 0}};
    if (poll(p, 2, 1000) < 0) return false;
    if (p[1].revents & POLLIN) {
      if (!bench::Pump(c, 0)) return false;
    }
    if (p[0].revents & POLLOUT) {
      const ssize_t n = write(c.master, text.data() + done, text.size() - done);
      if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (p[0].revents & (POLLHUP | POLLERR)) return false;
    if (c.screen.size() > (1u << 20)) c.screen.erase(0, c.screen.size() - 4096);
  }
  return true;
}

bool Exited(bench::Child& c, int& status) { return waitpid(c.pid, &status, WNOHANG) == c.pid; }

// The descriptors a process has open: number and what it names ("pipe" for
// any pipe).
std::map<int, std::string> Descriptors(pid_t pid) {
  std::map<int, std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code linkError;
    std::string target = std::filesystem::read_symlink(it->path(), linkError).string();
    if (target.rfind("pipe:", 0) == 0) target = "pipe";
    out[std::atoi(it->path().filename().c_str())] = target;
  }
  return out;
}

// Descriptors: sampled after every burst of keys, and at rest at the end of
// each start (every window closed with Escape, a radio run among them): a
// descriptor left open by what the keys did shows as more at rest.
struct DescriptorFigures {
  long firstRest = -1, lowestRest = -1, highestRest = -1, most = 0;
  std::set<std::string> beyond;  // what was open for a while beyond the rest
  void Sample(const std::map<int, std::string>& open) {
    most = std::max(most, static_cast<long>(open.size()));
    samples.push_back(open);
  }
  void Rest(const std::map<int, std::string>& open) {
    const long n = static_cast<long>(open.size());
    if (firstRest < 0) firstRest = n;
    lowestRest = lowestRest < 0 ? n : std::min(lowestRest, n);
    highestRest = std::max(highestRest, n);
    for (const auto& sample : samples) {
      for (const auto& [fd, target] : sample) {
        if (open.count(fd) == 0) beyond.insert(target);
      }
    }
    samples.clear();
  }
  bool Steady() const { return highestRest <= firstRest; }

 private:
  std::vector<std::map<int, std::string>> samples;
};

// Escape, one at a time with the program quiet in between, until every
// window is closed; the program is then at rest as it started.
bool CloseEverything(bench::Child& c) {
  for (int i = 0; i < 12; ++i) {
    if (!Feed(c, "\x1b")) return false;
    const auto quietUntil = Clock::now() + std::chrono::seconds(5);
    for (std::size_t drawn = c.screen.size(); Clock::now() < quietUntil;) {
      if (!bench::Pump(c, 100)) return false;
      if (c.screen.size() == drawn) break;
      drawn = c.screen.size();
    }
  }
  return true;
}

bool KeyStorm(const std::string& qpt, int keys, unsigned seed) {
  qpt::SimulatedRadio radio(qpt::RadioProtocol(qpt::BuiltInDatabase(), qpt::SimIdentity{}));
  if (!radio.Open()) return false;
  qpt::RadioThread thread(radio);
  char tmpl[] = "/tmp/bench_soak_XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return false;
  const std::string dir = tmpl;
  std::ofstream(dir + "/none.passwd") << "";
  // No printer, no shell: random keys print and shell out into nothing.
  std::ofstream(dir + "/RCF.INI") << "COMPORT = \"COM1\"\nCOM1DEVICE = \"" << radio.DevicePath()
                                  << "\"\nPASSWORDFILE = \"" << dir << "/none.passwd\"\n"
                                  << "LPT1DEVICE = \"" << dir << "/no-printer\"\nLPT2DEVICE = \""
                                  << dir << "/no-printer\"\nLPT3DEVICE = \"" << dir
                                  << "/no-printer\"\nFILEPATH = \"" << dir << "\"\n";
  const std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
  setenv("SHELL", "/bin/true", 1);
  setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
  setenv("HOME", dir.c_str(), 1);

  std::mt19937 rng(seed);
  int starts = 0, normalExits = 0, otherEnds = 0;
  DescriptorFigures fds;
  long rssFirst = -1, rssMax = 0;
  int sent = 0;
  const auto start = Clock::now();
  bool ok = true;
  while (sent < keys && ok) {
    bench::Child c = bench::Start(qpt);
    ++starts;
    const auto shown = Clock::now() + std::chrono::seconds(10);
    while (!bench::Shows(c, {bench::kBanner}) && Clock::now() < shown && bench::Pump(c, 50)) {
    }
    int status = 0;
    bool ended = false;
    while (sent < keys && !ended) {
      std::string burst;
      const int n = std::min(keys - sent, 50 + static_cast<int>(rng() % 200));
      for (int i = 0; i < n; ++i) burst += RandomKey(rng);
      sent += n;
      if (!Feed(c, burst)) ended = true;
      // Until the program has worked its input off and drawn: quiet for 30 ms.
      const auto quietUntil = Clock::now() + std::chrono::seconds(5);
      for (std::size_t drawn = c.screen.size(); !ended && Clock::now() < quietUntil;) {
        if (!bench::Pump(c, 30)) ended = true;
        if (c.screen.size() == drawn) break;
        drawn = c.screen.size();
      }
      if (Exited(c, status)) ended = true;
      std::map<int, std::string> open = Descriptors(c.pid);
      const long rss = StatusKb(c.pid, "VmRSS:");
      if (!ended && !open.empty()) {
        fds.Sample(open);
        if (rssFirst < 0) rssFirst = rss;
        rssMax = std::max(rssMax, rss);
      }
    }
    if (!ended) {
      // A key may end it meanwhile (Escape answers a question too).
      if (!CloseEverything(c) || Exited(c, status)) {
        ended = true;
      } else {
        fds.Rest(Descriptors(c.pid));
      }
    }
    if (!ended) {
      status = bench::Stop(c);  // SIGTERM: must end in order
      if (status == 128 + SIGTERM) {
        ++normalExits;
      } else {
        ++otherEnds;
        ok = false;
      }
    } else {
      // Random keys may quit the program (Alt+Q, Enter): status 0 and on.
      if (!Exited(c, status)) waitpid(c.pid, &status, 0);
      close(c.master);
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        ++normalExits;
      } else {
        ++otherEnds;
        std::printf("the program ended with status %d\n",
                    WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        ok = false;
      }
    }
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (radio.InProgrammingMode() && Clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (radio.InProgrammingMode()) {
      std::printf("the radio was left in programming mode\n");
      ok = false;
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  std::filesystem::current_path(cwd);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::printf("key storm: %d keys in %.0f s, %d start(s); %d ended in order (quit or SIGTERM), "
              "%d otherwise\n", sent, wall, starts, normalExits, otherEnds);
  std::string beyond;
  for (const std::string& target : fds.beyond) beyond += (beyond.empty() ? "" : ", ") + target;
  std::printf("key storm: descriptors at rest (every window closed) at the end of each start: %ld "
              "in the first, %ld to %ld in all; at most %ld while the keys came (open for a while "
              "beyond those at rest: %s)\n", fds.firstRest, fds.lowestRest, fds.highestRest,
              fds.most, beyond.empty() ? "none" : beyond.c_str());
  std::printf("key storm: memory %ld kB at first, %ld kB at most\n", rssFirst, rssMax);
  return ok && fds.Steady();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int keys = argc > 2 ? std::atoi(argv[2]) : 100000;
  const int workers = std::max(1, argc > 3 ? std::atoi(argv[3]) : 4);
  const unsigned seed = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1u;
  std::printf("seed %u\n", seed);
  const bool runsOk = runs <= 0 || SoakRuns(runs, workers, seed);
  const bool keysOk = keys <= 0 || KeyStorm(bench::DefaultQpt(), keys, seed);
  std::printf("%s\n", runsOk && keysOk ? "soak passed" : "SOAK FAILED");
  return runsOk && keysOk ? 0 : 1;
}
