// The unit forms used on screen: rows inserted and deleted with their
// defaults and limits, labels upper-cased and refused by their keypad
// sequence, codes bounded by the network, channel numbers and rasters, the
// timeouts and alerts that lock and set each other.
#include <gtest/gtest.h>

#include "form_edit_check.h"
#include "forms/edit_forms.h"

namespace qpt::test {
namespace {

using UnitFormEdits = FormEdits;

constexpr const char* kPresetClash =
    "ERROR! The preset call string label entered has already been used by another call "
    "string number.";

TEST_F(UnitFormEdits, PresetCalls) {
  const EditCase cases[] = {
      {"F2 on the empty table gives number 0, again 1", kFormPresetCalls, {},
       "presetNum_num", 0, {Key(K_F2), Key(K_F2)}, {},
       {{"presetNum_num", 0, "0"}, {"presetNum_num", 1, "1"}, {"presetNum_label", 1, "\"\""}},
       {}, {}, {{"presetNum", 2}}},
      {"with 0, 1 and 3 a new row gets 2", kFormPresetCalls,
       {"presetNum_num[0] = 0", "presetNum_num[1] = 1", "presetNum_num[2] = 3"},
       "presetNum_num", 0, {Key(K_F2)}, {},
       {{"presetNum_num", 1, "2"}, {"presetNum_num", 2, "1"}, {"presetNum_num", 3, "3"}}},
      {"a number already used", kFormPresetCalls,
       {"presetNum_num[0] = 0", "presetNum_num[1] = 1"},
       "presetNum_num", 1, {Text("0"), Key(K_ENTER)},
       {"Invalid Number - it has already been used"}, {{"presetNum_num", 1, "1"}}},
      {"a label in lower case is kept in upper case", kFormPresetCalls,
       {"presetNum_num[0] = 0"}, "presetNum_label", 0, {Text("abc"), Key(K_ENTER)}, {},
       {{"presetNum_label", 0, "\"ABC\""}}},
      {"CAB keys as ABC", kFormPresetCalls,
       {"presetNum_label[0] = \"ABC\"", "presetNum_num[1] = 1"},
       "presetNum_label", 1, {Text("cab"), Key(K_ENTER)}, {kPresetClash},
       {{"presetNum_label", 1, "\"\""}}},
      {"AD keys as BE", kFormPresetCalls,
       {"presetNum_label[0] = \"AD\"", "presetNum_num[1] = 1"},
       "presetNum_label", 1, {Text("BE"), Key(K_ENTER)}, {kPresetClash},
       {{"presetNum_label", 1, "\"\""}}},
      {"AD and AG key apart", kFormPresetCalls,
       {"presetNum_label[0] = \"AD\"", "presetNum_num[1] = 1"},
       "presetNum_label", 1, {Text("AG"), Key(K_ENTER)}, {},
       {{"presetNum_label", 1, "\"AG\""}}},
      {"an underscore is no label character", kFormPresetCalls,
       {"presetNum_num[0] = 0"}, "presetNum_label", 0, {Text("A_B"), Key(K_ENTER)},
       {"ERROR! The preset call string label entered contains invalid characters."},
       {{"presetNum_label", 0, "\"\""}}},
      {"a call string holds digits, * and #", kFormPresetCalls,
       {"presetNum_num[0] = 0"}, "presetNum_callStr", 0, {Text("12A"), Key(K_ENTER)},
       {"CALL STRINGS may contain the following characters '0' - '9', '*' and '#'."},
       {{"presetNum_callStr", 0, "\"\""}}},
      {"F3 on the only row leaves the placeholders", kFormPresetCalls,
       {"presetNum_num[0] = 0"}, "presetNum_num", 0, {Key(K_F3)}, {}, {}, {}, {},
       {{"presetNum", 0}}},
      {"F3 on a row in the middle", kFormPresetCalls,
       {"presetNum_num[0] = 0", "presetNum_num[1] = 1", "presetNum_num[2] = 2"},
       "presetNum_num", 1, {Key(K_F3)}, {},
       {{"presetNum_num", 0, "0"}, {"presetNum_num", 1, "2"}}, {}, {}, {{"presetNum", 2}}},
      {"F3 on an empty table", kFormPresetCalls, {}, "presetNum_num", 0, {Key(K_F3)},
       {"ERROR! Cannot delete this row"}, {}, {}, {}, {{"presetNum", 0}}},
      {"the despatcher button's call string", kFormPresetCalls, {}, "despButtonCallStr", 0,
       {Text("*9#1"), Key(K_TAB)}, {}, {{"despButtonCallStr", 0, "\"*9#1\""}}},
  };
  for (const EditCase& c : cases) Check(c, 0);
}

// The row limit: the hundredth preset call is the last.
TEST_F(UnitFormEdits, PresetCallsStopAtOneHundredRows) {
  std::vector<std::string> setup;
  for (int r = 0; r < 100; ++r) setup.push_back("presetNum_num[" + std::to_string(r) + "] = " +
                                                std::to_string(r));
  Check({"F2 with 100 rows", kFormPresetCalls, setup, "presetNum_num", 99, {Key(K_F2)},
         {"ERROR! Cannot insert row"}, {{"presetNum_num", 99, "99"}}, {}, {}, {{"presetNum", 100}}},
        0);
}

TEST_F(UnitFormEdits, StatusLabels) {
  constexpr const char* kClash =
      "ERROR! The status label entered has already been used by another status number.";
  const EditCase cases[] = {
      {"the first status is 1, STATUS01", kFormStatusLabels, {}, "statLabels_no", 0,
       {Key(K_F2)}, {}, {{"statLabels_no", 0, "1"}, {"statLabels_msg", 0, "\"STATUS01\""}}},
      {"beside 5 a new status is 1", kFormStatusLabels, {"statLabels_no[0] = 5"},
       "statLabels_no", 0, {Key(K_F2)}, {},
       {{"statLabels_no", 1, "1"}, {"statLabels_msg", 1, "\"STATUS01\""}}},
      {"a status number already used", kFormStatusLabels,
       {"statLabels_no[0] = 1", "statLabels_no[1] = 2"}, "statLabels_no", 1,
       {Text("1"), Key(K_ENTER)}, {"ERROR! The status number entered has already been used."},
       {{"statLabels_no", 1, "2"}}},
      {"a space is no status label character", kFormStatusLabels, {"statLabels_no[0] = 1"},
       "statLabels_msg", 0,
       {Key(K_BACKSPACE), Key(K_BACKSPACE), Text(" X"), Key(K_ENTER)},
       {"ERROR! The status label entered contains invalid characters."},
       {{"statLabels_msg", 0, "\"STATUS01\""}}},
      {"two empty labels clash", kFormStatusLabels,
       {"statLabels_no[0] = 1", "statLabels_msg[0] = \"\"", "statLabels_no[1] = 2"},
       "statLabels_msg", 1,
       {Key(K_HOME), Key(K_DELETE), Key(K_DELETE), Key(K_DELETE), Key(K_DELETE), Key(K_DELETE),
        Key(K_DELETE), Key(K_DELETE), Key(K_DELETE), Key(K_ENTER)},
       {kClash}, {{"statLabels_msg", 1, "\"STATUS02\""}}},
  };
  for (const EditCase& c : cases) Check(c, 0);
}

TEST_F(UnitFormEdits, AcquisitionData) {
  const EditCase cases[] = {
      {"a zone code of a 3-bit zone field", kFormAcquisitionData,
       {"acqAuthrn_type[0] = \"Zone\""}, "acqAuthrn_code", 0, {Text("8"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 8 is greater than 7"}, {{"acqAuthrn_code", 0, "0"}}},
      {"7 fits it", kFormAcquisitionData, {"acqAuthrn_type[0] = \"Zone\""}, "acqAuthrn_code", 0,
       {Text("7"), Key(K_ENTER)}, {}, {{"acqAuthrn_code", 0, "7"}}},
      {"a full code on a National network", kFormAcquisitionData,
       {"acqAuthrn_type[0] = \"Full\""}, "acqAuthrn_code", 0, {Text("512"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 512 is greater than 511"}, {{"acqAuthrn_code", 0, "0"}}},
      {"a full code on a Regional network", kFormAcquisitionData,
       {"ntType = \"Regional\"", "acqAuthrn_type[0] = \"Full\""}, "acqAuthrn_code", 0,
       {Text("16"), Key(K_ENTER)}, {"ERROR! Out of bounds - 16 is greater than 15"},
       {{"acqAuthrn_code", 0, "0"}}},
      {"Area while the area field is 0 bits long", kFormAcquisitionData,
       {"areaFldLen = 0", "acqAuthrn_type[0] = \"Full\""}, "acqAuthrn_type", 0,
       {Key(K_ENTER)},
       {"AREA is not a valid selection because \t\t\t\t\t\t\t\t\t\t\t  AREA FIELD LENGTH is "
        "currently defined as zero in the 'Network - Identity' \t\t\t\t\t\t\t\t\t\t\t  form."},
       {{"acqAuthrn_type", 0, "\"Full\""}}},
      {"an NDD value of a 4-bit field", kFormAcquisitionData, {"nddPrefData_fldLen[0] = 4"},
       "nddPrefData_value", 0, {Text("16"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 16 is greater than 15"}, {{"nddPrefData_value", 0, "1"}}},
      {"the table holds 8 authorisations", kFormAcquisitionData,
       {"acqAuthrn_code[7] = 1"}, "acqAuthrn_code", 7, {Key(K_F2)},
       {"ERROR! Cannot insert row"}, {}, {}, {}, {{"acqAuthrn", 8}}},
  };
  for (const EditCase& c : cases) Check(c, 0);
}

TEST_F(UnitFormEdits, ConventionalChannels) {
  const EditCase cases[] = {
      {"ZVEI dialling ends access numbers at 109", kFormConventionalChannels,
       {"diallingScheme = \"ZVEI\"", "convChan_accessNum[0] = 101"}, "convChan_accessNum", 0,
       {Text("110"), Key(K_ENTER)}, {"ERROR! Out of bounds - 110 is greater than 109"},
       {{"convChan_accessNum", 0, "101"}}},
      {"with 101, 102 and 104 a new row gets 103", kFormConventionalChannels,
       {"convChan_accessNum[0] = 101", "convChan_accessNum[1] = 102",
        "convChan_accessNum[2] = 104"},
       "convChan_accessNum", 0, {Key(K_F2)}, {},
       {{"convChan_accessNum", 1, "103"}, {"convChan_accessNum", 3, "104"}}},
      {"an access number used twice", kFormConventionalChannels,
       {"convChan_accessNum[0] = 101", "convChan_rxFreq[0] = 146.5", "convChan_txFreq[0] = 146.5",
        "convChan_accessNum[1] = 102"},
       "convChan_accessNum", 1,
       {Text("101"), Key(K_ENTER)}, {"ERROR! This access number has already been used"},
       {{"convChan_accessNum", 1, "102"}}},
      {"a receive frequency off both rasters", kFormConventionalChannels,
       {"convChan_rxFreq[0] = 146.5"}, "convChan_rxFreq", 0, {Text("136.001"), Key(K_ENTER)},
       {"ERROR! RX FREQUENCY must be a multiple of 5 or 6.25 KHz."},
       {{"convChan_rxFreq", 0, "146.50000"}}},
      {"on the 6.25 kHz raster", kFormConventionalChannels, {"convChan_rxFreq[0] = 146.5"},
       "convChan_rxFreq", 0, {Text("136.00625"), Key(K_ENTER)}, {},
       {{"convChan_rxFreq", 0, "136.00625"}}},
      {"a transmit frequency below the band", kFormConventionalChannels,
       {"convChan_rxFreq[0] = 146.5", "convChan_txFreq[0] = 146.5"}, "convChan_txFreq", 0,
       {Text("135"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 135.00000 is less than 136.00000"},
       {{"convChan_txFreq", 0, "146.50000"}}},
      {"above 230.5 MHz of the 175-235 MHz radio: a warning only", kFormConventionalChannels,
       {"radioType = \"Q7310-4XX(175-235MHz)\"", "convChan_rxFreq[0] = 200"}, "convChan_rxFreq",
       0, {Text("231"), Key(K_ENTER)}, {"WARNING! The entered frequency is above 230.5 MHz."},
       {{"convChan_rxFreq", 0, "231.00000"}}},
      {"230.5 MHz itself", kFormConventionalChannels,
       {"radioType = \"Q7310-4XX(175-235MHz)\"", "convChan_rxFreq[0] = 200"}, "convChan_rxFreq",
       0, {Text("230.5"), Key(K_ENTER)}, {}, {{"convChan_rxFreq", 0, "230.50000"}}},
  };
  for (const EditCase& c : cases) Check(c, 2);
}

TEST_F(UnitFormEdits, Economiser) {
  const EditCase cases[] = {
      {"a disabled timeout goes to 0 h 0 min 10 s and locks", kFormEconomiser,
       {"econTimeoutWithIgnOnEnabled = \"Enabled\"", "econTimeoutWithIgnOnHrTime = 2"},
       "econTimeoutWithIgnOnEnabled", 0, {Key(K_DOWN)}, {},
       {{"econTimeoutWithIgnOnEnabled", 0, "\"Disabled\""},
        {"econTimeoutWithIgnOnHrTime", 0, "0"},
        {"econTimeoutWithIgnOnMinTime", 0, "0"},
        {"econTimeoutWithIgnOnSecTime", 0, "10"}},
       {{"econTimeoutWithIgnOnHrTime", 0}, {"econTimeoutWithIgnOnSecTime", 0}}},
      {"enabled again, the time fields open with their values", kFormEconomiser,
       {"econTimeoutWithIgnOnEnabled = \"Disabled\""}, "econTimeoutWithIgnOnEnabled", 0,
       {Key(K_UP)}, {}, {{"econTimeoutWithIgnOnSecTime", 0, "10"}}, {},
       {{"econTimeoutWithIgnOnHrTime", 0}, {"econTimeoutWithIgnOnSecTime", 0}}},
      {"18 hours leave no minutes", kFormEconomiser,
       {"econTimeoutWithIgnOnEnabled = \"Enabled\"", "econTimeoutWithIgnOnHrTime = 18",
        "econTimeoutWithIgnOnMinTime = 0", "econTimeoutWithIgnOnSecTime = 0"},
       "econTimeoutWithIgnOnMinTime", 0, {Text("5"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 5 is greater than 0"}, {{"econTimeoutWithIgnOnMinTime", 0, "0"}}},
      {"0 h 0 min need 10 s", kFormEconomiser,
       {"econTimeoutWithIgnOffEnabled = \"Enabled\"", "econTimeoutWithIgnOffHrTime = 0",
        "econTimeoutWithIgnOffMinTime = 0", "econTimeoutWithIgnOffSecTime = 30"},
       "econTimeoutWithIgnOffSecTime", 0, {Text("5"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 5 is less than 10"},
       {{"econTimeoutWithIgnOffSecTime", 0, "30"}}},
  };
  for (const EditCase& c : cases) Check(c, 2);
}

TEST_F(UnitFormEdits, ExternalCallAndAlert) {
  const EditCase cases[] = {
      {"an emergency string with a letter", kFormExternalCallFacility,
       {"ecrCallStr = \"12#\""}, "ecrCallStr", 0, {Text("4A"), Key(K_ENTER)},
       {"ECR CALL STRING may contain the following characters \t\t\t\t\t\t\t\t\t\t\t  '0' - '9', "
        "'*' and '#' "},
       {{"ecrCallStr", 0, "\"12#\""}}},
      {"a call time limit below transmit and receive time", kFormExternalCallFacility,
       {"ecrCallStr = \"12#\"", "sosCalls = \"Enabled\"", "sosCallTimeLimit = 20",
        "sosTxTime = 8", "sosRxTime = 7"},
       "sosCallTimeLimit", 0, {Text("14"), Key(K_ENTER)},
       {"The CALL TIME LIMIT must be greater \t\t\t\t\t\t\t\t\t\t\t  than or equal to the sum of "
        "the RX TIME and TX TIME."},
       {{"sosCallTimeLimit", 0, "20"}}},
      // Back to the retries, which have no rule: the limit's own rule does not
      // run on leaving it (the transmit time's would, as it becomes current).
      {"leaving the limit runs no such rule", kFormExternalCallFacility,
       {"ecrCallStr = \"12#\"", "sosCalls = \"Enabled\"", "sosCallTimeLimit = 20",
        "sosTxTime = 8", "sosRxTime = 7"},
       "sosCallTimeLimit", 0, {Text("14"), Key(Shift(K_TAB))}, {},
       {{"sosCallTimeLimit", 0, "14"}}},
      {"the next field's rule says so as it becomes current", kFormExternalCallFacility,
       {"ecrCallStr = \"12#\"", "sosCalls = \"Enabled\"", "sosCallTimeLimit = 20",
        "sosTxTime = 8", "sosRxTime = 7"},
       "sosCallTimeLimit", 0, {Text("14"), Key(K_TAB)},
       {"The sum of the TX TIME and the RX TIME must \t\t\t\t\t\t\t\t\t\t\t  be less than or "
        "equal to the CALL TIME LIMIT."},
       {{"sosCallTimeLimit", 0, "14"}, {"sosTxTime", 0, "8"}}},
      {"alert on all calls sets and locks the seven kinds", kFormExternalAlert,
       {"extAlert = \"Enabled\"", "alertOnAllCalls = \"Disabled\"",
        "alertOnSpeechCalls = \"Disabled\"", "alertOnIndCalls = \"Disabled\""},
       "alertOnAllCalls", 0, {Key(K_UP)}, {},
       {{"alertOnAllCalls", 0, "\"Enabled\""}, {"alertOnSpeechCalls", 0, "\"Enabled\""},
        {"alertOnIndCalls", 0, "\"Enabled\""}},
       {{"alertOnSpeechCalls", 0}, {"alertOnIndCalls", 0}}},
      {"and off again opens them with their values", kFormExternalAlert,
       {"extAlert = \"Enabled\"", "alertOnAllCalls = \"Enabled\""}, "alertOnAllCalls", 0,
       {Key(K_DOWN)}, {},
       {{"alertOnAllCalls", 0, "\"Disabled\""}, {"alertOnSpeechCalls", 0, "\"Enabled\""}}, {},
       {{"alertOnSpeechCalls", 0}, {"alertOnIndCalls", 0}}},
      {"enabling the alert opens its settings", kFormExternalAlert,
       {"extAlert = \"Disabled\"", "alertOnAllCalls = \"Disabled\""}, "extAlert", 0,
       {Key(K_DOWN)}, {}, {{"extAlert", 0, "\"Enabled\""}}, {},
       {{"delayTime", 0}, {"cadence", 0}, {"alertOnAllCalls", 0}, {"alertOnIndCalls", 0}}},
  };
  for (const EditCase& c : cases) Check(c, 2);
}

TEST_F(UnitFormEdits, MiscellaneousControlsAndCciSetup) {
  const EditCase cases[] = {
      {"a disabled function button empties and locks its call string",
       kFormMiscellaneousControls,
       {"fcnButtonFcn = \"Preset Call\"", "fcnButtonCallStr = \"123\""}, "fcnButtonFcn", 0,
       {Key(K_DOWN), Key(K_DOWN), Key(K_DOWN)}, {},
       {{"fcnButtonFcn", 0, "\"Disabled\""}, {"fcnButtonCallStr", 0, "\"\""}},
       {{"fcnButtonCallStr", 0}, {"fcnButtonOpn", 0}}},
      {"a power-up message is kept in upper case", kFormMiscellaneousControls, {}, "pwrUpMsg",
       0, {Key(K_HOME), Key(K_DELETE), Text("varn 7"), Key(K_ENTER)}, {},
       {{"pwrUpMsg", 0, "\"VARN 7ARN Q7310\""}}},
      {"a full stop is refused", kFormMiscellaneousControls, {}, "pwrUpMsg", 0,
       {Text("."), Key(K_ENTER)},
       {"ERROR! POWER-UP MESSAGE may include the characters 'A' - 'Z', '0' - '9', '*', '/', '\\', "
        "'+', '-', '<', '>' and space."},
       {{"pwrUpMsg", 0, "\"VARN Q7310\""}}},
      {"XON in lower-case hexadecimal is kept in upper case", kFormCciSetup, {}, "xOn", 0,
       {Key(K_BACKSPACE), Key(K_BACKSPACE), Text("1a"), Key(K_ENTER)}, {},
       {{"xOn", 0, "\"1A\""}}},
      {"a letter beyond F", kFormCciSetup, {}, "xOff", 0,
       {Key(K_BACKSPACE), Key(K_BACKSPACE), Text("1g"), Key(K_ENTER)},
       {"ERROR! The value entered is not hex number between 0 and FF"},
       {{"xOff", 0, "\"13\""}}},
  };
  for (const EditCase& c : cases) Check(c, 2);
}

}  // namespace
}  // namespace qpt::test
