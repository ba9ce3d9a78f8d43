// The simulated radio on the master side of a pseudo-terminal: a client opens
// DevicePath() as its serial port. Optionally paced like a 4 800 bit/s line
// (10 bit times a character, both ways). Serviced by poll() on its
// descriptor, from a loop of its own (Run, RadioThread) or the caller's.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/pty.h"
#include "platform/wait.h"
#include "sim/radio_protocol.h"

namespace qpt {

// One character on the line, as the radio saw it.
struct LineChar {
  bool toRadio;  // taken from the line (else sent on it)
  char c;
  friend bool operator==(const LineChar&, const LineChar&) = default;
};

struct SimOptions {
  bool paced = false;
  int baud = 4800;
};

class SimulatedRadio {
 public:
  using Clock = std::chrono::steady_clock;

  // One radio, which stays on the line.
  explicit SimulatedRadio(RadioProtocol protocol, SimOptions options = {});
  // The radios a technician connects to the line one after another: when the
  // client lets go of the line (closes the port) after it put the radio on
  // it into programming mode, that radio is unplugged and the next one
  // connected; a radio that was only read stays. After the last, no radio is
  // on the line and nothing answers.
  explicit SimulatedRadio(std::vector<RadioProtocol> series, SimOptions options = {});

  // The radio's time, for pacing and trickling (the steady clock unless a
  // test runs the line in time of its own).
  void UseClock(std::function<Clock::time_point()> now);

  // Creates the pseudo-terminal; false with error() set.
  bool Open();
  const std::string& DevicePath() const { return pty_.SlavePath(); }
  bool MakeLink(const std::string& path) { return pty_.MakeLink(path); }
  const std::string& error() const { return pty_.error(); }
  int Descriptor() const { return pty_.MasterDescriptor(); }

  // Takes what the line brought and sends what is due, at most writeLimit
  // characters. Returns the milliseconds until the next paced character is
  // due, or -1 when nothing is due until the line brings more.
  int Service(std::size_t writeLimit = SIZE_MAX);
  // Whether an answer is still to be sent (not yet due, or held back by a
  // write limit).
  bool HasOutput() const;
  // Milliseconds until the next trickled character is due, or -1 when the
  // radio does not trickle.
  int TrickleDueMs() const;
  // The radio goes off the line, as a pulled adapter does: the
  // pseudo-terminal is closed and its device disappears.
  void Hangup();
  // Services the radio until stopDescriptor becomes readable.
  void Run(int stopDescriptor);

  // Views for tests and the command line; safe while Run is going on. They
  // are of the radio on the line (after a series, of its last radio).
  SimDatabase Database() const;
  // What each radio of the series holds, in the order they are connected.
  std::vector<SimDatabase> Databases() const;
  // How many radios of the series have been on the line, the one on it now
  // included; whether one is on it (not after the last of a series).
  std::size_t RadiosConnected() const;
  bool RadioOnLine() const;
  bool InProgrammingMode() const;
  std::vector<std::string> Commands() const;
  // Characters put on the line so far, both ways; taken from it; sent on it.
  long CharactersOnLine() const;
  long CharactersReceived() const;
  long CharactersSent() const;
  // Every character taken from the line and sent on it, in the order the
  // radio took and sent them.
  std::vector<LineChar> Transcript() const;

 private:
  struct Timed {
    char c;
    Clock::time_point due;
  };
  Clock::duration CharTime() const;
  Clock::time_point Now() const { return now_ ? now_() : Clock::now(); }
  void Trickle(Clock::time_point now);
  // The radio on the line, or (after a series) its last one.
  RadioProtocol& Radio() { return radios_[std::min(current_, radios_.size() - 1)]; }
  const RadioProtocol& Radio() const { return radios_[std::min(current_, radios_.size() - 1)]; }
  bool OnLine() const { return current_ < radios_.size(); }
  // The client closed the line: in a series, the next radio comes.
  void LineLetGo();

  mutable std::mutex mutex_;
  std::vector<RadioProtocol> radios_;  // never empty
  std::size_t current_ = 0;
  bool series_ = false;
  bool empty_ = false;  // a series of no radio
  SimOptions options_;
  platform::PseudoTerminal pty_;
  std::deque<Timed> in_;
  std::deque<Timed> out_;
  Clock::time_point inFree_{};
  Clock::time_point outFree_{};
  long received_ = 0;
  long sent_ = 0;
  std::vector<LineChar> transcript_;
  bool hungUp_ = false;
  bool letGo_ = false;  // the client let go; its last characters are still on the way
  std::function<Clock::time_point()> now_;
  std::optional<Clock::time_point> trickleDue_;
};

// Runs a simulated radio's loop in a thread of its own until destroyed.
class RadioThread {
 public:
  explicit RadioThread(SimulatedRadio& radio);
  ~RadioThread();
  RadioThread(const RadioThread&) = delete;
  RadioThread& operator=(const RadioThread&) = delete;

 private:
  platform::WakePipe stop_;
  std::thread thread_;
};

}  // namespace qpt
