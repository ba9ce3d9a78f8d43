#include "forms/network/lookup_table_rules.h"

#include <algorithm>

namespace qpt {

namespace {

std::int16_t Wrap16(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

NumberLimits LookupHighestLimits(const LookupRow& row, bool zvei) {
  const bool twoDigits = row.highest < 100;
  const std::int16_t fleet = Wrap16(row.fleet & 0xFFFF);
  const std::int16_t base = Wrap16((fleet - 2000) * 2);
  std::int16_t first = 0;
  std::int16_t cap = 0;
  if (row.group) {
    first = twoDigits ? 90 : 900;
    cap = twoDigits ? 99 : (zvei ? 999 : 998);
  } else {
    first = twoDigits ? 20 : 200;
    cap = twoDigits ? (zvei ? 79 : 89) : (zvei ? 799 : 899);
  }
  const std::int16_t reach = Wrap16(kLastIdent - base + first);
  return {first, std::min(reach, cap)};
}

std::string LookupAccessString(int rowIndex, const LookupRow& row, bool zvei) {
  const NumberLimits limits = LookupHighestLimits(row, zvei);
  if (row.highest < limits.lower || row.highest > limits.upper) return {};
  std::string access;
  access += row.group ? '9' : '2';
  access += rowIndex == 0 ? '0' : '1';
  access += row.highest >= 100 ? 'N' : '0';
  access += "NN";
  return access;
}

}  // namespace qpt
