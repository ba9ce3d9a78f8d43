#include "rules/common/labels.h"

#include "rules/common/field_access.h"
#include "rules/common/character_sets.h"

namespace qpt {

std::string_view LabelFault(const LabelRule& rule, std::span<const std::string> labels, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= labels.size()) return {};
  const std::string& label = labels[static_cast<std::size_t>(row)];
  if (!OnlyCharacters(label, rule.allowed)) return rule.invalidMessage;
  if (label.empty() && !rule.compareEmpty) return {};
  for (std::size_t other = 0; other < labels.size(); ++other) {
    if (static_cast<int>(other) != row && KeypadClash(label, labels[other])) {
      return rule.clashMessage;
    }
  }
  return {};
}

EVENT_CODE CheckLabelOfRow(const LabelRule& rule, int row) {
  SetTextValue(rule.member, UpperCase(TextValue(rule.member, row)), row);
  const std::vector<std::string> labels = TextColumn(rule.member);
  const std::string_view fault = LabelFault(rule, labels, row);
  if (!fault.empty()) {
    FieldMessage(rule.member, fault);
    return S_ERROR;
  }
  RefreshField(rule.member, row);
  return 0;
}

}  // namespace qpt
