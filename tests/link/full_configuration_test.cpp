// The procedure on the program's whole item map against the simulated radio
// holding the sample 136-174 MHz configuration.
#include <gtest/gtest.h>

#include <cstring>

#include "datafile/configuration_file.h"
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
  ASSERT_EQ(run.Run(kCommandRead), RadioProcedure::Outcome::kFinished) << run.view.messages.size();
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

  ASSERT_EQ(run.Run(kCommandProgram), RadioProcedure::Outcome::kFinished);
  std::vector<std::string> seen;
  for (const std::string& c : run.radio.Commands()) seen.push_back(!c.empty() && c[0] == 'w' ? "w" : c);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(run.radio.Database(), db);  // the same configuration written back
}

}  // namespace
}  // namespace qpt::test
