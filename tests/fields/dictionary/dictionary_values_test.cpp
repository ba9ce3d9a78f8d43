// The values the dictionary creates: choice tables with their codes, number
// constants, text lengths and defaults, array columns, and the properties
// every item must keep for resets, bounds checks and the radio's codes.
#include <set>
#include <string>
#include <vector>

#include "dictionary_fixture.h"
#include "fields/dictionary/dictionary_table.h"

namespace qpt::testing {
namespace {

// "text=code|text=code..." in position order.
std::string ChoiceTable(const FI_CHOICE& item) {
  std::string out;
  for (int p = 0; p < item.ChoiceCount(); ++p) {
    if (p > 0) out += '|';
    out += item.GetChoice(p).text + '=' + std::to_string(item.GetChoice(p).code);
  }
  return out;
}

// Bound-flag bits as letters: D default, L lower, U upper, S step.
std::string DynamicLetters(std::uint8_t flags) {
  std::string out;
  if (flags & bound_flag::kDefault) out += 'D';
  if (flags & bound_flag::kLower) out += 'L';
  if (flags & bound_flag::kUpper) out += 'U';
  if (flags & bound_flag::kStep) out += 'S';
  return out;
}

// One of every choice table, in each of the codings the radio uses for
// "Enabled" and "Disabled" (1/0, 0/1, 0/255, in both orders).
TEST_F(DictionaryTest, ChoiceTablesInPositionOrder) {
  struct Case {
    const char* id;
    bool button;
    int width;
    const char* choices;
    const char* defaultText;
  } cases[] = {
      {"radioType", false, 21,
       "Q7310-2XX(66-88MHz)=34|Q7310-3XX(136-174MHz)=35|Q7310-4XX(175-235MHz)=36|"
       "Q7310-5XX(400-470MHz)=37|Q7310-6XX(450-520MHz)=38|Q7310-7XX(330-360MHz)=39",
       "Q7310-3XX(136-174MHz)"},
      {"optBrdType", false, 22,
       "No Board Fitted=0|Handsfree Interface=1|CCI/Line Interface=2|Signalling Interface=3",
       "No Board Fitted"},
      {"ctrlCat", false, 1, "A=1|B=2|C=4|D=8", "A"},
      {"radioIsADesp", false, 13, "Enabled=1|Disabled=0", "Disabled"},
      {"hookswitchMon", false, 13, "Enabled=1|Disabled=0", "Enabled"},
      {"econBckltng", false, 7, "Dim=1|Off=0", "Off"},
      {"extAlert", false, 13, "Disabled=0|Enabled=1", "Disabled"},
      {"cadence", false, 10, "Pulsed=1|Steady=0|Ringing=2", "Pulsed"},
      {"pabxCalls", false, 13, "Enabled=0|Disabled=1", "Enabled"},
      {"interfleetCalls", false, 13, "Disabled=1|Enabled=0", "Disabled"},
      {"interfleetGpCalls", false, 13, "Disabled=255|Enabled=0", "Disabled"},
      {"drctDespCalls", false, 13, "Disabled=0|Enabled=1", "Disabled"},
      {"fcnButtonFcn", false, 15,
       "Auxiliary Output=0|External Alert=1|Preset Call=2|Disabled=3", "Preset Call"},
      {"fcnButtonOpn", false, 9, "Momentary=1|Latching=0", "Latching"},
      {"normBckltngLevel", false, 7, "Full=3|Dim=1|Off=0", "Full"},
      {"toneSet", false, 7, "Varn=0|MPT1343=1", "Varn"},
      {"defToneLvl", false, 7, "Low=0|High=1", "Low"},
      {"testModeOnPwrUp", false, 13, "Enabled=2|Disabled=1", "Disabled"},
      {"baudRate_PortB", false, 4, "600=0|1200=1|2400=2|4800=3|9600=4", "1200"},
      {"bitsPerCharPortA", false, 1, "7=0|8=1", "8"},
      {"numStopBitsPortB", false, 1, "1=0|2=1", "1"},
      {"parityPortA", false, 8, "Even=1|Odd=2|None=0", "None"},
      {"handshakingModePortB", false, 8, "Hardware=2|Software=1|None=0", "None"},
      {"diallingScheme", false, 18, "MPT1343=1|ZVEI=2|Number Presets=4", "MPT1343"},
      {"foacsu", false, 13, "Disallowed=255|Allowed=0", "Disallowed"},
      {"ntType", false, 8, "National=1|Regional=0", "National"},
      {"compHunt", false, 13, "Enabled=0|Disabled=255", "Disabled"},
      {"acqAuthrn_type", true, 4, "Full=0|Area=1|Zone=2", "Full"},
      {"convChan_txPower", true, 4, "High=1|Low=0", "High"},
      {"convChan_siglng", true, 3, "Off=0|On=1", "Off"},
      {"lookupTable_ftType", true, 10, "Individual=0|Group=1", "Individual"},
      {"normHuntChan_cont", true, 13, "Continuous=0|Timeshared=1", "Continuous"},
      {"trunkChanBlk_txPower", true, 4, "High=1|Low=0", "High"},
  };
  for (const auto& c : cases) {
    const FI_CHOICE* item = Item(c.id).AsChoice();
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(item->IsButton(), c.button) << c.id;
    EXPECT_EQ(item->IsChoiceList(), !c.button) << c.id;
    EXPECT_EQ(item->Width(), c.width) << c.id;
    EXPECT_EQ(ChoiceTable(*item), c.choices) << c.id;
    EXPECT_EQ(item->GetChoice(item->DefaultPosition()).text, c.defaultText) << c.id;
    EXPECT_EQ(item->GetEnumString(0), c.defaultText) << c.id;
  }
}

// Constants as created, in stored units; the letters name the values a
// callback supplies (their constants are 0).
TEST_F(DictionaryTest, NumbersAsCreated) {
  struct Case {
    const char* id;
    std::int32_t def, lower, upper, step;
    const char* dynamic;
    std::int32_t scale;
    int decimals;
    bool zeroEmpty;
  } cases[] = {
      {"manfCode", 4, 0, 255, 1, "", 1, 0, false},
      {"modelCode", 2, 0, 15, 1, "", 1, 0, false},
      {"esn", 0, 0, 262143, 1, "D", 1, 0, false},
      {"ownIndNum", 20, 0, 0, 1, "LU", 1, 0, false},
      {"ownGpAdr_prefix", 0, 0, 127, 1, "", 1, 0, false},
      {"ownGpAdr_ident", 0, 0, 8100, 1, "L", 1, 0, false},
      {"qSize", 20, 1, 20, 1, "", 1, 0, false},
      {"numRngForIndCallsHighVal", 89, 0, 0, 1, "LU", 1, 0, false},
      {"nddPrefData_fldLen", 1, 1, 0, 1, "U", 1, 0, false},
      {"nddPrefData_priority", 10, 1, 10, 1, "", 1, 0, false},
      {"presetNum_num", 0, 0, 99, 1, "D", 1, 0, false},
      {"statLabels_no", 0, 1, 30, 1, "D", 1, 0, false},
      {"convChan_accessNum", 0, 101, 0, 1, "DU", 1, 0, false},
      {"convChan_txFreq", 0, 0, 0, 1, "LU", 1000000, 5, false},
      {"econTimeoutWithIgnOnHrTime", 1, 0, 18, 1, "", 1, 0, false},
      {"econTimeoutWithIgnOffMinTime", 1, 0, 0, 1, "U", 1, 0, false},
      {"sosCallTimeLimit", 120, 10, 120, 1, "", 1, 0, false},
      {"sosRxTime", 7, 0, 120, 1, "", 1, 0, false},
      {"activeTime", 10, 1, 60, 1, "", 1, 0, false},
      {"abbrevDiallingLmt", 0, 0, 49, 1, "", 1, 0, false},
      {"valueOfInfoInRqr", 0, 0, 32767, 1, "", 1, 0, false},
      {"lookupTable_ftNum", 2001, 2001, 6050, 1, "", 1, 0, false},
      {"lookupTable_highestNumInFt", 79, 0, 0, 1, "LU", 1, 0, false},
      {"primeEmergAdrIdent", 0, 0, 8100, 1, "L", 1, 0, false},
      {"defEmergCallTimeLimit", 60, 0, 0, 0, "LUS", 1, 0, false},
      {"tu", 60, 0, 180, 30, "", 1, 0, false},
      {"ntIdentCode", 1, 0, 0, 1, "U", 1, 0, false},
      {"silFldLen", 0, 0, 0, 1, "LU", 1, 0, false},
      {"nc2T", 54, 0, 255, 1, "", 1, 0, false},
      {"nvT", 1, 1, 16, 1, "", 1, 0, false},
      {"nx1T", 2, 0, 0, 1, "U", 1, 0, false},
      {"nt", 103, 103, 1236, 103, "", 1, 0, false},
      {"nd1", 3, 1, 5, 1, "", 1, 0, false},
      {"nw", 4, 1, 15, 1, "", 1, 0, false},
      {"ne", 16, 1, 255, 1, "", 1, 0, false},
      {"td", 60, 5, 70, 5, "", 1, 0, false},
      {"tj", 60, 10, 60, 10, "", 1, 0, false},
      {"tn", 7, 1, 10, 1, "", 1, 0, false},
      {"ti", 2, 1, 255, 1, "", 1, 0, false},
      {"revalSmplIntvlMin", 0, 0, 0, 1, "LU", 1, 0, true},
      {"normHuntChan_chan", 1, 0, 0, 1, "LU", 1, 0, false},
      {"trunkChanBlk_chanStart", 0, 0, 0, 1, "DLU", 1, 0, false},
      {"trunkChanBlk_chanStop", 1023, 0, 0, 1, "LU", 1, 0, false},
      {"trunkChanBlk_rxFreq", 0, 0, 0, 1, "LU", 1000000, 5, false},
      {"trunkChanBlk_txSpacing", 12500, 0, 0, 0, "LUS", 1000, 2, false},
  };
  for (const auto& c : cases) {
    const FI_INTEGER* n = Item(c.id).AsInteger();
    ASSERT_NE(n, nullptr) << c.id;
    const auto& k = n->Constants();
    EXPECT_EQ(k.defaultValue, c.def) << c.id;
    EXPECT_EQ(k.lowerBound, c.lower) << c.id;
    EXPECT_EQ(k.upperBound, c.upper) << c.id;
    EXPECT_EQ(k.step, c.step) << c.id;
    EXPECT_EQ(DynamicLetters(k.boundFlags), c.dynamic) << c.id;
    EXPECT_EQ(n->Scale(), c.scale) << c.id;
    EXPECT_EQ(n->Decimals(), c.decimals) << c.id;
    EXPECT_EQ(n->ShowsZeroEmpty(), c.zeroEmpty) << c.id;
    EXPECT_EQ(n->GetStoredValue(0), c.def) << c.id;
  }
}

// Every text item: its length limit, its default as created, and whether the
// default comes from a callback.
TEST_F(DictionaryTest, TextsAsCreated) {
  struct Case {
    const char* id;
    int maxLength;
    const char* value;
    bool defaultFromCallback;
  } cases[] = {
      {"chassisSrlNum", 8, "0", false},         {"despButtonCallStr", 31, "", false},
      {"presetNum_label", 8, "", false},        {"presetNum_callStr", 31, "", false},
      {"statLabels_msg", 8, "", true},          {"ecrCallStr", 31, "", false},
      {"fcnButtonCallStr", 31, "", false},      {"pwrUpMsg", 24, "VARN Q7310", false},
      {"xOn", 2, "11", false},                  {"xOff", 2, "13", false},
      {"lookupTable_accessStr", 5, "200NN", false},
  };
  std::set<std::string> pinned;
  for (const auto& c : cases) {
    pinned.insert(c.id);
    const FI_STRING* t = Item(c.id).AsString();
    ASSERT_NE(t, nullptr) << c.id;
    EXPECT_EQ(t->MaxLength(), c.maxLength) << c.id;
    EXPECT_EQ(t->ElementSize(), c.maxLength + 1) << c.id;
    EXPECT_EQ(t->GetValue(0), c.value) << c.id;
    EXPECT_EQ((t->StringFlags() & string_flag::kDefaultCallback) != 0, c.defaultFromCallback)
        << c.id;
  }
  for (const FI_BASE& item : list) {
    if (item.IsText()) {
      EXPECT_EQ(pinned.count(item.Identifier()), 1u) << "text not pinned: " << item.Identifier();
    }
  }
}

// The text item cuts a longer default to its length without a word, so a
// default that does not fit would start every configuration altered.
TEST_F(DictionaryTest, TextDefaultsFitTheirLength) {
  for (const auto& e : dictionary::Entries()) {
    if (e.kind != dictionary::Kind::kText) continue;
    EXPECT_LE(std::string_view(e.text).size(), static_cast<std::size_t>(e.maxLength))
        << e.identifier;
    EXPECT_EQ(Item(e.identifier).AsString()->GetDefaultData(), e.text) << e.identifier;
  }
}

// Every array's members, column 0 first; the item map and the forms address
// the members by column.
TEST_F(DictionaryTest, ArrayMembersInColumnOrder) {
  struct Case {
    const char* array;
    std::vector<const char*> members;
  } cases[] = {
      {"ownGpAdr", {"ownGpAdr_number", "ownGpAdr_prefix", "ownGpAdr_ident"}},
      {"acqAuthrn", {"acqAuthrn_type", "acqAuthrn_code"}},
      {"nddPrefData", {"nddPrefData_fldLen", "nddPrefData_priority", "nddPrefData_value"}},
      {"presetNum", {"presetNum_num", "presetNum_label", "presetNum_callStr"}},
      {"statLabels", {"statLabels_no", "statLabels_msg"}},
      {"convChan",
       {"convChan_accessNum", "convChan_rxFreq", "convChan_txFreq", "convChan_txPower",
        "convChan_siglng"}},
      {"lookupTable",
       {"lookupTable_numPref", "lookupTable_ftNum", "lookupTable_ftType",
        "lookupTable_highestNumInFt", "lookupTable_accessStr"}},
      {"normHuntChan", {"normHuntChan_chan", "normHuntChan_cont"}},
      {"nonApplChanNum", {"nonApplChanNum_from", "nonApplChanNum_to"}},
      {"trunkChanBlk",
       {"trunkChanBlk_chanStart", "trunkChanBlk_chanStop", "trunkChanBlk_rxFreq",
        "trunkChanBlk_rxSpacing", "trunkChanBlk_txFreq", "trunkChanBlk_txSpacing",
        "trunkChanBlk_txPower"}},
  };
  for (const auto& c : cases) {
    const FI_ARRAY* array = Item(c.array).AsArray();
    ASSERT_NE(array, nullptr) << c.array;
    ASSERT_EQ(array->MemberCount(), static_cast<int>(c.members.size())) << c.array;
    for (int column = 0; column < array->MemberCount(); ++column) {
      const FI_BASE* member = array->Member(column);
      ASSERT_NE(member, nullptr) << c.array << " column " << column;
      EXPECT_EQ(member->Identifier(), c.members[static_cast<std::size_t>(column)])
          << c.array << " column " << column;
      EXPECT_EQ(member->RowCount(), array->MaxRows()) << member->Identifier();
      for (int row = 0; row < array->MaxRows(); ++row) {
        EXPECT_EQ(member->GetInUse(row), 1) << member->Identifier() << " row " << row;
      }
    }
  }
}

TEST_F(DictionaryTest, EveryItemHoldsOneValuePerRowWithNoStateBits) {
  const std::uint16_t state = static_cast<std::uint16_t>(
      ~(field_flag::kKindBits | field_flag::kMember));
  for (const FI_BASE& item : list) {
    EXPECT_EQ(item.Flags() & state, 0) << item.Identifier();
    if (item.IsArray()) continue;
    EXPECT_EQ(item.ElementsPerRow(), 1) << item.Identifier();
    EXPECT_EQ(item.MinimumInUse(), 1) << item.Identifier();
    EXPECT_EQ(item.DefaultInUse(), 1) << item.Identifier();
    const int rows = item.GetArray() ? item.GetArray()->MaxRows() : 1;
    EXPECT_EQ(item.TotalElements(), rows) << item.Identifier();
  }
}

// A default the bounds check would refuse would make every new
// configuration fail its validation.
TEST_F(DictionaryTest, ConstantDefaultsPassTheirConstantBoundsAndStep) {
  for (const FI_BASE& base : list) {
    const FI_INTEGER* n = base.AsInteger();
    if (n == nullptr) continue;
    const auto& k = n->Constants();
    const std::uint8_t f = k.boundFlags;
    if (f & bound_flag::kDefault) continue;
    if (!(f & bound_flag::kLower)) {
      EXPECT_GE(k.defaultValue, k.lowerBound) << n->Identifier();
    }
    if (!(f & bound_flag::kUpper)) {
      EXPECT_LE(k.defaultValue, k.upperBound) << n->Identifier();
    }
    if (!(f & bound_flag::kStep) && k.step != 0) {
      EXPECT_EQ(k.defaultValue % k.step, 0) << n->Identifier();
    }
    if (!(f & (bound_flag::kLower | bound_flag::kUpper))) {
      EXPECT_LE(k.lowerBound, k.upperBound) << n->Identifier();
    }
  }
}

// Codes and texts are looked up first match: a repeated one would make a
// choice unreachable from the radio's data or from a button's text.
TEST_F(DictionaryTest, ChoiceTextsAndCodesAreDistinctWithinAnItem) {
  for (const FI_BASE& base : list) {
    const FI_CHOICE* c = base.AsChoice();
    if (c == nullptr) continue;
    EXPECT_GE(c->ChoiceCount(), 2) << c->Identifier();
    std::set<std::string> texts;
    std::set<std::int32_t> codes;
    for (int p = 0; p < c->ChoiceCount(); ++p) {
      EXPECT_FALSE(c->GetChoice(p).text.empty()) << c->Identifier() << " position " << p;
      EXPECT_TRUE(texts.insert(c->GetChoice(p).text).second)
          << c->Identifier() << " repeats text at position " << p;
      EXPECT_TRUE(codes.insert(c->GetChoice(p).code).second)
          << c->Identifier() << " repeats code at position " << p;
    }
  }
}

// A reset selects by the default code, construction by the default
// position: both must land on the same choice in every element.
TEST_F(DictionaryTest, ResetSelectsTheConstructionChoiceEverywhere) {
  for (const FI_BASE& base : list) {
    if (const FI_CHOICE* c = base.AsChoice()) {
      for (int i = 0; i < c->TotalElements(); ++i) {
        ASSERT_EQ(c->GetEnumPosition(i), c->DefaultPosition()) << c->Identifier() << " " << i;
      }
    }
  }
  for (FI_BASE& base : list) {
    if (FI_CHOICE* c = base.AsChoice()) {
      for (int i = 0; i < c->TotalElements(); ++i) {
        c->SetEnumPosition((c->DefaultPosition() + 1) % c->ChoiceCount(), i);
      }
    }
  }
  ResetToDefaults(list);
  for (const FI_BASE& base : list) {
    if (const FI_CHOICE* c = base.AsChoice()) {
      for (int i = 0; i < c->TotalElements(); ++i) {
        ASSERT_EQ(c->GetEnumPosition(i), c->DefaultPosition()) << c->Identifier() << " " << i;
      }
    }
  }
  EXPECT_TRUE(screen.Messages().empty());
}

}  // namespace
}  // namespace qpt::testing
