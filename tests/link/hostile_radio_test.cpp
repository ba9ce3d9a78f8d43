// Radios that never give a usable answer: every run still ends, with a
// message, within a bounded time, and leaves the radio out of programming
// mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "codec/link_message.h"
#include "link/radio_window.h"
#include "link_harness.h"
#include "toolkit/button.h"
#include "toolkit/display/headless_display.h"
#include "toolkit/input_devices.h"
#include "toolkit/keys.h"
#include "toolkit/window_manager.h"

namespace qpt::test {
namespace {

using Outcome = RadioProcedure::Outcome;

constexpr const char* kEsn = "ERROR! X31. The ESN for this Radio is corrupted.";
constexpr const char* kDatabase = "ERROR! X32. The Database for this Radio is corrupted.";
constexpr const char* kTimeout = "ERROR! ASYNCH. Timeout, check connections.";

// Stops a run that would go on for ever (in no time: the fatal reports of a
// radio come at once) after this many events.
constexpr int kEventsEnough = 2000;

std::function<bool(const UI_EVENT&)> AtMostEvents(int& count) {
  return [&count](const UI_EVENT&) { return ++count >= kEventsEnough; };
}

// Puts kTimeUp once the run's clock has passed a limit: a run that awaits an
// answer for ever comes back to the test instead of hanging it.
constexpr EVENT_CODE kTimeUp = 19999;
class TimeLimit : public UI_DEVICE {
 public:
  TimeLimit(const UI_CLOCK& clock, std::int64_t limitMs)
      : UI_DEVICE(96, D_ON), clock_(clock), limitMs_(limitMs) {}
  void Poll() override {
    if (fired_ || clock_.NowMs() < limitMs_) return;
    fired_ = true;
    eventManager->Put(UI_EVENT(kTimeUp));
  }
  int WaitMs() const override {
    return fired_ ? -1 : static_cast<int>(std::max<std::int64_t>(0, limitMs_ - clock_.NowMs()));
  }

