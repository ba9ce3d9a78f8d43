// The macro expressions of help texts against the default configuration:
// what each shows in its place, and the messages a faulty one raises.
#include "help/macro_expansion.h"

#include <functional>
#include <ostream>

#include "fields/fi_array.h"
#include "help_fixture.h"

namespace qpt::test {
namespace {

constexpr const char* kSyntax = "ERROR! Invalid function in Help System, possible syntax error";

struct Case {
  const char* body;
  const char* shown;
  std::vector<std::string> messages = {};
  std::function<void(FIELD_LIST&, HeadlessScreen&)> given = {};
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << "body [" << c.body << "]"; }

class MacroExpansion : public HelpTest {
 protected:
  void Check(const Case& c) {
    screen_.Clear();
    if (c.given) c.given(fields_, screen_);
    screen_.ClearMessages();
    EXPECT_EQ(ExpandMacros(c.body, fields_), c.shown) << c;
    EXPECT_EQ(Messages(), c.messages) << c;
  }
  void CheckAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) Check(c);
  }
};

void SetNumber(FIELD_LIST& fields, const char* id, double shown, int index = 0) {
  FI_INTEGER* n = fields.FindAs<FI_INTEGER>(id);
  ASSERT_NE(n, nullptr) << id;
  ASSERT_TRUE(n->SetValue(shown, index)) << id;
}

TEST_F(MacroExpansion, LiveValuesTakeThePlaceOfTheirExpressions) {
  CheckAll({
      {"NT \"GET_LOWER_BOUND(nt)\" to \"GET_UPPER_BOUND(nt)\" in steps of "
       "\"GET_BETWEEN_BOUND(nt)\".",
       "NT 103 to 1236 in steps of 103."},
      {"\"GET_DATA(nt,0)+GET_DATA(nt,0)\"", "206"},
      {"\"GET_DATA(nt,0)\"", "412", {}, [](FIELD_LIST& f, HeadlessScreen&) { SetNumber(f, "nt", 412); }},
      {"From \"GET_LOWER_BOUND(trunkChanBlk_rxFreq)/1000000\" MHz", "From 136 MHz"},
      {"\"GET_UPPER_BOUND(convChan_txFreq) / 1000000\"", "174"},
      {"\"GET_DATA(trunkChanBlk_rxFreq,0)/1000000\"", "136.0125", {},
       [](FIELD_LIST& f, HeadlessScreen&) { SetNumber(f, "trunkChanBlk_rxFreq", 136.0125); }},
      {"\"GET_DEFAULT_DATA(trunkChanBlk_rxSpacing)\" kHz", "12 kHz"},  // 12.5, cut
      {"\"GET_DEFAULT_DATA(ownIndNum)\"", "20"},
      {"\"GET_DEFAULT_DATA(ctrlCat)\"", "1"},  // the stored code of "A"
      {"[\"GET_DEFAULT_DATA(pwrUpMsg)\"]", "[VARN Q7310]"},
      {"[\"GET_DEFAULT_DATA(convChan_txPower)\"]", "[]"},  // a button gives nothing
      {"\"GET_DATA(pwrUpMsg,0)\" on power-up", "VARN Q7310 on power-up"},
      {"\"GET_DATA(radioType,0)\"", "35"},  // a choice gives its stored code
      {"\"GET_ENUM_STRING(radioType, 0)\" ", "Q7310-3XX(136-174MHz) "},
      {"\"NUM_ENUM_IN_LIST(radioType)\" types", "6 types"},
      {"\"NUMBER_FIELDS_IN_LIST(nt)\"", "1"},
      {"\"NUMBER_FIELDS_DISPLAYED(ownGpAdr_number,2)\"", "1"},
      {"\"NUMBER_ROWS_IN_ARRAY(ownGpAdr)\" of \"NUMBER_COLUMNS_IN_ARRAY(trunkChanBlk)\"", "4 of 7"},
      {"\"NUMBER_ROWS_IN_ARRAY(trunkChanBlk_rxFreq)\"", "1"},  // a member names its array
      {"level \"GET_ACCESS_LEVEL()\"", "level 4", {},
       [](FIELD_LIST&, HeadlessScreen&) { accessLevel = 4; }},
      {"row \"GET_CURRENT_ROW(trunkChanBlk)+1\"", "row 3", {},
       [](FIELD_LIST& f, HeadlessScreen& s) {
         s.TellCurrent(*f.FindAs<FI_ARRAY>("trunkChanBlk"), 2, 2);
       }},
      {"\"GET_CURRENT_FIELD_IDENTIFIER(nt)\" at \"GET_CURRENT_INDEX(nt)\"", "ownGpAdr_ident at 3",
       {},
       [](FIELD_LIST& f, HeadlessScreen& s) {
         s.SetCurrentEditor(f.FindByIdentifier("ownGpAdr_ident"), 3);
       }},
      {"[\"GET_CURRENT_FIELD_IDENTIFIER(nt)\"]", "[]"},  // no editor is current
  });
}

