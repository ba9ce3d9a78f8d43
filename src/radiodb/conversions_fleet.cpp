// Fleet numbering under MPT1327: numbers within the own fleet are stored as
// idents, offset by the fleet's base ident and the first number of its digit
// class. Read in table order, so the fleet numbers are known before the
// numbers coded against them.
#include "radiodb/conversions.h"
#include "radiodb/item_bytes.h"
#include "rules/common/fleet_numbering.h"
#include "rules/network/fleet_identity_rules.h"

namespace qpt::conv {

namespace {

// The digit class a highest number's range gives: the two-digit ranges
// 20..89 and 90..99; any other number goes as three digits.
int PreferredIndividualClass(std::int32_t highest) {
  return highest >= 20 && highest <= 89 ? 2 : 3;
}
int PreferredGroupClass(std::int32_t highest) { return highest >= 90 && highest <= 99 ? 2 : 3; }

HighestNumberCode HighestIndividualCode(const MapContext& ctx) {
  const std::int32_t highest = ctx.StoredValue("highIndNumInFt");
  return CodeHighestNumber(false, highest, ctx.FleetBase(), PreferredIndividualClass(highest),
                           false);
}

// A highest group number of 0 (no group fleet) goes as the word 0, which
// reads as 0.
HighestNumberCode HighestGroupCode(const MapContext& ctx) {
  const std::int32_t highest = ctx.StoredValue("highGpNumInFt");
  if (highest == 0) return {3, 0};
  return CodeHighestNumber(true, highest, ctx.GroupBase(), PreferredGroupClass(highest), true);
}

}  // namespace

void WriteFleetPrefix(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  item.OrData(0, static_cast<std::uint8_t>(ctx.StoredValue("ftNumPref") - kFleetPrefixBase));
  item.position = 1;
}

void ReadFleetPrefix(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ctx.SetStoredValue("ftNumPref", item.GetData(0) + kFleetPrefixBase);
  item.position = 1;
}

void WriteFleetBase(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  OrWord(item, 0, static_cast<std::uint32_t>(ctx.FleetBase()));
  item.position = 2;
}

void ReadFleetBase(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ctx.SetStoredValue("ftIndNum", FleetOfBaseIdent(GetWord(item, 0)));
  item.position = 2;
}

void WriteIndividualDigits(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  item.OrData(0, HighestIndividualCode(ctx).digitClass == 2 ? 1 : 0);
  item.position = 1;
}

void ReadIndividualDigits(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ctx.individualDigits = item.GetData(0) != 0 ? 2 : 3;
  item.position = 1;
}

void WriteHighestIndividual(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const HighestNumberCode code = HighestIndividualCode(ctx);
  if (!code.held) {
    const std::int32_t highest = ctx.StoredValue("highIndNumInFt");
    ctx.CannotHoldNumber("highIndNumInFt", highest, "Highest Individual Number in Fleet",
                         HighestIndividualLimits(highest, ctx.StoredValue("ftIndNum"),
                                                 ctx.ZveiDialling()));
  }
  OrWord(item, 0, static_cast<std::uint32_t>(code.word));
  item.position = 2;
}

void ReadHighestIndividual(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ctx.SetStoredValue("highIndNumInFt",
                     GetWord(item, 0) - ctx.FleetBase() + IndividualOffset(ctx.individualDigits));
  item.position = 2;
}

void WriteGroupBase(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  OrWord(item, 0, static_cast<std::uint32_t>(ctx.GroupBase()));
  item.position = 2;
}

void ReadGroupBase(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  // Below 2 the word names fleet 2000, which does not exist: no group fleet,
  // as 0 says (and as the group base of 0 it gives writes back).
  const std::uint16_t word = GetWord(item, 0);
  ctx.SetStoredValue("ftGpNum", word < 2 ? 0 : FleetOfBaseIdent(word));
  item.position = 2;
}

void WriteGroupDigits(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  item.OrData(0, HighestGroupCode(ctx).digitClass == 2 ? 1 : 0);
  item.position = 1;
}

void ReadGroupDigits(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ctx.groupDigits = item.GetData(0) != 0 ? 2 : 3;
  item.position = 1;
}

void WriteHighestGroup(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const HighestNumberCode code = HighestGroupCode(ctx);
  if (!code.held) {
    const std::int32_t highest = ctx.StoredValue("highGpNumInFt");
    ctx.CannotHoldNumber("highGpNumInFt", highest, "Highest Group Number in Fleet",
                         HighestGroupLimits(highest, ctx.StoredValue("ftGpNum"),
                                            ctx.ZveiDialling()));
  }
  OrWord(item, 0, static_cast<std::uint32_t>(code.word));
  item.position = 2;
}

void ReadHighestGroup(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  const std::uint16_t word = GetWord(item, 0);
  ctx.SetStoredValue("highGpNumInFt",
                     word == 0 ? 0 : word - ctx.GroupBase() + GroupOffset(ctx.groupDigits));
  item.position = 2;
}

void WriteDispatcher(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const std::int32_t number = ctx.StoredValue("primeDespNum");
  OrWord(item, 0, number == 0 ? 0u : static_cast<std::uint32_t>(ctx.IndividualIdent(number)));
  item.position = 2;
}

void ReadDispatcher(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  const std::uint16_t word = GetWord(item, 0);
  ctx.SetStoredValue("primeDespNum", word == 0 ? 0 : ctx.IndividualNumber(word));
  item.position = 2;
}

// Byte 0 the prefix, word at 1 the ident: of the own fleet's number when one
// is given, else the prefix and ident as entered.
void WriteEmergencyAddress(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const std::int32_t number = ctx.StoredValue("primeEmergAdrNumber");
  if (number != 0) {
    item.OrData(0, static_cast<std::uint8_t>(ctx.StoredValue("ftNumPref") - kFleetPrefixBase));
    OrWord(item, 1, static_cast<std::uint32_t>(ctx.IndividualIdent(number)));
  } else {
    item.OrData(0, static_cast<std::uint8_t>(ctx.StoredValue("primeEmergAdrPrefix")));
    OrWord(item, 1, static_cast<std::uint32_t>(ctx.StoredValue("primeEmergAdrIdent")));
  }
  item.position = 3;
}

void ReadEmergencyAddress(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  const std::int32_t prefix = item.GetData(0);
  const std::int32_t ident = GetWord(item, 1);
  const std::int32_t highest = ctx.StoredValue("highIndNumInFt");
  const std::int32_t number = ctx.IndividualNumber(ident);
  const bool ownFleet = prefix + kFleetPrefixBase == ctx.StoredValue("ftNumPref") &&
                        number >= FirstIndividualNumber(highest) && number <= highest;
  ctx.SetStoredValue("primeEmergAdrNumber", ownFleet ? number : 0);
  ctx.SetStoredValue("primeEmergAdrPrefix", ownFleet ? 0 : prefix);
  ctx.SetStoredValue("primeEmergAdrIdent", ownFleet ? 0 : ident);
  item.position = 3;
}

}  // namespace qpt::conv
