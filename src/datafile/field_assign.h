// Setting fields from dump lines as a user would on the forms: each value is
// committed through the edit protocol of its editor (bounds, checks, rules),
// and a row that does not exist yet is inserted first with the defaults of a
// new row, as the form's row insertion does. Messages go to the installed
// field screen.
#pragma once

#include <string>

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

// Row editing at the end of an array, as F2 on the last row and F3 on it:
// true when done, else the form's refusal is shown and nothing changes.
bool AppendRow(FI_ARRAY& array);
bool RemoveLastRow(FI_ARRAY& array);
// Appends or removes rows at the end until rows are in use.
bool SetRows(FI_ARRAY& array, int rows);

// Whether the element holds what text says, read as its editor would read it.
bool HoldsValue(const FI_BASE& item, int index, const std::string& text);

}  // namespace qpt
