#include "fields/fi_array.h"

#include <algorithm>

namespace qpt {

namespace {

FieldShape ArrayShape(int maxRows, int minRows, int defaultRows, std::uint8_t stateFlags) {
  const auto narrow = [](int n) { return static_cast<std::uint8_t>(std::clamp(n, 0, 255)); };
  return FieldShape{narrow(maxRows), narrow(minRows), narrow(defaultRows), stateFlags};
}

}  // namespace

FI_ARRAY::FI_ARRAY(std::string_view identifier, int memberCount, int maxRows, int minRows,
                   int defaultRows, std::uint8_t stateFlags)
    : FI_BASE(field_flag::kArray, identifier, nullptr,
              ArrayShape(maxRows, minRows, defaultRows, stateFlags)),
      members_(static_cast<std::size_t>(std::clamp(memberCount, 0, 255)), nullptr) {}

FI_BASE* FI_ARRAY::Member(int column) const {
  if (column < 0 || column >= MemberCount()) return nullptr;
  return members_[static_cast<std::size_t>(column)];
}

bool FI_ARRAY::SetMember(int column, FI_BASE* member) {
  if (column < 0 || column >= MemberCount()) return false;
  if (member == nullptr || member->GetArray() != this) return false;
  members_[static_cast<std::size_t>(column)] = member;
  return true;
}

int FI_ARRAY::FindColumn(const FI_BASE* member) const {
  const auto it = std::find(members_.begin(), members_.end(), member);
  return it == members_.end() ? -1 : static_cast<int>(it - members_.begin());
}

}  // namespace qpt