 private:
  const UI_CLOCK& clock_;
  std::int64_t limitMs_;
  bool fired_ = false;
};

bool TimeIsUp(const UI_EVENT& e) { return e.type == kTimeUp; }

int Count(const std::vector<std::string>& messages, const std::string& text) {
  return static_cast<int>(std::count(messages.begin(), messages.end(), text));
}

TEST(HostileRadio, FatalReportsToEverythingEndTheRunAsALinkFailure) {
  struct Case {
    const char* what;
    EVENT_CODE command;
    SimFaults faults;
    const char* text;
  };
  SimFaults everything;
  everything.everyCommand = "{X31}";
  // The reproduction of the field report: the configuration read and the
  // announcing return.
  SimFaults readAndReturn;
  readAndReturn.answers.push_back({'\r', 1, 100'000'000, "{X31}"});
  readAndReturn.answers.push_back({'r', 1, 100'000'000, "{X31}"});
  // Inside programming mode: every record written and every return.
  SimFaults writes;
  writes.answers.push_back({'w', 1, 100'000'000, "{X32}"});
  writes.answers.push_back({'\r', 2, 100'000'000, "{X32}"});
  const Case cases[] = {
      {"read, everything", kCmdRead, everything, kEsn},
      {"program, everything", kCmdProgram, everything, kEsn},
      {"read, configuration and return", kCmdRead, readAndReturn, kEsn},
      {"program, writes and returns", kCmdProgram, writes, kDatabase},
  };
  for (const Case& c : cases) {
    LinkRun run(DatabaseFor(1), {}, c.faults);
    int events = 0;
    EXPECT_EQ(run.Run(c.command, AtMostEvents(events)), Outcome::kFailed) << c.what;
    ASSERT_LT(events, kEventsEnough) << c.what << ": the run did not end";
    // The report as often as a command is retried, then once as the failure
    // (a program run that has begun writing adds that the radio is partly
    // programmed).
    EXPECT_EQ(Count(run.view.messages, c.text), kLinkMaxRetries + 1) << c.what;
    EXPECT_EQ(run.view.button, kRetryButton) << c.what;
    EXPECT_EQ(run.view.statuses.back(), "ERROR! Hit ESC to abort the Procedure !!!") << c.what;
    EXPECT_EQ(run.procedure->LastMessage(), c.text) << c.what;

    // Retry tries again, as far again and no further.
    events = 0;
    run.events.Put(UI_EVENT(kRetryButton));
    EXPECT_EQ(run.Resume(), Outcome::kFailed) << c.what;
    EXPECT_EQ(Count(run.view.messages, c.text), 2 * (kLinkMaxRetries + 1)) << c.what;

    EXPECT_EQ(run.Press(E_FORM_CLOSE_REQUEST), Outcome::kClosed) << c.what;
    EXPECT_FALSE(run.io->IsOpen()) << c.what;
    EXPECT_FALSE(run.radio.InProgrammingMode()) << c.what;
  }
}

TEST(HostileRadio, AnExitRefusedUntilTheRunGivesUpIsSentAgainAtTheClose) {
  // "e" and its retries draw an error, or fatal reports: the run ends with
  // the radio still in programming mode, and closing tells it once more.
  struct Case {
    const char* what;
    SimFault fault;
  };
  const Case cases[] = {
      {"error token", {'e', 1, 4, "{C02}"}},
      {"fatal reports", {'e', 1, 2, "{X32}"}},
  };
  for (const Case& c : cases) {
    SimFaults faults;
    faults.answers.push_back(c.fault);
    LinkRun run(DatabaseFor(1), {}, faults);
    int events = 0;
    EXPECT_NE(run.Run(kCmdProgram, AtMostEvents(events)), Outcome::kRunning) << c.what;
    ASSERT_LT(events, kEventsEnough) << c.what;
    ASSERT_TRUE(run.radio.InProgrammingMode()) << c.what;
    EXPECT_EQ(run.Press(E_FORM_CLOSE_REQUEST), Outcome::kClosed) << c.what;
    EXPECT_TRUE(run.RadioEndsWith("e")) << c.what;
    EXPECT_FALSE(run.radio.InProgrammingMode()) << c.what;
  }
}

// Every box the radio window shows, answered at once.
class CountingErrors : public UI_ERROR_SYSTEM {
 public:
  void ReportError(UI_WINDOW_MANAGER&, const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

TEST(HostileRadio, RadioWindowShowsTheReportABoundedNumberOfTimesAndEscapeCloses) {
  SimFaults faults;
  faults.everyCommand = "{X32}";
  LinkRun link(DatabaseFor(1), {}, faults);
  const auto display = UI_HEADLESS_DISPLAY::Text();
  UI_WINDOW_MANAGER wm(display.get(), &link.events);
  CountingErrors errors;
  wm.errorSystem = &errors;
  auto owned = std::make_unique<RADIO_WINDOW>(link.small.map, kCmdProgram, link.events,
                                              [](std::int16_t) { return false; });
  RADIO_WINDOW* window = owned.get();
  wm.Add(std::move(owned));
  int events = 0;
  auto run = [&] {
    while (wm.Contains(window) && ++events < kEventsEnough) {
      UI_EVENT e;
      link.events.Get(e, Q_NORMAL);
      wm.Event(e);
      if (wm.Contains(window) &&
          window->Procedure().GetOutcome() != RadioProcedure::Outcome::kRunning &&
          link.events.Count() == 0) {
        return;
      }
    }
  };
  run();
  ASSERT_LT(events, kEventsEnough) << "every box brings the next";
  EXPECT_EQ(errors.texts, std::vector<std::string>(kLinkMaxRetries + 1, kDatabase));
  EXPECT_EQ(window->Button().Text(), "&Retry");
  link.events.Put(UI_EVENT::Key(K_ESC));
  run();
  EXPECT_FALSE(wm.Contains(window));
  EXPECT_FALSE(link.io->IsOpen());
}

// The radio window with the keyboard on a headless screen: typed input
// reaches it as it would from the terminal.
struct TypedWindowRun {
  explicit TypedWindowRun(EVENT_CODE command)
      : link(DatabaseFor(5)), display(UI_HEADLESS_DISPLAY::Text()), wm(display.get(), &link.events) {
    // The program's order: the keyboard first, the link after it.
    std::unique_ptr<UI_DEVICE> io = link.events.Subtract(link.io);
    link.events.Add(std::make_unique<UI_KEYBOARD>(*display));
    link.events.Add(std::move(io));
    link.events.Add(std::make_unique<TimeLimit>(link.clock, link.clock.NowMs() + 120'000));
    wm.errorSystem = &errors;
    auto owned = std::make_unique<RADIO_WINDOW>(link.small.map, command, link.events,
                                                [](std::int16_t) { return false; });
    window = owned.get();
    wm.Add(std::move(owned));
  }
  // Runs until the window is gone, `until` holds for an event, or time is up.
  void Run(std::function<bool(const UI_EVENT&)> until = {}) {
    while (wm.Contains(window)) {
      UI_EVENT e;
      link.events.Get(e, Q_NORMAL);
      if (TimeIsUp(e)) return;
      wm.Event(e);
      if (until && until(e)) return;
      if (wm.Contains(window) &&
          window->Procedure().GetOutcome() == RadioProcedure::Outcome::kFinished &&
          link.events.Count() == 0) {
        return;
      }
    }
  }

  LinkRun link;
  std::unique_ptr<UI_HEADLESS_DISPLAY> display;
  UI_WINDOW_MANAGER wm;
  CountingErrors errors;
  RADIO_WINDOW* window = nullptr;
};

bool ListRead(const UI_EVENT& e) { return e.type == kLinkDone && e.value == kKindItemList; }

TEST(TypedBurst, CtrlWAndABurstOfCharactersCloseTheRadioWindow) {
  TypedWindowRun run(kCmdRead);
  run.Run(ListRead);
  ASSERT_TRUE(run.wm.Contains(run.window));
  run.display->InjectKey(CtrlLetter('w'));
  run.display->InjectText(std::string(200, 'x'));
  run.Run();
  EXPECT_FALSE(run.wm.Contains(run.window)) << "the close of the window was lost";
  EXPECT_FALSE(run.link.io->IsOpen());
}

TEST(TypedBurst, PastingDuringAReadNeverStallsIt) {
  // In real time, with the radio in a thread of its own: its answers come
  // while typed input keeps the queue full. The link reads a character each
  // time the queue runs dry, just after the keyboard has filled it again, so
  // the end of an answer comes into a full queue.
  SimulatedRadio radio(RadioProtocol(DatabaseFor(5), SimIdentity{}));
  ASSERT_TRUE(radio.Open()) << radio.error();
  RadioThread thread(radio);
  const auto display = UI_HEADLESS_DISPLAY::Text();
  UI_EVENT_MANAGER events(display.get());
  events.Add(std::make_unique<UI_KEYBOARD>(*display));
  const std::string port = radio.DevicePath();
  auto* io = static_cast<IO_MSG*>(
      events.Add(std::make_unique<IO_MSG>([port](std::int16_t) { return port; })));
  // Long only for a loaded machine: the read takes milliseconds.
  events.Add(std::make_unique<TimeLimit>(SystemClock(), SystemClock().NowMs() + 60'000));
  UI_WINDOW_MANAGER wm(display.get(), &events);
  CountingErrors errors;
  wm.errorSystem = &errors;
  SmallMap small;
  auto owned = std::make_unique<RADIO_WINDOW>(small.map, kCmdRead, events,
                                              [](std::int16_t) { return false; });
  RADIO_WINDOW* window = owned.get();
  wm.Add(std::move(owned));
  bool pasted = false;
  for (;;) {
    UI_EVENT e;
    events.Get(e, Q_NORMAL);
    if (TimeIsUp(e)) break;
    wm.Event(e);
    if (!pasted && ListRead(e)) {
      display->InjectText(std::string(20'000, 'y'));
      pasted = true;
    }
    if (window->Procedure().GetOutcome() == RadioProcedure::Outcome::kFinished &&
        events.Count() == 0) {
      break;
    }
  }
  ASSERT_TRUE(pasted);
  EXPECT_EQ(window->Procedure().GetOutcome(), RadioProcedure::Outcome::kFinished)
      << "the read stalled at " << window->Bar().Percent() << " %";
  EXPECT_TRUE(errors.texts.empty());
  SmallMap expected;
  expected.Set(5);
  std::vector<std::int32_t> values = expected.Values();
  values[values.size() - 2] = 0x1234;  // the identity is read too
  values.back() = 0x2A;
  EXPECT_EQ(small.Values(), values);
  EXPECT_TRUE(io->IsOpen());
}

TEST(HostileRadio, TrickleWithoutAPromptEndsWithinTheAnswersDeadline) {
  // One character a second (or ten) and never the prompt: each character
  // keeps the five-second time-out from running out.
  struct Case {
    const char* what;
    char letter;
    int everyMs;
    EVENT_CODE command;
  };
  const Case cases[] = {
      {"configuration, a character a second", 'r', 1000, kCmdRead},
      {"item list, ten characters a second", 'l', 100, kCmdRead},
      {"item written, a character a second", 'w', 1000, kCmdProgram},
      {"programming mode entered", 'b', 1000, kCmdProgram},
  };
  for (const Case& c : cases) {
    SimFaults faults;
    faults.trickleLetter = c.letter;
    faults.trickleMs = c.everyMs;
    LinkRun run(DatabaseFor(2), {}, faults);
    run.events.Add(std::make_unique<TimeLimit>(run.clock, run.clock.NowMs() + 120'000));
    EXPECT_EQ(run.Run(c.command, TimeIsUp), Outcome::kFailed) << c.what;
    ASSERT_FALSE(run.view.messages.empty()) << c.what;
    EXPECT_EQ(run.view.messages.front(), kTimeout) << c.what;
    EXPECT_EQ(Count(run.view.messages, kTimeout), 1) << c.what;
    // The longest of these answers, an item list, takes 1.3 s at the line's
    // speed; the radio was woken and settled before.
    ASSERT_GE(run.failureAtMs, 0) << c.what;
    EXPECT_LT(run.failureAtMs - run.startMs, 10'000) << c.what;
    EXPECT_GT(run.radio.CharactersSent(), 5) << c.what << ": the radio did trickle";
    EXPECT_EQ(run.Press(E_FORM_CLOSE_REQUEST), Outcome::kClosed) << c.what;
    EXPECT_FALSE(run.radio.InProgrammingMode()) << c.what;
  }
}

TEST(HostileRadio, DeadlinesLeaveRoomForTheLongestHonestAnswer) {
  // The real answers of a radio holding the largest item whose answer the
  // link takes in (41 records of 32 bytes), and 255 items: each fits its
  // command's deadline with the time-out to spare.
  SimDatabase db;
  db.Store(1, std::vector<std::uint8_t>(41 * kRecordDataSize, 0xA5));
  for (int n = 2; n <= 255; ++n) db.Store(static_cast<std::uint8_t>(n), {1});
  RadioProtocol radio(db, SimIdentity{});
  for (const char c : std::string("^#\r")) radio.Receive(c);
  struct Case {
    const char* command;
    std::int16_t kind;
  };
  const Case cases[] = {
      {"r00\r", kKindReadConfiguration},
      {"r01\r", kKindReadItem},
      {"l\r", kKindItemList},
      {"s\r", kKindDatabaseSize},
      {"b\r", kKindEnterProgramming},
      {"e\r", kKindExitProgramming},
  };
  for (const Case& c : cases) {
    std::string answer;
    for (const char* p = c.command; *p != 0; ++p) answer += radio.Receive(*p);
    ASSERT_FALSE(answer.empty()) << c.command;
    const std::size_t sent = std::string(c.command).size();
    const std::int64_t lineMs =
        static_cast<std::int64_t>((sent + answer.size()) * 10 * 1000 / 4800);
    EXPECT_GE(AnswerDeadlineMs(c.kind, sent), lineMs + kLinkTimeoutSeconds * 1000)
        << c.command << ": " << answer.size() << " characters";
  }
}

}  // namespace
}  // namespace qpt::test
