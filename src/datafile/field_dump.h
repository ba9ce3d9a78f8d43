// A configuration as text, one line per value in field-list order:
//   NAME = VALUE          a single field
//   ARRAY.rows = N        each array, before its members
//   NAME[ROW] = VALUE     each row in use of an array member
// Numbers in the units the form shows, with the item's decimals; texts and
// choices in double quotes with C escapes. The lines read back through
// ApplyDumpLine (field_assign.h).
#pragma once

#include <iosfwd>
#include <string>

namespace qpt {

class FI_BASE;
class FIELD_LIST;

// The value of one element as a dump writes it.
std::string DumpValue(const FI_BASE& item, int index);

// Every line of the list's fields.
void DumpFields(const FIELD_LIST& list, std::ostream& out);
std::string DumpFields(const FIELD_LIST& list);

}  // namespace qpt
