// Numbers that must differ from row to row of a table (preset numbers,
// status numbers, access numbers): the first free one for a new row, and
// whether a row's number is used by another row.
#pragma once

#include <cstdint>
#include <span>

namespace qpt {

// The smallest number first..last held by no row of `column` other than
// `skipRow` (-1: none skipped); `none` when every one is held.
std::int32_t SmallestFreeNumber(std::span<const std::int32_t> column, int skipRow,
                                std::int32_t first, std::int32_t last, std::int32_t none);

// Whether a row of `column` other than `row` holds the number of row `row`.
// False for a row outside the column.
bool HeldByAnotherRow(std::span<const std::int32_t> column, int row);

// The row a new row's defaults are asked for: the one after the current row,
// or the current row itself while it is the only row in use.
int NewRow(int currentRow, int rowsInUse);

}  // namespace qpt