TEST_F(MacroExpansion, ArithmeticIsExactAndLeftToRight) {
  CheckAll({
      // Blanks inside the quotes make room: the text never passes the body.
      {"\"1/3     \"", "0.3333333"},
      {"\"7/2+1\"", "4.5"},
      {"\"0-5\"", "-5"},
      {"\"2+3*4\"", "20"},
      {"\" 7 / 2 \"", "3.5"},
      {"\"5/0\"", "5"},
      {"\"5+*2\"", "10"},        // a later operator replaces the earlier one
      {"\"5+\"", "5"},           // an operator left over is dropped
      {"\"abc5\"", "5"},         // characters before a digit are skipped
      {"\"hello\" world", " world"},  // a quoted plain word shows nothing
      {"\"\"", ""},
      {"\"1\" and \"2\"", "1 and 2"},  // each expression starts afresh
      {"\"5 GET_ENUM_STRING(ctrlCat,0) 7\"", "A7"},  // a text drops the value before it
  });
}

TEST_F(MacroExpansion, FaultsAreReportedAndTheRestIsShown) {
  CheckAll({
      {"\"GET_DATA(nt,0)GET_DATA(nt,0)\"", "103", {kSyntax}},
      {"[\"GET_DATA(noSuchField,0)\"] rest", "[] rest",
       {"ERROR! FieldIdentifier noSuchField does not exist"}},
      {"[\"GET_DATA(nt,-1)\"]", "[]", {"ERROR! Incorrect index -1, index does not exist"}},
      {"[\"GET_DATA(nt,+2)\"]", "[]", {"ERROR! Incorrect index +2, index does not exist"}},
      {"\"-5\"", "5", {kSyntax}},
      {"\"GET_DATA(nt,5)\"", "0", {"ERROR! Index 5 is invalid in FI_INTEGER::GetValue()"}},
      {"[\"GET_DATA(nt,x)\"]", "[]"},  // an index that is no number gives nothing
      {"[\"GET_DATA(nt)\"]", "[]", {kSyntax}},
      {"[\"GET_DATA(nt,0\" rest", "[ rest"},  // the closing quote ends the expression
      {"[\"GET_LOWER_BOUND(nt-1)\"]", "[]", {kSyntax}},
      {"[\"NO_SUCH_MACRO(nt)+1\"]", "[1]",
       {"ERROR! Macro does not exist\n \"NO_SUCH_MACRO\"", kSyntax}},
      {"[\"get_data(nt,0)\"]", "[]", {"ERROR! Macro does not exist\n \"get_data\""}},
      {"\"GET_LOWER_BOUND ( nt )\"", "103"},  // blanks in names and identifiers are removed
      {"[\")\"]", "[]", {kSyntax}},
      {"[\",\"]", "[]", {kSyntax}},
      {"[\"NUMBER_ROWS_IN_ARRAY(nt)\"]", "[]", {"ERROR! ArrayIdentifier nt does not exist"}},
      {"[\"GET_CURRENT_ROW(noSuchArray)\"]", "[]",
       {"ERROR! ArrayIdentifier noSuchArray does not exist"}},
      {"[\"GET_LOWER_BOUND(radioType)\"]", "[]",
       {"ERROR! Macro GET_LOWER_BOUND cannot be used with FieldIdentifier radioType"}},
      {"[\"GET_DATA(ownGpAdr,0)\"]", "[]",
       {"ERROR! Macro GET_DATA cannot be used with FieldIdentifier ownGpAdr"}},
      {"[\"99999999999999999999\"]", "[]", {"ERROR! Number out of range in Help System"}},
      {"[\"1000000000*1000000000*1000000000\"]", "[]",
       {"ERROR! Number out of range in Help System"}},
      {"[\"5+1", "[6", {kSyntax}},  // no closing quote: the expression ends with the body
      {"[\"GET_DATA(nt,0", "[", {kSyntax}},
  });
}

TEST_F(MacroExpansion, TheTextNeverPassesTheLengthOfTheBody) {
  CheckAll({
      {"ab\"1/3\"", "ab0.333"},  // 7 characters in, 7 out
      {"\"GET_ENUM_STRING(radioType,0)\"", "Q7310-3XX(136-174MHz)"},
      {"\"GET_DATA(pwrUpMsg,0)\"tail", "VARN Q7310tail"},
      // Full after the third: the call after it is never read, so no message.
      {"\"1/3\"\"1/3\"\"1/3\"\"FOO()\"", "0.33333330.33333330.33"},
  });
}

}  // namespace
}  // namespace qpt::test
