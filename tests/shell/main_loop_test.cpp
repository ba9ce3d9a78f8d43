// The main loop: suspended devices, the help-state steps, the end code and
// the termination signals.
#include <gtest/gtest.h>
#include <signal.h>

#include <vector>

#include "platform/signals.h"
#include "shell_fixture.h"
#include "toolkit/input_devices.h"

namespace qpt::test {
namespace {

// Records each program code it gets with the state of the devices then.
class RECORDER : public UI_WINDOW {
 public:
  explicit RECORDER(UI_EVENT_MANAGER& em) : UI_WINDOW(0, 0, 80, 25), em_(em) {}
  struct Seen {
    EVENT_CODE code;
    bool keyboardOn, mouseOn;
    std::int16_t suspended;
  };
  EVENT_CODE Event(const UI_EVENT& event) override {
    if (event.type >= L_PROGRAM) {
      seen.push_back({event.type, em_.Device(E_KEY)->On(), em_.Device(E_MOUSE)->On(),
                      devicesSuspended});
    }
    return UI_WINDOW::Event(event);
  }
  std::vector<Seen> seen;

 private:
  UI_EVENT_MANAGER& em_;
};

TEST_F(ShellTest, SuspendedLoopWorksOffTheQueueThenWakesTheDevices) {
  Make();
  UI_EVENT_MANAGER& em = app_->EventManager();
  auto recorder = std::make_unique<RECORDER>(em);
  RECORDER* r = recorder.get();
  app_->WindowManager().Add(std::move(recorder));
  // As row insertion leaves it: three events queued, keyboard and mouse off.
  for (int code : {20001, 20002, 20003}) em.Put(UI_EVENT(static_cast<EVENT_CODE>(code)));
  em.DeviceState(E_KEY, D_OFF);
  em.DeviceState(E_MOUSE, D_OFF);
  em.DeviceState(E_MOUSE, DM_BUSY);
  devicesSuspended = 1;
  struct Later {
    bool keyboardOn = false, mouseOn = false;
    EVENT_CODE pointer = 0;
    std::int16_t suspended = -1;
  } later;
  After(5000, [&] {
    later = {em.Device(E_KEY)->On(), em.Device(E_MOUSE)->On(),
             static_cast<UI_MOUSE*>(em.Device(E_MOUSE))->Image(), devicesSuspended};
    em.Put(UI_EVENT(L_EXIT));
  });
  EXPECT_EQ(app_->Run(), 0);
  ASSERT_EQ(r->seen.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r->seen[i].code, 20001 + static_cast<int>(i));
    EXPECT_FALSE(r->seen[i].keyboardOn) << i;
    EXPECT_FALSE(r->seen[i].mouseOn) << i;
    EXPECT_EQ(r->seen[i].suspended, 1) << i;
  }
  EXPECT_TRUE(later.keyboardOn);
  EXPECT_TRUE(later.mouseOn);
  EXPECT_EQ(later.pointer, DM_NORMAL);
  EXPECT_EQ(later.suspended, 0);
  // The loop then waited in the event manager rather than spinning.
  EXPECT_FALSE(clock_.Waits().empty());
}

// Notes helpState as each program code, and its own closing, reach it.
// Closing deletes it, so the notes go to the test's own list.
class HELP_WATCHER : public UI_WINDOW {
 public:
  explicit HELP_WATCHER(std::vector<std::int16_t>& states)
      : UI_WINDOW(0, 0, 80, 25), states_(states) {}
  EVENT_CODE Event(const UI_EVENT& event) override {
    if (event.type >= L_PROGRAM || event.type == S_HIDE) states_.push_back(helpState);
    return UI_WINDOW::Event(event);
  }

 private:
  std::vector<std::int16_t>& states_;
};

TEST_F(ShellTest, HelpStateStepsOnCloseEvents) {
  struct Case {
    const char* name;
    std::int16_t before;
    std::vector<EVENT_CODE> events;  // then 1000
    std::vector<std::int16_t> seen;  // helpState as each event arrived
    std::int16_t after;              // when the loop has ended
  } const cases[] = {
      {"close with no help window", 0, {S_CLOSE}, {0}, 0},
      {"other event with help open", 2, {20001}, {2}, 2},
      {"close with help open", 2, {S_CLOSE}, {1}, 0},
      {"closing lasts one pass", 2, {20001, S_CLOSE}, {2, 1}, 0},
      {"a close while closing", 1, {S_CLOSE}, {0}, 0},
  };
  for (const Case& c : cases) {
    Make();
    std::vector<std::int16_t> seen;
    app_->WindowManager().Add(std::make_unique<HELP_WATCHER>(seen));
    helpState = c.before;
    for (EVENT_CODE e : c.events) app_->EventManager().Put(UI_EVENT(e));
    app_->EventManager().Put(UI_EVENT(L_EXIT));
    EXPECT_EQ(app_->Run(), 0) << c.name;
    EXPECT_EQ(seen, c.seen) << c.name;
    EXPECT_EQ(helpState, c.after) << c.name;
    app_.reset();
  }
}

TEST_F(ShellTest, LoopKeepsTheSmallestFreeMemory) {
  Make();
  smallestHeap = 500000;
  {
    FreeMemoryAs low(400000);
    app_->EventManager().Put(UI_EVENT(20001));
    app_->EventManager().Put(UI_EVENT(L_EXIT));
    app_->Run();
  }
  EXPECT_EQ(smallestHeap, 400000u);
  {
    FreeMemoryAs high(900000);
    app_->EventManager().Put(UI_EVENT(L_EXIT));
    app_->Run();
  }
  EXPECT_EQ(smallestHeap, 400000u) << "more memory later does not raise the smallest";
}

TEST_F(ShellTest, TerminationSignalEndsTheLoopInOrder) {
  for (int sig : {SIGTERM, SIGHUP}) {
    Make();
    After(2000, [sig] { raise(sig); });
    EXPECT_EQ(app_->Run(), 128 + sig);
    platform::ClearTerminationSignal();
    app_.reset();
  }
}

TEST_F(ShellTest, TerminationSignalEndsAWaitingMessageToo) {
  Make();
  After(2000, [] { raise(SIGTERM); });
  EXPECT_EQ(ShowMessage(&app_->WindowManager(), MSG_TWO_BUTTONS, "", " &OK ", "&Cancel", "Go?"),
            0);
  // The main loop sees the request next and ends.
  EXPECT_EQ(app_->Run(), 128 + SIGTERM);
  platform::ClearTerminationSignal();
}

}  // namespace
}  // namespace qpt::test
