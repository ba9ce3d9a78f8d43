// Own numbers, the number ranges for calls, the interfleet lookup table, and
// the acquisition codes and prefix data tables.
#include "radiodb/conversions.h"
#include "radiodb/item_bytes.h"
#include "fields/text_format.h"
#include "rules/common/fleet_numbering.h"
#include "rules/network/lookup_table_rules.h"

namespace qpt::conv {

namespace {

std::int32_t GroupOffsetOfFleet(const MapContext& ctx) {
  return FirstGroupNumber(ctx.StoredValue("highGpNumInFt"));
}

// A number given by the fleet prefix and the ident of a number within the
// own fleet, or by the prefix and ident as entered (3 bytes at offset).
struct Address {
  std::int32_t number, prefix, ident;
};

// The ident of a number is offset by the digit class of the fleet's highest
// group number, as reading takes it back.
void WriteGroupAddress(const MapContext& ctx, RADIO_ITEM& item, int at, const Address& a,
                  std::int32_t base) {
  if (a.number != 0) {
    item.OrData(at, static_cast<std::uint8_t>(ctx.StoredValue("ftNumPref") - kFleetPrefixBase));
    OrWord(item, at + 1, static_cast<std::uint32_t>(a.number + base - GroupOffsetOfFleet(ctx)));
  } else {
    item.OrData(at, static_cast<std::uint8_t>(a.prefix));
    OrWord(item, at + 1, static_cast<std::uint32_t>(a.ident));
  }
}

}  // namespace

void WriteOwnIndividual(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  OrWord(item, 0, static_cast<std::uint32_t>(ctx.IndividualIdent(ctx.StoredValue("ownIndNum"))));
  item.position = 2;
}

void ReadOwnIndividual(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ctx.SetStoredValue("ownIndNum", ctx.IndividualNumber(GetWord(item, 0)));
  item.position = 2;
}

// Row r at byte 3r.
void WriteOwnGroup(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int row) {
  const Address a{ctx.StoredValue("ownGpAdr_number", row), ctx.StoredValue("ownGpAdr_prefix", row),
                  ctx.StoredValue("ownGpAdr_ident", row)};
  WriteGroupAddress(ctx, item, 3 * row, a, ctx.GroupBase());
  item.position = 3 * ctx.RowsInUse("ownGpAdr");
}

void ReadOwnGroup(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int row) {
  const int at = 3 * row;
  const std::int32_t prefix = item.GetData(at);
  const std::int32_t ident = GetWord(item, at + 1);
  const std::int32_t highest = ctx.StoredValue("highGpNumInFt");
  const std::int32_t number = ident - ctx.GroupBase() + GroupOffsetOfFleet(ctx);
  const bool ownFleet = prefix + kFleetPrefixBase == ctx.StoredValue("ftNumPref") &&
                        number >= FirstGroupNumber(highest) && number <= highest;
  ctx.SetStoredValue("ownGpAdr_number", ownFleet ? number : 0, row);
  ctx.SetStoredValue("ownGpAdr_prefix", ownFleet ? 0 : prefix, row);
  ctx.SetStoredValue("ownGpAdr_ident", ownFleet ? 0 : ident, row);
  item.position = at + 3;
}

// Ranges: 0 stays 0, any other number is stored as its ident.
void WriteIndividualRange(MapContext& ctx, FI_BASE& field, RADIO_ITEM& item, int) {
  const std::int32_t n = ctx.StoredValue(field.Identifier());
  OrWord(item, 0, n == 0 ? 0u : static_cast<std::uint32_t>(ctx.IndividualIdent(n)));
  item.position = 2;
}

void ReadIndividualRange(MapContext& ctx, RADIO_ITEM& item, FI_BASE& field, int) {
  const std::uint16_t word = GetWord(item, 0);
  ctx.SetStoredValue(field.Identifier(),
                     word == 0 ? 0 : ctx.IndividualNumber(word));
  item.position = 2;
}

void WriteGroupRange(MapContext& ctx, FI_BASE& field, RADIO_ITEM& item, int) {
  const std::int32_t n = ctx.StoredValue(field.Identifier());
  OrWord(item, 0, n == 0 ? 0u : static_cast<std::uint32_t>(n + ctx.GroupBase() -
                                                           GroupOffsetOfFleet(ctx)));
  item.position = 2;
}

void ReadGroupRange(MapContext& ctx, RADIO_ITEM& item, FI_BASE& field, int) {
  const std::uint16_t word = GetWord(item, 0);
  ctx.SetStoredValue(field.Identifier(),
                     word == 0 ? 0 : word - ctx.GroupBase() + GroupOffsetOfFleet(ctx));
  item.position = 2;
}

// Two rows of 6 bytes: prefix, fleet base ident, ident of the highest
// number, flags (bit 2 group fleet, bit 1 three digits, bit 0 empty row).
namespace {
constexpr int kLookupRowBytes = 6;
constexpr int kLookupRows = 2;
constexpr std::uint8_t kLookupGroup = 0x04, kLookupThreeDigits = 0x02, kLookupEmpty = 0x01;
}  // namespace

void WriteLookupTable(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const int rows = ctx.RowsInUse("lookupTable");
  for (int r = 0; r < kLookupRows; ++r) {
    const int at = kLookupRowBytes * r;
    if (r >= rows) {
      item.OrData(at + 5, kLookupEmpty);
      continue;
    }
    const std::int32_t base = FleetBaseIdent(ctx.StoredValue("lookupTable_ftNum", r));
    const std::int32_t highest = ctx.StoredValue("lookupTable_highestNumInFt", r);
    const bool group = ctx.ChoiceText("lookupTable_ftType", r) == "Group";
    const HighestNumberCode code =
        CodeHighestNumber(group, highest, base, DigitClass(highest), false);
    if (!code.held) {
      const std::int32_t fleet = ctx.StoredValue("lookupTable_ftNum", r);
      ctx.CannotHoldNumber(
          FormatText("lookupTable_highestNumInFt[%d]", r), highest,
          FormatText("Highest Number in Fleet of lookup table row %d, %s fleet", r + 1,
                     group ? "a Group" : "an Individual"),
          LookupHighestLimits({highest, fleet, group}, ctx.ZveiDialling()));
    }
    item.OrData(at, static_cast<std::uint8_t>(
                        (ctx.StoredValue("lookupTable_numPref", r) - kFleetPrefixBase) & 0xFF));
    OrWord(item, at + 1, static_cast<std::uint32_t>(base));
    OrWord(item, at + 3, static_cast<std::uint32_t>(code.word));
    item.OrData(at + 5, static_cast<std::uint8_t>((group ? kLookupGroup : 0) |
                                                  (code.digitClass == 3 ? kLookupThreeDigits : 0)));
  }
  item.position = kLookupRowBytes * kLookupRows;
}

void ReadLookupTable(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  int r = 0;
  for (; r < ctx.MaxRows("lookupTable") && kLookupRowBytes * (r + 1) <= item.GetLength(); ++r) {
    const int at = kLookupRowBytes * r;
    const std::uint8_t flags = item.GetData(at + 5);
    if (flags & kLookupEmpty) break;
    const bool group = (flags & kLookupGroup) != 0;
    const bool three = (flags & kLookupThreeDigits) != 0;
    // The base of the fleet number the row keeps (even), as writing uses it.
    const std::int32_t fleet = FleetOfBaseIdent(GetWord(item, at + 1));
    const std::int32_t base = FleetBaseIdent(fleet);
    ctx.SetStoredValue("lookupTable_numPref", item.GetData(at) + kFleetPrefixBase, r);
    ctx.SetStoredValue("lookupTable_ftNum", fleet, r);
    ctx.SetChoiceByCode("lookupTable_ftType", group ? 1 : 0, r);
    const int digits = three ? 3 : 2;
    const std::int32_t offset = group ? GroupOffset(digits) : IndividualOffset(digits);
    ctx.SetStoredValue("lookupTable_highestNumInFt", GetWord(item, at + 3) - base + offset, r);
  }
  ctx.SetRowsInUse("lookupTable", r);
  item.position = item.GetLength();
}

// Acquisition codes: 8 rows of a word at 2r. Bit 15 marks a row in use,
// bits 12-13 hold the type code, bits 0-11 the code. Unused rows are 0.
namespace {
constexpr int kAcquisitionRows = 8;
constexpr std::uint16_t kRowInUse = 0x8000;
constexpr std::uint16_t kValueBits = 0x0FFF;
}  // namespace

void WriteAcquisitionCodes(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const int rows = std::min(ctx.RowsInUse("acqAuthrn"), kAcquisitionRows);
  for (int r = 0; r < rows; ++r) {
    const auto type = static_cast<std::uint32_t>(ctx.ChoiceCode("acqAuthrn_type", r) & 0x3);
    const auto code = static_cast<std::uint32_t>(ctx.StoredValue("acqAuthrn_code", r)) & kValueBits;
    OrWord(item, 2 * r, kRowInUse | type << 12 | code);
  }
  item.position = 2 * kAcquisitionRows;
}

void ReadAcquisitionCodes(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  int r = 0;
  for (; r < std::min(ctx.MaxRows("acqAuthrn"), kAcquisitionRows) && 2 * r + 2 <= item.GetLength();
       ++r) {
    const std::uint16_t word = GetWord(item, 2 * r);
    if (!(word & kRowInUse)) break;
    ctx.SetChoiceByCode("acqAuthrn_type", word >> 12 & 0x3, r);
    ctx.SetStoredValue("acqAuthrn_code", word & kValueBits, r);
  }
  ctx.SetRowsInUse("acqAuthrn", r);
  item.position = item.GetLength();
}

// Prefix data: 4 rows of 3 bytes at 3r. Byte 0 holds the priority in its
// high half and the field length in its low half; the word at 1 has bit 15
// set for a row in use and the value in bits 0-11. Unused rows are 0.
namespace {
constexpr int kPrefixRows = 4;
}  // namespace

void WritePrefixData(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const int rows = std::min(ctx.RowsInUse("nddPrefData"), kPrefixRows);
  for (int r = 0; r < rows; ++r) {
    const auto priority =
        static_cast<std::uint32_t>(ctx.StoredValue("nddPrefData_priority", r)) & 0xF;
    const auto length = static_cast<std::uint32_t>(ctx.StoredValue("nddPrefData_fldLen", r)) & 0xF;
    const auto value =
        static_cast<std::uint32_t>(ctx.StoredValue("nddPrefData_value", r)) & kValueBits;
    item.OrData(3 * r, static_cast<std::uint8_t>(priority << 4 | length));
    OrWord(item, 3 * r + 1, kRowInUse | value);
  }
  item.position = 3 * kPrefixRows;
}

void ReadPrefixData(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  int r = 0;
  for (; r < std::min(ctx.MaxRows("nddPrefData"), kPrefixRows) && 3 * r + 3 <= item.GetLength();
       ++r) {
    const std::uint16_t word = GetWord(item, 3 * r + 1);
    if (!(word & kRowInUse)) break;
    const std::uint8_t byte = item.GetData(3 * r);
    ctx.SetStoredValue("nddPrefData_priority", byte >> 4, r);
    ctx.SetStoredValue("nddPrefData_fldLen", byte & 0xF, r);
    ctx.SetStoredValue("nddPrefData_value", word & kValueBits, r);
  }
  ctx.SetRowsInUse("nddPrefData", r);
  item.position = item.GetLength();
}

}  // namespace qpt::conv
