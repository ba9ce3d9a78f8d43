// A program run made safe, on the program's whole configuration against the
// simulated radio: the backup before writing, the band check, the read-back
// of every item written, and what a run that stops half way says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "datafile/field_dump.h"
#include "fields/field_screen.h"
#include "fields/field_values.h"
#include "fields/headless_screen.h"
#include "forms/form_codes.h"
#include "link_harness.h"
#include "radiodb/item_list.h"
#include "radiodb/sample_configuration.h"
#include "sim/builtin_database.h"
#include "state/state.h"

namespace qpt::test {
namespace {

using Outcome = RadioProcedure::Outcome;

// The commands without their record data: "w" records keep their letter.
std::vector<std::string> Letters(const std::vector<std::string>& commands) {
  std::vector<std::string> out;
  for (const std::string& c : commands) out.push_back(c.empty() || c[0] != 'w' ? c : "w");
  return out;
}

bool Sent(const std::vector<std::string>& commands, const std::string& command) {
  return std::find(commands.begin(), commands.end(), command) != commands.end();
}

// "r" and the item number in two hexadecimal digits.
std::string ReadOf(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "r%02X", number);
  return text;
}

// A run of the sample 136-174 MHz configuration against a radio, made safe,
// with its backups in a folder of the test's own.
class SafeProgram : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::TempDir() + "qpt_safe_" +
              testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
              std::to_string(getpid());
    std::filesystem::remove_all(folder_);
    SetScreen(&screen_);
    newDatabaseFormat = 1;
    ApplySettings(config_.Fields(), SampleConfiguration());
  }
  void TearDown() override {
    SetScreen(nullptr);
    std::filesystem::remove_all(folder_);
    ResetState();
  }

  std::unique_ptr<LinkRun> Start(SimDatabase db, SimIdentity identity = {}, SimFaults faults = {}) {
    auto run = std::make_unique<LinkRun>(std::move(db), std::move(identity), std::move(faults));
    run->map = &config_.Map();
    ProgramSafety safety;
    safety.backupFolder = folder_;
    run->safety = safety;
    return run;
  }

  std::vector<std::string> Backups() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
      names.push_back(entry.path().string());
    }
    return names;
  }

  std::string folder_;
  HeadlessScreen screen_;
  CONFIGURATION config_;
};

TEST_F(SafeProgram, BacksUpFirstThenWritesThenReadsBackEveryItemWritten) {
  const SimDatabase db = BuiltInDatabase();
  // A read as Radio > Read makes it, then the program sequence, then one read
  // of every item written, in the order written.
  std::vector<std::string> expected{"^", "#", "", "r00", "s", "l"};
  for (const SimItem& item : db.Items()) expected.push_back(ReadOf(item.number));
  expected.push_back("b");
  std::vector<std::string> verify;
  config_.Map().FieldsToItems();
  for (const auto& item : config_.Map().GetItemList()) {
    for (int at = 0; at < item->GetLength(); at += 32) expected.push_back("w");
    if (item->GetLength() > 0) verify.push_back(ReadOf(item->GetNumber()));
  }

  auto run = Start(db);
  ASSERT_EQ(run->Run(kCmdProgram), Outcome::kFinished) << run->view.messages.size();
  EXPECT_TRUE(run->view.messages.empty());
  expected.insert(expected.end(), {"e", "r2B", "r2B", "r2B", "r2B", "r84"});
  expected.insert(expected.end(), verify.begin(), verify.end());
  EXPECT_EQ(Letters(run->radio.Commands()), expected);

  const ProgramReport& report = run->procedure->Report();
  EXPECT_EQ(report.itemsWritten, report.itemsToWrite);
  EXPECT_GT(report.itemsWritten, 50);
  EXPECT_TRUE(report.Verified());
  EXPECT_EQ(report.radioType, "Q7310-3XX (136-174 MHz)");
  EXPECT_EQ(report.esn, "0");
  ASSERT_EQ(Backups(), (std::vector<std::string>{report.backupFile}));
  EXPECT_NE(report.backupFile.find("/SNS0001234-"), std::string::npos) << report.backupFile;
  EXPECT_EQ(run->view.statuses.back(),
            std::to_string(report.itemsWritten) + " items written and verified.");
  EXPECT_NE(std::find(run->view.statuses.begin(), run->view.statuses.end(),
                      "Backing Up Database Items..."),
            run->view.statuses.end());
  EXPECT_NE(std::find(run->view.statuses.begin(), run->view.statuses.end(),
                      "Verifying Database Items..."),
            run->view.statuses.end());

  // The backup is the data file of the radio's configuration.
  CONFIGURATION restored;
  std::string message;
  ASSERT_EQ(LoadConfiguration(restored.Fields(), restored.Map(), report.backupFile, message),
            kDataFileDone)
      << message;
  SetFields(&config_.Fields());
}

