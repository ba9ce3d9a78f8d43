// What a form locks as it opens: its first editor's rule sets the lock
// states of the fields that depend on others (a disabled timeout, a
// disabled alert, an empty emergency string, a fleet without group
// numbers, a prime address given as a number, ...), on both displays.
#include <gtest/gtest.h>

#include "fields/fi_array.h"
#include "forms/edit_forms.h"
#include "forms/form_validation.h"
#include "forms_fixture.h"

namespace qpt::test {
namespace {

class LockStates : public FormsTest {};

TEST_F(LockStates, EachFormLocksWhatItsDataSaysWhenItOpens) {
  struct Value {
    const char* id;
    const char* choice;  // a choice's text, or null
    const char* text;    // a text, or null
    std::int32_t number = 0;
    int index = 0;
  };
  struct Case {
    const char* name;
    EVENT_CODE form;
    std::vector<Value> data;
    std::vector<const char*> locked, unlocked;
  } const cases[] = {
      {"ignition off disabled", kFormEconomiser,
       {{"econTimeoutWithIgnOnEnabled", "Enabled", nullptr},
        {"econTimeoutWithIgnOffEnabled", "Disabled", nullptr}},
       {"econTimeoutWithIgnOffHrTime", "econTimeoutWithIgnOffMinTime",
        "econTimeoutWithIgnOffSecTime"},
       {"econTimeoutWithIgnOnHrTime", "econTimeoutWithIgnOnMinTime",
        "econTimeoutWithIgnOnSecTime"}},
      {"ignition on disabled", kFormEconomiser,
       {{"econTimeoutWithIgnOnEnabled", "Disabled", nullptr},
        {"econTimeoutWithIgnOffEnabled", "Enabled", nullptr}},
       {"econTimeoutWithIgnOnHrTime", "econTimeoutWithIgnOnMinTime",
        "econTimeoutWithIgnOnSecTime"},
       {"econTimeoutWithIgnOffHrTime", "econTimeoutWithIgnOffMinTime",
        "econTimeoutWithIgnOffSecTime"}},
      {"external alert disabled", kFormExternalAlert,
       {{"extAlert", "Disabled", nullptr}},
       {"delayTime", "activeTime", "cadence", "alertOnAllCalls", "alertOnEmergCalls",
        "alertOnSpeechCalls", "alertOnDataCalls", "alertOnIncludeCalls", "alertOnStatusCalls",
        "alertOnGroupCalls", "alertOnIndCalls"},
       {}},
      {"external alert on all calls", kFormExternalAlert,
       {{"extAlert", "Enabled", nullptr}, {"alertOnAllCalls", "Enabled", nullptr}},
       {"alertOnEmergCalls", "alertOnSpeechCalls", "alertOnDataCalls", "alertOnIncludeCalls",
        "alertOnStatusCalls", "alertOnGroupCalls", "alertOnIndCalls"},
       {"delayTime", "activeTime", "cadence", "alertOnAllCalls"}},
      {"external alert on chosen calls", kFormExternalAlert,
       {{"extAlert", "Enabled", nullptr}, {"alertOnAllCalls", "Disabled", nullptr}},
       {},
       {"delayTime", "alertOnAllCalls", "alertOnEmergCalls", "alertOnIndCalls"}},
      {"no emergency call string", kFormExternalCallFacility,
       {{"ecrCallStr", nullptr, ""}},
       {"sosCalls", "numOfRetries", "sosCallTimeLimit", "sosTxTime", "sosRxTime"},
       {}},
      {"emergency string, silent SOS disabled", kFormExternalCallFacility,
       {{"ecrCallStr", nullptr, "123#"}, {"sosCalls", "Disabled", nullptr}},
       {"numOfRetries", "sosCallTimeLimit", "sosTxTime", "sosRxTime"},
       {"sosCalls"}},
      {"emergency string, silent SOS enabled", kFormExternalCallFacility,
       {{"ecrCallStr", nullptr, "123#"}, {"sosCalls", "Enabled", nullptr}},
       {},
       {"sosCalls", "numOfRetries", "sosCallTimeLimit", "sosTxTime", "sosRxTime"}},
      {"fleet without group numbers, emergency address as prefix/ident",
       kFormOwnFleetIdentity,
       {{"ftGpNum", nullptr, nullptr, 0}, {"primeEmergAdrNumber", nullptr, nullptr, 0}},
       {"highGpNumInFt"},
       {"primeEmergAdrPrefix", "primeEmergAdrIdent"}},
      {"fleet with group numbers, emergency address as a number", kFormOwnFleetIdentity,
       {{"ftGpNum", nullptr, nullptr, 2100}, {"highGpNumInFt", nullptr, nullptr, 99},
        {"primeEmergAdrNumber", nullptr, nullptr, 25}},
       {"primeEmergAdrPrefix", "primeEmergAdrIdent"},
       {"highGpNumInFt"}},
      {"revalidation hunt disabled", kFormHuntParameters,
       {{"revalHunt", "Disabled", nullptr}},
       {"revalSmplIntvlMin", "revalSmplIntvlSec"},
       {}},
      {"revalidation hunt enabled", kFormHuntParameters,
       {{"revalHunt", "Enabled", nullptr}},
       {},
       {"revalSmplIntvlMin", "revalSmplIntvlSec"}},
      {"function button for a preset call", kFormMiscellaneousControls,
       {{"fcnButtonFcn", "Preset Call", nullptr}},
       {"fcnButtonOpn"},
       {"fcnButtonCallStr"}},
      {"function button for the auxiliary output", kFormMiscellaneousControls,
       {{"fcnButtonFcn", "Auxiliary Output", nullptr}},
       {"fcnButtonCallStr"},
       {"fcnButtonOpn"}},
  };
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    for (const Case& c : cases) {
      Open(screen, 6);
      for (const Value& v : c.data) {
        if (v.choice != nullptr) {
          StoreChoice(v.id, v.choice, v.index);
        } else if (v.text != nullptr) {
          StoreText(v.id, v.text, v.index);
        } else {
          Store(v.id, v.number, v.index);
        }
      }
      ASSERT_NE(OpenForm(c.form), nullptr) << c.name;
      const std::string where = std::string(c.name) + " on " + DisplayName(screen);
      for (const char* id : c.locked) EXPECT_TRUE(Locked(id)) << id << ": " << where;
      for (const char* id : c.unlocked) {
        ASSERT_NE(EditorOf(id), nullptr) << id;
        EXPECT_FALSE(Locked(id)) << id << ": " << where;
      }
      EXPECT_TRUE(log_.texts.empty()) << where << ": " << log_.texts.front();
      app_.reset();
    }
  }
}

// The lookup table's access strings are computed, never typed: locked in
// every row as the form opens, and filled in for each row in use.
TEST_F(LockStates, LookupTableAccessStringsAreLockedAndComputed) {
  Open(Screen::kText, 6);
  FI_ARRAY* table = FindAs<FI_ARRAY>("lookupTable");
  ASSERT_NE(table, nullptr);
  table->SetRowsInUse(2);
  Store("lookupTable_highestNumInFt", 79, 0);
  Store("lookupTable_highestNumInFt", 950, 1);
  StoreChoice("lookupTable_ftType", "Group", 1);
  StoreText("lookupTable_accessStr", "", 0);
  StoreText("lookupTable_accessStr", "", 1);
  ASSERT_NE(OpenForm(kFormLookupTable), nullptr);
  EXPECT_TRUE(Locked("lookupTable_accessStr", 0));
  EXPECT_TRUE(Locked("lookupTable_accessStr", 1));
  EXPECT_EQ(FindAs<FI_STRING>("lookupTable_accessStr")->GetValue(0), "200NN");
  EXPECT_EQ(FindAs<FI_STRING>("lookupTable_accessStr")->GetValue(1), "91NNN");
  EXPECT_EQ(EditorOf("lookupTable_accessStr", 1)->Text(), "91NNN");
  EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
}

// Below an editor's level it is locked on every form; the row groups
// themselves are open from level 0.
TEST_F(LockStates, EveryEditorIsLockedBelowItsLevel) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    for (std::int16_t level : {std::int16_t{0}, std::int16_t{2}, std::int16_t{4},
                               std::int16_t{6}}) {
      for (const EditForm& form : EditForms()) {
        Open(screen, level);
        FORM_WINDOW* open = OpenForm(form.code);
        ASSERT_NE(open, nullptr) << form.menuText;
        int checked = 0;
        for (const FORM_EDITOR* editor : FormEditors(*open)) {
          if (editor->accessLevel <= level) continue;
          ++checked;
          EXPECT_FALSE(editor->Object().Selectable())
              << form.menuText << ": " << editor->Item().Identifier() << "[" << editor->Index()
              << "] at level " << level << " on " << DisplayName(screen);
        }
        if (level == 0 && form.level > 0) {
          EXPECT_GT(checked, 0) << form.menuText;
        }
        app_.reset();
      }
    }
  }
}

}  // namespace
}  // namespace qpt::test
