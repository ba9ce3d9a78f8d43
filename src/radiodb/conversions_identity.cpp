// Radio identity and band: the band code and band plan the radio is told,
// the chassis serial number it reports.
#include <algorithm>
#include <string>

#include "fields/fi_string.h"
#include "radiodb/conversions.h"
#include "radiodb/item_bytes.h"
#include "rules/common/bands.h"
#include "rules/common/fleet_numbering.h"
#include "state/state.h"

namespace qpt::conv {

namespace {

constexpr std::uint16_t kRadioTypeItem = 128;

}  // namespace

bool NewFormatItems() { return newDatabaseFormat != 0; }

void WriteBandCode(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const RadioTypeBand* band = ctx.Band();
  item.SetData(0, static_cast<std::uint8_t>(band ? band->bandCode : 0));
  item.position = 1;
}

// Byte 0 and byte 7 hold bit 16 of the 5 kHz and the 6.25 kHz counts of f1,
// f2, f3 in bits 0-2; words at 1, 3, 5 and at 8, 10, 12 their low 16 bits.
void WriteBandPlan(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const RadioTypeBand* band = ctx.Band();
  const int at = item.position;
  for (int k = 0; band && k < 3; ++k) {
    const auto f = static_cast<std::uint32_t>(band->plan[static_cast<std::size_t>(k)]);
    const std::uint32_t m = f / kStep5k, p = f / kStep6k25;
    item.OrData(at, static_cast<std::uint8_t>((m >> 16 & 1u) << k));
    OrWord(item, at + 1 + 2 * k, m);
    item.OrData(at + 7, static_cast<std::uint8_t>((p >> 16 & 1u) << k));
    OrWord(item, at + 8 + 2 * k, p);
  }
  item.position = at + 14;
}

void ReadBandPlan(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  const int at = item.position;
  const RADIO_ITEM* typeItem = ctx.Item(kRadioTypeItem);
  if (typeItem && typeItem->GetLength() > 0) {
    const std::int32_t code = typeItem->GetData(0);
    if (FindRadioTypeBand(code) == nullptr) {
      // The radio told no type we know: find it by its band plan's f1.
      const std::int32_t f1 = ((item.GetData(at) & 1) << 16 | GetWord(item, at + 1)) * kStep5k;
      for (const RadioTypeBand& row : kRadioTypeBands)
        if (row.plan[0] == f1) ctx.SetChoiceByCode("radioType", row.radioTypeCode);
    }
  }
  if (!NewFormatItems()) {
    ctx.SetTextValue("chassisSrlNum", "0");
    ctx.SetChoiceByCode("diallingScheme", kDiallingMpt1343);
  }
  item.position = at + 14;
}

// The serial number's characters and a closing 0 byte.
void WriteSerialText(MapContext& ctx, FI_BASE& field, RADIO_ITEM& item, int) {
  const std::string text = ctx.TextValue(field.Identifier());
  item.Grow(static_cast<int>(text.size()) + 1);
  for (std::size_t k = 0; k < text.size(); ++k)
    item.SetData(static_cast<int>(k), static_cast<std::uint8_t>(text[k]));
  item.SetData(static_cast<int>(text.size()), 0);
  item.position = static_cast<int>(text.size()) + 1;
}

// Every byte but the last is the text (it stops early at a 0 byte and at the
// field's capacity).
void ReadSerialText(MapContext& ctx, RADIO_ITEM& item, FI_BASE& field, int) {
  const FI_STRING* s = field.AsString();
  const int capacity = s ? s->MaxLength() : 0;
  std::string text;
  for (int k = 0; k < item.GetLength() - 1 && k < capacity; ++k) {
    const std::uint8_t byte = item.GetData(k);
    if (byte == 0) break;
    text += static_cast<char>(byte);
  }
  ctx.SetTextValue(field.Identifier(), text);
  item.position = item.GetLength();
}

void WriteTwoZeroBytes(MapContext&, FI_BASE&, RADIO_ITEM& item, int) {
  item.SetData(0, 0);
  item.SetData(1, 0);
  item.position = 2;
}

}  // namespace qpt::conv
