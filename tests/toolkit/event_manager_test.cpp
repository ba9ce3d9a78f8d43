#include <fcntl.h>
#include <unistd.h>

#include "toolkit_fixture.h"

namespace qpt::test {
namespace {

// A device that counts its polls and can ask for work or a time-out.
class CountingDevice : public UI_DEVICE {
 public:
  explicit CountingDevice(EVENT_CODE type = 70) : UI_DEVICE(type, D_ON) {}
  void Poll() override {
    ++polls;
    if (putOnPoll && polls >= putFromPoll && eventManager) eventManager->Put(UI_EVENT(putOnPoll));
  }
  EVENT_CODE Event(const UI_EVENT& event) override {
    received.push_back(event.rawCode);
    return UI_DEVICE::Event(event);
  }
  int WaitMs() const override { return waitMs; }
  int PollFd() const override { return fd; }
  int polls = 0;
  EVENT_CODE putOnPoll = 0;
  int putFromPoll = 0;  // the first poll that puts
  int waitMs = -1;
  int fd = -1;
  std::vector<EVENT_CODE> received;
};

class EventManagerTest : public ToolkitFixture {};

TEST_F(EventManagerTest, PutAtEndAndFrontKeepsQueueOrder) {
  events->Put(UI_EVENT(10001));
  events->Put(UI_EVENT(10002));
  events->Put(UI_EVENT(10000), true);
  std::vector<EVENT_CODE> got;
  UI_EVENT e;
  while (events->Get(e, Q_NO_WAIT_NO_POLL) == 0) got.push_back(e.type);
  EXPECT_EQ(got, (std::vector<EVENT_CODE>{10000, 10001, 10002}));
}

TEST_F(EventManagerTest, FullQueueRefusesInputButNeverTheProgramsEvents) {
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(events->Put(UI_EVENT::Key(static_cast<EVENT_CODE>('a' + i % 26))));
  // Input finding the queue full gives way, with a beep.
  EXPECT_FALSE(events->Put(UI_EVENT::Key('z')));
  EXPECT_FALSE(events->Put(UI_EVENT::Mouse(M_LEFT_PRESS, 3, 4)));
  EXPECT_EQ(display->Beeps(), 2);
  // A step, a result, a close: each gets in, at the end or at the front.
  EXPECT_TRUE(events->Put(UI_EVENT(12013)));
  EXPECT_TRUE(events->Put(UI_EVENT(S_CLOSE), true));
  EXPECT_TRUE(events->Put(UI_EVENT(12016, 5)));
  EXPECT_EQ(events->Count(), 103u);
  std::vector<EVENT_CODE> program;
  int keys = 0;
  UI_EVENT e;
  while (events->Get(e, Q_NO_WAIT_NO_POLL) == 0) {
    if (e.IsKey()) {
      ++keys;
    } else {
      program.push_back(e.type);
    }
  }
  EXPECT_EQ(keys, 100);
  EXPECT_EQ(program, (std::vector<EVENT_CODE>{S_CLOSE, 12013, 12016}));
  EXPECT_TRUE(events->Put(UI_EVENT::Key('z')));  // room again
}

TEST_F(EventManagerTest, AKeyStormIsCutAtThePendingLimitWithOneBeep) {
  struct Case {
    const char* what;
    std::size_t keys;
    std::size_t delivered;
    int beeps;
  };
  const Case cases[] = {
      {"a paste that fits", 300, 300, 0},
      {"exactly the limit", kPendingInputLimit, kPendingInputLimit, 0},
      {"a storm", 5000, kPendingInputLimit, 1},
  };
  for (const Case& c : cases) {
    const int beepsBefore = display->Beeps();
    std::string text;
    for (std::size_t i = 0; i < c.keys; ++i) text += static_cast<char>('a' + i % 26);
    display->InjectText(text);
    std::string got;
    UI_EVENT e;
    while (events->Get(e, Q_NO_BLOCK) == 0) {
      if (e.IsKey()) got += static_cast<char>(e.rawCode);
    }
    EXPECT_EQ(got, text.substr(0, c.delivered)) << c.what;  // the first ones, in order
    EXPECT_EQ(display->Beeps() - beepsBefore, c.beeps) << c.what;
  }
  // Once the display has room again, keys come through as before.
  display->InjectText("ok");
  UI_EVENT e;
  ASSERT_EQ(events->Get(e, Q_NO_BLOCK), 0);
  EXPECT_EQ(e.rawCode, 'o');
}

TEST_F(EventManagerTest, ResizesWaitingAreTakenAsTheLastOne) {
  display->InjectResize(100, 30);
  display->InjectResize(90, 28);
  display->InjectResize(120, 40);
  int redisplays = 0;
  UI_EVENT e;
  while (events->Get(e, Q_NO_BLOCK) == 0) redisplays += e.type == S_REDISPLAY ? 1 : 0;
  EXPECT_EQ(redisplays, 1);
  EXPECT_EQ(display->Columns(), 120);
  EXPECT_EQ(display->Lines(), 40);
}

TEST_F(EventManagerTest, ModeNineTakesQueuedEventsOnlyAndNeverPolls) {
  auto* device = static_cast<CountingDevice*>(events->Add(std::make_unique<CountingDevice>()));
  device->putOnPoll = 10005;
  UI_EVENT e;
  EXPECT_EQ(events->Get(e, Q_NO_WAIT_NO_POLL), S_NO_EVENT);
  EXPECT_EQ(device->polls, 0);
  events->Put(UI_EVENT(10001, 7));
  EXPECT_EQ(events->Get(e, Q_NO_WAIT_NO_POLL), 0);
  EXPECT_EQ(e.type, 10001);
  EXPECT_EQ(e.value, 7);
  EXPECT_EQ(events->Get(e, Q_NO_WAIT_NO_POLL), S_NO_EVENT);
  EXPECT_EQ(device->polls, 0);
  EXPECT_TRUE(clock.Waits().empty());
}

TEST_F(EventManagerTest, ModeZeroPollsDevicesOnlyWhenTheQueueIsEmpty) {
  auto* device = static_cast<CountingDevice*>(events->Add(std::make_unique<CountingDevice>()));
  device->putOnPoll = 10009;
  events->Put(UI_EVENT(10001));
  UI_EVENT e;
  EXPECT_EQ(events->Get(e), 0);
  EXPECT_EQ(e.type, 10001);
  EXPECT_EQ(device->polls, 0);  // a queued event comes first
  EXPECT_EQ(events->Get(e), 0);
  EXPECT_EQ(e.type, 10009);
  EXPECT_EQ(device->polls, 1);
}

TEST_F(EventManagerTest, EventsAddressedToDevicesGoToThemInQueueOrder) {
  auto* printer = static_cast<CountingDevice*>(events->Add(std::make_unique<CountingDevice>(E_PRINTER)));
  auto* link = static_cast<CountingDevice*>(events->Add(std::make_unique<CountingDevice>(70)));
  events->Put(UI_EVENT::Raw(E_PRINTER, 10006));
  events->Put(UI_EVENT::Raw(E_DEVICE, 12023));
  events->Put(UI_EVENT(10030));
  UI_EVENT e;
  EXPECT_EQ(events->Get(e, Q_NO_WAIT_NO_POLL), 0);
  EXPECT_EQ(e.type, 10030);
  EXPECT_EQ(printer->received, (std::vector<EVENT_CODE>{10006, 12023}));
  EXPECT_EQ(link->received, (std::vector<EVENT_CODE>{12023}));
}

TEST_F(EventManagerTest, DeviceStateSwitchesDevicesAndThePointer) {
  EXPECT_EQ(events->DeviceState(E_KEY, D_OFF), D_OFF);
  EXPECT_FALSE(keyboard->On());
  EXPECT_EQ(events->DeviceState(E_MOUSE, DM_BUSY), D_ON);
  EXPECT_EQ(static_cast<UI_MOUSE*>(mouse)->Image(), DM_BUSY);
  EXPECT_EQ(display->Pointer(), DM_BUSY);
  events->DeviceState(E_MOUSE, DM_NORMAL);
  EXPECT_EQ(display->Pointer(), DM_NORMAL);
  events->DeviceState(E_KEY, D_ON);
  EXPECT_TRUE(keyboard->On());
}

TEST_F(EventManagerTest, KeysTypedWhileTheKeyboardIsOffWaitUntilItIsOn) {
  events->DeviceState(E_KEY, D_OFF);
  display->InjectText("ab");
  UI_EVENT e;
  EXPECT_EQ(events->Get(e, Q_NO_BLOCK), S_NO_EVENT);
  events->DeviceState(E_KEY, D_ON);
  ASSERT_EQ(events->Get(e, Q_NO_BLOCK), 0);
  EXPECT_EQ(e.rawCode, 'a');
  ASSERT_EQ(events->Get(e, Q_NO_BLOCK), 0);
  EXPECT_EQ(e.rawCode, 'b');
}

TEST_F(EventManagerTest, KeysBeyondAFullQueueAreKeptNotLost) {
  for (int i = 0; i < 99; ++i) events->Put(UI_EVENT(10000));
  display->InjectText("xyz");
  events->Poll();
  EXPECT_EQ(events->Count(), 100u);
  UI_EVENT e;
  std::string got;
  while (events->Get(e, Q_NO_BLOCK) == 0) {
    if (e.IsKey()) got += static_cast<char>(e.rawCode);
  }
  EXPECT_EQ(got, "xyz");
}

TEST_F(EventManagerTest, GetSleepsInPollOnTheTerminalAndWakesWhenAKeyArrives) {
  const std::int64_t start = clock.NowMs();
  clock.At(start + 2500, [this] { display->InjectKey('q'); });
  UI_EVENT e;
  ASSERT_EQ(events->Get(e), 0);
  EXPECT_EQ(e.rawCode, 'q');
  EXPECT_EQ(clock.NowMs(), start + 2500);  // woke when the key came, not later
  ASSERT_FALSE(clock.Waits().empty());
  // Every sleep was a bounded poll() on the display's descriptor.
  for (const auto& w : clock.Waits()) {
    EXPECT_EQ(w.timeoutMs, UI_EVENT_MANAGER::kIdleWaitMs);
    EXPECT_EQ(w.fds, (std::vector<int>{display->InputFd()}));
  }
  EXPECT_EQ(clock.Waits().size(), 3u);  // 1 s, 1 s, then woken at 0.5 s
}

TEST_F(EventManagerTest, ADeviceTimeOutShortensTheSleepAndWorkMeansNoSleep) {
  auto* device = static_cast<CountingDevice*>(events->Add(std::make_unique<CountingDevice>()));
  device->waitMs = 250;
  clock.At(clock.NowMs() + 600, [this] { events->Put(UI_EVENT(10001)); });
  UI_EVENT e;
  ASSERT_EQ(events->Get(e), 0);
  // Woken at 250, 500 and (by the event put at 600) in the third sleep.
  ASSERT_EQ(clock.Waits().size(), 3u);
  for (const auto& w : clock.Waits()) EXPECT_EQ(w.timeoutMs, 250);
  EXPECT_EQ(device->polls, 3);
  device->waitMs = 0;  // work to do: poll again without sleeping
  device->putOnPoll = 10002;
  device->putFromPoll = device->polls + 3;
  ASSERT_EQ(events->Get(e), 0);
  EXPECT_EQ(e.type, 10002);
  EXPECT_EQ(device->polls, 6);
  EXPECT_EQ(clock.Waits().size(), 3u);
}

TEST_F(EventManagerTest, ADeviceThatIsOffIsNotWaitedOn) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
  auto* device = static_cast<CountingDevice*>(events->Add(std::make_unique<CountingDevice>()));
  device->fd = fds[0];
  events->DeviceState(E_KEY, D_OFF);
  events->DeviceState(E_MOUSE, D_OFF);
  events->DeviceState(70, D_OFF);
  display->InjectKey('k');  // readable, but nobody listens
  clock.At(clock.NowMs() + 100, [this] { events->Put(UI_EVENT(10001)); });
  UI_EVENT e;
  ASSERT_EQ(events->Get(e), 0);
  EXPECT_EQ(e.type, 10001);
  ASSERT_EQ(clock.Waits().size(), 1u);
  EXPECT_TRUE(clock.Waits()[0].fds.empty());
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(EventManagerTest, SubtractGivesTheDeviceBack) {
  auto* device = events->Add(std::make_unique<CountingDevice>());
  auto back = events->Subtract(device);
  ASSERT_EQ(back.get(), device);
  EXPECT_EQ(back->eventManager, nullptr);
  EXPECT_EQ(events->Device(70), nullptr);
  EXPECT_EQ(events->Subtract(device), nullptr);
}

}  // namespace
}  // namespace qpt::test