// The radio's configuration is mapped beside the program's: the fields being
// programmed, the database layout and the Edit menu stay as they were.
TEST_F(SafeProgram, TheBackupChangesNothingOfTheProgramsConfiguration) {
  SimIdentity oldRadio;
  oldRadio.databaseVersion = "0101";  // mapping its item 114 sets the new layout
  std::string plainDump;
  SimDatabase plainRadio;
  {
    auto plain = Start(BuiltInDatabase(), oldRadio);
    plain->safety.reset();
    ASSERT_EQ(plain->Run(kCmdProgram), Outcome::kFinished);
    plainDump = DumpFields(config_.Fields());
    plainRadio = plain->radio.Database();
  }
  EXPECT_EQ(newDatabaseFormat, 0);
  ApplySettings(config_.Fields(), SampleConfiguration());
  screen_.Clear();
  auto safe = Start(BuiltInDatabase(), oldRadio);
  ASSERT_EQ(safe->Run(kCmdProgram), Outcome::kFinished) << safe->view.messages.size();
  EXPECT_EQ(newDatabaseFormat, 0);
  EXPECT_EQ(DumpFields(config_.Fields()), plainDump);
  EXPECT_EQ(safe->radio.Database(), plainRadio);  // the same items written
  EXPECT_TRUE(screen_.EditItemRequests().empty());
  EXPECT_EQ(&Fields(), &config_.Fields());
  EXPECT_EQ(&Screen(), &screen_);
}

TEST_F(SafeProgram, WithoutBackupOnlyTheRadioTypeIsRead) {
  auto run = Start(BuiltInDatabase());
  run->safety->backup = false;
  ASSERT_EQ(run->Run(kCmdProgram), Outcome::kFinished);
  const std::vector<std::string> commands = Letters(run->radio.Commands());
  const std::vector<std::string> start(commands.begin(), commands.begin() + 8);
  EXPECT_EQ(start, (std::vector<std::string>{"^", "#", "", "r00", "l", "r80", "r7A", "b"}));
  EXPECT_TRUE(Backups().empty());
  EXPECT_EQ(run->procedure->Report().backupFile, "");
  EXPECT_TRUE(run->procedure->Report().Verified());
}

