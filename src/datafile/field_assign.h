// Setting fields from dump lines as a user would on the forms: each value is
// committed through the edit protocol of its editor (bounds, checks, rules),
// and a row that does not exist yet is inserted first with the defaults of a
// new row, as the form's row insertion does. Messages go to the installed
// field screen.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace qpt {

class FI_ARRAY;
class FI_BASE;
class FIELD_LIST;
struct DUMP_LINE;

enum class AssignResult {
  kAccepted,   // stored (or, with skipUnchanged, already held)
  kRejected,   // the field, its rules or the row editing refused it
  kNoSuchField,  // the name, or the row form, fits no field of the list
};

// Applies one line. With skipUnchanged a value the element already holds is
// not committed again (a whole dump read back changes only what differs).
AssignResult ApplyDumpLine(FIELD_LIST& list, const DUMP_LINE& line, bool skipUnchanged = false);

// The order a batch of lines is applied in, as indices into lines: each
// table's lines row by row (every column of its first row in member order,
// then of the next row), where the table's first line stands, with its
// ARRAY.rows line ahead of them when it removes rows and after them
// otherwise. The other lines keep their places. A dump lists a table
// column by column; a technician enters it row by row, and its rules (a
// block starting after the one before) expect that.
std::vector<std::size_t> RowOrder(const FIELD_LIST& list, std::span<const DUMP_LINE> lines);

// Applies the lines in RowOrder, then again those refused while others were
// taken, as long as a pass takes any: a value whose rules look at a field
// that comes later (a hunt channel in a channel block not yet set) is taken
// once that field is. `attempted` is called after each attempt with the
// line's index and result, while that attempt's messages are on the screen.
// Returns the result of each line's last attempt.
std::vector<AssignResult> ApplyDumpLines(
    FIELD_LIST& list, std::span<const DUMP_LINE> lines, bool skipUnchanged,
    const std::function<void(std::size_t, AssignResult)>& attempted);

// Row editing at the end of an array, as F2 on the last row and F3 on it:
// true when done, else the form's refusal is shown and nothing changes.
bool AppendRow(FI_ARRAY& array);
bool RemoveLastRow(FI_ARRAY& array);
// Appends or removes rows at the end until rows are in use.
bool SetRows(FI_ARRAY& array, int rows);

// Whether the element holds what text says, read as its editor would read it.
bool HoldsValue(const FI_BASE& item, int index, const std::string& text);

}  // namespace qpt
