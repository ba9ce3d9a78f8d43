#include "radiodb/sample_configuration.h"

#include <array>
#include <cstdio>

#include "fields/field_list.h"

namespace qpt {

namespace {

using S = FieldSetting;

// Fleet 2100 (base ident 200) with three-digit individual numbers up to 350,
// group fleet 2200 (base ident 400) with groups up to 950, prefix 250; a
// regional network; radio type 400-470 MHz.
const auto kEveryField = std::to_array<FieldSetting>({
    // Radio type and unit identity.
    {"radioType", 0, "Q7310-5XX(400-470MHz)"},
    {"manfCode", 0, 7},
    {"modelCode", 0, 5},
    {"esn", 0, 200000},
    {"chassisSrlNum", 0, "A1234567"},
    {"optBrdType", 0, "CCI/Line Interface"},
    {"ownIndNum", 0, 234},
    {"ownGpAdr_number", 0, 912},
    {"ownGpAdr_prefix", 1, 5},
    {"ownGpAdr_ident", 1, 1234},
    {"ownGpAdr_number", 2, 949},
    {"ownGpAdr_prefix", 3, 127},
    {"ownGpAdr_ident", 3, 8100},
    {"ctrlCat", 0, "C"},
    {"radioIsADesp", 0, "Enabled"},
    {"qSize", 0, 7},
    {"numRngForIndCallsLowVal", 0, 210},
    {"numRngForIndCallsHighVal", 0, 340},
    {"numRngForGpCallsLowVal", 0, 905},
    {"numRngForGpCallsHighVal", 0, 940},
    // Acquisition data (regional network: field lengths up to 4).
    {"acqAuthrn", -1, 3},
    {"acqAuthrn_type", 0, "Full"},
    {"acqAuthrn_code", 0, 12},
    {"acqAuthrn_type", 1, "Area"},
    {"acqAuthrn_code", 1, 9},
    {"acqAuthrn_type", 2, "Zone"},
    {"acqAuthrn_code", 2, 2},
    {"nddPrefData", -1, 2},
    {"nddPrefData_fldLen", 0, 4},
    {"nddPrefData_priority", 0, 3},
    {"nddPrefData_value", 0, 15},
    {"nddPrefData_fldLen", 1, 2},
    {"nddPrefData_priority", 1, 1},
    {"nddPrefData_value", 1, 3},
    {"homeZone", 0, 2},
    // Preset calls and status labels, rows in number order.
    {"despButtonCallStr", 0, "123*45"},
    {"presetNum", -1, 4},
    {"presetNum_num", 0, 0},
    {"presetNum_label", 0, "HOME"},
    {"presetNum_callStr", 0, "100"},
    {"presetNum_num", 1, 5},
    {"presetNum_callStr", 1, "2*3"},
    {"presetNum_num", 2, 42},
    {"presetNum_label", 2, "DEPOT"},
    {"presetNum_num", 3, 99},
    {"presetNum_label", 3, "YARD 2"},
    {"presetNum_callStr", 3, "99#9"},
    {"statLabels", -1, 3},
    {"statLabels_no", 0, 3},
    {"statLabels_msg", 0, "ARRIVED"},
    {"statLabels_no", 1, 7},
    {"statLabels_msg", 1, "ON-SITE"},
    {"statLabels_no", 2, 30},
    {"statLabels_msg", 2, "CLEAR"},
    // Conventional channels, rows in access number order.
    {"hookswitchMon", 0, "Disabled"},
    {"txInhibitOnBusy", 0, "Disabled"},
    {"convChan", -1, 3},
    {"convChan_accessNum", 0, 101},
    {"convChan_rxFreq", 0, 440'006'250},
    {"convChan_txFreq", 0, 450'012'500},
    {"convChan_txPower", 0, "Low"},
    {"convChan_siglng", 0, "On"},
    {"convChan_accessNum", 1, 105},
    {"convChan_rxFreq", 1, 445'005'000},
    {"convChan_txFreq", 1, 455'005'000},
    {"convChan_siglng", 1, "On"},
    {"convChan_accessNum", 2, 110},
    {"convChan_rxFreq", 2, 460'000'000},
    {"convChan_txFreq", 2, 469'990'000},
    {"convChan_txPower", 2, "Low"},
    // Economiser: ignition-on timeout off (as its form leaves it), ignition-off on.
    {"econTimeoutWithIgnOnEnabled", 0, "Disabled"},
    {"econTimeoutWithIgnOnHrTime", 0, 0},
    {"econTimeoutWithIgnOnSecTime", 0, 10},
    {"econTimeoutWithIgnOffHrTime", 0, 2},
    {"econTimeoutWithIgnOffMinTime", 0, 30},
    {"econTimeoutWithIgnOffSecTime", 0, 15},
    {"econBckltng", 0, "Dim"},
    // External call facility, external alert, dialling facilities.
    {"ecrCallStr", 0, "0*123"},
    {"sosCalls", 0, "Disabled"},
    {"numOfRetries", 0, 5},
    {"sosCallTimeLimit", 0, 90},
    {"sosTxTime", 0, 30},
    {"sosRxTime", 0, 12},
    {"extAlert", 0, "Enabled"},
    {"delayTime", 0, 20},
    {"activeTime", 0, 25},
    {"cadence", 0, "Ringing"},
    {"alertOnAllCalls", 0, "Disabled"},
    {"alertOnEmergCalls", 0, "Disabled"},
    {"alertOnSpeechCalls", 0, "Disabled"},
    {"alertOnDataCalls", 0, "Disabled"},
    {"alertOnIncludeCalls", 0, "Disabled"},
    {"alertOnStatusCalls", 0, "Disabled"},
    {"alertOnGroupCalls", 0, "Disabled"},
    {"alertOnIndCalls", 0, "Disabled"},
    {"pabxCalls", 0, "Disabled"},
    {"pstnCalls", 0, "Disabled"},
    {"interfleetCalls", 0, "Enabled"},
    {"interfleetGpCalls", 0, "Enabled"},
    {"alliCalls", 0, "Enabled"},
    {"ntOpServCalls", 0, "Enabled"},
    {"abbrevDial", 0, "Disabled"},
    {"abbrevDiallingLmt", 0, 25},
    {"techAccess", 0, "Enabled"},
    {"statusCalls", 0, "Disabled"},
    {"dataCalls", 0, "Disabled"},
    {"divertOwnCalls", 0, "Disabled"},
    {"divertThirdPartyCalls", 0, "Enabled"},
    {"qIncomingCalls", 0, "Disabled"},
    {"dontDisturb", 0, "Disabled"},
    {"drctDespCalls", 0, "Enabled"},
    // Miscellaneous controls and the option board's ports.
    {"fcnButtonFcn", 0, "Auxiliary Output"},
    {"fcnButtonOpn", 0, "Momentary"},
    {"fcnButtonCallStr", 0, "77"},
    {"normBckltngLevel", 0, "Dim"},
    {"callbackFclty", 0, "Disabled"},
    {"toneSet", 0, "MPT1343"},
    {"defToneLvl", 0, "High"},
    {"keypressConfTones", 0, "Disabled"},
    {"pwrUpMsg", 0, "FLEET 7 <OK>"},
    {"testModeOnPwrUp", 0, "Enabled"},
    {"valueOfInfoInRqr", 0, 1234},
    {"pttInitCall", 0, "Disabled"},
    {"baudRate_PortA", 0, "9600"},
    {"baudRate_PortB", 0, "600"},
    {"bitsPerCharPortA", 0, "7"},
    {"bitsPerCharPortB", 0, "7"},
    {"numStopBitsPortA", 0, "2"},
    {"numStopBitsPortB", 0, "2"},
    {"parityPortA", 0, "Even"},
    {"parityPortB", 0, "Odd"},
    {"handshakingModePortA", 0, "Hardware"},
    {"handshakingModePortB", 0, "Software"},
    {"xOn", 0, "1B"},
    {"xOff", 0, "1D"},
    // Interfleet lookup table and own fleet identity.
    {"lookupTable", -1, 2},
    {"lookupTable_numPref", 0, 210},
    {"lookupTable_ftNum", 0, 3000},
    {"lookupTable_ftType", 0, "Group"},
    {"lookupTable_highestNumInFt", 0, 950},
    {"lookupTable_numPref", 1, 327},
    {"lookupTable_ftNum", 1, 4000},
    {"lookupTable_highestNumInFt", 1, 79},
    {"ftNumPref", 0, 250},
    {"ftIndNum", 0, 2100},
    {"highIndNumInFt", 0, 350},
    {"ftGpNum", 0, 2200},
    {"highGpNumInFt", 0, 950},
    {"primeDespNum", 0, 300},
    {"primeEmergAdrNumber", 0, 333},
    {"diallingScheme", 0, "Number Presets"},
    {"foacsu", 0, "Allowed"},
    {"defCallTimeLimit", 0, 120},
    {"defEmergCallTimeLimit", 0, 90},
    {"tu", 0, 90},
    {"callTimeCountup", 0, "Disabled"},
    // Network identity and parameters.
    {"ntType", 0, "Regional"},
    {"ntIdentCode", 0, 100},
    {"areaFldLen", 0, 4},
    {"zoneFldLen", 0, 2},
    {"silFldLen", 0, 4},
    {"numPresselOnMsg", 0, 3},
    {"numPresselOffMsg", 0, 4},
    {"nc1C", 0, 30},
    {"nc1T", 0, 10},
    {"nc2C", 0, 25},
    {"nc2T", 0, 60},
    {"nvC", 0, 5},
    {"nvT", 0, 6},
    {"nx1C", 0, 12},
    {"nx1T", 0, 4},
    {"nx2C", 0, 11},
    {"nx2T", 0, 7},
    {"nz1", 0, 9},
    {"nz2", 0, 8},
    {"nt", 0, 206},
    {"nd1", 0, 2},
    {"nd2", 0, 4},
    {"nw", 0, 7},
    {"ni", 0, 9},
    {"ne", 0, 20},
    {"nr", 0, 12},
    {"tc", 0, 30},
    {"td", 0, 25},
    {"tj", 0, 20},
    {"tn", 0, 3},
    {"ts", 0, 8},
    {"tt", 0, 40},
    {"ta", 0, 100},
    {"tb", 0, 5},
    {"tp", 0, 7},
    {"tw", 0, 90},
    {"ti", 0, 4},
    // Hunt parameters and trunked channel blocks.
    {"revalSmplIntvlMin", 0, 5},
    {"revalSmplIntvlSec", 0, 30},
    {"compHunt", 0, "Enabled"},
    {"normHuntChan", -1, 3},
    {"normHuntChan_chan", 0, 5},
    {"normHuntChan_cont", 0, "Timeshared"},
    {"normHuntChan_chan", 1, 150},
    {"normHuntChan_chan", 2, 399},
    {"normHuntChan_cont", 2, "Timeshared"},
    {"nonApplChanNum", -1, 2},
    {"nonApplChanNum_from", 0, 10},
    {"nonApplChanNum_to", 0, 20},
    {"nonApplChanNum_from", 1, 300},
    {"nonApplChanNum_to", 1, 310},
    {"trunkChanBlk", -1, 3},
    {"trunkChanBlk_chanStart", 0, 1},
    {"trunkChanBlk_chanStop", 0, 100},
    {"trunkChanBlk_rxFreq", 0, 420'012'500},
    {"trunkChanBlk_rxSpacing", 0, 25'000},
    {"trunkChanBlk_txFreq", 0, 430'012'500},
    {"trunkChanBlk_txSpacing", 0, 25'000},
    {"trunkChanBlk_chanStart", 1, 101},
    {"trunkChanBlk_chanStop", 1, 250},
    {"trunkChanBlk_rxFreq", 1, 425'005'000},
    {"trunkChanBlk_rxSpacing", 1, 25'000},
    {"trunkChanBlk_txFreq", 1, 435'005'000},
    {"trunkChanBlk_txSpacing", 1, 10'000},
    {"trunkChanBlk_txPower", 1, "Low"},
    {"trunkChanBlk_chanStart", 2, 251},
    {"trunkChanBlk_chanStop", 2, 400},
    {"trunkChanBlk_rxFreq", 2, 430'006'250},
    {"trunkChanBlk_rxSpacing", 2, 6'250},
    {"trunkChanBlk_txFreq", 2, 438'006'250},
    {"trunkChanBlk_txSpacing", 2, 6'250},
    {"trunkChanBlk_txPower", 2, "Low"},
});

const auto kKeptDefault = std::to_array<KeptDefault>({
    {"econTimeoutWithIgnOnMinTime", "a disabled timeout is 0 h 0 min 10 s"},
    {"econTimeoutWithIgnOffEnabled", "one economiser timeout must be on for the times to be sent"},
    {"primeEmergAdrPrefix", "the emergency address is given as a number of the own fleet"},
    {"primeEmergAdrIdent", "the emergency address is given as a number of the own fleet"},
    {"revalHunt", "a disabled revalidation hunt sends no interval"},
});

constexpr auto kNotHeld = std::to_array<const char*>({"lookupTable_accessStr"});
constexpr auto kIdentity = std::to_array<const char*>({"manfCode", "modelCode", "esn",
                                                       "chassisSrlNum"});

// A 136-174 MHz radio of fleet 2001 (numbers 20..89): two trunked blocks
// of 12.5 kHz channels with 4.5 MHz between receive and transmit, hunt
// channels in both blocks, two conventional channels, preset calls and
// status labels.
const auto kSample = std::to_array<FieldSetting>({
    {"radioType", 0, "Q7310-3XX(136-174MHz)"},
    {"chassisSrlNum", 0, "S0001234"},
    {"ownIndNum", 0, 25},
    {"pwrUpMsg", 0, "QPT DEMO"},
    {"trunkChanBlk", -1, 2},
    {"trunkChanBlk_chanStart", 0, 1},
    {"trunkChanBlk_chanStop", 0, 120},
    {"trunkChanBlk_rxFreq", 0, 165'012'500},
    {"trunkChanBlk_txFreq", 0, 160'512'500},
    {"trunkChanBlk_chanStart", 1, 121},
    {"trunkChanBlk_chanStop", 1, 200},
    {"trunkChanBlk_rxFreq", 1, 168'012'500},
    {"trunkChanBlk_txFreq", 1, 163'512'500},
    {"trunkChanBlk_txPower", 1, "Low"},
    {"normHuntChan", -1, 3},
    {"normHuntChan_chan", 0, 1},
    {"normHuntChan_chan", 1, 60},
    {"normHuntChan_chan", 2, 121},
    {"normHuntChan_cont", 2, "Timeshared"},
    {"convChan", -1, 2},
    {"convChan_accessNum", 0, 101},
    {"convChan_rxFreq", 0, 146'500'000},
    {"convChan_txFreq", 0, 146'500'000},
    {"convChan_accessNum", 1, 102},
    {"convChan_rxFreq", 1, 151'006'250},
    {"convChan_txFreq", 1, 155'606'250},
    {"convChan_txPower", 1, "Low"},
    {"despButtonCallStr", 0, "*0"},
    {"presetNum", -1, 3},
    {"presetNum_num", 0, 0},
    {"presetNum_label", 0, "OFFICE"},
    {"presetNum_callStr", 0, "20"},
    {"presetNum_num", 1, 1},
    {"presetNum_label", 1, "DEPOT"},
    {"presetNum_callStr", 1, "21"},
    {"presetNum_num", 2, 9},
    {"presetNum_label", 2, "EMERG"},
    {"presetNum_callStr", 2, "*9"},
    {"statLabels", -1, 4},
    {"statLabels_no", 0, 1},
    {"statLabels_msg", 0, "ON-ROUTE"},
    {"statLabels_no", 1, 2},
    {"statLabels_msg", 1, "ON-SCENE"},
    {"statLabels_no", 2, 3},
    {"statLabels_msg", 2, "BUSY"},
    {"statLabels_no", 3, 4},
    {"statLabels_msg", 3, "FREE"},
});

bool Apply(FI_BASE& item, const FieldSetting& s) {
  if (FI_ARRAY* array = item.AsArray()) {
    const auto* rows = std::get_if<std::int32_t>(&s.value);
    if (!rows || *rows < 0 || *rows > array->MaxRows()) return false;
    array->SetRowsInUse(*rows);
    return true;
  }
  if (!item.IsValidIndex(s.row)) return false;
  if (FI_INTEGER* number = item.AsInteger()) {
    const auto* stored = std::get_if<std::int32_t>(&s.value);
    return stored && number->SetValue(number->FromStored(*stored), s.row);
  }
  const auto* text = std::get_if<const char*>(&s.value);
  if (!text) return false;
  if (FI_STRING* string = item.AsString()) return string->SetValue(*text, s.row);
  if (FI_CHOICE* choice = item.AsChoice()) {
    const int position = choice->FindChoice(*text);
    return position >= 0 && choice->SetEnumPosition(position, s.row);
  }
  return false;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string ValueText(const FI_BASE& item, int index) {
  if (const FI_INTEGER* number = item.AsInteger())
    return std::to_string(number->GetStoredValue(index));
  if (const FI_STRING* string = item.AsString()) return Quoted(string->GetValue(index));
  if (const FI_CHOICE* choice = item.AsChoice()) return Quoted(choice->GetEnumString(index));
  return {};
}

}  // namespace

std::vector<FieldSetting> ApplySettings(FIELD_LIST& fields,
                                        std::span<const FieldSetting> settings) {
  std::vector<FieldSetting> refused;
  for (const FieldSetting& s : settings) {
    FI_BASE* item = fields.FindByIdentifier(s.identifier);
    if (!item || !Apply(*item, s)) refused.push_back(s);
  }
  return refused;
}

std::span<const FieldSetting> EveryFieldNonDefault() { return kEveryField; }
std::span<const KeptDefault> KeptAtDefault() { return kKeptDefault; }
std::span<const char* const> NotHeldByRadio() { return kNotHeld; }
std::span<const char* const> IdentityFields() { return kIdentity; }
std::span<const FieldSetting> SampleConfiguration() { return kSample; }

std::map<std::string, std::string> FieldValues(const FIELD_LIST& fields) {
  std::map<std::string, std::string> values;
  for (const FI_BASE& item : fields) {
    if (const FI_ARRAY* array = item.AsArray()) {
      values[item.Identifier() + ".rows"] = std::to_string(array->RowsInUse());
    } else if (const FI_ARRAY* owner = item.GetArray()) {
      for (int r = 0; r < owner->RowsInUse(); ++r)
        for (int e = 0; e < item.GetInUse(r); ++e)
          values[item.Identifier() + "[" + std::to_string(r * item.ElementsPerRow() + e) + "]"] =
              ValueText(item, r * item.ElementsPerRow() + e);
    } else {
      for (int e = 0; e < item.GetInUse(0); ++e)
        values[item.Identifier() + (e ? "[" + std::to_string(e) + "]" : "")] = ValueText(item, e);
    }
  }
  return values;
}

}  // namespace qpt
