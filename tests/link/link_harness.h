// A radio procedure run against the simulated radio on a real
// pseudo-terminal, headless: the procedure, IO_MSG and the event manager as
// the window and the batch commands use them.
#pragma once

#include <poll.h>

#include <array>
#include <memory>
#include <optional>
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

// Virtual time for a run against the simulated radio, which it services in
// the same thread. A wait first lets the line settle: the radio takes every
// character the link sent, and its answer arrives on the link's side of the
// pseudo-terminal. Only when no descriptor is ready then does the time move,
// by the whole time-out. So the wake-up pause and a silent radio's time-out
// take no real time, and no time-out can overtake an answer, however loaded
// the machine.
class LineClock : public UI_CLOCK {
 public:
  explicit LineClock(std::int64_t startMs = 1'000'000) : now_(startMs) {}
  // From now on the line runs between this radio and this link, and the
  // radio keeps this clock's time.
  void Attach(SimulatedRadio& radio, const IO_MSG& io) {
    radio_ = &radio;
    radio.UseClock([this] { return SimulatedRadio::Clock::time_point(std::chrono::milliseconds(now_)); });
    io_ = &io;
    radioTaken_ = radio.CharactersReceived();
    linkSent_ = io.CharactersSent();
  }
  std::int64_t NowMs() const override { return now_; }
  int Wait(std::span<pollfd> fds, int timeoutMs) override;
  void Advance(std::int64_t ms) { now_ += ms; }
  // The link is gone: waits no longer settle the line.
  void Detach() { io_ = nullptr; }
  // Lets the line settle; a test failure when it has not within 10 s.
  void Settle();

 private:
  std::int64_t now_;
  SimulatedRadio* radio_ = nullptr;
  const IO_MSG* io_ = nullptr;
  long radioTaken_ = 0;  // the counts when attached
  long linkSent_ = 0;
};

// Characters waiting to be read on a terminal descriptor (0 for none).
int WaitingAt(int fd);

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
  bool Ask(std::string_view question, EVENT_CODE yes, EVENT_CODE no) override {
    if (!canAsk) return false;
    questions.emplace_back(question);
    yesCode = yes;
    noCode = no;
    return true;
  }

  std::vector<std::string> statuses;
  std::vector<int> percents;
  std::vector<std::string> messages;
  std::array<std::string, 4> values;
  EVENT_CODE button = 0;
  bool canAsk = false;  // a question can be put (as the window can)
  std::vector<std::string> questions;
  EVENT_CODE yesCode = 0, noCode = 0;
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
                   std::int64_t clockMs = 1'000'000);

  // Runs the procedure until it finishes, stops, fails or closes, handing
  // the events to it. until: also stop when this returns true for an event
  // just handled (to press a key mid-run).
  RadioProcedure::Outcome Run(EVENT_CODE command,
                              std::function<bool(const UI_EVENT&)> until = {});
  // Puts an event (a button, a key) and runs on until the run closes.
  RadioProcedure::Outcome Press(EVENT_CODE code);
  // Runs on after Run stopped at its until.
  RadioProcedure::Outcome Resume() { return Loop({}); }
  // Takes the link device out of the event manager and destroys it, as the
  // end of the program does.
  void DropLink();
  // Whether the radio's last command is this one, once what was sent just
  // before the port closed has reached it (10 s at most without a link).
  bool RadioEndsWith(const std::string& command);

  SmallMap small;
  MAPLIST* map = &small.map;  // the map the procedure runs on
  SimulatedRadio radio;
  std::string port;  // the device IO_MSG opens: the radio's, unless a test says
  std::string trace;  // the procedure's trace file, if any
  std::optional<ProgramSafety> safety;  // a program run made safe with this
  LineClock clock;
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
