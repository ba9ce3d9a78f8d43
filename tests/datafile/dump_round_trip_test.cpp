// The dump is an editable copy of a configuration: for configurations typed
// at random, every table at its most rows, applying the dump to the
// defaults gives the same configuration, and a data file of it keeps it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "datafile/configuration_file.h"
#include "datafile/dump_diff.h"
#include "datafile/dump_text.h"
#include "datafile/field_assign.h"
#include "datafile/field_dump.h"
#include "fields/field_screen.h"
#include "fields/headless_screen.h"
#include "state/state.h"
#include "support/configuration_generator.h"

namespace qpt {
namespace {

class DumpRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    SetScreen(&screen_);
  }
  void TearDown() override {
    SetScreen(nullptr);
    ResetState();
  }

  // A configuration typed at random, as a data file holds it; with full
  // tables every table at its most rows.
  std::string GeneratedDump(std::uint32_t seed, bool fullTables) {
    CONFIGURATION data;
    test::TypeRandomConfiguration(data, seed, !fullTables);
    EXPECT_EQ(KeepDataFileContent(data.Fields(), data.Map()), 0) << "seed " << seed;
    if (fullTables) {
      for (const std::string& table : test::TablesNotFull(data.Fields())) {
        ADD_FAILURE() << "seed " << seed << ": " << table;
      }
    }
    screen_.ClearMessages();
    return DumpFields(data.Fields());
  }

  // The dump's lines applied to the defaults; every refusal is a failure.
  std::string AppliedToDefaults(const std::string& dump, std::uint32_t seed, bool thenKept) {
    CONFIGURATION data;
    std::vector<DUMP_LINE> lines;
    std::istringstream in(dump);
    for (std::string text; std::getline(in, text);) {
      DUMP_LINE line;
      std::string error;
      EXPECT_TRUE(ParseDumpLine(text, line, error)) << text << ": " << error;
      lines.push_back(line);
    }
    std::vector<std::string> messages(lines.size());
    const std::vector<AssignResult> results =
        ApplyDumpLines(data.Fields(), lines, true, [&](std::size_t i, AssignResult) {
          messages[i].clear();
          for (const auto& m : screen_.Messages()) messages[i] += m.text + "; ";
          screen_.ClearMessages();
        });
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(results[i], AssignResult::kAccepted)
          << "seed " << seed << ": " << lines[i].name << "[" << lines[i].row << "] = "
          << lines[i].value << ": " << messages[i];
    }
    if (thenKept) {
      EXPECT_EQ(KeepDataFileContent(data.Fields(), data.Map()), 0);
    }
    const std::string applied = DumpFields(data.Fields());
    for (const std::string& change : DiffDumps(data.Fields(), dump, applied)) {
      ADD_FAILURE() << "seed " << seed << (thenKept ? ", saved and read back: " : ": ") << change;
    }
    return applied;
  }

  HeadlessScreen screen_;
};

TEST_F(DumpRoundTrip, ADumpAppliedToTheDefaultsGivesItsConfigurationBack) {
  // Random single fields and tables, then every table full.
  for (const bool fullTables : {false, true}) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      const std::string dump = GeneratedDump(seed, fullTables);
      EXPECT_EQ(AppliedToDefaults(dump, seed, false), dump) << "seed " << seed;
      EXPECT_EQ(AppliedToDefaults(dump, seed, true), dump) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace qpt
