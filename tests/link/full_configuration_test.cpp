// The procedure on the program's whole item map against the simulated radio
// holding the sample 136-174 MHz configuration.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "link_harness.h"
#include "radiodb/item_list.h"
#include "radiodb/sample_configuration.h"
#include "state/state.h"
#include "sim/builtin_database.h"

namespace qpt::test {
namespace {

// Every value but those no radio item holds.
std::map<std::string, std::string> HeldValues(const FIELD_LIST& fields) {
  std::map<std::string, std::string> values = FieldValues(fields);
  for (const char* id : NotHeldByRadio()) {
    for (auto it = values.begin(); it != values.end();) {
      const std::string& key = it->first;
      const bool member = key.rfind(id, 0) == 0 &&
                          (key.size() == std::strlen(id) || key[std::strlen(id)] == '[' ||
                           key[std::strlen(id)] == '.');
      it = member ? values.erase(it) : std::next(it);
    }
  }
  return values;
}

TEST(FullConfiguration, ReadFillsEveryFieldTheRadioHolds) {
  const SimDatabase db = BuiltInDatabase();
  std::map<std::string, std::string> expected;
  {
    newDatabaseFormat = 1;
    CONFIGURATION sample;
    ApplySettings(sample.Fields(), SampleConfiguration());
    expected = HeldValues(sample.Fields());
  }
  LinkRun run(db);
  CONFIGURATION config;
  run.map = &config.Map();
  ASSERT_NE(HeldValues(config.Fields()), expected);  // the defaults differ
  ASSERT_EQ(run.Run(kCmdRead), RadioProcedure::Outcome::kFinished) << run.view.messages.size();
  EXPECT_EQ(HeldValues(config.Fields()), expected);
  EXPECT_TRUE(run.view.messages.empty());
}

TEST(FullConfiguration, ProgramWritesTheMappedItemsThenReadsTheIdentityBack) {
  const SimDatabase db = BuiltInDatabase();
  LinkRun run(db);
  CONFIGURATION config;
  run.map = &config.Map();
  newDatabaseFormat = 1;
  ApplySettings(config.Fields(), SampleConfiguration());
  config.Map().FieldsToItems();
  std::vector<std::string> expected{"^", "#", "", "r00", "b"};
  for (const auto& item : config.Map().GetItemList()) {
    for (int at = 0; at < item->GetLength(); at += 32) expected.push_back("w");
  }
  expected.insert(expected.end(), {"e", "r2B", "r2B", "r2B", "r2B", "r84"});

  ASSERT_EQ(run.Run(kCmdProgram), RadioProcedure::Outcome::kFinished);
  std::vector<std::string> seen;
  for (const std::string& c : run.radio.Commands()) seen.push_back(!c.empty() && c[0] == 'w' ? "w" : c);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(run.radio.Database(), db);  // the same configuration written back
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A radio that the product check refuses (its database version 0102 belongs
// to the old layout) must not change how the configuration in the fields is
// saved: the labels and port settings (items 133-137) stay in the file.
TEST(FullConfiguration, ARefusedRadioLeavesTheLayoutOfTheLoadedFile) {
  const std::string dir = testing::TempDir() + "qpt_refused_" + std::to_string(getpid());
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  const std::string original = dir + "/sample.dat";
  {
    newDatabaseFormat = 1;
    CONFIGURATION sample;
    ApplySettings(sample.Fields(), SampleConfiguration());
    ASSERT_EQ(WriteDataFile(sample.Map(), original), kDataFileDone);
  }
  ITEM_LIST written;
  ASSERT_EQ(ReadItemsFile(written, original), kDataFileDone);
  for (std::uint16_t n = 133; n <= 137; ++n) {
    ASSERT_NE(written.FindItem(n), nullptr) << "item " << n;
  }

  SimIdentity oldRadio;
  oldRadio.databaseVersion = "0102";
  for (const EVENT_CODE command : {kCmdRead, kCmdProgram}) {
    CONFIGURATION config;
    std::string message;
    ASSERT_EQ(LoadConfiguration(config.Fields(), config.Map(), original, message), kDataFileDone);
    LinkRun run(BuiltInDatabase(), oldRadio);
    run.map = &config.Map();
    EXPECT_EQ(run.Run(command), RadioProcedure::Outcome::kStopped) << command;
    EXPECT_EQ(run.view.messages, (std::vector<std::string>{
                                     "ERROR! The Radio Type and Database version are incorrect "
                                     "for this Product."}))
        << command;

    const std::string saved = dir + "/saved.dat";
    ASSERT_EQ(SaveConfiguration(config.Map(), saved, SaveCommand::kSave, message), kDataFileDone);
    ITEM_LIST items;
    ASSERT_EQ(ReadItemsFile(items, saved), kDataFileDone);
    for (std::uint16_t n = 133; n <= 137; ++n) {
      const RADIO_ITEM* item = items.FindItem(n);
      ASSERT_NE(item, nullptr) << command << " item " << n;
      const auto want = written.FindItem(n)->Bytes();
      EXPECT_TRUE(std::ranges::equal(item->Bytes(), want)) << command << " item " << n;
    }
    EXPECT_EQ(FileText(saved), FileText(original)) << command;
  }
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
}  // namespace qpt::test
