// qpt fields [PATTERN]: the field reference of the built program, read from
// the dictionary, the layouts of the forms and the help topics.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafile/configuration_file.h"
#include "fields/field_screen.h"
#include "fields/headless_screen.h"
#include "support/run_qpt.h"

namespace qpt {
namespace {

class FieldsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-fields-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  test::RunResult Run(const std::vector<std::string>& args) { return test::RunQpt(dir_, args); }
  std::string dir_;
};

TEST_F(FieldsCommand, EachFieldIsDescribedFromItsFormAndItsItem) {
  const struct {
    const char* pattern;
    const char* block;  // the whole description of one field
  } cases[] = {
      {"qSize",
       "qSize\n  form     Unit - Identity\n  label    Call Queue Size\n  values   1 to 20\n"
       "  default  20\n  level    0\n"},
      // A column of a table: its row, the label of its help topic, the unit of its scale.
      {"convChan_rxFreq",
       "convChan_rxFreq[ROW]\n  form     Unit - Conventional Channels\n"
       "  label    Conventional Channel - Rx Frequency\n  unit     MHz\n"
       "  values   136.00000 to 174.00000 (now; depends on other fields)\n"
       "  default  0.00000\n  level    2\n"},
      // Columns that share a topic are told apart by their headings.
      {"nddPrefData_priority",
       "nddPrefData_priority[ROW]\n  form     Unit - Acquisition Data\n"
       "  label    NDD Preference Data - Priority\n  values   1 to 10\n  default  10\n"
       "  level    0\n"},
      // A unit written after the editor on the form.
      {"revalSmplIntvlSec",
       "revalSmplIntvlSec\n  form     Network - Hunt Parameters\n"
       "  label    Revalidation Sampling Interval\n  unit     s\n"
       "  values   10 to 59 (now; depends on other fields)\n  default  10\n  level    4\n"},
      {"presetNum.rows",
       "presetNum.rows\n  form     Unit - Preset Calls\n  label    Preset Call\n"
       "  values   0 to 100 rows\n  default  0\n  level    0\n"},
      {"ctrlCat",
       "ctrlCat\n  form     Unit - Identity\n  label    Control Category\n"
       "  values   \"A\", \"B\", \"C\", \"D\"\n  default  \"A\"\n  level    0\n"},
      {"esn", "  level    read from the radio\n"},
      {"manfCode", "  level    shown locked\n"},
      {"pwrUpMsg", "  values   text of up to 24 characters\n"},
  };
  for (const auto& c : cases) {
    const test::RunResult run = Run({"fields", c.pattern});
    EXPECT_EQ(run.status, 0) << c.pattern << "\n" << run.err;
    EXPECT_NE(run.out.find(c.block), std::string::npos) << c.pattern << "\n" << run.out;
  }
}

TEST_F(FieldsCommand, APatternChoosesByNameOrLabelInAnyCase) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> names;  // the fields listed, in order
  } cases[] = {
      {{"fields", "RXFREQ"}, 0, {"convChan_rxFreq[ROW]", "trunkChanBlk_rxFreq[ROW]"}},
      {{"fields", "ownGp*"},
       0,
       {"ownGpAdr.rows", "ownGpAdr_number[ROW]", "ownGpAdr_prefix[ROW]", "ownGpAdr_ident[ROW]"}},
      {{"fields", "call queue"}, 0, {"qSize"}},
      {{"fields", "nothingLikeIt"}, 2, {}},
  };
  for (const auto& c : cases) {
    const test::RunResult run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[1] << "\n" << run.err;
    std::vector<std::string> names;
    for (std::size_t at = 0; at < run.out.size();) {
      const std::size_t end = run.out.find('\n', at);
      const std::string line = run.out.substr(at, end - at);
      if (!line.empty() && line[0] != ' ') names.push_back(line);
      at = end == std::string::npos ? run.out.size() : end + 1;
    }
    EXPECT_EQ(names, c.names) << c.args[1];
  }
  EXPECT_NE(Run({"fields", "nothingLikeIt"}).err.find("no field matches \"nothingLikeIt\""),
            std::string::npos);
}

// Every item of the dictionary has its row, in list order.
TEST_F(FieldsCommand, TheMarkdownTableListsEveryField) {
  const test::RunResult run = Run({"fields", "--markdown"});
  ASSERT_EQ(run.status, 0) << run.err;
  HeadlessScreen screen;
  SetScreen(&screen);
  CONFIGURATION data;
  std::size_t at = 0;
  for (const FI_BASE& item : data.Fields()) {
    std::string name = item.Identifier();
    if (item.IsArray()) name += ".rows";
    if (item.GetArray() != nullptr) name += "[ROW]";
    const std::size_t found = run.out.find("\n| `" + name + "` |", at);
    EXPECT_NE(found, std::string::npos) << name;
    if (found != std::string::npos) at = found;
  }
  SetScreen(nullptr);
}

}  // namespace
}  // namespace qpt
