#include "link/io_msg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "link_harness.h"
#include "radiodb/item_list.h"
#include "support/eventually.h"

namespace qpt::test {
namespace {

// Puts a command for IO_MSG and returns the next result event it puts.
UI_EVENT Command(LinkRun& run, EVENT_CODE command, std::int32_t value = 0, void* data = nullptr) {
  UI_EVENT e = UI_EVENT::Raw(E_LINK, command);
  e.value = value;
  e.data = data;
  run.events.Put(e);
  const std::int64_t limit = run.clock.NowMs() + 20'000;
  UI_EVENT result;
  while (run.clock.NowMs() < limit) {
    run.events.Get(result, Q_NORMAL);
    if (result.type == kLinkDone || result.type == kLinkFatal || result.type == kLinkFailure) {
      return result;
    }
  }
  return UI_EVENT(S_ERROR);
}

TEST(IoMsgTest, WakeUpAnsweredWithTwoVsMovesOnAtTheFirst) {
  SimFaults faults;
  faults.answers.push_back({'^', 1, 1, "vv"});
  LinkRun run(DatabaseFor(1), {}, faults);
  const UI_EVENT e = Command(run, kLinkOpen, 1);
  EXPECT_EQ(e.type, kLinkDone);
  EXPECT_EQ(e.value, kKindAttention);
  EXPECT_EQ(run.io->LinkState(), kLinkReady);
  // An open link re-announces itself with a bare return.
  const UI_EVENT again = Command(run, kLinkOpen, 1);
  EXPECT_EQ(again.value, kKindReturn);
  EXPECT_EQ(run.radio.Commands(), (std::vector<std::string>{"^", "#", "", ""}));
}

TEST(IoMsgTest, ItemsThatNeedNoOrTooManyRecords) {
  LinkRun run(DatabaseFor(1));
  ASSERT_EQ(Command(run, kLinkOpen, 1).value, kKindAttention);
  RADIO_ITEM empty(7, 0);
  const UI_EVENT done = Command(run, kLinkWriteItem, 0, &empty);
  EXPECT_EQ(done.type, kLinkDone);
  EXPECT_EQ(done.value, kKindWriteItem);
  RADIO_ITEM huge(8, 4096);
  const UI_EVENT refused = Command(run, kLinkWriteItem, 0, &huge);
  EXPECT_EQ(refused.type, kLinkFailure);
  EXPECT_EQ(refused.text, "SYSTEM_ERROR! buffer overflow: IO_MSG, Please report this error.");
  EXPECT_EQ(run.radio.Commands().size(), 3u);  // nothing sent for either
}

TEST(IoMsgTest, RetryOfAnItemTooLongIsRefusedAgain) {
  LinkRun run(DatabaseFor(1));
  ASSERT_EQ(Command(run, kLinkOpen, 1).value, kKindAttention);
  ASSERT_EQ(Command(run, kLinkEnterProgramming).value, kKindEnterProgramming);
  RADIO_ITEM small(7, 3);
  small.SetData(0, 1);
  ASSERT_EQ(Command(run, kLinkWriteItem, 0, &small).value, kKindWriteItem);
  RADIO_ITEM huge(8, 4096);
  ASSERT_EQ(Command(run, kLinkWriteItem, 0, &huge).type, kLinkFailure);
  const std::size_t sent = run.radio.Commands().size();
  // Retry, as the Retry button asks: still too long, and item 7's bytes
  // are not written as item 8.
  const UI_EVENT again = Command(run, kLinkRetry);
  EXPECT_EQ(again.type, kLinkFailure);
  EXPECT_EQ(again.text, "SYSTEM_ERROR! buffer overflow: IO_MSG, Please report this error.");
  run.clock.Settle();
  EXPECT_EQ(run.radio.Commands().size(), sent);
  EXPECT_EQ(run.radio.Database().Find(8), nullptr);
}

TEST(IoMsgTest, RadioReports) {
  struct Case {
    const char* what;
    SimFault fault;
    EVENT_CODE command;
    EVENT_CODE result;
    const char* text;
    std::size_t tries;  // commands the radio saw for it
  };
  const Case cases[] = {
      {"esn corrupted", {'r', 1, 9, "{X31}"}, kLinkReadConfiguration, kLinkFatal,
       "ERROR! X31. The ESN for this Radio is corrupted.", 1},
      {"database corrupted", {'s', 1, 9, "{X32}"}, kLinkReadSize, kLinkFatal,
       "ERROR! X32. The Database for this Radio is corrupted.", 1},
      {"bad database number", {'d', 1, 9, "{C11}"}, kLinkSelectDatabase, kLinkFailure,
       "ERROR! C11. Invalid Database Number sent to Radio.", 1},
      {"unknown item", {'r', 1, 9, "{C04}"}, kLinkReadItem, kLinkFailure,
       "ERROR! C04. Item Number not recognized.", 4},
      {"undecodable answer", {'l', 1, 9, "zz"}, kLinkReadList, kLinkFailure,
       "ERROR! Radio response Parsing Error, max retries was exceeded.", 4},
  };
  for (const Case& c : cases) {
    SimFaults faults;
    faults.answers.push_back(c.fault);
    LinkRun run(DatabaseFor(1), {}, faults);
    ASSERT_EQ(Command(run, kLinkOpen, 1).value, kKindAttention) << c.what;
    const UI_EVENT e = Command(run, c.command, 5);
    EXPECT_EQ(e.type, c.result) << c.what;
    EXPECT_EQ(e.text, c.text) << c.what;
    EXPECT_EQ(run.radio.Commands().size(), 3 + c.tries) << c.what;
    EXPECT_TRUE(run.io->IsOpen()) << c.what;  // the link stays open after a failure
  }
}

TEST(IoMsgTest, LinkDestroyedInsideProgrammingModeTakesTheRadioOutOfIt) {
  // The program ends (a signal, the last window closed) with the radio in
  // programming mode: "b" answered, or sent and never answered.
  struct Case {
    const char* what;
    SimFaults faults;
    EVENT_CODE result;
  };
  SimFaults unanswered;
  unanswered.answers.push_back({'b', 1, 1, "", true});
  for (const Case& c : {Case{"answered", {}, kLinkDone}, Case{"unanswered", unanswered, kLinkFailure}}) {
    LinkRun run(DatabaseFor(1), {}, c.faults);
    ASSERT_EQ(Command(run, kLinkOpen, 1).value, kKindAttention) << c.what;
    EXPECT_EQ(Command(run, kLinkEnterProgramming).type, c.result) << c.what;
    run.DropLink();
    EXPECT_TRUE(run.RadioEndsWith("e")) << c.what;
    EXPECT_FALSE(run.radio.InProgrammingMode()) << c.what;
  }
}

TEST(IoMsgTest, LinkLeftOutsideProgrammingModeSendsNothingMore) {
  LinkRun run(DatabaseFor(1));
  ASSERT_EQ(Command(run, kLinkOpen, 1).value, kKindAttention);
  ASSERT_EQ(Command(run, kLinkEnterProgramming).value, kKindEnterProgramming);
  ASSERT_EQ(Command(run, kLinkExitProgramming).value, kKindExitProgramming);
  ASSERT_EQ(Command(run, kLinkReadItem, 0x2B).value, kKindReadItem);
  run.DropLink();
  EXPECT_TRUE(run.RadioEndsWith("r2B"));
}

// A line on which the far side sends one character every 100 ms for 20 s
// and never anything the link asked for.
class ChatteringLine : public LineClock {
 public:
  ChatteringLine(SimulatedRadio& radio, const IO_MSG& io) : radio_(radio), io_(io) {
    Attach(radio, io);
  }
  int Wait(std::span<pollfd> fds, int timeoutMs) override {
    Settle();
    if (timeoutMs > 0 && NowMs() > until_) return LineClock::Wait(fds, timeoutMs);
    if (timeoutMs > 0) {
      Advance(std::min(timeoutMs, 100));
      const int link = io_.PortDescriptor();
      const int before = WaitingAt(link);
      if (link >= 0 && write(radio_.Descriptor(), "x", 1) == 1) {
        Eventually([&] { return WaitingAt(link) > before; }, kHangLimit, std::chrono::milliseconds(1));
      }
    }
    const int ready = ::poll(fds.data(), static_cast<nfds_t>(fds.size()), 0);
    return ready < 0 ? 0 : ready;
  }

