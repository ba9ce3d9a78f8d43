// The conversions of the item map: what the radio stores differently from
// how a field shows it. Each reads (item -> fields) or writes (fields ->
// item) with the map list's contract: it starts at the item's position and
// leaves the position past what it used. Bytes are ORed in unless a
// conversion says SetData. Grouped by the items they serve.
#pragma once

#include "fields/fi_base.h"
#include "radiodb/map_context.h"

namespace qpt {

using ReadFn = void (*)(MapContext&, RADIO_ITEM&, FI_BASE&, int row);
using WriteFn = void (*)(MapContext&, FI_BASE&, RADIO_ITEM&, int row);

namespace conv {

// Identity and band (items 113, 122, 132).
void WriteBandCode(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void WriteBandPlan(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadBandPlan(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteSerialText(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadSerialText(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteTwoZeroBytes(MapContext&, FI_BASE&, RADIO_ITEM&, int);

// Fleet numbering (items 1, 4-9, 13, 15).
void WriteFleetPrefix(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadFleetPrefix(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteFleetBase(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadFleetBase(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteIndividualDigits(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadIndividualDigits(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteHighestIndividual(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadHighestIndividual(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteGroupBase(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadGroupBase(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteGroupDigits(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadGroupDigits(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteHighestGroup(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadHighestGroup(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteDispatcher(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadDispatcher(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteEmergencyAddress(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadEmergencyAddress(MapContext&, RADIO_ITEM&, FI_BASE&, int);

// Own numbers, number ranges and the interfleet lookup table (items 2, 3,
// 11, 102, 103, 107, 108).
void WriteOwnIndividual(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadOwnIndividual(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteOwnGroup(MapContext&, FI_BASE&, RADIO_ITEM&, int row);
void ReadOwnGroup(MapContext&, RADIO_ITEM&, FI_BASE&, int row);
void WriteIndividualRange(MapContext&, FI_BASE& field, RADIO_ITEM&, int);
void ReadIndividualRange(MapContext&, RADIO_ITEM&, FI_BASE& field, int);
void WriteGroupRange(MapContext&, FI_BASE& field, RADIO_ITEM&, int);
void ReadGroupRange(MapContext&, RADIO_ITEM&, FI_BASE& field, int);
void WriteLookupTable(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadLookupTable(MapContext&, RADIO_ITEM&, FI_BASE&, int);

// Acquisition codes and prefix data (items 16, 59).
void WriteAcquisitionCodes(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadAcquisitionCodes(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WritePrefixData(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadPrefixData(MapContext&, RADIO_ITEM&, FI_BASE&, int);

// Hunt and excluded channels, first and last channel (items 21-25).
void WriteHuntChannels(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadHuntChannels(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteHuntChannelCount(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void WriteExcludedChannels(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadExcludedChannels(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteFirstChannel(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void WriteLastChannel(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadLastChannel(MapContext&, RADIO_ITEM&, FI_BASE&, int);

// Trunked channel blocks, 9 bytes a row (item 101), and the harmonic map
// of their channels (item 121).
void WriteBlockStart(MapContext&, FI_BASE&, RADIO_ITEM&, int row);
void ReadBlockStart(MapContext&, RADIO_ITEM&, FI_BASE&, int row);
void ReadBlockStop(MapContext&, RADIO_ITEM&, FI_BASE&, int row);
void WriteBlockReceive(MapContext&, FI_BASE&, RADIO_ITEM&, int row);
void ReadBlockReceive(MapContext&, RADIO_ITEM&, FI_BASE&, int row);
void WriteBlockReceiveSpacing(MapContext&, FI_BASE&, RADIO_ITEM&, int row);
void ReadBlockReceiveSpacing(MapContext&, RADIO_ITEM&, FI_BASE&, int row);
void WriteBlockTransmit(MapContext&, FI_BASE&, RADIO_ITEM&, int row);
void ReadBlockTransmit(MapContext&, RADIO_ITEM&, FI_BASE&, int row);
void WriteBlockTransmitSpacing(MapContext&, FI_BASE&, RADIO_ITEM&, int row);
void ReadBlockTransmitSpacing(MapContext&, RADIO_ITEM&, FI_BASE&, int row);
void WriteBlockPower(MapContext&, FI_BASE&, RADIO_ITEM&, int row);
void ReadBlockPower(MapContext&, RADIO_ITEM&, FI_BASE&, int row);
void WriteLastBlockMark(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void WriteHarmonicMap(MapContext&, FI_BASE&, RADIO_ITEM&, int);

// Conventional channel slots (item 110).
void WriteChannelReceive(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadChannelReceive(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteChannelTransmit(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadChannelTransmit(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteChannelPower(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadChannelPower(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteChannelSignalling(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadChannelSignalling(MapContext&, RADIO_ITEM&, FI_BASE&, int);

// Timers and switches (items 116, 118, 120, 124).
void WriteRevalidation(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadRevalidation(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteEconomyOnTime(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadEconomyOnTime(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteEconomyOffTime(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadEconomyOffTime(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteEconomyEnable(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadEconomyEnable(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteExternalAlert(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadExternalAlert(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteNothing(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadAllCallsAlert(MapContext&, RADIO_ITEM&, FI_BASE&, int);

// Serial ports of the option board (item 135): the choice code of the
// entry's field at the port's byte (0 for port A, 2 for port B; +1 for the
// line settings byte), shifted to its bits.
template <int Byte, int Shift>
void WritePortBits(MapContext&, FI_BASE& field, RADIO_ITEM& item, int);
template <int Byte, int Shift, int Width>
void ReadPortBits(MapContext&, RADIO_ITEM& item, FI_BASE& field, int);
// Software handshake characters (items 136, 137).
void WriteHexByte(MapContext&, FI_BASE& field, RADIO_ITEM&, int);
void ReadHexByte(MapContext&, RADIO_ITEM&, FI_BASE& field, int);

// Texts (items 10, 114, 131, 133, 134).
void WriteCallString1(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadCallString1(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteCallString2(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadCallString2(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteCallString3(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadCallString3(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WritePresetCallStrings(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadPresetCallStrings(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WritePresetLabels(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadPresetLabels(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WriteStatusLabels(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadStatusLabels(MapContext&, RADIO_ITEM&, FI_BASE&, int);
void WritePowerUpText(MapContext&, FI_BASE&, RADIO_ITEM&, int);
void ReadPowerUpText(MapContext&, RADIO_ITEM&, FI_BASE&, int);

// Whether the items that only the current database format has are written.
bool NewFormatItems();

template <int Byte, int Shift>
void WritePortBits(MapContext& ctx, FI_BASE& field, RADIO_ITEM& item, int) {
  if (!NewFormatItems()) {
    item.position = 0;  // the item is left out
    return;
  }
  item.OrData(Byte, static_cast<std::uint8_t>(ctx.ChoiceCode(field.Identifier()) << Shift));
  item.position = item.valueSize;
}

template <int Byte, int Shift, int Width>
void ReadPortBits(MapContext& ctx, RADIO_ITEM& item, FI_BASE& field, int) {
  const int bits = item.GetData(Byte) >> Shift & ((1 << Width) - 1);
  ctx.SetChoiceByCode(field.Identifier(), bits);
  item.position = item.valueSize;
}

}  // namespace conv
}  // namespace qpt
