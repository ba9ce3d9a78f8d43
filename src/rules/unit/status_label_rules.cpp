#include "rules/unit/status_label_rules.h"

#include <array>
#include <cstdio>
#include <limits>

#include "rules/common/field_access.h"
#include "rules/common/labels.h"
#include "rules/common/row_numbering.h"

namespace qpt {

std::int32_t NewStatusNumber(std::span<const std::int32_t> numbers, int newRow) {
  constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max();
  return SmallestFreeNumber(numbers, newRow, 1, kLast, kLast);
}

std::string StatusLabelFor(std::int32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "STATUS%02d", static_cast<int>(number));
  return text;
}

namespace {

constexpr LabelRule kStatusLabel{
    .member = "statLabels_msg",
    .allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-",
    .invalidMessage = kStatusLabelInvalidMessage,
    .clashMessage = kStatusLabelUsedMessage,
    .compareEmpty = true,
};

int StatusRow() { return CurrentRowOf("statLabels"); }

int NewStatusRow() { return NewRow(StatusRow(), RowsInUse("statLabels")); }

std::int32_t StatusNumberDefault() {
  if (RowsInUse("statLabels") == 0) return 1;
  return NewStatusNumber(StoredColumn("statLabels_no"), NewStatusRow());
}

EVENT_CODE StatusNumberRule(EVENT_CODE event) {
  if (!IsOneOf(event, {L_SELECT, field_event::kChoiceCurrent,
                       S_FOCUS_LOST})) {
    return 0;
  }
  if (!HeldByAnotherRow(StoredColumn("statLabels_no"), StatusRow())) return 0;
  FieldMessage("statLabels_no", kStatusNumberUsedMessage);
  return S_ERROR;
}

// The number column is created first, so the new row's number is there.
std::string StatusLabelDefault() {
  if (RowsInUse("statLabels") == 0) return StatusLabelFor(0);
  return StatusLabelFor(StoredValue("statLabels_no", NewStatusRow()));
}

EVENT_CODE StatusLabelRule(EVENT_CODE /*event*/) {
  return CheckLabelOfRow(kStatusLabel, StatusRow());
}

}  // namespace

std::span<const FormRule> StatusLabelRules() {
  static constexpr std::array<FormRule, 2> kRules{{
      {.identifier = "statLabels_no", .defaultValue = StatusNumberDefault,
       .rule = StatusNumberRule},
      {.identifier = "statLabels_msg", .defaultText = StatusLabelDefault,
       .rule = StatusLabelRule},
  }};
  return kRules;
}

}  // namespace qpt
