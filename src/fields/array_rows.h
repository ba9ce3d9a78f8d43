// What inserting and deleting the rows of an array does to its data, written
// once for the forms' row editing, the item map, the batch set command and
// the tests. A member's row is its elements (ElementsPerRow of them) and its
// in-use count; both move with the row.
#pragma once

namespace qpt {

class FI_ARRAY;
class FI_BASE;

// The value of element `from` becomes the value of element `to` (number,
// text or choice); invalid indices change nothing (after their message).
void CopyElement(FI_BASE& item, int from, int to);

// Row `from` of a member, its values and its in-use count, becomes row `to`.
void MoveRow(FI_BASE& member, int from, int to);

// A member's row back to its default values and default in-use count.
void ResetRow(FI_BASE& member, int row);

// Row `row` of every member back to its defaults with at least one value in
// use: how a new row, or the placeholder line of an empty table, shows.
void ResetShownRow(FI_ARRAY& array, int row);

// Opens row `position` (0 .. RowsInUse()): the rows from there on move down
// one and the array holds one row more; then each member's new row takes its
// defaults (ResetRow), column by column, so that a default callback sees the
// new row counted. False, and nothing changes, when the array is full or the
// position lies outside.
bool OpenRow(FI_ARRAY& array, int position);

// Closes row `position` (0 .. RowsInUse()-1): the rows below it move up one
// and the array holds one row fewer.
void CloseRow(FI_ARRAY& array, int position);

// F2 on row `current`: a new row after it (OpenRow), or the first row of an
// empty table (ResetShownRow). The new row, or -1 when the array is full.
int InsertRowAfter(FI_ARRAY& array, int current);

// F3 on row `row`: CloseRow, and the only row of a table goes back to the
// placeholder's defaults. False, and nothing changes, for a row not in use.
bool DeleteRowAt(FI_ARRAY& array, int row);

}  // namespace qpt
