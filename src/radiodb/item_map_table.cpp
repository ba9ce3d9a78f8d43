// The item map table, row for row.
#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "fields/field_list.h"
#include "fields/field_screen.h"
#include "radiodb/item_map.h"

namespace qpt {

namespace {

using K = MAP_ENTRY::Kind;
using namespace conv;

constexpr ItemMapBits kConverted{};
constexpr ItemMapBits Byte{0, 8};
constexpr ItemMapBits Word{0, 16};
constexpr ItemMapBits HighByte{8, 8};
constexpr ItemMapBits Bit(std::uint8_t n) { return {n, 1}; }
constexpr ItemMapBits Bits(std::uint8_t from, std::uint8_t to, std::uint8_t shift = 0) {
  return {from, static_cast<std::uint8_t>(to - from + 1), shift, 0};
}

constexpr std::uint8_t kNoWrite = MAP_NO_WRITE, kNoRead = MAP_NO_READ, kIdentity = MAP_IDENTITY;

const std::array kTable = std::to_array<ItemMapRow>({
    // Radio identity and band.
    {K::kEnum, 128, 1, Byte, "radioType"},
    {K::kInteger, 113, 1, kConverted, "manfCode", nullptr, kNoRead, nullptr, WriteBandCode},
    {K::kInteger, 122, 14, kConverted, "manfCode", nullptr, 0, ReadBandPlan, WriteBandPlan},
    {K::kInteger, 43, 6, Bits(40, 47), "manfCode", nullptr, kIdentity},
    {K::kInteger, 43, 6, Bits(32, 39), "modelCode", nullptr, kIdentity},
    {K::kInteger, 43, 6, Bits(24, 25, 16), "esn", nullptr, kIdentity},
    {K::kInteger, 43, 6, Bits(8, 23), "esn", nullptr, kIdentity},
    {K::kString, 132, 8, kConverted, "chassisSrlNum", nullptr, kIdentity, ReadSerialText,
     WriteSerialText, 8},
    {K::kEnum, 129, 1, Byte, "optBrdType"},
    // Fleet numbering.
    {K::kInteger, 1, 1, kConverted, "ftNumPref", nullptr, 0, ReadFleetPrefix, WriteFleetPrefix},
    {K::kInteger, 4, 2, kConverted, "ftIndNum", nullptr, 0, ReadFleetBase, WriteFleetBase},
    {K::kInteger, 6, 1, kConverted, "highIndNumInFt", nullptr, 0, ReadIndividualDigits,
     WriteIndividualDigits},
    {K::kInteger, 8, 2, kConverted, "highIndNumInFt", nullptr, 0, ReadHighestIndividual,
     WriteHighestIndividual},
    {K::kInteger, 5, 2, kConverted, "ftGpNum", nullptr, 0, ReadGroupBase, WriteGroupBase},
    {K::kInteger, 7, 1, kConverted, "highGpNumInFt", nullptr, 0, ReadGroupDigits,
     WriteGroupDigits},
    {K::kInteger, 9, 2, kConverted, "highGpNumInFt", nullptr, 0, ReadHighestGroup,
     WriteHighestGroup},
    {K::kInteger, 13, 2, kConverted, "primeDespNum", nullptr, 0, ReadDispatcher,
     WriteDispatcher},
    {K::kInteger, 15, 3, kConverted, "primeEmergAdrNumber", nullptr, 0, ReadEmergencyAddress,
     WriteEmergencyAddress},
    {K::kEnum, 130, 1, Bits(0, 2), "diallingScheme"},
    {K::kEnum, 83, 1, Byte, "foacsu"},
    {K::kInteger, 84, 2, Word, "defCallTimeLimit"},
    {K::kInteger, 85, 2, Word, "defEmergCallTimeLimit"},
    {K::kEnum, 109, 1, Bit(2), "callTimeCountup"},
    {K::kInteger, 74, 2, Word, "tu"},
    // Network identity and parameters.
    {K::kEnum, 19, 1, Bit(7), "ntType"},
    {K::kInteger, 19, 1, Bits(0, 6), "ntIdentCode"},
    {K::kInteger, 18, 1, Byte, "areaFldLen"},
    {K::kInteger, 17, 1, Byte, "zoneFldLen"},
    {K::kInteger, 65, 1, Byte, "silFldLen"},
    {K::kInteger, 56, 1, Byte, "numPresselOnMsg"},
    {K::kInteger, 57, 1, Byte, "numPresselOffMsg"},
    {K::kInteger, 48, 2, HighByte, "nc1C"},
    {K::kInteger, 48, 2, Byte, "nc1T"},
    {K::kInteger, 49, 2, HighByte, "nc2C"},
    {K::kInteger, 49, 2, Byte, "nc2T"},
    {K::kInteger, 51, 2, HighByte, "nvC"},
    {K::kInteger, 51, 2, Byte, "nvT"},
    {K::kInteger, 52, 2, HighByte, "nx1C"},
    {K::kInteger, 52, 2, Byte, "nx1T"},
    {K::kInteger, 53, 2, HighByte, "nx2C"},
    {K::kInteger, 53, 2, Byte, "nx2T"},
    {K::kInteger, 54, 1, Byte, "nz1"},
    {K::kInteger, 55, 1, Byte, "nz2"},
    {K::kInteger, 50, 2, Word, "nt"},
    {K::kInteger, 92, 1, Byte, "nd1"},
    {K::kInteger, 93, 1, Byte, "nd2"},
    {K::kInteger, 95, 1, Byte, "nw"},
    {K::kInteger, 97, 1, Byte, "ni"},
    {K::kInteger, 94, 1, Byte, "ne"},
    {K::kInteger, 96, 1, Byte, "nr"},
    {K::kInteger, 66, 1, Byte, "tc"},
    {K::kInteger, 67, 1, Byte, "td"},
    {K::kInteger, 70, 1, Byte, "tj"},
    {K::kInteger, 71, 1, Byte, "tn"},
    {K::kInteger, 72, 1, Byte, "ts"},
    {K::kInteger, 73, 1, Byte, "tt"},
    {K::kInteger, 62, 1, Byte, "ta"},
    {K::kInteger, 98, 1, Byte, "tb"},
    {K::kInteger, 100, 1, Byte, "tp"},
    {K::kInteger, 76, 1, Byte, "tw"},
    {K::kInteger, 99, 1, Byte, "ti"},
    // Hunt parameters and channels.
    {K::kEnum, 124, 2, kConverted, "revalHunt", nullptr, 0, ReadRevalidation, WriteRevalidation},
    {K::kEnum, 31, 1, Byte, "compHunt"},
    {K::kInteger, 21, 64, kConverted, "normHuntChan_chan", nullptr, 0, ReadHuntChannels,
     WriteHuntChannels},
    {K::kInteger, 22, 1, kConverted, "normHuntChan_chan", nullptr, kNoRead, nullptr,
     WriteHuntChannelCount},
    {K::kInteger, 25, 40, kConverted, "nonApplChanNum_from", nullptr, 0, ReadExcludedChannels,
     WriteExcludedChannels},
    {K::kInteger, 23, 2, kConverted, "trunkChanBlk_chanStart", nullptr, kNoRead, nullptr,
     WriteFirstChannel},
    {K::kInteger, 24, 2, kConverted, "trunkChanBlk_chanStop", nullptr, 0, ReadLastChannel,
     WriteLastChannel},
    {K::kInteger, 101, 9, kConverted, "trunkChanBlk_chanStart", "trunkChanBlk", 0,
     ReadBlockStart, WriteBlockStart},
    {K::kInteger, 101, 9, kConverted, "trunkChanBlk_chanStop", "trunkChanBlk", kNoWrite,
     ReadBlockStop, nullptr},
    {K::kInteger, 101, 9, kConverted, "trunkChanBlk_rxFreq", "trunkChanBlk", 0,
     ReadBlockReceive, WriteBlockReceive},
    {K::kInteger, 101, 9, kConverted, "trunkChanBlk_rxSpacing", "trunkChanBlk", 0,
     ReadBlockReceiveSpacing, WriteBlockReceiveSpacing},
    {K::kInteger, 101, 9, kConverted, "trunkChanBlk_txFreq", "trunkChanBlk", 0,
     ReadBlockTransmit, WriteBlockTransmit},
    {K::kInteger, 101, 9, kConverted, "trunkChanBlk_txSpacing", "trunkChanBlk", 0,
     ReadBlockTransmitSpacing, WriteBlockTransmitSpacing},
    {K::kButt, 101, 9, kConverted, "trunkChanBlk_txPower", "trunkChanBlk", 0, ReadBlockPower,
     WriteBlockPower},
    {K::kInteger, 101, 9, kConverted, "trunkChanBlk_chanStart", nullptr, kNoRead, nullptr,
     WriteLastBlockMark},
    {K::kInteger, 121, 128, kConverted, "trunkChanBlk_rxFreq", nullptr, kNoRead, nullptr,
     WriteHarmonicMap},
    {K::kInteger, 104, 2, kConverted, "manfCode", nullptr, kNoRead, nullptr, WriteTwoZeroBytes},
    // Unit identity: own numbers and number ranges.
    {K::kInteger, 2, 2, kConverted, "ownIndNum", nullptr, 0, ReadOwnIndividual,
     WriteOwnIndividual},
    {K::kInteger, 3, 3, kConverted, "ownGpAdr_number", "ownGpAdr", 0, ReadOwnGroup,
     WriteOwnGroup},
    {K::kEnum, 20, 1, Byte, "ctrlCat"},
    {K::kEnum, 109, 1, Bit(0), "radioIsADesp"},
    {K::kInteger, 111, 1, Byte, "qSize"},
    {K::kInteger, 102, 2, kConverted, "numRngForIndCallsLowVal", nullptr, 0,
     ReadIndividualRange, WriteIndividualRange},
    {K::kInteger, 107, 2, kConverted, "numRngForIndCallsHighVal", nullptr, 0,
     ReadIndividualRange, WriteIndividualRange},
    {K::kInteger, 103, 2, kConverted, "numRngForGpCallsLowVal", nullptr, 0, ReadGroupRange,
     WriteGroupRange},
    {K::kInteger, 108, 2, kConverted, "numRngForGpCallsHighVal", nullptr, 0, ReadGroupRange,
     WriteGroupRange},
    // Acquisition data.
    {K::kInteger, 16, 16, kConverted, "acqAuthrn_code", nullptr, 0, ReadAcquisitionCodes,
     WriteAcquisitionCodes},
    {K::kInteger, 59, 12, kConverted, "nddPrefData_fldLen", nullptr, 0, ReadPrefixData,
     WritePrefixData},
    {K::kInteger, 82, 2, Word, "homeZone"},
    // Economiser.
    {K::kInteger, 116, 4, kConverted, "econTimeoutWithIgnOnHrTime", nullptr, 0,
     ReadEconomyOnTime, WriteEconomyOnTime},
    {K::kInteger, 116, 4, kConverted, "econTimeoutWithIgnOffHrTime", nullptr, 0,
     ReadEconomyOffTime, WriteEconomyOffTime},
    {K::kEnum, 120, 1, kConverted, "econTimeoutWithIgnOnEnabled", nullptr, 0, ReadEconomyEnable,
     WriteEconomyEnable},
    {K::kEnum, 120, 1, Bit(2), "econBckltng"},
    // External alert.
    {K::kInteger, 118, 4, Bits(24, 31), "delayTime"},
    {K::kInteger, 118, 4, Bits(16, 23), "activeTime"},
    {K::kEnum, 118, 4, Bits(8, 15), "cadence"},
    {K::kEnum, 118, 4, Bit(0), "alertOnEmergCalls"},
    {K::kEnum, 118, 4, Bit(1), "alertOnSpeechCalls"},
    {K::kEnum, 118, 4, Bit(2), "alertOnDataCalls"},
    {K::kEnum, 118, 4, Bit(5), "alertOnIncludeCalls"},
    {K::kEnum, 118, 4, Bit(6), "alertOnStatusCalls"},
    {K::kEnum, 118, 4, Bit(3), "alertOnGroupCalls"},
    {K::kEnum, 118, 4, Bit(4), "alertOnIndCalls"},
    {K::kEnum, 118, 4, kConverted, "extAlert", nullptr, 0, ReadExternalAlert,
     WriteExternalAlert},
    {K::kEnum, 118, 4, kConverted, "alertOnAllCalls", nullptr, 0, ReadAllCallsAlert,
     WriteNothing},
    // Dialling facilities.
    {K::kEnum, 112, 2, Bit(0), "pabxCalls"},
    {K::kEnum, 112, 2, Bit(11), "pstnCalls"},
    {K::kEnum, 112, 2, Bit(1), "interfleetCalls"},
    {K::kEnum, 12, 1, Byte, "interfleetGpCalls"},
    {K::kEnum, 112, 2, Bit(8), "alliCalls"},
    {K::kEnum, 112, 2, Bit(9), "ntOpServCalls"},
    {K::kEnum, 112, 2, Bit(10), "abbrevDial"},
    {K::kInteger, 14, 1, Byte, "abbrevDiallingLmt"},
    {K::kEnum, 112, 2, Bit(2), "techAccess"},
    {K::kEnum, 112, 2, Bit(7), "statusCalls"},
    {K::kEnum, 112, 2, Bit(3), "dataCalls"},
    {K::kEnum, 112, 2, Bit(5), "divertOwnCalls"},
    {K::kEnum, 112, 2, Bit(6), "divertThirdPartyCalls"},
    {K::kEnum, 112, 2, Bit(12), "qIncomingCalls"},
    {K::kEnum, 112, 2, Bit(4), "dontDisturb"},
    {K::kEnum, 109, 1, Bit(1), "drctDespCalls"},
    // Preset calls and status labels.
    {K::kString, 114, 50, kConverted, "despButtonCallStr", nullptr, 0, ReadCallString1,
     WriteCallString1},
    {K::kString, 133, 1600, kConverted, "presetNum_label", nullptr, 0, ReadPresetLabels,
     WritePresetLabels},
    {K::kString, 10, 1600, kConverted, "presetNum_callStr", nullptr, 0, ReadPresetCallStrings,
     WritePresetCallStrings},
    {K::kString, 134, 1600, kConverted, "statLabels_msg", nullptr, 0, ReadStatusLabels,
     WriteStatusLabels},
    // Function button and the external call facility.
    {K::kEnum, 117, 1, Byte, "fcnButtonFcn"},
    {K::kEnum, 120, 1, Bit(3), "fcnButtonOpn"},
    {K::kString, 114, 50, kConverted, "fcnButtonCallStr", nullptr, 0, ReadCallString2,
     WriteCallString2},
    {K::kString, 114, 50, kConverted, "ecrCallStr", nullptr, 0, ReadCallString3,
     WriteCallString3},
    {K::kEnum, 120, 1, Bit(0), "sosCalls"},
    {K::kInteger, 115, 4, Bits(16, 23), "numOfRetries"},
    {K::kInteger, 115, 4, Bits(24, 31), "sosCallTimeLimit"},
    {K::kInteger, 115, 4, Bits(8, 15), "sosTxTime"},
    {K::kInteger, 115, 4, Bits(0, 7), "sosRxTime"},
    // Option board serial ports: port A in bytes 0-1, port B in bytes 2-3.
    {K::kEnum, 135, 4, kConverted, "baudRate_PortA", nullptr, 0, ReadPortBits<0, 0, 8>,
     WritePortBits<0, 0>},
    {K::kEnum, 135, 4, kConverted, "baudRate_PortB", nullptr, 0, ReadPortBits<2, 0, 8>,
     WritePortBits<2, 0>},
    {K::kEnum, 135, 4, kConverted, "bitsPerCharPortA", nullptr, 0, ReadPortBits<1, 0, 1>,
     WritePortBits<1, 0>},
    {K::kEnum, 135, 4, kConverted, "bitsPerCharPortB", nullptr, 0, ReadPortBits<3, 0, 1>,
     WritePortBits<3, 0>},
    {K::kEnum, 135, 4, kConverted, "numStopBitsPortA", nullptr, 0, ReadPortBits<1, 3, 1>,
     WritePortBits<1, 3>},
    {K::kEnum, 135, 4, kConverted, "numStopBitsPortB", nullptr, 0, ReadPortBits<3, 3, 1>,
     WritePortBits<3, 3>},
    {K::kEnum, 135, 4, kConverted, "parityPortA", nullptr, 0, ReadPortBits<1, 1, 2>,
     WritePortBits<1, 1>},
    {K::kEnum, 135, 4, kConverted, "parityPortB", nullptr, 0, ReadPortBits<3, 1, 2>,
     WritePortBits<3, 1>},
    {K::kEnum, 135, 4, kConverted, "handshakingModePortA", nullptr, 0, ReadPortBits<1, 4, 2>,
     WritePortBits<1, 4>},
    {K::kEnum, 135, 4, kConverted, "handshakingModePortB", nullptr, 0, ReadPortBits<3, 4, 2>,
     WritePortBits<3, 4>},
    {K::kString, 136, 1, kConverted, "xOn", nullptr, 0, ReadHexByte, WriteHexByte},
    {K::kString, 137, 1, kConverted, "xOff", nullptr, 0, ReadHexByte, WriteHexByte},
    // Interfleet lookup table and conventional channels.
    {K::kInteger, 11, 12, kConverted, "lookupTable_numPref", nullptr, 0, ReadLookupTable,
     WriteLookupTable},
    {K::kEnum, 125, 1, Bit(0), "hookswitchMon"},
    {K::kEnum, 125, 1, Bit(1), "txInhibitOnBusy"},
    {K::kInteger, 110, 50, kConverted, "convChan_rxFreq", nullptr, 0, ReadChannelReceive,
     WriteChannelReceive},
    {K::kInteger, 110, 50, kConverted, "convChan_txFreq", nullptr, 0, ReadChannelTransmit,
     WriteChannelTransmit},
    {K::kButt, 110, 50, kConverted, "convChan_txPower", nullptr, 0, ReadChannelPower,
     WriteChannelPower},
    {K::kButt, 110, 50, kConverted, "convChan_siglng", nullptr, 0, ReadChannelSignalling,
     WriteChannelSignalling},
    // Miscellaneous controls.
    {K::kEnum, 119, 1, Byte, "normBckltngLevel"},
    {K::kEnum, 120, 1, Bit(4), "callbackFclty"},
    {K::kEnum, 126, 1, Byte, "toneSet"},
    {K::kEnum, 120, 1, Bit(5), "defToneLvl"},
    {K::kEnum, 120, 1, Bit(6), "keypressConfTones"},
    {K::kString, 131, 25, kConverted, "pwrUpMsg", nullptr, 0, ReadPowerUpText,
     WritePowerUpText},
    {K::kEnum, 127, 1, Byte, "testModeOnPwrUp"},
    {K::kInteger, 40, 2, Word, "valueOfInfoInRqr"},
    {K::kEnum, 120, 1, Bit(7), "pttInitCall"},
});

// The conversions run against one context, shared by every entry.
ReadConvert Bind(const std::shared_ptr<MapContext>& ctx, ReadFn fn) {
  if (!fn) return {};
  return [ctx, fn](RADIO_ITEM& item, FI_BASE& field, int row) { fn(*ctx, item, field, row); };
}

WriteConvert Bind(const std::shared_ptr<MapContext>& ctx, WriteFn fn) {
  if (!fn) return {};
  return [ctx, fn](FI_BASE& field, RADIO_ITEM& item, int row) { fn(*ctx, field, item, row); };
}

template <class Field>
Field* Resolve(FIELD_LIST& fields, const char* id) {
  Field* field = fields.FindAs<Field>(id);
  if (!field) ShowFieldError("ERROR! FieldIdentifier %s does not exist", id);
  return field;
}

std::unique_ptr<MAP_ENTRY> MakeEntry(const ItemMapRow& row, FIELD_LIST& fields,
                                     const std::shared_ptr<MapContext>& ctx) {
  FI_ARRAY* array = nullptr;
  if (row.array) {
    array = fields.FindAs<FI_ARRAY>(row.array);
    if (!array) {
      ShowFieldError("ERROR! ArrayIdentifier %s does not exist", row.array);
      return nullptr;
    }
  }
  const ItemMapBits& b = row.bits;
  switch (row.kind) {
    case K::kInteger:
      if (auto* f = Resolve<FI_INTEGER>(fields, row.field))
        return std::make_unique<MAP_INTEGER>(row.item, row.size, b.offset, b.width, *f, b.shift,
                                             b.mask, row.flags, Bind(ctx, row.read),
                                             Bind(ctx, row.write), array);
      break;
    case K::kEnum:
      if (auto* f = Resolve<FI_ENUM>(fields, row.field))
        return std::make_unique<MAP_ENUM>(row.item, row.size, b.offset, b.width, *f, b.shift,
                                          b.mask, row.flags, Bind(ctx, row.read),
                                          Bind(ctx, row.write), array);
      break;
    case K::kButt:
      if (auto* f = Resolve<FI_BUTT>(fields, row.field))
        return std::make_unique<MAP_BUTT>(row.item, row.size, b.offset, b.width, *f, b.shift,
                                          b.mask, row.flags, Bind(ctx, row.read),
                                          Bind(ctx, row.write), array);
      break;
    case K::kString:
      if (auto* f = Resolve<FI_STRING>(fields, row.field))
        return std::make_unique<MAP_STRING>(row.item, TextKind::kNone, row.size, 0, row.maxChars,
                                            *f, row.flags, Bind(ctx, row.read),
                                            Bind(ctx, row.write), array);
      break;
  }
  return nullptr;
}

}  // namespace

const ItemMapRow* ItemMapTable(std::size_t& count) {
  count = kTable.size();
  return kTable.data();
}

std::vector<std::uint8_t> RadioTypeItems() {
  std::vector<std::uint8_t> items;
  for (const ItemMapRow& row : kTable) {
    const bool tells = std::string_view(row.field) == "radioType" || row.read == conv::ReadBandPlan;
    if (tells && std::find(items.begin(), items.end(), row.item) == items.end()) {
      items.push_back(row.item);
    }
  }
  return items;
}

std::vector<std::uint8_t> IdentityItems() {
  std::vector<std::uint8_t> items;
  for (const ItemMapRow& row : kTable) {
    if ((row.flags & kIdentity) && std::find(items.begin(), items.end(), row.item) == items.end()) {
      items.push_back(row.item);
    }
  }
  return items;
}

void BuildItemMap(MAPLIST& map, FIELD_LIST& fields) {
  map.ClearEntries();
  auto ctx = std::make_shared<MapContext>(fields, map.GetItemList());
  map.SetReadStart([ctx] { ctx->StartReading(); });
  for (const ItemMapRow& row : kTable)
    if (auto entry = MakeEntry(row, fields, ctx)) map.AddEntry(std::move(entry));
}

}  // namespace qpt
