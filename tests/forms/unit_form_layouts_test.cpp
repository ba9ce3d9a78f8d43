// The layouts of the unit forms beyond "Specification" and "Unit - Identity",
// on both displays: every label, every editor's cell, help page and level.
#include <gtest/gtest.h>

#include "form_layout_check.h"
#include "forms/edit_forms.h"

namespace qpt::test {
namespace {

using LayoutOfUnitForms = FormLayout;

TEST_F(LayoutOfUnitForms, AcquisitionData) {
  Check({kFormAcquisitionData,
         "Unit - Acquisition Data",
         {{"Acquisition Authorisation", 4, 1, true},
          {"(maximum of 8 definitions)", 4, 2, true},
          {"   Type         Code", 4, 3, true},
          {"       NDD Preference Data", 37, 1, true},
          {"    (maximum of 4 definitions)", 37, 2, true},
          {"Field Length    Priority    Value", 37, 3, true},
          {"Home Zone", 5, 15}},
         {{"acqAuthrn_type", 0, 4 + 2, 5, 22, 0},
          {"acqAuthrn_code", 0, 4 + 16, 5, 23, 0},
          {"nddPrefData_fldLen", 0, 37 + 5, 5, 24, 0},
          {"nddPrefData_priority", 0, 37 + 18, 5, 24, 0},
          {"nddPrefData_value", 0, 37 + 28, 5, 24, 0},
          {"homeZone", 0, 24, 15, 25, 0}}});
}

TEST_F(LayoutOfUnitForms, PresetCalls) {
  Check({kFormPresetCalls,
         "Unit - Preset Calls",
         {{"DESP Button Call String", 4, 1},
          {" Preset Call numbers (maximum of 100 definitions)", 3, 3, true},
          {" Preset Number      Label            Call String", 3, 4, true}},
         {{"despButtonCallStr", 0, 31, 1, 26, 0},
          {"presetNum_num", 0, 3 + 3, 6, 27, 0},
          {"presetNum_label", 0, 3 + 17, 6, 28, 0},
          {"presetNum_callStr", 0, 3 + 30, 6, 29, 0}}});
}

TEST_F(LayoutOfUnitForms, StatusLabels) {
  Check({kFormStatusLabels,
         "Unit - Status Labels",
         {{"   Status", 25, 1, true}, {"   Value     Labels", 25, 2, true}},
         {{"statLabels_no", 0, 25 + 3, 4, 162, 0}, {"statLabels_msg", 0, 25 + 13, 4, 163, 0}}});
}

TEST_F(LayoutOfUnitForms, ConventionalChannels) {
  Check({kFormConventionalChannels,
         "Unit - Conventional Channels",
         {{"Hookswitch Monitor", 4, 1},
          {"Tx Inhibit On Busy", 4, 2},
          {"          Conventional Channels (Maximum of 10 definitions)", 4, 4, true},
          {"Access Number    Rx Frequency  Tx Frequency  Tx Power  Signalling", 4, 5, true},
          {" (101 - 110)          MHz           MHz", 4, 6, true}},
         {{"hookswitchMon", 0, 40, 1, 30, 2},
          {"txInhibitOnBusy", 0, 40, 2, 31, 2},
          {"convChan_accessNum", 0, 4 + 4, 8, 32, 2},
          {"convChan_rxFreq", 0, 4 + 19, 8, 33, 2},
          {"convChan_txFreq", 0, 4 + 34, 8, 34, 2},
          {"convChan_txPower", 0, 4 + 46, 8, 35, 2},
          {"convChan_siglng", 0, 4 + 58, 8, 36, 2}}});
}

TEST_F(LayoutOfUnitForms, Economiser) {
  Check({kFormEconomiser,
         "Unit - Economiser",
         {{"Economy Timeout With Ignition On", 4, 1},
          {"h", 49, 2},
          {"m", 55, 2},
          {"s", 61, 2},
          {"Economy Timeout With Ignition Off", 4, 4},
          {"h", 49, 5},
          {"m", 55, 5},
          {"s", 61, 5},
          {"Economy Backlighting", 4, 7}},
         {{"econTimeoutWithIgnOnEnabled", 0, 45, 1, 37, 2},
          {"econTimeoutWithIgnOnHrTime", 0, 45, 2, 37, 2},
          {"econTimeoutWithIgnOnMinTime", 0, 51, 2, 37, 2},
          {"econTimeoutWithIgnOnSecTime", 0, 57, 2, 37, 2},
          {"econTimeoutWithIgnOffEnabled", 0, 45, 4, 38, 2},
          {"econTimeoutWithIgnOffHrTime", 0, 45, 5, 38, 2},
          {"econTimeoutWithIgnOffMinTime", 0, 51, 5, 38, 2},
          {"econTimeoutWithIgnOffSecTime", 0, 57, 5, 38, 2},
          {"econBckltng", 0, 45, 7, 39, 2}}});
}

TEST_F(LayoutOfUnitForms, ExternalCallFacility) {
  Check({kFormExternalCallFacility,
         "Unit - External Call Facility",
         {{"ECR Call String", 4, 1},
          {"SOS Calls (Silent)", 4, 3},
          {"Number of SOS Retries", 4, 5},
          {"SOS Call Time limit", 4, 7},
          {"SOS Tx Time", 4, 8},
          {"SOS Rx Time", 4, 9}},
         {{"ecrCallStr", 0, 30, 1, 40, 2},
          {"sosCalls", 0, 30, 3, 41, 0},
          {"numOfRetries", 0, 30, 5, 42, 2},
          {"sosCallTimeLimit", 0, 30, 7, 43, 2},
          {"sosTxTime", 0, 30, 8, 44, 2},
          {"sosRxTime", 0, 30, 9, 45, 2}}});
}

TEST_F(LayoutOfUnitForms, ExternalAlert) {
  Check({kFormExternalAlert,
         "Unit - External Alert",
         {{"External Alert", 6, 1},
          {"Delay Time", 6, 3},
          {"sec", 42, 3},
          {"Active Time", 6, 4},
          {"sec", 42, 4},
          {"Cadence", 6, 6},
          {"Alert On All Calls", 6, 8},
          {"or", 7, 9},
          {"Alert On Emergency Calls", 6, 10},
          {"Alert On Speech Calls", 6, 11},
          {"Alert On Data Calls", 6, 12},
          {"Alert On Include Calls", 6, 13},
          {"Alert On Status Calls", 6, 14},
          {"Alert On Group Calls", 6, 15},
          {"Alert On Individual Calls", 6, 16}},
         {{"extAlert", 0, 36, 1, 46, 2},
          {"delayTime", 0, 36, 3, 47, 2},
          {"activeTime", 0, 36, 4, 48, 2},
          {"cadence", 0, 36, 6, 172, 2},
          {"alertOnAllCalls", 0, 36, 8, 50, 2},
          {"alertOnEmergCalls", 0, 36, 10, 51, 2},
          {"alertOnSpeechCalls", 0, 36, 11, 52, 2},
          {"alertOnDataCalls", 0, 36, 12, 53, 2},
          {"alertOnIncludeCalls", 0, 36, 13, 54, 2},
          {"alertOnStatusCalls", 0, 36, 14, 55, 2},
          {"alertOnGroupCalls", 0, 36, 15, 56, 2},
          {"alertOnIndCalls", 0, 36, 16, 57, 2}}});
}

TEST_F(LayoutOfUnitForms, DiallingFacilities) {
  Check({kFormDiallingFacilities,
         "Unit - Dialling Facilities",
         {{"PABX Calls", 4, 0},
          {"PSTN Calls", 4, 1},
          {"Interfleet Calls", 4, 2},
          {"Interfleet Group Calls", 4, 3},
          {"ALLI Calls", 4, 4},
          {"Network Operator Service Calls", 4, 5},
          {"Abbreviated Dialling", 4, 7},
          {"Abbreviated Dialling Limit", 4, 8},
          {"Technician Calls", 4, 10},
          {"Status Calls", 4, 12},
          {"Data Calls", 4, 13},
          {"Divert Own Calls", 4, 15},
          {"Divert Third Party Calls", 4, 16},
          {"Queue Incoming Calls", 4, 18},
          {"Don't Disturb", 4, 19},
          {"Direct Despatcher Calls", 4, 20}},
         {{"pabxCalls", 0, 40, 0, 58, 2},
          {"pstnCalls", 0, 40, 1, 59, 2},
          {"interfleetCalls", 0, 40, 2, 60, 2},
          {"interfleetGpCalls", 0, 40, 3, 61, 2},
          {"alliCalls", 0, 40, 4, 62, 4},
          {"ntOpServCalls", 0, 40, 5, 63, 4},
          {"abbrevDial", 0, 40, 7, 64, 2},
          {"abbrevDiallingLmt", 0, 40, 8, 65, 2},
          {"techAccess", 0, 40, 10, 66, 6},
          {"statusCalls", 0, 40, 12, 67, 2},
          {"dataCalls", 0, 40, 13, 68, 2},
          {"divertOwnCalls", 0, 40, 15, 69, 2},
          {"divertThirdPartyCalls", 0, 40, 16, 70, 4},
          {"qIncomingCalls", 0, 40, 18, 71, 2},
          {"dontDisturb", 0, 40, 19, 72, 2},
          {"drctDespCalls", 0, 40, 20, 73, 2}}});
}

TEST_F(LayoutOfUnitForms, MiscellaneousControls) {
  Check({kFormMiscellaneousControls,
         "Unit - Miscellaneous Controls",
         {{"FCN Button Function", 4, 1},
          {"FCN Button Operation", 4, 2},
          {"FCN Button Call String", 4, 3},
          {"Normal Backlighting Level", 4, 5},
          {"Callback Facility", 4, 7},
          {"Tone Set", 4, 9},
          {"Default Tone Level", 4, 10},
          {"Keypress Confidence Tones", 4, 11},
          {"Power-up Message", 4, 13},
          {"Test Mode on Power-up", 4, 14},
          {"Value of INFO in RQR", 4, 16},
          {"PTT Initiation of Call", 4, 18}},
         {{"fcnButtonFcn", 0, 40, 1, 74, 2},
          {"fcnButtonOpn", 0, 40, 2, 75, 2},
          {"fcnButtonCallStr", 0, 40, 3, 76, 2},
          {"normBckltngLevel", 0, 40, 5, 77, 2},
          {"callbackFclty", 0, 40, 7, 78, 2},
          {"toneSet", 0, 40, 9, 79, 2},
          {"defToneLvl", 0, 40, 10, 80, 2},
          {"keypressConfTones", 0, 40, 11, 81, 2},
          {"pwrUpMsg", 0, 40, 13, 82, 2},
          {"testModeOnPwrUp", 0, 40, 14, 83, 2},
          {"valueOfInfoInRqr", 0, 40, 16, 84, 2},
          {"pttInitCall", 0, 40, 18, 85, 2}}});
}

TEST_F(LayoutOfUnitForms, CciSetup) {
  Check({kFormCciSetup,
         "Unit - CCI Setup",
         {{"Port Parameters                 Port A            Port B", 5, 1},
          {"Baud Rate", 5, 3},
          {"Bits Per Character", 5, 4},
          {"Number of Stop Bits", 5, 5},
          {"Parity Type", 5, 6},
          {"Handshaking Mode", 5, 7},
          {"Other Setup", 5, 10},
          {"XON Character", 5, 12},
          {"hex", 45, 12},
          {"XOFF Character", 5, 13},
          {"hex", 45, 13}},
         {{"baudRate_PortA", 0, 37, 3, 170, 0},
          {"baudRate_PortB", 0, 56, 3, 170, 0},
          {"bitsPerCharPortA", 0, 37, 4, 164, 0},
          {"bitsPerCharPortB", 0, 56, 4, 164, 0},
          {"numStopBitsPortA", 0, 37, 5, 165, 0},
          {"numStopBitsPortB", 0, 56, 5, 165, 0},
          {"parityPortA", 0, 37, 6, 166, 0},
          {"parityPortB", 0, 56, 6, 166, 0},
          {"handshakingModePortA", 0, 37, 7, 167, 0},
          {"handshakingModePortB", 0, 56, 7, 167, 0},
          {"xOn", 0, 37, 12, 168, 0},
          {"xOff", 0, 37, 13, 169, 0}}});
}

}  // namespace
}  // namespace qpt::test
