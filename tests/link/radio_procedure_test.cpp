#include "link/radio_procedure.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "codec/link_message.h"
#include "link_harness.h"
#include "radiodb/item_list.h"
#include "state/state.h"

namespace qpt::test {
namespace {

using Outcome = RadioProcedure::Outcome;

// The records of the item writes the radio received, decoded: item number and
// sequence of each.
std::vector<std::pair<int, int>> WriteRecords(const std::vector<std::string>& commands) {
  std::vector<std::pair<int, int>> records;
  for (const std::string& c : commands) {
    if (c.empty() || c[0] != 'w') continue;
    records.emplace_back(std::stoi(c.substr(1, 2), nullptr, 16), std::stoi(c.substr(3, 2), nullptr, 16));
  }
  return records;
}

// The commands without their record data: "w" records keep their letter only.
std::vector<std::string> Letters(const std::vector<std::string>& commands) {
  std::vector<std::string> out;
  for (const std::string& c : commands) out.push_back(c.empty() || c[0] != 'w' ? c : "w");
  return out;
}

// The values a read of DatabaseFor(seed, serial) gives the small map.
std::vector<std::int32_t> ReadValues(std::int32_t seed, std::int32_t serial = 0x1234) {
  SmallMap expected;
  expected.Set(seed);
  std::vector<std::int32_t> values = expected.Values();
  values[values.size() - 2] = serial;  // identity fields are read too
  values.back() = 0x2A;
  return values;
}

// Every item of the small map packed from seed is in the radio as packed.
void ExpectRadioHolds(const SimulatedRadio& radio, std::int32_t seed, const char* what = "") {
  SmallMap expected;
  expected.Set(seed);
  expected.map.FieldsToItems();
  const SimDatabase db = radio.Database();
  for (const auto& item : expected.map.GetItemList()) {
    const SimItem* held = db.Find(static_cast<std::uint8_t>(item->GetNumber()));
    ASSERT_NE(held, nullptr) << what << " item " << item->GetNumber();
    const auto bytes = item->Bytes();
    EXPECT_EQ(held->bytes, std::vector<std::uint8_t>(bytes.begin(), bytes.end()))
        << what << " item " << item->GetNumber();
  }
}

TEST(RadioRead, FillsTheFieldsWithTheRadiosDatabase) {
  LinkRun run(DatabaseFor(7, 0x4321));
  const std::vector<std::int32_t> before = run.small.Values();
  ASSERT_EQ(run.Run(kCmdRead), Outcome::kFinished) << run.view.messages.size();

  SmallMap expected;
  expected.Set(7);
  std::vector<std::int32_t> values = expected.Values();
  values[values.size() - 2] = 0x4321;  // identity fields are read too
  values.back() = 0x2A;
  EXPECT_EQ(run.small.Values(), values);
  EXPECT_NE(run.small.Values(), before);
  EXPECT_EQ(run.radio.Commands(),
            (std::vector<std::string>{"^", "#", "", "r00", "s", "l", "r02", "r05", "r09", "r2B",
                                      "r84"}));
  EXPECT_EQ(run.view.percents, (std::vector<int>{0, 20, 40, 60, 80, 100, 0}));
  EXPECT_EQ(run.view.values, (std::array<std::string, 4>{"Q7310B3", "0412", "0201", "0180"}));
  EXPECT_EQ(run.view.button, kStepClose);  // "&Done"
  EXPECT_TRUE(run.view.messages.empty());
  EXPECT_FALSE(run.radio.InProgrammingMode());
  EXPECT_EQ(run.Press(kStepClose), Outcome::kClosed);
  EXPECT_FALSE(run.io->IsOpen());
  EXPECT_TRUE(run.small.map.GetItemList().empty());
}

TEST(RadioRead, ProgressOfThreeItems) {
  SimDatabase db;
  db.Store(2, {1, 0, 2, 0, 3, 0});
  db.Store(5, {});  // answered with no data: still counted
  db.Store(9, {4, 0});
  LinkRun run(db);
  ASSERT_EQ(run.Run(kCmdRead), Outcome::kFinished);
  EXPECT_EQ(run.view.percents, (std::vector<int>{0, 33, 66, 100, 0}));
  EXPECT_EQ(run.small.fields[0]->GetStoredValue(2), 0x0300);
}

TEST(RadioProgram, WritesTheMappedItemsInsideProgrammingMode) {
  LinkRun run(DatabaseFor(1));
  run.small.Set(5);
  ASSERT_EQ(run.Run(kCmdProgram), Outcome::kFinished);

  // The radio now holds what FieldsToItems made of the fields.
  SmallMap expected;
  expected.Set(5);
  expected.map.FieldsToItems();
  std::vector<std::pair<int, int>> expectedRecords;
  const SimDatabase db = run.radio.Database();
  for (const auto& item : expected.map.GetItemList()) {
    const auto bytes = item->Bytes();
    ASSERT_NE(db.Find(static_cast<std::uint8_t>(item->GetNumber())), nullptr);
    EXPECT_EQ(db.Find(static_cast<std::uint8_t>(item->GetNumber()))->bytes,
              std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    for (int seq = 0; seq * 32 < item->GetLength(); ++seq) {
      expectedRecords.emplace_back(item->GetNumber(), seq);
    }
  }
  EXPECT_EQ(WriteRecords(run.radio.Commands()), expectedRecords);
  std::vector<std::string> sequence{"^", "#", "", "r00", "b"};
  sequence.insert(sequence.end(), expectedRecords.size(), "w");
  sequence.insert(sequence.end(), {"e", "r2B", "r84"});
  EXPECT_EQ(Letters(run.radio.Commands()), sequence);
  EXPECT_FALSE(run.radio.InProgrammingMode());
  EXPECT_EQ(run.small.fields[3]->GetStoredValue(0), 0x1234);  // identity read back
}

TEST(RadioProgram, FatalReportDuringTheLastItemWritesEveryItemAgain) {
  // Items 2 (one record), 5 (three) and 9 (five): the first record of item
  // 9, the last item, draws {X31}. The run announces the link again and
  // writes from the first item; the last one is not taken as written.
  SimFaults faults;
  faults.answers.push_back({'w', 1 + 3 + 1, 1, "{X31}"});
  LinkRun run(DatabaseFor(1), {}, faults);
  run.small.Set(8);
  ASSERT_EQ(run.Run(kCmdProgram), Outcome::kFinished);
  EXPECT_EQ(run.view.messages,
            (std::vector<std::string>{"ERROR! X31. The ESN for this Radio is corrupted."}));
  ExpectRadioHolds(run.radio, 8);
  std::vector<std::string> sequence{"^", "#", "", "r00", "b"};
  sequence.insert(sequence.end(), 1 + 3 + 1, "w");
  sequence.push_back("");
  sequence.insert(sequence.end(), 1 + 3 + 5, "w");
  sequence.insert(sequence.end(), {"e", "r2B", "r84"});
  EXPECT_EQ(Letters(run.radio.Commands()), sequence);
}

TEST(RadioProgram, NothingToWrite) {
  LinkRun run(DatabaseFor(1));
  MAPLIST& map = run.small.map;
  map.ClearEntries();  // no entry: FieldsToItems makes no item
  ASSERT_EQ(run.Run(kCmdProgram), Outcome::kFinished);
  EXPECT_EQ(run.view.messages, (std::vector<std::string>{"WARNING! No Items to Write"}));
  EXPECT_EQ(run.radio.Commands(), (std::vector<std::string>{"^", "#", "", "r00"}));
}

TEST(RadioLink, ChecksumAnswersAreRetriedThreeTimes) {
  struct Case {
    int times;
    Outcome outcome;
  };
  for (const Case c : {Case{3, Outcome::kFinished}, Case{4, Outcome::kFailed}}) {
    SimFaults faults;
    faults.answers.push_back({'w', 2, c.times, "{C02}"});
    LinkRun run(DatabaseFor(1), {}, faults);
    run.small.Set(2);
    EXPECT_EQ(run.Run(kCmdProgram), c.outcome) << c.times << " answers";
    if (c.outcome == Outcome::kFailed) {
      // The first item was written before the refused one: the radio is partly
      // programmed, and the technician is told so with the failure.
      EXPECT_EQ(run.view.messages, (std::vector<std::string>{
                                       "ERROR! C02. Checksum error.",
                                       "WARNING! The radio is partly programmed (1 of 3 items "
                                       "written). Program it again, before it is used."}));
      EXPECT_EQ(run.view.button, kRetryButton);
      EXPECT_EQ(run.view.statuses.back(), "ERROR! Hit ESC to abort the Procedure !!!");
      // Escape: the port closes and the radio is taken out of programming mode.
      EXPECT_EQ(run.Press(E_FORM_CLOSE_REQUEST), Outcome::kClosed);
      EXPECT_FALSE(run.io->IsOpen());
      EXPECT_TRUE(run.RadioEndsWith("e"));
      EXPECT_FALSE(run.radio.InProgrammingMode());
    } else {
      EXPECT_TRUE(run.view.messages.empty());
    }
  }
}

TEST(RadioLink, WriteRetryStartsAgainAtSequence0) {
  // Item 9 has five records, after one of item 2 and three of item 5; its
  // third record draws one {C02}.
  SimFaults faults;
  faults.answers.push_back({'w', 1 + 3 + 3, 1, "{C02}"});
  LinkRun run(DatabaseFor(1), {}, faults);
  run.small.Set(3);
  ASSERT_EQ(run.Run(kCmdProgram), Outcome::kFinished);
  std::vector<std::pair<int, int>> item9;
  for (const auto& r : WriteRecords(run.radio.Commands())) {
    if (r.first == 9) item9.push_back(r);
  }
  EXPECT_EQ(item9, (std::vector<std::pair<int, int>>{
                       {9, 0}, {9, 1}, {9, 2}, {9, 0}, {9, 1}, {9, 2}, {9, 3}, {9, 4}}));
  SmallMap expected;
  expected.Set(3);
  expected.map.FieldsToItems();
  const auto bytes = expected.map.GetItemList().FindItem(9)->Bytes();
  EXPECT_EQ(run.radio.Database().Find(9)->bytes, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TEST(RadioLink, LineFaultsAreRetried) {
  struct Case {
    const char* what;
    SimFaults faults;
  };
  SimFaults lost;
  lost.dropChar = 40;  // inside the configuration answer
  SimFaults checksum;
  checksum.badChecksum = 6;  // a record of an item answer
  SimFaults unknown;
  unknown.answers.push_back({'l', 1, 1, "{C99}"});
  // Retries spent on announcing the link are not taken from the next
  // command's.
  SimFaults spent;
  spent.answers.push_back({'\r', 1, 3, "{C01}"});
  spent.answers.push_back({'r', 1, 3, "{C02}"});
  for (const Case& c : {Case{"lost character", lost}, Case{"bad checksum", checksum},
                        Case{"unknown token", unknown}, Case{"retries spent before", spent}}) {
    LinkRun run(DatabaseFor(4), {}, c.faults);
    EXPECT_EQ(run.Run(kCmdRead), Outcome::kFinished) << c.what;
    EXPECT_EQ(run.view.messages, std::vector<std::string>{}) << c.what;
  }
}

TEST(RadioLink, SilentRadioTimesOutAfterFiveSeconds) {
  // The time-out counts whole seconds: it comes more than 5 s after the
  // wake-up was sent, wherever in its second that was.
  for (const std::int64_t start : {1'000'000, 1'000'999}) {
    SimFaults silent;
    silent.silentAfter = 0;
    LinkRun run(DatabaseFor(1), {}, silent, start);
    ASSERT_EQ(run.Run(kCmdRead), Outcome::kFailed) << start;
    EXPECT_EQ(run.view.messages, (std::vector<std::string>{"ERROR! ASYNCH. Timeout, check connections."}));
    const std::int64_t waited = run.failureAtMs - run.startMs;
    EXPECT_GT(waited, 5000) << start;
    EXPECT_LE(waited, 6000) << start;
    EXPECT_EQ(run.radio.Commands(), (std::vector<std::string>{"^"}));
  }
}

TEST(RadioLink, EveryRetryPressTriesAgain) {
  SimFaults silent;
  silent.silentAfter = 0;
  LinkRun run(DatabaseFor(1), {}, silent);
  ASSERT_EQ(run.Run(kCmdRead), Outcome::kFailed);
  for (int press = 1; press <= 5; ++press) {
    EXPECT_EQ(run.Press(kRetryButton), Outcome::kFailed) << "press " << press;
  }
  EXPECT_EQ(run.radio.Commands(), std::vector<std::string>(6, "^"));
  EXPECT_EQ(run.view.messages,
            std::vector<std::string>(6, "ERROR! ASYNCH. Timeout, check connections."));
}

TEST(RadioLink, AnswerCutShortTimesOutAndTheRetryStartsClean) {
  // Item 2's answer ends early, then nothing comes. What came before the
  // time-out must not spoil the answer to the retry.
  struct Case {
    const char* what;
    const char* answer;
  };
  const Case cases[] = {
      {"half a record", "020006"},
      {"a whole record and no prompt", "02000101FC\r\n"},
      {"line noise", "zz"},
  };
  for (const Case& c : cases) {
    SimFaults faults;
    faults.answers.push_back({'r', 2, 1, c.answer, true});  // the first r is r00
    LinkRun run(DatabaseFor(4), {}, faults);
    ASSERT_EQ(run.Run(kCmdRead), Outcome::kFailed) << c.what;
    EXPECT_EQ(run.view.messages,
              (std::vector<std::string>{"ERROR! ASYNCH. Timeout, check connections."}))
        << c.what;
    EXPECT_EQ(run.Press(kRetryButton), Outcome::kFinished) << c.what;
    const auto commands = run.radio.Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "r02"), 2) << c.what;
    EXPECT_EQ(run.small.Values(), ReadValues(4)) << c.what;
    EXPECT_EQ(run.view.messages.size(), 1u) << c.what;
  }
}

TEST(RadioLink, PortThatVanishesIsReportedAndRetryOpensItAgain) {
  const std::string link = testing::TempDir() + "qpt_vanishing_port_" + std::to_string(getpid());
  unlink(link.c_str());
  LinkRun run(DatabaseFor(1));
  ASSERT_TRUE(run.radio.MakeLink(link)) << run.radio.error();
  run.port = link;
  run.small.Set(6);
  // The adapter is pulled out once the first item is written.
  run.Run(kCmdProgram,
          [](const UI_EVENT& e) { return e.type == kLinkDone && e.value == kKindWriteItem; });
  ASSERT_TRUE(run.radio.InProgrammingMode());
  run.radio.Hangup();
  const std::int64_t pulledMs = run.clock.NowMs();
  EXPECT_EQ(run.Resume(), Outcome::kFailed);
  EXPECT_EQ(run.view.messages, (std::vector<std::string>{
                                   "ERROR! ASYNCH. Port not found.",
                                   "WARNING! The radio is partly programmed (1 of 3 items "
                                   "written). Program it again, before it is used."}));
  EXPECT_EQ(run.failureAtMs, pulledMs);  // at once, not after a time-out
  EXPECT_EQ(run.Press(kRetryButton), Outcome::kFailed);  // still out
  EXPECT_EQ(run.view.messages.back(), "ERROR! ASYNCH. Port not found.");

  // Plugged in again: Retry wakes the radio afresh, checks it and programs
  // it from the start.
  SimulatedRadio again(RadioProtocol(DatabaseFor(1), SimIdentity{}));
  ASSERT_TRUE(again.Open());
  ASSERT_TRUE(again.MakeLink(link)) << again.error();
  run.clock.Attach(again, *run.io);
  EXPECT_EQ(run.Press(kRetryButton), Outcome::kFinished);
  ExpectRadioHolds(again, 6);
  std::vector<std::string> sequence{"^", "#", "", "r00", "b"};
  sequence.insert(sequence.end(), 1 + 3 + 5, "w");
  sequence.insert(sequence.end(), {"e", "r2B", "r84"});
  EXPECT_EQ(Letters(again.Commands()), sequence);
  EXPECT_FALSE(again.InProgrammingMode());
}

TEST(RadioLink, EscapeDuringAReadKeepsTheFields) {
  LinkRun run(DatabaseFor(9));
  run.small.Set(1);
  const std::vector<std::int32_t> before = run.small.Values();
  int items = 0;
  run.Run(kCmdRead, [&](const UI_EVENT& e) { return e.type == kLinkDone && e.value == kKindReadItem && ++items == 2; });
  ASSERT_EQ(items, 2);
  EXPECT_EQ(run.Press(E_FORM_CLOSE_REQUEST), Outcome::kClosed);
  EXPECT_FALSE(run.io->IsOpen());
  EXPECT_EQ(run.small.Values(), before);
  EXPECT_TRUE(run.small.map.GetItemList().empty());
  EXPECT_EQ(run.view.statuses.back(), "");  // Escape has no closing text
}

TEST(RadioLink, EscapeInsideProgrammingModeLeavesIt) {
  LinkRun run(DatabaseFor(1));
  run.Run(kCmdProgram, [](const UI_EVENT& e) { return e.type == kLinkDone && e.value == kKindWriteItem; });
  ASSERT_TRUE(run.radio.InProgrammingMode());
  EXPECT_EQ(run.Press(kUtilityExit), Outcome::kClosed);
  EXPECT_TRUE(run.RadioEndsWith("e"));
  EXPECT_FALSE(run.radio.InProgrammingMode());
}

TEST(RadioConfigurationCheck, ProductAndVersion) {
  struct Case {
    const char* type;
    const char* version;
    bool accepted;
    std::int16_t newFormat;
  };
  const Case cases[] = {
      {"Q7310B3", "0201", true, 1},
      {"Q7310B3", "0101", true, 0},
      // Refused: the flag keeps what it had, whatever the version says.
      {"Q7310B3", "0102", false, 1},
      {"Q7310B3", "0301", false, 1},
      {"X7310B3", "0201", false, 1},
      {"X7310B3", "0101", false, 1},
  };
  for (const Case& c : cases) {
    newDatabaseFormat = 1;
    SimIdentity identity;
    identity.radioType = c.type;
    identity.databaseVersion = c.version;
    LinkRun run(DatabaseFor(1), identity);
    const Outcome outcome = run.Run(kCmdRead);
    EXPECT_EQ(outcome, c.accepted ? Outcome::kFinished : Outcome::kStopped) << c.type << " " << c.version;
    EXPECT_EQ(newDatabaseFormat, c.newFormat) << c.type << " " << c.version;
    if (!c.accepted) {
      EXPECT_EQ(run.view.messages, (std::vector<std::string>{
                                       "ERROR! The Radio Type and Database version are "
                                       "incorrect for this Product."}));
      EXPECT_EQ(run.radio.Commands().back(), "r00");
    }
  }
}

TEST(RadioConfigurationCheck, TypeNotAllLettersAndDigitsShowsRawTexts) {
  SimIdentity identity;
  identity.radioType = "Q7310-3";
  LinkRun run(DatabaseFor(1), identity);
  EXPECT_EQ(run.Run(kCmdRead), Outcome::kFinished);  // the check sees the decoded type
  EXPECT_EQ(run.view.values, (std::array<std::string, 4>{"51373331302D33", "30343132", "30323031", "0180"}));
}

TEST(RadioDatabaseSize, Answers) {
  struct Case {
    const char* answer;  // hex of the size text
    int times;           // size questions so answered
    Outcome outcome;
    std::size_t messages;
  };
  const Case cases[] = {
      {"31303030", 1, Outcome::kFinished, 0},    // "1000": 4 096 bytes
      {"3130303000", 1, Outcome::kFinished, 0},  // "1000" and its closing 0
      {"31303031", 1, Outcome::kStopped, 1},     // "1001"
      {"3130303030", 1, Outcome::kFinished, 1},  // "10000": asked again, then the real size
      {"3130303030", 3, Outcome::kFinished, 3},  // asked again three times
      {"3130303030", 4, Outcome::kStopped, 4},   // and not a fourth: three warnings, a stop
  };
  for (const Case& c : cases) {
    SimFaults faults;
    faults.answers.push_back({'s', 1, c.times, c.answer});
    LinkRun run(DatabaseFor(1), {}, faults);
    EXPECT_EQ(run.Run(kCmdRead), c.outcome) << c.answer << " x" << c.times;
    EXPECT_EQ(run.view.messages.size(), c.messages) << c.answer << " x" << c.times;
  }
}

}  // namespace
}  // namespace qpt::test
