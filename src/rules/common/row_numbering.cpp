#include "rules/common/row_numbering.h"

namespace qpt {

namespace {

bool Held(std::span<const std::int32_t> column, int skipRow, std::int32_t number) {
  for (std::size_t row = 0; row < column.size(); ++row) {
    if (static_cast<int>(row) != skipRow && column[row] == number) return true;
  }
  return false;
}

}  // namespace

std::int32_t SmallestFreeNumber(std::span<const std::int32_t> column, int skipRow,
                                std::int32_t first, std::int32_t last, std::int32_t none) {
  // At most column.size() numbers are held, so the walk ends soon after
  // `first` even when `last` is far away.
  for (std::int64_t n = first; n <= last; ++n) {
    if (!Held(column, skipRow, static_cast<std::int32_t>(n))) return static_cast<std::int32_t>(n);
  }
  return none;
}

bool HeldByAnotherRow(std::span<const std::int32_t> column, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= column.size()) return false;
  return Held(column, row, column[static_cast<std::size_t>(row)]);
}

int NewRow(int currentRow, int rowsInUse) { return rowsInUse == 1 ? currentRow : currentRow + 1; }

}  // namespace qpt