 private:
  SimulatedRadio& radio_;
  const IO_MSG& io_;
  std::int64_t until_ = NowMs() + 20'000;
};

TEST(IoMsgTest, ChatterInsteadOfTheWakeUpAnswerTimesOut) {
  SimFaults silent;
  silent.silentAfter = 0;
  SimulatedRadio radio(RadioProtocol(DatabaseFor(1), SimIdentity{}, silent));
  ASSERT_TRUE(radio.Open());
  const std::string path = radio.DevicePath();
  auto link = std::make_unique<IO_MSG>([path](std::int16_t) { return path; });
  ChatteringLine line(radio, *link);
  UI_EVENT_MANAGER events(nullptr, UI_EVENT_MANAGER::kDefaultQueueSize, &line);
  IO_MSG* io = static_cast<IO_MSG*>(events.Add(std::move(link)));
  const std::int64_t start = line.NowMs();
  events.Put(UI_EVENT::Raw(E_LINK, kLinkOpen));
  UI_EVENT e;
  while (line.NowMs() < start + 30'000 && e.type != kLinkFailure) events.Get(e, Q_NORMAL);
  EXPECT_EQ(e.type, kLinkFailure);
  EXPECT_EQ(e.text, "ERROR! ASYNCH. Timeout, check connections.");
  EXPECT_LE(line.NowMs() - start, 6000);
  EXPECT_GT(io->CharactersReceived(), 40);  // the chatter was read all along
}

TEST(IoMsgTest, PortThatIsNotThereFailsOnceAndRetryOpensIt) {
  SimulatedRadio radio(RadioProtocol(DatabaseFor(1), SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  const std::string link = testing::TempDir() + "qpt_io_msg_port_" + std::to_string(getpid());
  unlink(link.c_str());
  LineClock clock;
  UI_EVENT_MANAGER events(nullptr, UI_EVENT_MANAGER::kDefaultQueueSize, &clock);
  auto* io = static_cast<IO_MSG*>(
      events.Add(std::make_unique<IO_MSG>([link](std::int16_t) { return link; })));
  clock.Attach(radio, *io);
  events.Put(UI_EVENT::Raw(E_LINK, kLinkOpen));
  UI_EVENT e;
  events.Get(e, Q_NORMAL);
  EXPECT_EQ(e.type, kLinkFailure);
  EXPECT_EQ(e.text, "ERROR! ASYNCH. Port not found.");
  EXPECT_EQ(events.Count(), 0u);  // one report, not a second for the wake-up

  ASSERT_TRUE(radio.MakeLink(link));
  events.Put(UI_EVENT::Raw(E_LINK, kLinkRetry));
  events.Get(e, Q_NORMAL);
  EXPECT_EQ(e.type, kLinkDone);
  EXPECT_EQ(e.value, kKindAttention);
  unlink(link.c_str());
}

}  // namespace
}  // namespace qpt::test
