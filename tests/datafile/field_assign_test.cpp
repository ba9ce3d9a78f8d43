#include "datafile/dump_text.h"
#include "datafile/field_assign.h"
#include "datafile/field_dump.h"
#include "fields/field_list.h"
#include "fields/headless_screen.h"
#include "state/state.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qpt {
namespace {

// A small list with one item of each kind and a two-column array, enough to
// show how dump lines are written and committed.
class SmallConfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    SetScreen(&screen_);
    SetFields(&list_);
    count_ = &list_.Add(std::make_unique<FI_INTEGER>(
        "count", nullptr, FI_INTEGER::Setup{.defaultValue = 10, .upperBound = 1000, .step = 5}));
    // 500 passes the bounds but the rule refuses it, as form rules do.
    count_->SetRule([this](EVENT_CODE) -> EVENT_CODE {
      ++ruleRuns_;
      if (count_->GetStoredValue(0) != 500) return 0;
      Screen().ShowFieldMessage(count_, "WARNING! 500 is reserved");
      return -1;
    });
    list_.Add(std::make_unique<FI_INTEGER>(
        "freq", nullptr,
        FI_INTEGER::Setup{.defaultValue = 136006250, .lowerBound = 136000000,
                          .upperBound = 174000000, .step = 6250,
                          .scaleFlags = scale_flag::kMega, .decimals = 5}));
    list_.Add(std::make_unique<FI_STRING>("label", nullptr, "VARN", 8));
    auto& mode = list_.Add(std::make_unique<FI_ENUM>("mode", nullptr, 3, 1, 1, 6));
    mode.SetChoice(0, "Off", 0);
    mode.SetChoice(1, "On", 1);
    mode.SetChoice(2, "Auto", 2);
    mode.SetValueByCode(1, 0);
    auto& chan = list_.Add(std::make_unique<FI_ARRAY>("chan", 2, 4, 0, 1));
    chan.SetMember(0, &list_.Add(std::make_unique<FI_INTEGER>(
                          "chan_rx", &chan, FI_INTEGER::Setup{.defaultValue = 7, .upperBound = 99})));
    chan.SetMember(1, &list_.Add(std::make_unique<FI_STRING>("chan_name", &chan, "CH", 4)));
    ResetToDefaults(list_);
  }
  void TearDown() override {
    SetFields(nullptr);
    SetScreen(nullptr);
    ResetState();
  }

  AssignResult Apply(const char* text, bool skipUnchanged = false) {
    DUMP_LINE line;
    std::string error;
    EXPECT_TRUE(ParseDumpLine(text, line, error)) << text << ": " << error;
    return ApplyDumpLine(list_, line, skipUnchanged);
  }

  HeadlessScreen screen_;
  FIELD_LIST list_;
  FI_INTEGER* count_ = nullptr;
  int ruleRuns_ = 0;
};

const char kDefaults[] =
    "count = 10\n"
    "freq = 136.00625\n"
    "label = \"VARN\"\n"
    "mode = \"On\"\n"
    "chan.rows = 1\n"
    "chan_rx[0] = 7\n"
    "chan_name[0] = \"CH\"\n";

TEST_F(SmallConfiguration, DumpsEveryFieldInListOrder) { EXPECT_EQ(DumpFields(list_), kDefaults); }

struct AssignCase {
  const char* line;
  AssignResult result;
  const char* message;  // the first message shown, or "" for none
  const char* changed;  // the dump lines that differ from the defaults afterwards
};

