// The layouts of the network and fleet forms on both displays: every label,
// every editor's cell, help page and level.
#include <gtest/gtest.h>

#include "form_layout_check.h"
#include "forms/edit_forms.h"

namespace qpt::test {
namespace {

using LayoutOfNetworkForms = FormLayout;

TEST_F(LayoutOfNetworkForms, LookupTable) {
  Check({kFormLookupTable,
         "Unit - Lookup Table for 5 Digit Interfleet Calls",
         {{" Other Fleet Definitions (maximum of 2 definitions)", 2, 1, true},
          {" Number    Fleet     Fleet             Highest Number      5 Digit", 2, 2, true},
          {" Prefix    Number    Type              in Fleet            Access String", 2, 3,
           true}},
         {{"lookupTable_numPref", 0, 2 + 1, 5, 87, 2},
          {"lookupTable_ftNum", 0, 2 + 11, 5, 88, 2},
          {"lookupTable_ftType", 0, 2 + 21, 5, 89, 2},
          {"lookupTable_highestNumInFt", 0, 2 + 39, 5, 159, 2},
          {"lookupTable_accessStr", 0, 2 + 59, 5, 91, 2}}});
}

TEST_F(LayoutOfNetworkForms, OwnFleetIdentity) {
  Check({kFormOwnFleetIdentity,
         "Own Fleet Identity",
         {{"Fleet Number Prefix", 4, 0},
          {"Fleet Individual Number", 4, 2},
          {"Highest Individual Number in Fleet", 4, 3},
          {"Fleet Group Number", 4, 5},
          {"Highest Group Number in Fleet", 4, 6},
          {"Prime Despatcher Number ('*0')", 4, 8},
          {"Number or  Prefix/Ident (MPT1327)", 40, 10},
          {"Prime Emergency Address ('*9')", 4, 11},
          {"/", 59, 11},
          {"Dialling Scheme", 4, 13},
          {"Full Off Air Call Set Up", 4, 15},
          {"Default Call Time Limit", 4, 17},
          {"sec", 51, 17},
          {"Default Emergency Call Time Limit", 4, 18},
          {"sec", 51, 18},
          {"Data Call Time Limit", 4, 19},
          {"sec", 51, 19},
          {"Call Timer Count-up", 4, 20}},
         {{"ftNumPref", 0, 43, 0, 93, 0},
          {"ftIndNum", 0, 43, 2, 160, 0},
          {"highIndNumInFt", 0, 43, 3, 161, 0},
          {"ftGpNum", 0, 43, 5, 96, 0},
          {"highGpNumInFt", 0, 43, 6, 97, 0},
          {"primeDespNum", 0, 43, 8, 98, 0},
          {"primeEmergAdrNumber", 0, 43, 11, 99, 0},
          {"primeEmergAdrPrefix", 0, 54, 11, 100, 0},
          {"primeEmergAdrIdent", 0, 61, 11, 101, 0},
          {"diallingScheme", 0, 43, 13, 102, 0},
          {"foacsu", 0, 43, 15, 103, 0},
          {"defCallTimeLimit", 0, 43, 17, 104, 0},
          {"defEmergCallTimeLimit", 0, 43, 18, 105, 0},
          {"tu", 0, 43, 19, 142, 0},
          {"callTimeCountup", 0, 43, 20, 106, 0}}});
}

TEST_F(LayoutOfNetworkForms, NetworkIdentity) {
  Check({kFormNetworkIdentity,
         "Network - Identity",
         {{"Network Type", 4, 1},
          {"Network Identity Code", 4, 2},
          {"Area Field Length (LA)", 4, 4},
          {"Zone Field Length (LZ)", 4, 5},
          {"SIL  Field Length (LSIL)", 4, 6},
          {"Number of Pressel On  Messages (NPON)", 4, 8},
          {"Number of Pressel Off Messages (NPOFF)", 4, 9}},
         {{"ntType", 0, 51, 1, 107, 4},
          {"ntIdentCode", 0, 51, 2, 108, 4},
          {"areaFldLen", 0, 51, 4, 109, 4},
          {"zoneFldLen", 0, 51, 5, 110, 4},
          {"silFldLen", 0, 51, 6, 111, 4},
          {"numPresselOnMsg", 0, 51, 8, 112, 4},
          {"numPresselOffMsg", 0, 51, 9, 113, 4}}});
}

TEST_F(LayoutOfNetworkForms, NetworkParameters) {
  Check({kFormNetworkParameters,
         "Network - Parameters",
         {{"Continuous  Time-shared", 9, 0},
          {"NC1", 1, 1}, {"NC2", 1, 2}, {"NV", 1, 3}, {"NX1", 1, 4}, {"NX2", 1, 5},
          {"NZ1", 1, 7}, {"ND1", 28, 7}, {"NI", 54, 7},
          {"NZ2", 1, 8}, {"ND2", 28, 8}, {"NE", 54, 8},
          {"NT", 1, 9},  {"NW", 28, 9},  {"NR", 54, 9},
          {"TC", 1, 11}, {"sec", 15, 11}, {"TS", 28, 11}, {"sec", 40, 11},
          {"TP", 54, 11}, {"sec", 66, 11},
          {"TD", 1, 12}, {"min", 15, 12}, {"TT", 28, 12}, {"sec", 40, 12},
          {"TW", 54, 12}, {"sec", 66, 12},
          {"TJ", 1, 13}, {"sec", 15, 13}, {"TA", 28, 13}, {"sec", 40, 13},
          {"TI", 54, 13}, {"sec", 66, 13},
          {"TN", 1, 14}, {"sec", 15, 14}, {"TB", 28, 14}, {"sec", 40, 14}},
         {{"nc1C", 0, 12, 1, 114, 4}, {"nc1T", 0, 24, 1, 115, 4},
          {"nc2C", 0, 12, 2, 116, 4}, {"nc2T", 0, 24, 2, 117, 4},
          {"nvC", 0, 12, 3, 118, 4},  {"nvT", 0, 24, 3, 119, 4},
          {"nx1C", 0, 12, 4, 120, 4}, {"nx1T", 0, 24, 4, 121, 4},
          {"nx2C", 0, 12, 5, 122, 4}, {"nx2T", 0, 24, 5, 123, 4},
          {"nz1", 0, 9, 7, 124, 4},   {"nd1", 0, 35, 7, 127, 4}, {"ni", 0, 60, 7, 130, 4},
          {"nz2", 0, 9, 8, 125, 4},   {"nd2", 0, 35, 8, 128, 4}, {"ne", 0, 60, 8, 131, 4},
          {"nt", 0, 9, 9, 126, 4},    {"nw", 0, 35, 9, 129, 4},  {"nr", 0, 60, 9, 132, 4},
          {"tc", 0, 9, 11, 133, 4},   {"ts", 0, 35, 11, 137, 4}, {"tp", 0, 60, 11, 141, 4},
          {"td", 0, 9, 12, 134, 4},   {"tt", 0, 35, 12, 138, 4}, {"tw", 0, 60, 12, 143, 4},
          {"tj", 0, 9, 13, 135, 4},   {"ta", 0, 35, 13, 139, 4}, {"ti", 0, 60, 13, 144, 4},
          {"tn", 0, 9, 14, 136, 4},   {"tb", 0, 35, 14, 140, 4}}});
}

TEST_F(LayoutOfNetworkForms, HuntParameters) {
  Check({kFormHuntParameters,
         "Network - Hunt Parameters",
         {{"Revalidation Hunt", 3, 1},
          {"Revalidation Sampling Interval", 3, 2},
          {"m", 44, 2},
          {"s", 52, 2},
          {"Comprehensive Hunt", 3, 4},
          {"  Normal Hunt Channels", 2, 6, true},
          {"(Maximum of 32 channels)", 2, 7, true},
          {"   Channel      Type", 2, 8, true},
          {"Non Applicable Channels", 50, 6, true},
          {"Maximum of 10 blocks)", 50, 7, true},
          {"   From         To", 50, 8, true}},
         {{"revalHunt", 0, 40, 1, 145, 4},
          {"revalSmplIntvlMin", 0, 40, 2, 146, 4},
          {"revalSmplIntvlSec", 0, 48, 2, 146, 4},
          {"compHunt", 0, 40, 4, 147, 4},
          {"normHuntChan_chan", 0, 2 + 4, 10, 148, 4},
          {"normHuntChan_cont", 0, 2 + 13, 10, 149, 4},
          {"nonApplChanNum_from", 0, 50 + 3, 10, 150, 4},
          {"nonApplChanNum_to", 0, 50 + 15, 10, 151, 4}}});
}

TEST_F(LayoutOfNetworkForms, TrunkedChannelBlocks) {
  Check({kFormTrunkedChannelBlocks,
         "Network - Trunked Channel Blocks",
         {{"                        (maximum of 30 blocks)", 2, 1, true},
          {"   CHANNEL              RECEIVER               TRANSMITTER", 2, 2, true},
          {" Start  Stop     Frequency   Spacing    Frequency   Spacing   Power", 2, 3, true},
          {"                   MHz         KHz        MHz         KHz", 2, 4, true}},
         {{"trunkChanBlk_chanStart", 0, 2 + 1, 5, 152, 4},
          {"trunkChanBlk_chanStop", 0, 2 + 8, 5, 153, 4},
          {"trunkChanBlk_rxFreq", 0, 2 + 17, 5, 154, 4},
          {"trunkChanBlk_rxSpacing", 0, 2 + 29, 5, 155, 4},
          {"trunkChanBlk_txFreq", 0, 2 + 40, 5, 156, 4},
          {"trunkChanBlk_txSpacing", 0, 2 + 52, 5, 157, 4},
          {"trunkChanBlk_txPower", 0, 2 + 61, 5, 158, 4}}});
}

}  // namespace
}  // namespace qpt::test
