#include "rules/unit/preset_call_rules.h"

#include <array>
#include <vector>

#include "rules/common/field_access.h"
#include "rules/common/labels.h"
#include "rules/common/row_numbering.h"
#include "rules/common/character_sets.h"

namespace qpt {

std::int32_t NewPresetNumber(std::span<const std::int32_t> numbers, int newRow) {
  if (numbers.size() == 1) return 0;
  return SmallestFreeNumber(numbers, newRow, 0, 99, 100);
}

namespace {

constexpr LabelRule kPresetLabel{
    .member = "presetNum_label",
    .allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -",
    .invalidMessage = kPresetLabelInvalidMessage,
    .clashMessage = kPresetLabelUsedMessage,
    .compareEmpty = false,
};

int PresetRow() { return CurrentRowOf("presetNum"); }

EVENT_CODE CallStringCheck(std::string_view id, int index, std::string_view message) {
  if (IsCallString(TextValue(id, index))) return 0;
  FieldMessage(id, message);
  return S_ERROR;
}

EVENT_CODE DespCallStringCheck() {
  return CallStringCheck("despButtonCallStr", 0, kDespCallStringMessage);
}

EVENT_CODE PresetCallStringCheck() {
  return CallStringCheck("presetNum_callStr", PresetRow(), kPresetCallStringMessage);
}

// Asked when a row is created after the current row.
std::int32_t PresetNumberDefault() {
  return NewPresetNumber(StoredColumn("presetNum_num"), PresetRow() + 1);
}

EVENT_CODE PresetNumberRule(EVENT_CODE event) {
  if (!IsOneOf(event, {L_SELECT, field_event::kChoiceCurrent,
                       S_FOCUS_LOST})) {
    return 0;
  }
  if (!HeldByAnotherRow(StoredColumn("presetNum_num"), PresetRow())) return 0;
  FieldMessage("presetNum_num", kPresetNumberUsedMessage);
  return S_ERROR;
}

EVENT_CODE PresetLabelCheck() { return CheckLabelOfRow(kPresetLabel, PresetRow()); }

}  // namespace

std::span<const FormRule> PresetCallRules() {
  static constexpr std::array<FormRule, 4> kRules{{
      {.identifier = "despButtonCallStr", .check = DespCallStringCheck},
      {.identifier = "presetNum_num", .defaultValue = PresetNumberDefault,
       .rule = PresetNumberRule},
      {.identifier = "presetNum_label", .check = PresetLabelCheck},
      {.identifier = "presetNum_callStr", .check = PresetCallStringCheck},
  }};
  return kRules;
}

}  // namespace qpt
