// Texts: the three call strings of item 114 and the preset call strings as
// packed digits; the preset and status labels as bytes closed by 0x0F; the
// power-up text.
#include <string>

#include "fields/field_screen.h"
#include "radiodb/conversions.h"
#include "radiodb/item_bytes.h"
#include "radiodb/packed_digits.h"
#include "state/state.h"

namespace qpt::conv {

namespace {

constexpr int kPresets = 100;
constexpr int kStatuses = 30;
constexpr std::uint8_t kLabelEnd = 0x0F;
constexpr const char* kCciSetupItem = "Unit - CCI Setup";
constexpr std::int32_t kCciBoard = 2;

// The row of a preset number, made when it has none yet. Rows stay in
// preset-number order, so the labels and the call strings of one preset
// meet in one row whichever of them the radio holds (the first preset
// conversion of a mapping run empties the table). -1 when the table is full.
void StartPresetRows(MapContext& ctx) {
  if (ctx.presetRowsStarted) return;
  ctx.SetRowsInUse("presetNum", 0);
  ctx.presetRowsStarted = true;
}

int PresetRow(MapContext& ctx, std::int32_t number) {
  const int rows = ctx.RowsInUse("presetNum");
  int at = 0;
  for (; at < rows; ++at) {
    const std::int32_t held = ctx.StoredValue("presetNum_num", at);
    if (held == number) return at;
    if (held > number) break;
  }
  if (!ctx.InsertRow("presetNum", at)) return -1;
  ctx.SetStoredValue("presetNum_num", number, at);
  return at;
}

// Labels of numbers first..first+count-1, each the row's label (or empty)
// and a 0x0F byte, written one after the other from byte 0. The bytes at 8k
// are cleared first.
void WriteLabels(MapContext& ctx, RADIO_ITEM& item, const char* array, const char* numberId,
                 const char* labelId, std::int32_t first, int count) {
  for (int k = 0; k < count; ++k) item.SetData(8 * k, 0);
  int at = 0;
  for (int k = 0; k < count; ++k) {
    const int row = ctx.RowHolding(array, numberId, first + k);
    const std::string label = row < 0 ? std::string() : ctx.TextValue(labelId, row);
    for (char c : label) item.SetData(at++, static_cast<std::uint8_t>(c));
    item.SetData(at++, kLabelEnd);
  }
  // The labels exist only in the current database format.
  item.position = NewFormatItems() ? at : 0;
}

// Calls take(k, label) for each label closed by 0x0F, k counting from 0. A
// text ends at a byte 0, as a text field holds it: the bytes from there to
// the 0x0F are not part of the label.
template <class Take>
void ReadLabels(RADIO_ITEM& item, int count, Take take) {
  std::string label;
  bool ended = false;
  int k = 0;
  for (int at = 0; at < item.GetLength() && k < count; ++at) {
    const std::uint8_t byte = item.GetData(at);
    if (byte == kLabelEnd) {
      take(k++, label);
      label.clear();
      ended = false;
    } else if (byte == 0) {
      ended = true;
    } else if (!ended) {
      label += static_cast<char>(byte);
    }
  }
  item.position = item.GetLength();
}

}  // namespace

void WriteCallString1(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  StartPacking(item);
  PackDigits(item, ctx.TextValue("despButtonCallStr"));
}

void ReadCallString1(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  StartPacking(item);
  ctx.SetTextValue("despButtonCallStr", UnpackDigits(item));
}

void WriteCallString2(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  PackDigits(item, ctx.TextValue("fcnButtonCallStr"));
}

void ReadCallString2(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ctx.SetTextValue("fcnButtonCallStr", UnpackDigits(item));
  Screen().LockEditItem(kCciSetupItem, ctx.ChoiceCode("optBrdType") == kCciBoard);
  if (!NewFormatItems()) {
    // A radio of the earlier format has no labels.
    ctx.SetRowsInUse("statLabels", 0);
    for (int r = 0; r < ctx.RowsInUse("presetNum"); ++r) ctx.SetTextValue("presetNum_label", "", r);
    newDatabaseFormat = 1;
  }
}

void WriteCallString3(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  PackDigits(item, ctx.TextValue("ecrCallStr"));
  FlushPackedDigits(item);
}

void ReadCallString3(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ctx.SetTextValue("ecrCallStr", UnpackDigits(item));
}

// The call strings of preset numbers 0..99 in order, packed one after the
// other; a number without a row is an empty text.
void WritePresetCallStrings(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  for (int k = 0; k < kPresets; ++k) item.SetData(16 * k, 0);
  StartPacking(item);
  for (int k = 0; k < kPresets; ++k) {
    const int row = ctx.RowHolding("presetNum", "presetNum_num", k);
    PackDigits(item, row < 0 ? std::string() : ctx.TextValue("presetNum_callStr", row));
  }
  FlushPackedDigits(item);
}

void ReadPresetCallStrings(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  StartPacking(item);
  StartPresetRows(ctx);
  for (int k = 0; k < kPresets && MoreDigits(item); ++k) {
    const std::string text = UnpackDigits(item);
    if (text.empty()) continue;
    const int row = PresetRow(ctx, k);
    if (row >= 0) ctx.SetTextValue("presetNum_callStr", text, row);
  }
  item.position = item.GetLength();
}

void WritePresetLabels(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  WriteLabels(ctx, item, "presetNum", "presetNum_num", "presetNum_label", 0, kPresets);
}

void ReadPresetLabels(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  StartPresetRows(ctx);
  ReadLabels(item, kPresets, [&](int k, const std::string& label) {
    if (label.empty()) return;
    const int row = PresetRow(ctx, k);
    if (row >= 0) ctx.SetTextValue("presetNum_label", label, row);
  });
}

void WriteStatusLabels(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  WriteLabels(ctx, item, "statLabels", "statLabels_no", "statLabels_msg", 1, kStatuses);
}

void ReadStatusLabels(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  int rows = 0;
  ReadLabels(item, kStatuses, [&](int k, const std::string& label) {
    if (label.empty() || rows >= ctx.MaxRows("statLabels")) return;
    ctx.SetStoredValue("statLabels_no", k + 1, rows);
    ctx.SetTextValue("statLabels_msg", label, rows);
    ++rows;
  });
  ctx.SetRowsInUse("statLabels", rows);
}

void WritePowerUpText(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const std::string text = ctx.TextValue("pwrUpMsg");
  for (std::size_t k = 0; k < text.size(); ++k)
    item.OrData(static_cast<int>(k), static_cast<std::uint8_t>(text[k]));
  item.position = static_cast<int>(text.size()) + 1;  // the 0 byte after it is already there
}

void ReadPowerUpText(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  std::string text;
  for (int k = 0; k < item.GetLength(); ++k) {
    const std::uint8_t byte = item.GetData(k);
    if (byte == 0) break;
    text += static_cast<char>(byte);
  }
  ctx.SetTextValue("pwrUpMsg", text);
  item.position = item.GetLength();
}

}  // namespace qpt::conv
