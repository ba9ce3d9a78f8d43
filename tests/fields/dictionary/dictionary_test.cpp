// The field dictionary: creation order, kinds, constants and start-up values.
#include <set>

#include "dictionary_fixture.h"
#include "fields/dictionary/dictionary_table.h"
#include "fields/edit_protocol.h"

namespace qpt::testing {
namespace {

TEST_F(DictionaryTest, CreatesEveryItemOnceInOrder) {
  ASSERT_EQ(list.Size(), 185u);
  std::set<std::string> seen;
  for (const FI_BASE& item : list) {
    EXPECT_TRUE(seen.insert(item.Identifier()).second) << "twice: " << item.Identifier();
  }
  struct Case {
    std::size_t position;  // counted from 1
    const char* identifier;
  } cases[] = {{1, "radioType"},       {8, "ownGpAdr"},       {9, "ownGpAdr_number"},
               {19, "acqAuthrn"},       {35, "hookswitchMon"}, {52, "ecrCallStr"},
               {86, "fcnButtonFcn"},    {94, "pwrUpMsg"},      {109, "xOff"},
               {110, "lookupTable"},    {116, "ftNumPref"},    {131, "ntType"},
               {150, "nt"},             {168, "revalHunt"},    {178, "trunkChanBlk"},
               {185, "trunkChanBlk_txPower"}};
  for (const auto& c : cases) {
    EXPECT_EQ(list.At(c.position - 1).Identifier(), c.identifier) << "position " << c.position;
  }
  EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(DictionaryTest, ArraysAreFollowedByTheirMembersInColumnOrder) {
  int arrays = 0;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    FI_ARRAY* array = list.At(i).AsArray();
    if (array == nullptr) continue;
    ++arrays;
    for (int column = 0; column < array->MemberCount(); ++column) {
      FI_BASE& member = list.At(i + 1 + static_cast<std::size_t>(column));
      EXPECT_EQ(array->Member(column), &member) << array->Identifier() << " column " << column;
      EXPECT_EQ(member.GetArray(), array);
      EXPECT_EQ(member.Identifier().rfind(array->Identifier() + "_", 0), 0u) << member.Identifier();
    }
  }
  EXPECT_EQ(arrays, 10);
  for (const FI_BASE& item : list) {
    EXPECT_EQ(item.IsArrayMember(), item.GetArray() != nullptr) << item.Identifier();
  }
}

TEST_F(DictionaryTest, ArrayRowLimits) {
  struct Case {
    const char* id;
    int members, maxRows, minRows, defaultRows;
  } cases[] = {
      {"ownGpAdr", 3, 4, 4, 4},      {"acqAuthrn", 2, 8, 0, 0},     {"nddPrefData", 3, 4, 0, 0},
      {"presetNum", 3, 100, 0, 0},   {"statLabels", 2, 30, 0, 0},   {"convChan", 5, 10, 0, 0},
      {"lookupTable", 5, 2, 0, 0},   {"normHuntChan", 2, 32, 1, 1}, {"nonApplChanNum", 2, 10, 0, 0},
      {"trunkChanBlk", 7, 30, 1, 1},
  };
  for (const auto& c : cases) {
    FI_ARRAY* array = Item(c.id).AsArray();
    ASSERT_NE(array, nullptr) << c.id;
    EXPECT_EQ(array->MemberCount(), c.members) << c.id;
    EXPECT_EQ(array->MaxRows(), c.maxRows) << c.id;
    EXPECT_EQ(array->MinRows(), c.minRows) << c.id;
    EXPECT_EQ(array->RowsInUse(), c.defaultRows) << c.id;
    EXPECT_EQ(array->Member(0)->TotalElements(), c.maxRows) << c.id;
  }
}

TEST_F(DictionaryTest, ChoiceItemsStartOnTheirDefaultChoice) {
  using dictionary::Kind;
  for (const auto& e : dictionary::Entries()) {
    if (e.kind != Kind::kList && e.kind != Kind::kButton) continue;
    FI_CHOICE* choice = Item(e.identifier).AsChoice();
    ASSERT_NE(choice, nullptr) << e.identifier;
    EXPECT_EQ(choice->IsButton(), e.kind == Kind::kButton) << e.identifier;
    EXPECT_EQ(choice->ChoiceCount(), static_cast<int>(e.choices.size())) << e.identifier;
    EXPECT_EQ(choice->GetEnumString(0), e.text) << e.identifier;
    EXPECT_EQ(choice->GetChoice(choice->DefaultPosition()).code, choice->DefaultCode())
        << e.identifier;
  }
}

TEST_F(DictionaryTest, StartUpValues) {
  ResetToDefaults(list);
  struct Case {
    const char* id;
    const char* shown;  // choice text, text, or number as an editor shows it
    std::int32_t code;  // choice code or stored value; -999 for texts
  } cases[] = {
      {"radioType", "Q7310-3XX(136-174MHz)", 35},
      {"ctrlCat", "A", 1},
      {"testModeOnPwrUp", "Disabled", 1},
      {"interfleetGpCalls", "Disabled", 255},
      {"compHunt", "Disabled", 255},
      {"foacsu", "Disallowed", 255},
      {"fcnButtonFcn", "Preset Call", 2},
      {"baudRate_PortA", "1200", 1},
      {"convChan_txPower", "High", 1},
      {"pwrUpMsg", "VARN Q7310", -999},
      {"xOn", "11", -999},
      {"xOff", "13", -999},
      {"chassisSrlNum", "0", -999},
      {"lookupTable_accessStr", "200NN", -999},
      {"despButtonCallStr", "", -999},
      {"trunkChanBlk_rxSpacing", "12.50", 12500},
      {"trunkChanBlk_chanStop", "1023", 1023},
      {"manfCode", "4", 4},
      {"nt", "103", 103},
      {"revalSmplIntvlSec", "10", 10},
      {"convChan_rxFreq", "0.00000", 0},
  };
  for (const auto& c : cases) {
    FI_BASE& item = Item(c.id);
    if (FI_CHOICE* choice = item.AsChoice()) {
      EXPECT_EQ(choice->GetEnumString(0), c.shown) << c.id;
      EXPECT_EQ(choice->GetEnumCode(0), c.code) << c.id;
    } else if (FI_STRING* text = item.AsString()) {
      EXPECT_EQ(text->GetValue(0), c.shown) << c.id;
    } else if (FI_INTEGER* number = item.AsInteger()) {
      EXPECT_EQ(number->FormatValue(number->GetValue(0)), c.shown) << c.id;
      EXPECT_EQ(number->GetStoredValue(0), c.code) << c.id;
    } else {
      ADD_FAILURE() << c.id << " is of no value kind";
    }
  }
}

TEST_F(DictionaryTest, ScalesAndTextLengths) {
  struct NumberCase {
    const char* id;
    std::int32_t scale;
    int decimals;
    bool zeroEmpty;
  } numbers[] = {
      {"convChan_rxFreq", 1000000, 5, false},    {"trunkChanBlk_txFreq", 1000000, 5, false},
      {"trunkChanBlk_txSpacing", 1000, 2, false}, {"revalSmplIntvlMin", 1, 0, true},
      {"revalSmplIntvlSec", 1, 0, true},          {"esn", 1, 0, false},
  };
  for (const auto& c : numbers) {
    FI_INTEGER* n = Item(c.id).AsInteger();
    ASSERT_NE(n, nullptr) << c.id;
    EXPECT_EQ(n->Scale(), c.scale) << c.id;
    EXPECT_EQ(n->Decimals(), c.decimals) << c.id;
    EXPECT_EQ(n->ShowsZeroEmpty(), c.zeroEmpty) << c.id;
  }
  struct TextCase {
    const char* id;
    int maxLength;
  } texts[] = {{"chassisSrlNum", 8}, {"despButtonCallStr", 31}, {"pwrUpMsg", 24},
               {"xOn", 2},           {"lookupTable_accessStr", 5}, {"statLabels_msg", 8}};
  for (const auto& c : texts) {
    FI_STRING* t = Item(c.id).AsString();
    ASSERT_NE(t, nullptr) << c.id;
    EXPECT_EQ(t->MaxLength(), c.maxLength) << c.id;
  }
  EXPECT_TRUE(Item("statLabels_msg").AsString()->StringFlags() & string_flag::kDefaultCallback);
  EXPECT_FALSE(Item("pwrUpMsg").AsString()->StringFlags() & string_flag::kDefaultCallback);
}

TEST_F(DictionaryTest, DynamicValuesAreCallbackBitsWithZeroConstants) {
  using namespace bound_flag;
  struct Case {
    const char* id;
    std::uint8_t dynamic;
  } cases[] = {
      {"esn", kDefault},
      {"ownIndNum", kLower | kUpper},
      {"ownGpAdr_ident", kLower},
      {"acqAuthrn_code", kUpper},
      {"convChan_accessNum", kDefault | kUpper},
      {"defCallTimeLimit", kLower | kUpper | kStep},
      {"trunkChanBlk_chanStart", kDefault | kLower | kUpper},
      {"trunkChanBlk_rxSpacing", kLower | kUpper | kStep},
      {"nt", 0},
      {"manfCode", 0},
  };
  for (const auto& c : cases) {
    const FI_INTEGER* n = Item(c.id).AsInteger();
    ASSERT_NE(n, nullptr) << c.id;
    EXPECT_EQ(n->Constants().boundFlags, c.dynamic) << c.id;
  }
  // A value a callback supplies is created with the constant 0.
  for (const FI_BASE& base : list) {
    const FI_INTEGER* n = base.AsInteger();
    if (n == nullptr) continue;
    const auto& k = n->Constants();
    if (k.boundFlags & kLower) {
      EXPECT_EQ(k.lowerBound, 0) << n->Identifier();
    }
    if (k.boundFlags & kUpper) {
      EXPECT_EQ(k.upperBound, 0) << n->Identifier();
    }
    if (k.boundFlags & kStep) {
      EXPECT_EQ(k.step, 0) << n->Identifier();
    }
    if (k.boundFlags & kDefault) {
      EXPECT_EQ(k.defaultValue, 0) << n->Identifier();
    }
  }
}

TEST_F(DictionaryTest, StaticStepsAreEnforced) {
  struct Case {
    const char* id;
    const char* typed;
    bool accepted;
  } cases[] = {
      {"nt", "206", true},  {"nt", "200", false}, {"nt", "1236", true}, {"nt", "1339", false},
      {"tc", "120", true},  {"tc", "115", false}, {"td", "5", true},    {"td", "7", false},
      {"tu", "0", true},    {"tu", "45", false},  {"qSize", "0", false}, {"qSize", "20", true},
  };
  for (const auto& c : cases) {
    screen.Clear();
    EXPECT_EQ(CommitText(Item(c.id), 0, c.typed), c.accepted) << c.id << " = " << c.typed;
  }
}

TEST_F(DictionaryTest, ResetAfterEditsGivesTheStartUpRowsAndValues) {
  FI_ARRAY* preset = Item("presetNum").AsArray();
  FI_ARRAY* own = Item("ownGpAdr").AsArray();
  FI_STRING* label = Item("presetNum_label").AsString();
  preset->SetRowsInUse(120);
  EXPECT_EQ(preset->RowsInUse(), 100);
  label->SetValue("LABEL", 57);
  label->SetInUse(0, 57);
  own->SetRowsInUse(1);
  Item("trunkChanBlk_rxSpacing").AsInteger()->SetValue(25, 0);
  ResetToDefaults(list);
  EXPECT_EQ(preset->RowsInUse(), 0);
  EXPECT_EQ(label->GetValue(57), "");
  EXPECT_EQ(label->GetInUse(57), 1);
  EXPECT_EQ(own->RowsInUse(), 4);
  EXPECT_EQ(Item("trunkChanBlk_rxSpacing").AsInteger()->GetStoredValue(0), 12500);
}

TEST_F(DictionaryTest, StartUpDefaultsUseTheAttachedCallbacks) {
  // The start-up order: build, attach callbacks, reset.
  FI_INTEGER* esn = Item("esn").AsInteger();
  int calls = 0;
  esn->SetDefaultCallback([&] {
    ++calls;
    Screen().LockEditItem("Unit - CCI Setup", false);
    return 0;
  });
  Item("statLabels_msg").AsString()->SetDefaultCallback([] { return std::string("Busy"); });
  ResetToDefaults(list);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(screen.EditItemEnabled("Unit - CCI Setup"), false);
  EXPECT_EQ(Item("statLabels_msg").AsString()->GetValue(29), "Busy");
}

}  // namespace
}  // namespace qpt::testing
