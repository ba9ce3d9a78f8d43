// The network and fleet forms used on screen: fleet numbers bounding each
// other, the interfleet table's access strings, the network type's limits,
// the counters, the revalidation hunt, and the channel blocks with their
// overlaps, rasters and pushed starts.
#include <gtest/gtest.h>

#include "form_edit_check.h"
#include "forms/edit_forms.h"

namespace qpt::test {
namespace {

using NetworkFormEdits = FormEdits;

TEST_F(NetworkFormEdits, OwnFleetIdentity) {
  const EditCase cases[] = {
      {"fleet 6050 leaves one two-digit number", kFormOwnFleetIdentity,
       {"ftIndNum = 6050", "highIndNumInFt = 20"}, "highIndNumInFt", 0,
       {Text("21"), Key(K_ENTER)}, {"ERROR! Out of bounds - 21 is greater than 20"},
       {{"highIndNumInFt", 0, "20"}}},
      {"ZVEI ends two-digit fleets at 79", kFormOwnFleetIdentity,
       {"diallingScheme = \"ZVEI\"", "highIndNumInFt = 70"}, "highIndNumInFt", 0,
       {Text("85"), Key(K_ENTER)}, {"ERROR! Out of bounds - 85 is greater than 79"},
       {{"highIndNumInFt", 0, "70"}}},
      {"MPT1343 takes 85", kFormOwnFleetIdentity, {"highIndNumInFt = 70"}, "highIndNumInFt", 0,
       {Text("85"), Key(K_ENTER)}, {}, {{"highIndNumInFt", 0, "85"}}},
      {"150 is no fleet size", kFormOwnFleetIdentity, {}, "highIndNumInFt", 0,
       {Text("150"), Key(K_ENTER)}, {"ERROR! Out of bounds - 150 is less than 200"},
       {{"highIndNumInFt", 0, "89"}}},
      {"ZVEI takes 999 groups", kFormOwnFleetIdentity,
       {"diallingScheme = \"ZVEI\"", "highIndNumInFt = 70", "ftGpNum = 2100",
        "highGpNumInFt = 900"},
       "highGpNumInFt",
       0, {Text("999"), Key(K_ENTER)}, {}, {{"highGpNumInFt", 0, "999"}}},
      {"MPT1343 ends at 998", kFormOwnFleetIdentity,
       {"ftGpNum = 2100", "highGpNumInFt = 900"}, "highGpNumInFt", 0,
       {Text("999"), Key(K_ENTER)}, {"ERROR! Out of bounds - 999 is greater than 998"},
       {{"highGpNumInFt", 0, "900"}}},
      {"no group numbers: the fleet's group settings are cleared", kFormOwnFleetIdentity,
       {"ftGpNum = 2100", "highGpNumInFt = 99", "numRngForGpCallsLowVal = 90",
        "numRngForGpCallsHighVal = 99", "ownGpAdr_number[1] = 95"},
       "ftGpNum", 0, {Key(K_BACKSPACE), Key(K_BACKSPACE), Key(K_BACKSPACE), Key(K_BACKSPACE),
                      Text("0"), Key(K_ENTER)},
       {},
       {{"ftGpNum", 0, "0"}, {"highGpNumInFt", 0, "0"}, {"numRngForGpCallsLowVal", 0, "0"},
        {"numRngForGpCallsHighVal", 0, "0"}, {"ownGpAdr_number", 1, "0"}},
       {{"highGpNumInFt", 0}}},
      {"a '*9' number clears and locks prefix and ident", kFormOwnFleetIdentity,
       {"primeEmergAdrPrefix = 5", "primeEmergAdrIdent = 100"}, "primeEmergAdrNumber", 0,
       {Text("25"), Key(K_ENTER)}, {},
       {{"primeEmergAdrNumber", 0, "25"}, {"primeEmergAdrPrefix", 0, "0"},
        {"primeEmergAdrIdent", 0, "0"}},
       {{"primeEmergAdrPrefix", 0}, {"primeEmergAdrIdent", 0}}},
      {"and 0 opens them again", kFormOwnFleetIdentity, {"primeEmergAdrNumber = 25"},
       "primeEmergAdrNumber", 0, {Key(K_BACKSPACE), Key(K_BACKSPACE), Text("0"), Key(K_ENTER)},
       {}, {{"primeEmergAdrNumber", 0, "0"}}, {},
       {{"primeEmergAdrPrefix", 0}, {"primeEmergAdrIdent", 0}}},
      {"a prime despatcher inside the fleet", kFormOwnFleetIdentity, {}, "primeDespNum", 0,
       {Text("90"), Key(K_ENTER)}, {"ERROR! Out of bounds - 90 is greater than 89"},
       {{"primeDespNum", 0, "0"}}},
      {"270 s is below the minutes", kFormOwnFleetIdentity, {}, "defCallTimeLimit", 0,
       {Text("270"), Key(K_ENTER)}, {"ERROR! Out of bounds - 270 is less than 300"},
       {{"defCallTimeLimit", 0, "60"}}},
      {"330 s is no whole minute", kFormOwnFleetIdentity, {}, "defCallTimeLimit", 0,
       {Text("330"), Key(K_ENTER)}, {"ERROR! Out of bounds - 330 is not a multiple of 60"},
       {{"defCallTimeLimit", 0, "60"}}},
      {"360 s is", kFormOwnFleetIdentity, {}, "defCallTimeLimit", 0,
       {Text("360"), Key(K_ENTER)}, {}, {{"defCallTimeLimit", 0, "360"}}},
  };
  for (const EditCase& c : cases) Check(c, 0);
}

TEST_F(NetworkFormEdits, LookupTable) {
  const EditCase cases[] = {
      {"F2 makes the first other fleet", kFormLookupTable, {}, "lookupTable_numPref", 0,
       {Key(K_F2)}, {},
       {{"lookupTable_numPref", 0, "200"}, {"lookupTable_ftNum", 0, "2001"},
        {"lookupTable_accessStr", 0, "\"200NN\""}},
       {{"lookupTable_accessStr", 0}}, {}, {{"lookupTable", 1}}},
      {"F2 on another column of the empty table: the access string is locked all the same",
       kFormLookupTable, {}, "lookupTable_highestNumInFt", 0, {Key(K_F2)}, {},
       {{"lookupTable_accessStr", 0, "\"200NN\""}}, {{"lookupTable_accessStr", 0}}, {},
       {{"lookupTable", 1}}},
      {"a fleet the highest number no longer fits: no access string", kFormLookupTable,
       {"lookupTable_ftNum[0] = 2001"}, "lookupTable_ftNum", 0,
       {Text("6050"), Key(K_ENTER)}, {},
       {{"lookupTable_ftNum", 0, "6050"}, {"lookupTable_accessStr", 0, "\"\""}}},
      {"fixed again, it comes back", kFormLookupTable,
       {"lookupTable_ftNum[0] = 6050"}, "lookupTable_ftNum", 0,
       {Text("2001"), Key(K_ENTER)}, {},
       {{"lookupTable_accessStr", 0, "\"200NN\""}}},
      {"a group fleet of three digits in row 1", kFormLookupTable,
       {"lookupTable_ftNum[0] = 2001", "lookupTable_ftType[1] = \"Group\""},
       "lookupTable_highestNumInFt", 1, {Text("950"), Key(K_ENTER)}, {},
       {{"lookupTable_accessStr", 1, "\"91NNN\""}}},
      {"two other fleets at most", kFormLookupTable,
       {"lookupTable_ftNum[0] = 2001", "lookupTable_ftNum[1] = 2002"}, "lookupTable_numPref", 1,
       {Key(K_F2)}, {"ERROR! Cannot insert row"}, {}, {}, {}, {{"lookupTable", 2}}},
  };
  for (const EditCase& c : cases) Check(c, 2);
}

TEST_F(NetworkFormEdits, NetworkIdentityAndParameters) {
  const EditCase cases[] = {
      {"a National identity code", kFormNetworkIdentity, {}, "ntIdentCode", 0,
       {Text("4"), Key(K_ENTER)}, {"ERROR! Out of bounds - 4 is greater than 3"},
       {{"ntIdentCode", 0, "1"}}},
      {"a Regional one takes 127", kFormNetworkIdentity, {"ntType = \"Regional\""},
       "ntIdentCode", 0, {Text("127"), Key(K_ENTER)}, {}, {{"ntIdentCode", 0, "127"}}},
      {"but not 128", kFormNetworkIdentity, {"ntType = \"Regional\""}, "ntIdentCode", 0,
       {Text("128"), Key(K_ENTER)}, {"ERROR! Out of bounds - 128 is greater than 127"},
       {{"ntIdentCode", 0, "1"}}},
      {"a SIL field of 2 bits", kFormNetworkIdentity, {}, "silFldLen", 0,
       {Text("2"), Key(K_ENTER)}, {"ERROR! Out of bounds - 2 is less than 3"},
       {{"silFldLen", 0, "0"}}},
      {"Regional keeps the area field at 7 until the form is closed", kFormNetworkIdentity, {},
       "ntType", 0, {Key(K_DOWN), Key(K_ESC), Text("y")},
       {"ERROR! Out of bounds - 7 is greater than 4"},
       {{"ntType", 0, "\"Regional\""}, {"areaFldLen", 0, "7"}}},
      {"NX1 up to NC1", kFormNetworkParameters, {}, "nx1C", 0, {Text("20"), Key(K_ENTER)}, {},
       {{"nx1C", 0, "20"}}},
      {"and no further", kFormNetworkParameters, {}, "nx1C", 0, {Text("21"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 21 is greater than 20"}, {{"nx1C", 0, "15"}}},
      {"NC1 below NX1 is taken for itself", kFormNetworkParameters, {}, "nc1C", 0,
       {Text("10"), Key(K_ENTER)}, {}, {{"nc1C", 0, "10"}, {"nx1C", 0, "15"}}},
      {"NT in steps of 103", kFormNetworkParameters, {}, "nt", 0, {Text("200"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 200 is not a multiple of 103"}, {{"nt", 0, "103"}}},
      {"206 is one", kFormNetworkParameters, {}, "nt", 0, {Text("206"), Key(K_ENTER)}, {},
       {{"nt", 0, "206"}}},
  };
  for (const EditCase& c : cases) Check(c, 4);
}

// Two blocks far apart: 1-100 at 136.0125 MHz, 101-200 at 150.0125 MHz.
const std::vector<std::string> kTwoBlocks = {
    "trunkChanBlk_rxFreq[0] = 136.0125", "trunkChanBlk_txFreq[0] = 146.0125",
    "trunkChanBlk_chanStop[0] = 100",    "trunkChanBlk_chanStop[1] = 200",
    "trunkChanBlk_rxFreq[1] = 150.0125", "trunkChanBlk_txFreq[1] = 155.0125"};

TEST_F(NetworkFormEdits, TrunkedChannelBlocks) {
  constexpr const char* kReceiveOverlap =
      "No frequency range defined by a receive block may overlap the frequency range of any "
      "other receive block.";
  const EditCase cases[] = {
      {"a receive range touching block 0's", kFormTrunkedChannelBlocks, kTwoBlocks,
       "trunkChanBlk_rxFreq", 1, {Text("137.25"), Key(K_ENTER)}, {kReceiveOverlap},
       {{"trunkChanBlk_rxFreq", 1, "150.01250"}}},
      {"just past it", kFormTrunkedChannelBlocks, kTwoBlocks, "trunkChanBlk_rxFreq", 1,
       {Text("137.2625"), Key(K_ENTER)}, {}, {{"trunkChanBlk_rxFreq", 1, "137.26250"}}},
      {"a receive frequency off both rasters", kFormTrunkedChannelBlocks, kTwoBlocks,
       "trunkChanBlk_rxFreq", 0, {Text("136.003"), Key(K_ENTER)},
       {"ERROR! RX FREQUENCY must be a multiple of 5 or 6.25 KHz."},
       {{"trunkChanBlk_rxFreq", 0, "136.01250"}}},
      {"on the 5 kHz raster", kFormTrunkedChannelBlocks, kTwoBlocks, "trunkChanBlk_rxFreq", 0,
       {Text("136.005"), Key(K_ENTER)}, {}, {{"trunkChanBlk_rxFreq", 0, "136.00500"}}},
      {"a spacing off the 6.25 kHz raster of its frequency", kFormTrunkedChannelBlocks,
       {"trunkChanBlk_rxFreq[0] = 136.00625", "trunkChanBlk_txFreq[0] = 146.0125"},
       "trunkChanBlk_rxSpacing", 0, {Text("10"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 10.00 is not a multiple of 6.25"},
       {{"trunkChanBlk_rxSpacing", 0, "12.50"}}},
      {"a stop pushes the next start", kFormTrunkedChannelBlocks, kTwoBlocks,
       "trunkChanBlk_chanStop", 0, {Text("150"), Key(K_ENTER)}, {},
       {{"trunkChanBlk_chanStop", 0, "150"}, {"trunkChanBlk_chanStart", 1, "151"},
        {"trunkChanBlk_chanStop", 1, "200"}}},
      {"blocks still at 0 MHz never overlap", kFormTrunkedChannelBlocks,
       {"trunkChanBlk_chanStop[0] = 100", "trunkChanBlk_chanStop[1] = 200"},
       "trunkChanBlk_chanStop", 0, {Text("50"), Key(K_ENTER)}, {},
       {{"trunkChanBlk_chanStart", 1, "51"}}},
      {"a new block starts after the last", kFormTrunkedChannelBlocks, kTwoBlocks,
       "trunkChanBlk_chanStart", 1, {Key(K_F2)}, {},
       {{"trunkChanBlk_chanStart", 2, "201"}, {"trunkChanBlk_chanStop", 2, "1023"}}, {}, {},
       {{"trunkChanBlk", 3}}},
      {"the one block cannot go", kFormTrunkedChannelBlocks, {}, "trunkChanBlk_chanStart", 0,
       {Key(K_F3)}, {"ERROR! Cannot delete this row"}, {}, {}, {}, {{"trunkChanBlk", 1}}},
  };
  for (const EditCase& c : cases) Check(c, 4);
}

TEST_F(NetworkFormEdits, HuntParameters) {
  const EditCase cases[] = {
      {"revalidation hunt off: the interval is 0 and locked", kFormHuntParameters,
       {"revalSmplIntvlMin = 5"}, "revalHunt", 0, {Key(K_DOWN)}, {},
       {{"revalHunt", 0, "\"Disabled\""}, {"revalSmplIntvlMin", 0, "0"},
        {"revalSmplIntvlSec", 0, "0"}},
       {{"revalSmplIntvlMin", 0}, {"revalSmplIntvlSec", 0}}},
      {"and on again", kFormHuntParameters, {"revalHunt = \"Disabled\""}, "revalHunt", 0,
       {Key(K_UP)}, {}, {{"revalHunt", 0, "\"Enabled\""}}, {},
       {{"revalSmplIntvlMin", 0}, {"revalSmplIntvlSec", 0}}},
      {"0 m 5 s is too short", kFormHuntParameters, {}, "revalSmplIntvlSec", 0,
       {Key(K_BACKSPACE), Key(K_BACKSPACE), Text("5"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 5 is less than 10"}, {{"revalSmplIntvlSec", 0, "10"}}},
      {"30 m 10 s too long", kFormHuntParameters, {"revalSmplIntvlMin = 30",
                                                    "revalSmplIntvlSec = 0"},
       "revalSmplIntvlSec", 0, {Text("10"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 10 is greater than 0"}, {{"revalSmplIntvlSec", 0, "0"}}},
      {"a hunt channel past the last block", kFormHuntParameters, kTwoBlocks,
       "normHuntChan_chan", 0, {Text("201"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 201 is greater than 200"}, {{"normHuntChan_chan", 0, "1"}}},
      // A new row's range starts at 1, below where it may: it must be set.
      {"non-applicable ranges ascend", kFormHuntParameters,
       {"nonApplChanNum_from[0] = 10", "nonApplChanNum_to[0] = 20", "nonApplChanNum_to[1] = 30"},
       "nonApplChanNum_from", 1, {Key(K_BACKSPACE), Text("15"), Key(K_ENTER)},
       {"ERROR! Out of bounds - 15 is less than 21"}, {{"nonApplChanNum_from", 1, "1"}}},
      {"21 is where the next may start", kFormHuntParameters,
       {"nonApplChanNum_from[0] = 10", "nonApplChanNum_to[0] = 20", "nonApplChanNum_to[1] = 30"},
       "nonApplChanNum_from", 1, {Key(K_BACKSPACE), Text("21"), Key(K_ENTER)}, {},
       {{"nonApplChanNum_from", 1, "21"}}},
  };
  for (const EditCase& c : cases) Check(c, 4);
}

}  // namespace
}  // namespace qpt::test
