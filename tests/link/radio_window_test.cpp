#include "link/radio_window.h"

#include <gtest/gtest.h>

#include "datafile/configuration_file.h"
#include "forms/form_screen.h"
#include "link_harness.h"
#include "radiodb/sample_configuration.h"
#include "sim/builtin_database.h"
#include "state/state.h"
#include "toolkit/button.h"
#include "toolkit/display/headless_display.h"
#include "toolkit/frame.h"
#include "toolkit/keys.h"
#include "toolkit/window_manager.h"

namespace qpt::test {
namespace {

class RecordingErrors : public UI_ERROR_SYSTEM {
 public:
  void ReportError(UI_WINDOW_MANAGER&, const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// The radio window on a headless screen over the simulated radio.
struct WindowRun {
  explicit WindowRun(SimDatabase db, SimFaults faults = {}, MAPLIST* map = nullptr,
                     EVENT_CODE command = kCmdRead)
      : link(std::move(db), {}, std::move(faults)),
        display(UI_HEADLESS_DISPLAY::Text()),
        wm(display.get(), &link.events) {
    wm.errorSystem = &errors;
    auto window = std::make_unique<RADIO_WINDOW>(map != nullptr ? *map : link.small.map, command,
                                                 link.events, [](std::int16_t) { return false; });
    radio = window.get();
    wm.Add(std::move(window));
  }

  // Runs the window manager until the run comes to rest or the window goes.
  void Run(std::function<bool(const UI_EVENT&)> until = {}) {
    const std::int64_t limit = link.clock.NowMs() + 30'000;
    while (link.clock.NowMs() < limit && wm.Contains(radio)) {
      UI_EVENT e;
      link.events.Get(e, Q_NORMAL);
      wm.Event(e);
      if (until && until(e)) return;
      if (!wm.Contains(radio)) return;
      const auto outcome = radio->Procedure().GetOutcome();
      if (outcome != RadioProcedure::Outcome::kRunning &&
          outcome != RadioProcedure::Outcome::kClosed && link.events.Count() == 0) {
        return;
      }
    }
  }

  LinkRun link;
  std::unique_ptr<UI_HEADLESS_DISPLAY> display;
  UI_WINDOW_MANAGER wm;
  RecordingErrors errors;
  RADIO_WINDOW* radio = nullptr;
};

TEST(RadioWindowTest, ReadRunShowsTheRadioAndEndsWithDone) {
  WindowRun run(DatabaseFor(6));
  run.Run();
  ASSERT_TRUE(run.wm.Contains(run.radio));
  EXPECT_EQ(run.radio->Procedure().GetOutcome(), RadioProcedure::Outcome::kFinished);
  EXPECT_EQ(run.radio->ValueText(0), "Q7310B3");
  EXPECT_EQ(run.radio->ValueText(3), "0180");
  EXPECT_EQ(run.radio->Button().Text(), "&Done");
  EXPECT_EQ(run.radio->Button().value, kStepClose);
  EXPECT_EQ(run.radio->Status().Text(), "");
  EXPECT_TRUE(run.display->Find("Radio Window"));
  EXPECT_TRUE(run.display->Find("Serial Port in use:"));
  EXPECT_TRUE(run.errors.texts.empty());

  // Done closes the window and the port.
  run.link.events.Put(UI_EVENT(kStepClose));
  run.Run();
  EXPECT_FALSE(run.wm.Contains(run.radio));
  EXPECT_FALSE(run.link.io->IsOpen());
}

TEST(RadioWindowTest, FailureTurnsTheButtonToRetryAndRetryGoesOn) {
  SimFaults faults;
  faults.answers.push_back({'l', 1, 4, "{C03}"});  // the item list fails four times
  WindowRun run(DatabaseFor(6), faults);
  run.Run();
  EXPECT_EQ(run.radio->Procedure().GetOutcome(), RadioProcedure::Outcome::kFailed);
  EXPECT_EQ(run.errors.texts, (std::vector<std::string>{"ERROR! C03. Record not accepted."}));
  EXPECT_EQ(run.radio->Button().Text(), "&Retry");
  EXPECT_EQ(run.radio->Status().Text(), "ERROR! Hit ESC to abort the Procedure !!!");
  EXPECT_EQ(run.radio->Bar().Percent(), 0);

  run.link.events.Put(UI_EVENT(kRetryButton));
  run.Run();
  EXPECT_EQ(run.radio->Procedure().GetOutcome(), RadioProcedure::Outcome::kFinished);
  EXPECT_EQ(run.radio->Button().Text(), "&Done");
}

TEST(RadioWindowTest, EscapeKeyClosesMidRun) {
  WindowRun run(DatabaseFor(6));
  const std::vector<std::int32_t> before = run.link.small.Values();
  run.Run([](const UI_EVENT& e) { return e.type == kLinkDone && e.value == kKindItemList; });
  run.link.events.Put(UI_EVENT::Key(K_ESC));
  run.Run();
  EXPECT_FALSE(run.wm.Contains(run.radio));
  EXPECT_FALSE(run.link.io->IsOpen());
  EXPECT_EQ(run.link.small.Values(), before);
}

TEST(RadioWindowTest, OpeningAddsTheLinkDeviceWhenStartUpDidNot) {
  UI_FAKE_CLOCK clock;
  UI_EVENT_MANAGER events(nullptr, UI_EVENT_MANAGER::kDefaultQueueSize, &clock);
  const auto display = UI_HEADLESS_DISPLAY::Text();
  UI_WINDOW_MANAGER wm(display.get(), &events);
  SmallMap small;
  OpenRadioWindow(wm, small.map, kCmdRead);
  EXPECT_NE(events.Device(E_LINK), nullptr);
  ASSERT_NE(dynamic_cast<RADIO_WINDOW*>(wm.First()), nullptr);
  OpenRadioWindow(wm, small.map, kCmdRead);
  int links = 0;
  for (const auto& d : events.Devices()) links += d->Type() == E_LINK ? 1 : 0;
  EXPECT_EQ(links, 1);
}

// A program run on a radio of another band: the window warns, asks, and
// programs only after Yes.
TEST(RadioWindowTest, ARadioOfAnotherBandIsProgrammedOnlyAfterTheQuestion) {
  for (const bool yes : {true, false}) {
    newDatabaseFormat = 1;
    CONFIGURATION config;
    ApplySettings(config.Fields(), SampleConfiguration());
    std::vector<std::string> questions;
    EVENT_CODE yesCode = 0, noCode = 0;
    UI_WINDOW* question = nullptr;
    SetQuestionWindow([&](const std::string&, const std::string& text, EVENT_CODE y, EVENT_CODE n) {
      questions.push_back(text);
      yesCode = y;
      noCode = n;
      auto window = std::make_unique<UI_WINDOW>(20, 8, 40, 6, WOAF_MODAL);
      question = window.get();
      return window;
    });
    WindowRun run(DatabaseOf(EveryFieldNonDefault()), {}, &config.Map(), kCmdProgram);
    run.Run([&](const UI_EVENT&) { return !questions.empty(); });
    ASSERT_EQ(questions, (std::vector<std::string>{"Program this radio anyway?"}));
    EXPECT_EQ(run.errors.texts, (std::vector<std::string>{
                                    "WARNING! This radio is Q7310-5XX (400-470 MHz); the file is "
                                    "for Q7310-3XX (136-174 MHz)."}));
    ASSERT_TRUE(run.wm.Contains(question));
    run.wm.Subtract(question);  // answered: the question window goes, its answer comes
    run.link.events.Put(UI_EVENT(yes ? yesCode : noCode));
    run.Run();
    const auto commands = run.link.radio.Commands();
    EXPECT_EQ(std::find(commands.begin(), commands.end(), "b") != commands.end(), yes) << yes;
    EXPECT_EQ(run.radio->Procedure().GetOutcome(),
              yes ? RadioProcedure::Outcome::kFinished : RadioProcedure::Outcome::kStopped);
    if (yes) {
      EXPECT_NE(run.radio->Status().Text().find("items written and verified."), std::string::npos);
    }
    SetQuestionWindow({});
    ResetState();
  }
}

}  // namespace
}  // namespace qpt::test
