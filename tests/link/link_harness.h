// A radio procedure run against the simulated radio on a real
// pseudo-terminal, headless: the procedure, IO_MSG and the event manager as
// the window and the batch commands use them.
#pragma once

#include <poll.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "fields/fi_integer.h"
#include "link/io_msg.h"
#include "link/radio_procedure.h"
#include "radiodb/map_list.h"
#include "sim/simulated_radio.h"
#include "toolkit/clock.h"
#include "toolkit/event_manager.h"

namespace qpt::test {

// Real time, except that a wait in which nothing arrives for a while is cut
// short and the rest of it skipped: the wake-up pause and a silent radio's
// time-out pass in a fraction of their real time, while every answer of the
// radio is still waited for in earnest.
class CompressedClock : public UI_CLOCK {
 public:
  static constexpr int kGraceMs = 150;
  std::int64_t NowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count() +
           skipped_;
  }
  int Wait(std::span<pollfd> fds, int timeoutMs) override {
    const int real = timeoutMs < 0 ? kGraceMs : std::min(timeoutMs, kGraceMs);
    const int n = ::poll(fds.data(), static_cast<nfds_t>(fds.size()), real);
    if (n == 0 && timeoutMs > real) skipped_ += timeoutMs - real;
    return n < 0 ? 0 : n;
  }

 private:
  std::int64_t skipped_ = 0;
};

class RecordingView : public RadioView {
 public:
  void SetStatus(std::string_view text) override { statuses.emplace_back(text); }
  void SetButton(EVENT_CODE code) override { button = code; }
  void SetPercent(int percent) override {
    if (percents.empty() || percents.back() != percent) percents.push_back(percent);
  }
  void SetValueText(int index, std::string_view text) override {
    values[static_cast<std::size_t>(index)] = text;
  }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }

  std::vector<std::string> statuses;
  std::vector<int> percents;
  std::vector<std::string> messages;
  std::array<std::string, 4> values;
  EVENT_CODE button = 0;
};

// A small map: three integer fields in items 2 (3 words), 5 (35 words, 70
// bytes: records of 32, 32, 6) and 9 (70 words, 140 bytes: five records),
// and two identity fields in items 43 and 132.
struct SmallMap {
  SmallMap();
  void Set(std::int32_t seed);  // every writable value from seed
  std::vector<std::int32_t> Values() const;  // every value, identity included

  std::vector<std::unique_ptr<FI_INTEGER>> fields;
  MAPLIST map;
};

// The items the map packs for the values of seed (FieldsToItems), identity
// items added, as the radio would hold them.
SimDatabase DatabaseFor(std::int32_t seed, std::uint16_t serial = 0x1234);

struct LinkRun {
  explicit LinkRun(SimDatabase db, SimIdentity identity = {}, SimFaults faults = {},
                   bool paced = false);

  // Runs the procedure until it finishes, stops, fails or closes, handing
  // the events to it. until: also stop when this returns true for an event
  // just handled (to press a key mid-run).
  RadioProcedure::Outcome Run(EVENT_CODE command,
                              std::function<bool(const UI_EVENT&)> until = {});
  // Puts an event (a button, a key) and runs on until the run closes.
  RadioProcedure::Outcome Press(EVENT_CODE code);
  // Waits (2 s at most) until the radio's last command is this one: what was
  // sent just before the port closed is still on its way.
  bool RadioEndsWith(const std::string& command) const;

  SmallMap small;
  MAPLIST* map = &small.map;  // the map the procedure runs on
  SimulatedRadio radio;
  std::unique_ptr<RadioThread> thread;
  CompressedClock clock;
  UI_EVENT_MANAGER events;
  IO_MSG* io = nullptr;
  RecordingView view;
  std::unique_ptr<RadioProcedure> procedure;
  std::vector<EVENT_CODE> seen;  // every event handed to the procedure
  std::int64_t failureAtMs = -1;  // clock time of the first link failure
  std::int64_t startMs = 0;

 private:
  RadioProcedure::Outcome Loop(std::function<bool(const UI_EVENT&)> until);
};

}  // namespace qpt::test