// An admission sees who the radio is before anything else is read of it:
// refused, the radio is left as it was; admitted, it is programmed from the
// map the admission gives.
TEST_F(SafeProgram, AnAdmissionDecidesOnTheRadioOnceItsIdentityIsRead) {
  const SimDatabase db = WithEsn(BuiltInDatabase(), 4660);
  auto refused = Start(db);
  std::vector<std::int32_t> seen;
  refused->safety->admit = [&seen](const RadioImage& image) {
    seen.push_back(image.esnKnown ? image.esn : -1);
    return RadioAdmission{nullptr, "Left alone: programmed already."};
  };
  ASSERT_EQ(refused->Run(kCmdProgram), Outcome::kStopped);
  EXPECT_EQ(seen, std::vector<std::int32_t>{4660});
  EXPECT_EQ(refused->radio.Commands(),
            (std::vector<std::string>{"^", "#", "", "r00", "l", "r2B", "r84"}));
  EXPECT_EQ(refused->view.messages, std::vector<std::string>{"Left alone: programmed already."});
  EXPECT_EQ(refused->procedure->LastMessage(), "Left alone: programmed already.");
  EXPECT_FALSE(refused->procedure->Report().admitted);
  EXPECT_TRUE(Backups().empty());
  EXPECT_EQ(refused->radio.Database(), db);

  // Another configuration, of another own number.
  CONFIGURATION other;
  ApplySettings(other.Fields(), SampleConfiguration());
  ApplySettings(other.Fields(), std::vector<FieldSetting>{{"ownIndNum", 0, 30}});
  newDatabaseFormat = 1;
  other.Map().FieldsToItems();
  const std::vector<std::uint8_t> wanted(other.Map().GetItemList().FindItem(2)->Bytes().begin(),
                                         other.Map().GetItemList().FindItem(2)->Bytes().end());
  auto admitted = Start(db);
  admitted->safety->admit = [&other](const RadioImage&) { return RadioAdmission{&other.Map(), ""}; };
  ASSERT_EQ(admitted->Run(kCmdProgram), Outcome::kFinished) << admitted->view.messages.size();
  const std::vector<std::string> commands = Letters(admitted->radio.Commands());
  const std::vector<std::string> start(commands.begin(), commands.begin() + 8);
  EXPECT_EQ(start, (std::vector<std::string>{"^", "#", "", "r00", "l", "r2B", "r84", "s"}))
      << "the identity first, then the backup's whole read";
  EXPECT_TRUE(admitted->procedure->Report().admitted);
  EXPECT_TRUE(admitted->procedure->Report().Verified());
  EXPECT_EQ(admitted->radio.Database().Find(2)->bytes, wanted);
  EXPECT_EQ(admitted->procedure->Written().FindItem(2)->GetData(1), wanted[1]);
  EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(SafeProgram, WithoutVerifyNothingIsReadAfterTheIdentity) {
  auto run = Start(BuiltInDatabase());
  run->safety->verify = false;
  ASSERT_EQ(run->Run(kCmdProgram), Outcome::kFinished);
  const std::vector<std::string> commands = run->radio.Commands();
  const std::vector<std::string> end(commands.end() - 6, commands.end());
  EXPECT_EQ(end, (std::vector<std::string>{"e", "r2B", "r2B", "r2B", "r2B", "r84"}));
  EXPECT_FALSE(run->procedure->Report().Verified());
  EXPECT_EQ(run->view.statuses.back(),
            std::to_string(run->procedure->Report().itemsWritten) + " items written, not verified.");
}

TEST_F(SafeProgram, ARadioOfAnotherBandIsProgrammedOnlyWhenForcedOrConfirmed) {
  const std::string band =
      "This radio is Q7310-5XX (400-470 MHz); the file is for Q7310-3XX (136-174 MHz)";
  struct Case {
    const char* name;
    bool force;
    bool ask;
    EVENT_CODE answer;  // 0: not asked
    bool programmed;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"refused", false, false, 0, false,
       {"ERROR! " + band + ". Nothing was written to the radio."}},
      {"forced", true, false, 0, true,
       {"WARNING! " + band + ". It is programmed all the same, as forced."}},
      {"confirmed", false, true, kAnswerProgramOtherBand, true, {"WARNING! " + band + "."}},
      {"declined", false, true, kAnswerLeaveOtherBand, false,
       {"WARNING! " + band + ".", "The radio was left as it was: nothing was written to it."}},
      {"question withdrawn", false, true, E_QUESTION_WITHDRAWN, false,
       {"WARNING! " + band + ".", "The radio was left as it was: nothing was written to it."}},
  };
  const SimDatabase otherBand = DatabaseOf(EveryFieldNonDefault());
  for (const Case& c : cases) {
    auto run = Start(otherBand);
    run->safety->force = c.force;
    run->safety->ask = c.ask;
    run->view.canAsk = c.ask;
    Outcome outcome = run->Run(kCmdProgram, [&](const UI_EVENT&) {
      return !run->view.questions.empty();
    });
    if (c.answer != 0) {
      ASSERT_EQ(run->view.questions, (std::vector<std::string>{"Program this radio anyway?"}))
          << c.name;
      EXPECT_EQ(outcome, Outcome::kRunning) << c.name;  // it waits for the answer
      outcome = run->Press(c.answer);
    }
    EXPECT_EQ(outcome, c.programmed ? Outcome::kFinished : Outcome::kStopped) << c.name;
    EXPECT_EQ(Sent(run->radio.Commands(), "b"), c.programmed) << c.name;
    EXPECT_EQ(run->view.messages, c.messages) << c.name;
    EXPECT_EQ(run->procedure->Report().bandRefused, !c.programmed) << c.name;
    if (!c.programmed) {
      EXPECT_EQ(run->radio.Database(), otherBand) << c.name;
    }
  }
}

TEST_F(SafeProgram, ARadioWhoseTypeCannotBeToldIsRefused) {
  const SimDatabase full = BuiltInDatabase();
  SimDatabase db;
  for (const SimItem& item : full.Items()) {
    if (item.number != 128 && item.number != 122) db.Store(item.number, item.bytes);
  }
  auto run = Start(db);
  EXPECT_EQ(run->Run(kCmdProgram), Outcome::kStopped);
  ASSERT_EQ(run->view.messages.size(), 1u);
  EXPECT_EQ(run->view.messages[0],
            "ERROR! The type of this radio cannot be told (it holds no radio type); the file is "
            "for Q7310-3XX (136-174 MHz). Nothing was written to the radio.");
  EXPECT_FALSE(Sent(run->radio.Commands(), "b"));
}