TEST_F(SmallConfiguration, CommitsEachValueAsItsEditorWould) {
  using R = AssignResult;
  const AssignCase cases[] = {
      {"count = 205", R::kAccepted, "", "count = 205\n"},
      {"count = 203", R::kRejected, "ERROR! Out of bounds - 203 is not a multiple of 5", ""},
      {"count = 2000", R::kRejected, "ERROR! Out of bounds - 2000 is greater than 1000", ""},
      {"count = -5", R::kRejected, "ERROR! Out of bounds - -5 is less than 0", ""},
      {"count = 5x", R::kRejected, "ERROR! 5x is not a number", ""},
      {"count = 500", R::kRejected, "WARNING! 500 is reserved", ""},
      {"freq = 136.0125", R::kAccepted, "", "freq = 136.01250\n"},
      {"freq = 136.0126", R::kRejected,
       "ERROR! Out of bounds - 136.01260 is not a multiple of 0.00625", ""},
      {"label = \"CAB 7\"", R::kAccepted, "", "label = \"CAB 7\"\n"},
      {"label = TOOLONG99", R::kRejected,
       "ERROR! \"TOOLONG99\" is 9 characters long; the field holds at most 8", ""},
      {"mode = \"Auto\"", R::kAccepted, "", "mode = \"Auto\"\n"},
      {"mode = Nope", R::kRejected,
       "ERROR! \"Nope\" is not a choice; the choices are \"Off\", \"On\", \"Auto\"", ""},
      {"mode = \" auto \"", R::kAccepted, "", "mode = \"Auto\"\n"},
      {"chan_rx[0] = 12", R::kAccepted, "", "chan_rx[0] = 12\n"},
      // A row past the last is inserted first, with the defaults of a new row.
      {"chan_rx[2] = 12", R::kAccepted, "",
       "chan.rows = 3\nchan_rx[1] = 7\nchan_rx[2] = 12\nchan_name[1] = \"CH\"\nchan_name[2] = \"CH\"\n"},
      {"chan_rx[4] = 1", R::kRejected,
       "ERROR! Cannot insert row: chan holds at most 4 rows (rows 0 to 3)", ""},
      {"chan.rows = 0", R::kAccepted, "", "chan.rows = 0\n"},
      {"chan.rows = 2", R::kAccepted, "", "chan.rows = 2\nchan_rx[1] = 7\nchan_name[1] = \"CH\"\n"},
      {"chan.rows = 5", R::kRejected, "ERROR! Cannot insert row: chan holds at most 4 rows", ""},
      {"chan.rows = many", R::kRejected, "ERROR! chan.rows must be a number of rows, not \"many\"", ""},
      {"nosuch = 1", R::kNoSuchField, "ERROR! FieldIdentifier nosuch does not exist", ""},
      {"chan = 1", R::kNoSuchField,
       "ERROR! FieldIdentifier chan does not exist (did you mean \"chan_rx\" or \"chan_name\"?)",
       ""},
      {"Label = \"x\"", R::kNoSuchField,
       "ERROR! FieldIdentifier Label does not exist (did you mean \"label\"?)", ""},
      {"cuont = 1", R::kNoSuchField,
       "ERROR! FieldIdentifier cuont does not exist (did you mean \"count\"?)", ""},
      {"nosuch.rows = 1", R::kNoSuchField, "ERROR! ArrayIdentifier nosuch does not exist", ""},
      {"chna.rows = 1", R::kNoSuchField,
       "ERROR! ArrayIdentifier chna does not exist (did you mean \"chan\"?)", ""},
      {"chan_rx = 1", R::kNoSuchField,
       "ERROR! chan_rx is a column of an array: give its row, NAME[ROW]", ""},
      {"count[0] = 1", R::kNoSuchField, "ERROR! count has no rows: give it as NAME = VALUE", ""},
  };
  for (const AssignCase& c : cases) {
    ResetToDefaults(list_);
    screen_.Clear();
    EXPECT_EQ(Apply(c.line), c.result) << c.line;
    const auto& messages = screen_.Messages();
    EXPECT_EQ(messages.empty() ? "" : messages.front().text, c.message) << c.line;
    // What changed: the dump lines not among the defaults.
    std::string changed;
    std::istringstream dump(DumpFields(list_));
    for (std::string line; std::getline(dump, line);) {
      if (std::string(kDefaults).find(line + "\n") == std::string::npos) changed += line + "\n";
    }
    EXPECT_EQ(changed, c.changed) << c.line;
    while (screen_.TakeFieldMessage()) {
    }
  }
}

