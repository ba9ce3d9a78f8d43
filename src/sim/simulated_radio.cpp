#include "sim/simulated_radio.h"

#include <algorithm>

namespace qpt {
namespace {

constexpr int kHungUpWaitMs = 10;  // no client on the line: look again soon

}  // namespace

SimulatedRadio::SimulatedRadio(RadioProtocol protocol, SimOptions options)
    : options_(options) {
  radios_.push_back(std::move(protocol));
}

SimulatedRadio::SimulatedRadio(std::vector<RadioProtocol> series, SimOptions options)
    : radios_(std::move(series)), series_(true), options_(options) {
  // An empty series is a line with no radio on it (the views need one).
  if (radios_.empty()) {
    radios_.push_back(RadioProtocol(SimDatabase(), SimIdentity{}));
    current_ = 1;
    empty_ = true;
  }
}

void SimulatedRadio::LineLetGo() {
  if (!series_ || !OnLine() || !Radio().WasProgrammed()) return;
  ++current_;
  trickleDue_.reset();
}

bool SimulatedRadio::Open() { return pty_.Open(); }

void SimulatedRadio::UseClock(std::function<Clock::time_point()> now) {
  std::lock_guard lock(mutex_);
  now_ = std::move(now);
}

// A trickling radio sends one character every TrickleMs, from the moment it
// took the command, until the line brings something else.
void SimulatedRadio::Trickle(Clock::time_point now) {
  if (!OnLine() || !Radio().Trickling()) {
    trickleDue_.reset();
    return;
  }
  const auto every = std::chrono::milliseconds(Radio().TrickleMs());
  if (!trickleDue_) trickleDue_ = now + every;
  while (*trickleDue_ <= now) {
    out_.push_back({RadioProtocol::kTrickleChar, *trickleDue_});
    *trickleDue_ += every;
  }
}

int SimulatedRadio::TrickleDueMs() const {
  std::lock_guard lock(mutex_);
  if (!trickleDue_) return -1;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*trickleDue_ - Now()).count();
  return static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
}

SimulatedRadio::Clock::duration SimulatedRadio::CharTime() const {
  if (!options_.paced || options_.baud <= 0) return Clock::duration::zero();
  // 8N1: a start bit, 8 data bits and a stop bit.
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / options_.baud));
}

int SimulatedRadio::Service(std::size_t writeLimit) {
  std::lock_guard lock(mutex_);
  if (pty_.MasterDescriptor() < 0) return -1;
  const Clock::time_point now = Now();
  const Clock::duration charTime = CharTime();
  char buffer[512];
  for (;;) {
    const int n = pty_.ReadMaster(buffer, static_cast<int>(sizeof buffer));
    if (n <= 0) {
      // No client has the line open: what was under way is lost.
      const bool wasOn = !hungUp_;
      hungUp_ = n == platform::PseudoTerminal::kHungUp;
      if (hungUp_) out_.clear();
      // What the client sent before it let go still reaches the radio it
      // was for (the leaving of programming mode, say): the next radio of a
      // series comes once that is taken.
      if (hungUp_ && wasOn) letGo_ = true;
      break;
    }
    hungUp_ = false;
    for (int i = 0; i < n; ++i) {
      inFree_ = std::max(now, inFree_) + charTime;
      in_.push_back({buffer[i], inFree_});
      transcript_.push_back({true, buffer[i]});
      ++received_;
    }
  }
  while (!in_.empty() && in_.front().due <= now) {
    const Timed t = in_.front();
    in_.pop_front();
    if (!OnLine()) continue;  // the line takes it, but no one answers
    for (char c : Radio().Receive(t.c)) {
      outFree_ = std::max(t.due, outFree_) + charTime;
      out_.push_back({c, outFree_});
    }
    if (Radio().Pulled()) {
      // The cable is out: the device goes away with whatever was under way.
      pty_.TakeAway();
      in_.clear();
      out_.clear();
      return -1;
    }
  }
  if (letGo_ && in_.empty()) {
    letGo_ = false;
    LineLetGo();
  }
  Trickle(now);
  std::string due;
  for (const Timed& t : out_) {
    if (t.due > now || due.size() >= writeLimit) break;
    due += t.c;
  }
  if (!due.empty()) {
    const int n = pty_.WriteMaster(due);
    if (n > 0) {
      for (int i = 0; i < n; ++i) transcript_.push_back({false, due[static_cast<std::size_t>(i)]});
      out_.erase(out_.begin(), out_.begin() + n);
      sent_ += n;
    }
  }
  Clock::time_point next = Clock::time_point::max();
  if (!in_.empty()) next = in_.front().due;
  if (!out_.empty()) next = std::min(next, out_.front().due);
  if (trickleDue_) next = std::min(next, *trickleDue_);
  if (next == Clock::time_point::max()) return hungUp_ ? kHungUpWaitMs : -1;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Now()).count();
  return static_cast<int>(std::clamp<long long>(wait, 0, 1000));
}

void SimulatedRadio::Run(int stopDescriptor) {
  for (;;) {
    const int timeout = Service();
    bool hungUp = false;
    {
      std::lock_guard lock(mutex_);
      hungUp = hungUp_;
    }
    // A master with no client reports a hang-up at once: wait on the stop
    // descriptor alone for a moment then.
    const int ready = hungUp ? platform::WaitForInput({stopDescriptor}, kHungUpWaitMs)
                             : platform::WaitForInput({stopDescriptor, Descriptor()}, timeout);
    if (ready < 0 || (ready & 1) != 0) return;
  }
}

SimDatabase SimulatedRadio::Database() const {
  std::lock_guard lock(mutex_);
  return Radio().Database();
}

std::vector<SimDatabase> SimulatedRadio::Databases() const {
  std::lock_guard lock(mutex_);
  std::vector<SimDatabase> out;
  for (std::size_t i = empty_ ? 1 : 0; i < radios_.size(); ++i) out.push_back(radios_[i].Database());
  return out;
}

bool SimulatedRadio::RadioOnLine() const {
  std::lock_guard lock(mutex_);
  return OnLine();
}

std::size_t SimulatedRadio::RadiosConnected() const {
  std::lock_guard lock(mutex_);
  return empty_ ? 0 : std::min(current_ + 1, radios_.size());
}

bool SimulatedRadio::InProgrammingMode() const {
  std::lock_guard lock(mutex_);
  return Radio().InProgrammingMode();
}

std::vector<std::string> SimulatedRadio::Commands() const {
  std::lock_guard lock(mutex_);
  return Radio().Commands();
}

long SimulatedRadio::CharactersOnLine() const {
  std::lock_guard lock(mutex_);
  return received_ + sent_;
}

long SimulatedRadio::CharactersReceived() const {
  std::lock_guard lock(mutex_);
  return received_;
}

long SimulatedRadio::CharactersSent() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

std::vector<LineChar> SimulatedRadio::Transcript() const {
  std::lock_guard lock(mutex_);
  return transcript_;
}

bool SimulatedRadio::HasOutput() const {
  std::lock_guard lock(mutex_);
  return !out_.empty();
}

void SimulatedRadio::Hangup() {
  std::lock_guard lock(mutex_);
  pty_.TakeAway();
  in_.clear();
  out_.clear();
  trickleDue_.reset();
}

RadioThread::RadioThread(SimulatedRadio& radio) {
  if (!stop_.Valid()) return;
  thread_ = std::thread([&radio, fd = stop_.ReadEnd()] { radio.Run(fd); });
}

RadioThread::~RadioThread() {
  stop_.Notify();
  if (thread_.joinable()) thread_.join();
}

}  // namespace qpt