TEST_F(SafeProgram, AWrongByteReadBackIsReportedByItemAndFields) {
  struct Case {
    int item;
    int offset;
    std::string line;
  };
  const Case cases[] = {
      {74, 1, "item 74: 1 of 2 bytes differ (byte 1: wrote 3C, read 3D); it carries tu"},
      {19, 0, "item 19: 1 of 1 bytes differ (byte 0: wrote 81, read 80); it carries ntType, "
              "ntIdentCode"},
  };
  for (const Case& c : cases) {
    SimFaults faults;
    faults.wrongByteItem = c.item;
    faults.wrongByteOffset = c.offset;
    auto run = Start(BuiltInDatabase(), {}, faults);
    EXPECT_EQ(run->Run(kCmdProgram), Outcome::kMismatch) << c.item;
    EXPECT_EQ(run->view.messages,
              (std::vector<std::string>{
                  "ERROR! What the radio reads back differs from what was written, in 1 item:\n" +
                  c.line}))
        << c.item;
    const ProgramReport& report = run->procedure->Report();
    ASSERT_EQ(report.differences.size(), 1u) << c.item;
    EXPECT_EQ(report.differences[0].number, c.item);
    EXPECT_FALSE(report.Verified());
    EXPECT_FALSE(report.PartlyProgrammed());
    EXPECT_EQ(run->view.statuses.back(), "ERROR! The read-back differs in 1 item.");
  }
}

TEST_F(SafeProgram, ARunEndedWhileWritingSaysThatTheRadioIsPartlyProgrammed) {
  auto run = Start(BuiltInDatabase());
  int acknowledged = 0;
  run->Run(kCmdProgram, [&](const UI_EVENT& e) {
    return e.type == kLinkDone && e.value == kKindWriteItem && ++acknowledged == 5;
  });
  EXPECT_EQ(run->Press(kUtilityExit), Outcome::kClosed);
  const ProgramReport& report = run->procedure->Report();
  EXPECT_TRUE(report.PartlyProgrammed());
  ASSERT_FALSE(run->view.messages.empty());
  EXPECT_EQ(run->view.messages.back(),
            "WARNING! The radio is partly programmed (5 of " + std::to_string(report.itemsToWrite) +
                " items written). Program it again, or restore it from the backup " +
                report.backupFile + ", before it is used.");
}

TEST_F(SafeProgram, ALinkFailureWhileWritingSaysPartlyProgrammedOnce) {
  SimFaults faults;
  faults.pullAfterWrites = 12;
  auto run = Start(BuiltInDatabase(), {}, faults);
  ASSERT_EQ(run->Run(kCmdProgram), Outcome::kFailed);
  const ProgramReport& report = run->procedure->Report();
  ASSERT_TRUE(report.PartlyProgrammed());
  const std::string partly = "WARNING! The radio is partly programmed (" +
                             std::to_string(report.itemsWritten) + " of " +
                             std::to_string(report.itemsToWrite) + " items written).";
  ASSERT_EQ(run->view.messages.size(), 2u);
  EXPECT_EQ(run->view.messages[1].rfind(partly, 0), 0u) << run->view.messages[1];
  EXPECT_EQ(run->Press(kUtilityExit), Outcome::kClosed);
  EXPECT_EQ(run->view.messages.size(), 2u);  // the close does not say it again
}

// A value the radio's items cannot hold (a group fleet's highest number left
// below the group numbers) stops the run before programming mode, by name.
TEST_F(SafeProgram, AValueTheItemsCannotHoldStopsTheRunBeforeWriting) {
  const ValuesByIdentifier v(config_.Fields());
  ASSERT_TRUE(v.SetRowsInUse("lookupTable", 2));
  v.SetStoredValue("lookupTable_ftNum", 2001, 1);
  v.SetStoredValue("lookupTable_highestNumInFt", 20, 1);
  v.SetChoiceByCode("lookupTable_ftType", 1, 1);
  const SimDatabase db = BuiltInDatabase();
  for (const bool safe : {true, false}) {
    auto run = Start(db);
    if (!safe) run->safety.reset();
    EXPECT_EQ(run->Run(kCmdProgram), Outcome::kStopped) << safe;
    EXPECT_EQ(run->view.messages,
              (std::vector<std::string>{
                  "ERROR! lookupTable_highestNumInFt[1] = 20 (Highest Number in Fleet of lookup "
                  "table row 2, a Group fleet) cannot be stored; it must lie in 90..99. Nothing "
                  "was written to the radio."}))
        << safe;
    EXPECT_FALSE(Sent(run->radio.Commands(), "b")) << safe;
    EXPECT_FALSE(run->procedure->Report().writingStarted) << safe;
    EXPECT_EQ(run->radio.Database(), db) << safe;
  }
}

TEST_F(SafeProgram, ABackupThatCannotBeWrittenStopsTheRunBeforeWriting) {
  auto run = Start(BuiltInDatabase());
  run->safety->backupFolder = "/dev/null/backups";
  EXPECT_EQ(run->Run(kCmdProgram), Outcome::kStopped);
  ASSERT_EQ(run->view.messages.size(), 1u);
  EXPECT_EQ(run->view.messages[0],
            "ERROR! The backup of the radio could not be written to /dev/null/backups (Not a "
            "directory). Nothing was written to the radio.");
  EXPECT_FALSE(Sent(run->radio.Commands(), "b"));
}

}  // namespace
}  // namespace qpt::test