TEST_F(SmallConfiguration, ADumpReadBackGivesTheSameConfiguration) {
  for (const char* line : {"count = 995", "freq = 173.99375", "label = \"a\\\"b\\\\c\"",
                           "mode = Off", "chan_rx[3] = 99", "chan_name[1] = \"X\"",
                           "chan_name[3] = \"\""}) {
    ASSERT_EQ(Apply(line), AssignResult::kAccepted) << line;
  }
  const std::string dump = DumpFields(list_);
  ResetToDefaults(list_);
  ASSERT_NE(DumpFields(list_), dump);
  std::istringstream in(dump);
  for (std::string text; std::getline(in, text);) {
    DUMP_LINE line;
    std::string error;
    ASSERT_TRUE(ParseDumpLine(text, line, error)) << text << ": " << error;
    EXPECT_EQ(ApplyDumpLine(list_, line, true), AssignResult::kAccepted) << text;
  }
  EXPECT_EQ(DumpFields(list_), dump);
}

// A dump lists a table column by column; it is applied row by row, with
// rows removed first and rows added last, the other lines where they stand.
TEST_F(SmallConfiguration, ATablesLinesAreAppliedRowByRow) {
  const struct {
    const char* name;
    std::vector<const char*> lines;
    std::vector<std::size_t> order;
  } cases[] = {
      {"a dump's table",
       {"count = 5", "chan.rows = 3", "chan_rx[0] = 1", "chan_rx[1] = 2", "chan_rx[2] = 3",
        "chan_name[0] = \"A\"", "chan_name[1] = \"B\"", "chan_name[2] = \"C\"", "label = \"X\""},
       {0, 2, 5, 3, 6, 4, 7, 1, 8}},
      {"rows removed go first", {"chan_rx[0] = 1", "chan.rows = 0"}, {1, 0}},
      {"columns named out of member order", {"chan_name[0] = \"A\"", "chan_rx[0] = 1"}, {1, 0}},
      {"the same element twice keeps its order", {"chan_rx[0] = 1", "chan_rx[0] = 2"}, {0, 1}},
      {"names no field has stay", {"nosuch[1] = 1", "chan_rx[1] = 1", "chan_rx[0] = 1"}, {0, 2, 1}},
  };
  for (const auto& c : cases) {
    std::vector<DUMP_LINE> lines;
    for (const char* text : c.lines) {
      DUMP_LINE line;
      std::string error;
      ASSERT_TRUE(ParseDumpLine(text, line, error)) << text;
      lines.push_back(line);
    }
    EXPECT_EQ(RowOrder(list_, lines), c.order) << c.name;
  }
}

TEST_F(SmallConfiguration, UnchangedValuesAreSkippedOnlyWhenAsked) {
  EXPECT_EQ(Apply("count = 10.0", true), AssignResult::kAccepted);
  EXPECT_EQ(ruleRuns_, 0);
  EXPECT_EQ(Apply("count = 10"), AssignResult::kAccepted);
  EXPECT_EQ(ruleRuns_, 1);
}

TEST_F(SmallConfiguration, RowsEndAtTheArraysLimits) {
  FI_ARRAY& chan = *list_.FindAs<FI_ARRAY>("chan");
  EXPECT_TRUE(RemoveLastRow(chan));
  EXPECT_EQ(chan.RowsInUse(), 0);
  EXPECT_FALSE(RemoveLastRow(chan));
  EXPECT_EQ(screen_.FirstMessage(), "ERROR! Cannot delete this row");
  for (int rows = 1; rows <= 4; ++rows) {
    EXPECT_TRUE(AppendRow(chan));
    EXPECT_EQ(chan.RowsInUse(), rows);
  }
  EXPECT_FALSE(AppendRow(chan));
  EXPECT_EQ(chan.RowsInUse(), 4);
  EXPECT_NE(changeFlags & kDataChanged, 0);
}

}  // namespace
}  // namespace qpt
