#include "fields/dictionary/dictionary_table.h"

#include <array>

namespace qpt::dictionary {

namespace {

constexpr std::uint8_t kL = bound_flag::kLower;
constexpr std::uint8_t kU = bound_flag::kUpper;
constexpr std::uint8_t kS = bound_flag::kStep;
constexpr std::uint8_t kD = bound_flag::kDefault;
constexpr std::uint8_t kLU = kL | kU;

constexpr Entry Num(const char* id, std::int32_t def, std::int32_t lower, std::int32_t upper,
                    std::int32_t step, std::uint8_t dynamic = 0) {
  Entry e{Kind::kNumber, id};
  e.defaultValue = def;
  e.lower = lower;
  e.upper = upper;
  e.step = step;
  e.dynamic = dynamic;
  return e;
}
// A count shown as is, in steps of 1.
constexpr Entry Count(const char* id, std::int32_t def, std::int32_t lower, std::int32_t upper,
                      std::uint8_t dynamic = 0) {
  return Num(id, def, lower, upper, 1, dynamic);
}
// Shown in MHz with 5 decimals, stored in Hz.
constexpr Entry Frequency(const char* id, std::uint8_t dynamic) {
  Entry e = Num(id, 0, 0, 0, 1, dynamic);
  e.scaleFlags = scale_flag::kMega;
  e.decimals = 5;
  return e;
}
// Shown in kHz with 2 decimals, stored in Hz.
constexpr Entry Spacing(const char* id, std::int32_t def, std::uint8_t dynamic) {
  Entry e = Num(id, def, 0, 0, 0, dynamic);
  e.scaleFlags = scale_flag::kKilo;
  e.decimals = 2;
  return e;
}
constexpr Entry ZeroEmpty(Entry e) {
  e.scaleFlags = static_cast<std::uint8_t>(e.scaleFlags | scale_flag::kZeroEmpty);
  return e;
}
constexpr Entry Text(const char* id, int maxLength, const char* def) {
  Entry e{Kind::kText, id};
  e.maxLength = maxLength;
  e.text = def;
  return e;
}
constexpr Entry DynamicText(const char* id, int maxLength) {
  Entry e = Text(id, maxLength, "");
  e.dynamic = kD;
  return e;
}
constexpr Entry Choice(Kind kind, const char* id, int width, const char* def,
                       std::span<const ChoiceDef> choices) {
  Entry e{kind, id};
  e.width = width;
  e.text = def;
  e.choices = choices;
  return e;
}
constexpr Entry List(const char* id, int width, const char* def,
                     std::span<const ChoiceDef> choices) {
  return Choice(Kind::kList, id, width, def, choices);
}
constexpr Entry Button(const char* id, int width, const char* def,
                       std::span<const ChoiceDef> choices) {
  return Choice(Kind::kButton, id, width, def, choices);
}
constexpr Entry Array(const char* id, int members, int maxRows, int minRows, int defaultRows) {
  Entry e{Kind::kArray, id};
  e.members = members;
  e.maxRows = maxRows;
  e.minRows = minRows;
  e.defaultRows = defaultRows;
  return e;
}

constexpr ChoiceDef kRadioTypes[] = {
    {"Q7310-2XX(66-88MHz)", 34},   {"Q7310-3XX(136-174MHz)", 35}, {"Q7310-4XX(175-235MHz)", 36},
    {"Q7310-5XX(400-470MHz)", 37}, {"Q7310-6XX(450-520MHz)", 38}, {"Q7310-7XX(330-360MHz)", 39}};
constexpr ChoiceDef kBoards[] = {{"No Board Fitted", 0},
                                 {"Handsfree Interface", 1},
                                 {"CCI/Line Interface", 2},
                                 {"Signalling Interface", 3}};
constexpr ChoiceDef kCtrlCat[] = {{"A", 1}, {"B", 2}, {"C", 4}, {"D", 8}};
// Enabled/Disabled in the four orders and codings the radio uses.
constexpr ChoiceDef kOn1Off0[] = {{"Enabled", 1}, {"Disabled", 0}};
constexpr ChoiceDef kOn0Off1[] = {{"Enabled", 0}, {"Disabled", 1}};
constexpr ChoiceDef kOff0On1[] = {{"Disabled", 0}, {"Enabled", 1}};
constexpr ChoiceDef kOff1On0[] = {{"Disabled", 1}, {"Enabled", 0}};
constexpr ChoiceDef kOff255On0[] = {{"Disabled", 255}, {"Enabled", 0}};
constexpr ChoiceDef kOn0Off255[] = {{"Enabled", 0}, {"Disabled", 255}};
constexpr ChoiceDef kAcqType[] = {{"Full", 0}, {"Area", 1}, {"Zone", 2}};
constexpr ChoiceDef kTxPower[] = {{"High", 1}, {"Low", 0}};
constexpr ChoiceDef kSignalling[] = {{"Off", 0}, {"On", 1}};
constexpr ChoiceDef kEconBacklight[] = {{"Dim", 1}, {"Off", 0}};
constexpr ChoiceDef kCadence[] = {{"Pulsed", 1}, {"Steady", 0}, {"Ringing", 2}};
constexpr ChoiceDef kFcnButton[] = {
    {"Auxiliary Output", 0}, {"External Alert", 1}, {"Preset Call", 2}, {"Disabled", 3}};
constexpr ChoiceDef kFcnOperation[] = {{"Momentary", 1}, {"Latching", 0}};
constexpr ChoiceDef kBacklight[] = {{"Full", 3}, {"Dim", 1}, {"Off", 0}};
constexpr ChoiceDef kToneSet[] = {{"Varn", 0}, {"MPT1343", 1}};
constexpr ChoiceDef kToneLevel[] = {{"Low", 0}, {"High", 1}};
constexpr ChoiceDef kTestMode[] = {{"Enabled", 2}, {"Disabled", 1}};
constexpr ChoiceDef kBaud[] = {{"600", 0}, {"1200", 1}, {"2400", 2}, {"4800", 3}, {"9600", 4}};
constexpr ChoiceDef kCharBits[] = {{"7", 0}, {"8", 1}};
constexpr ChoiceDef kStopBits[] = {{"1", 0}, {"2", 1}};
constexpr ChoiceDef kParity[] = {{"Even", 1}, {"Odd", 2}, {"None", 0}};
constexpr ChoiceDef kHandshake[] = {{"Hardware", 2}, {"Software", 1}, {"None", 0}};
constexpr ChoiceDef kFleetType[] = {{"Individual", 0}, {"Group", 1}};
constexpr ChoiceDef kDialling[] = {{"MPT1343", 1}, {"ZVEI", 2}, {"Number Presets", 4}};
constexpr ChoiceDef kFoacsu[] = {{"Disallowed", 255}, {"Allowed", 0}};
constexpr ChoiceDef kNetworkType[] = {{"National", 1}, {"Regional", 0}};
constexpr ChoiceDef kHuntMode[] = {{"Continuous", 0}, {"Timeshared", 1}};

constexpr Entry kEntries[] = {
    // Specification and unit identity.
    List("radioType", 21, "Q7310-3XX(136-174MHz)", kRadioTypes),
    Count("manfCode", 4, 0, 255),
    Count("modelCode", 2, 0, 15),
    Count("esn", 0, 0, 262143, kD),
    Text("chassisSrlNum", 8, "0"),
    List("optBrdType", 22, "No Board Fitted", kBoards),
    Count("ownIndNum", 20, 0, 0, kLU),
    Array("ownGpAdr", 3, 4, 4, 4),
    Count("ownGpAdr_number", 0, 0, 0, kLU),
    Count("ownGpAdr_prefix", 0, 0, 127),
    Count("ownGpAdr_ident", 0, 0, 8100, kL),
    List("ctrlCat", 1, "A", kCtrlCat),
    List("radioIsADesp", 13, "Disabled", kOn1Off0),
    Count("qSize", 20, 1, 20),
    Count("numRngForIndCallsLowVal", 20, 0, 0, kLU),
    Count("numRngForIndCallsHighVal", 89, 0, 0, kLU),
    Count("numRngForGpCallsLowVal", 0, 0, 0, kLU),
    Count("numRngForGpCallsHighVal", 0, 0, 0, kLU),
    // Acquisition, preset calls and status labels.
    Array("acqAuthrn", 2, 8, 0, 0),
    Button("acqAuthrn_type", 4, "Full", kAcqType),
    Count("acqAuthrn_code", 0, 0, 0, kU),
    Array("nddPrefData", 3, 4, 0, 0),
    Count("nddPrefData_fldLen", 1, 1, 0, kU),
    Count("nddPrefData_priority", 10, 1, 10),
    Count("nddPrefData_value", 1, 0, 0, kU),
    Count("homeZone", 0, 0, 0, kU),
    Text("despButtonCallStr", 31, ""),
    Array("presetNum", 3, 100, 0, 0),
    Count("presetNum_num", 0, 0, 99, kD),
    Text("presetNum_label", 8, ""),
    Text("presetNum_callStr", 31, ""),
    Array("statLabels", 2, 30, 0, 0),
    Count("statLabels_no", 0, 1, 30, kD),
    DynamicText("statLabels_msg", 8),
    // Conventional channels and economiser.
    List("hookswitchMon", 13, "Enabled", kOn1Off0),
    List("txInhibitOnBusy", 13, "Enabled", kOn1Off0),
    Array("convChan", 5, 10, 0, 0),
    Count("convChan_accessNum", 0, 101, 0, kD | kU),
    Frequency("convChan_rxFreq", kLU),
    Frequency("convChan_txFreq", kLU),
    Button("convChan_txPower", 4, "High", kTxPower),
    Button("convChan_siglng", 3, "Off", kSignalling),
    List("econTimeoutWithIgnOnEnabled", 13, "Enabled", kOn1Off0),
    Count("econTimeoutWithIgnOnHrTime", 1, 0, 18),
    Count("econTimeoutWithIgnOnMinTime", 0, 0, 0, kU),
    Count("econTimeoutWithIgnOnSecTime", 0, 0, 0, kLU),
    List("econTimeoutWithIgnOffEnabled", 13, "Enabled", kOn1Off0),
    Count("econTimeoutWithIgnOffHrTime", 0, 0, 18),
    Count("econTimeoutWithIgnOffMinTime", 1, 0, 0, kU),
    Count("econTimeoutWithIgnOffSecTime", 0, 0, 0, kLU),
    List("econBckltng", 7, "Off", kEconBacklight),
    // External call facility, external alert and dialling facilities.
    Text("ecrCallStr", 31, ""),
    List("sosCalls", 13, "Enabled", kOn1Off0),
    Count("numOfRetries", 20, 0, 255),
    Count("sosCallTimeLimit", 120, 10, 120),
    Count("sosTxTime", 8, 0, 120),
    Count("sosRxTime", 7, 0, 120),
    List("extAlert", 13, "Disabled", kOff0On1),
    Count("delayTime", 15, 0, 60),
    Count("activeTime", 10, 1, 60),
    List("cadence", 10, "Pulsed", kCadence),
    List("alertOnAllCalls", 13, "Enabled", kOn1Off0),
    List("alertOnEmergCalls", 13, "Enabled", kOn1Off0),
    List("alertOnSpeechCalls", 13, "Enabled", kOn1Off0),
    List("alertOnDataCalls", 13, "Enabled", kOn1Off0),
    List("alertOnIncludeCalls", 13, "Enabled", kOn1Off0),
    List("alertOnStatusCalls", 13, "Enabled", kOn1Off0),
    List("alertOnGroupCalls", 13, "Enabled", kOn1Off0),
    List("alertOnIndCalls", 13, "Enabled", kOn1Off0),
    List("pabxCalls", 13, "Enabled", kOn0Off1),
    List("pstnCalls", 13, "Enabled", kOn0Off1),
    List("interfleetCalls", 13, "Disabled", kOff1On0),
    List("interfleetGpCalls", 13, "Disabled", kOff255On0),
    List("alliCalls", 13, "Disabled", kOff1On0),
    List("ntOpServCalls", 13, "Disabled", kOff1On0),
    List("abbrevDial", 13, "Enabled", kOn0Off1),
    Count("abbrevDiallingLmt", 0, 0, 49),
    List("techAccess", 13, "Disabled", kOff1On0),
    List("statusCalls", 13, "Enabled", kOn0Off1),
    List("dataCalls", 13, "Enabled", kOn0Off1),
    List("divertOwnCalls", 13, "Enabled", kOn0Off1),
    List("divertThirdPartyCalls", 13, "Disabled", kOff1On0),
    List("qIncomingCalls", 13, "Enabled", kOn0Off1),
    List("dontDisturb", 13, "Enabled", kOn0Off1),
    List("drctDespCalls", 13, "Disabled", kOff0On1),
    // Miscellaneous controls and CCI set-up.
    List("fcnButtonFcn", 15, "Preset Call", kFcnButton),
    List("fcnButtonOpn", 9, "Latching", kFcnOperation),
    Text("fcnButtonCallStr", 31, ""),
    List("normBckltngLevel", 7, "Full", kBacklight),
    List("callbackFclty", 13, "Enabled", kOn1Off0),
    List("toneSet", 7, "Varn", kToneSet),
    List("defToneLvl", 7, "Low", kToneLevel),
    List("keypressConfTones", 13, "Enabled", kOn1Off0),
    Text("pwrUpMsg", 24, "VARN Q7310"),
    List("testModeOnPwrUp", 13, "Disabled", kTestMode),
    Count("valueOfInfoInRqr", 0, 0, 32767),
    List("pttInitCall", 13, "Enabled", kOn1Off0),
    List("baudRate_PortA", 4, "1200", kBaud),
    List("baudRate_PortB", 4, "1200", kBaud),
    List("bitsPerCharPortA", 1, "8", kCharBits),
    List("bitsPerCharPortB", 1, "8", kCharBits),
    List("numStopBitsPortA", 1, "1", kStopBits),
    List("numStopBitsPortB", 1, "1", kStopBits),
    List("parityPortA", 8, "None", kParity),
    List("parityPortB", 8, "None", kParity),
    List("handshakingModePortA", 8, "None", kHandshake),
    List("handshakingModePortB", 8, "None", kHandshake),
    Text("xOn", 2, "11"),
    Text("xOff", 2, "13"),
    // Interfleet lookup table and own fleet identity.
    Array("lookupTable", 5, 2, 0, 0),
    Count("lookupTable_numPref", 200, 200, 327),
    Count("lookupTable_ftNum", 2001, 2001, 6050),
    Button("lookupTable_ftType", 10, "Individual", kFleetType),
    Count("lookupTable_highestNumInFt", 79, 0, 0, kLU),
    Text("lookupTable_accessStr", 5, "200NN"),
    Count("ftNumPref", 200, 200, 327),
    Count("ftIndNum", 2001, 2001, 6050),
    Count("highIndNumInFt", 89, 0, 0, kLU),
    Count("ftGpNum", 0, 0, 0, kLU),
    Count("highGpNumInFt", 0, 0, 0, kLU),
    Count("primeDespNum", 0, 0, 0, kLU),
    Count("primeEmergAdrNumber", 0, 0, 0, kLU),
    Count("primeEmergAdrPrefix", 0, 0, 127),
    Count("primeEmergAdrIdent", 0, 0, 8100, kL),
    List("diallingScheme", 18, "MPT1343", kDialling),
    List("foacsu", 13, "Disallowed", kFoacsu),
    Num("defCallTimeLimit", 60, 0, 0, 0, kLU | kS),
    Num("defEmergCallTimeLimit", 60, 0, 0, 0, kLU | kS),
    Num("tu", 60, 0, 180, 30),
    List("callTimeCountup", 13, "Enabled", kOn1Off0),
    // Network identity and network parameters.
    List("ntType", 8, "National", kNetworkType),
    Count("ntIdentCode", 1, 0, 0, kU),
    Count("areaFldLen", 7, 0, 0, kU),
    Count("zoneFldLen", 3, 0, 0, kU),
    Count("silFldLen", 0, 0, 0, kLU),
    Count("numPresselOnMsg", 1, 1, 5),
    Count("numPresselOffMsg", 1, 1, 5),
    Count("nc1C", 20, 0, 255),
    Count("nc1T", 6, 0, 255),
    Count("nc2C", 15, 0, 255),
    Count("nc2T", 54, 0, 255),
    Count("nvC", 1, 1, 16),
    Count("nvT", 1, 1, 16),
    Count("nx1C", 15, 0, 0, kU),
    Count("nx1T", 2, 0, 0, kU),
    Count("nx2C", 10, 0, 0, kU),
    Count("nx2T", 3, 0, 0, kU),
    Count("nz1", 1, 1, 255),
    Count("nz2", 3, 1, 255),
    Num("nt", 103, 103, 1236, 103),
    Count("nd1", 3, 1, 5),
    Count("nd2", 5, 1, 5),
    Count("nw", 4, 1, 15),
    Count("ni", 4, 1, 255),
    Count("ne", 16, 1, 255),
    Count("nr", 8, 1, 255),
    Num("tc", 60, 10, 120, 10),
    Num("td", 60, 5, 70, 5),
    Num("tj", 60, 10, 60, 10),
    Count("tn", 7, 1, 10),
    Count("ts", 5, 1, 10),
    Num("tt", 60, 10, 60, 10),
    Count("ta", 60, 1, 255),
    Count("tb", 2, 1, 255),
    Count("tp", 5, 1, 255),
    Count("tw", 60, 1, 255),
    Count("ti", 2, 1, 255),
    // Hunt parameters and trunked channel blocks.
    List("revalHunt", 13, "Enabled", kOn1Off0),
    ZeroEmpty(Count("revalSmplIntvlMin", 0, 0, 0, kLU)),
    ZeroEmpty(Count("revalSmplIntvlSec", 10, 0, 0, kLU)),
    List("compHunt", 13, "Disabled", kOn0Off255),
    Array("normHuntChan", 2, 32, 1, 1),
    Count("normHuntChan_chan", 1, 0, 0, kLU),
    Button("normHuntChan_cont", 13, "Continuous", kHuntMode),
    Array("nonApplChanNum", 2, 10, 0, 0),
    Count("nonApplChanNum_from", 1, 0, 0, kLU),
    Count("nonApplChanNum_to", 1, 0, 0, kLU),
    Array("trunkChanBlk", 7, 30, 1, 1),
    Count("trunkChanBlk_chanStart", 0, 0, 0, kD | kLU),
    Count("trunkChanBlk_chanStop", 1023, 0, 0, kLU),
    Frequency("trunkChanBlk_rxFreq", kLU),
    Spacing("trunkChanBlk_rxSpacing", 12500, kLU | kS),
    Frequency("trunkChanBlk_txFreq", kLU),
    Spacing("trunkChanBlk_txSpacing", 12500, kLU | kS),
    Button("trunkChanBlk_txPower", 4, "High", kTxPower),
};

}  // namespace

std::span<const Entry> Entries() { return kEntries; }

}  // namespace qpt::dictionary
