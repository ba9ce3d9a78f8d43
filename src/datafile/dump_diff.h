// The differences between two configurations of one field list, in the
// notation of their dumps (field_dump.h), in field-list order:
//   NAME: OLD -> NEW       a value, or ARRAY.rows, that differs
//   + NAME[ROW] = VALUE    a row that only the second holds
//   - NAME[ROW] = VALUE    a row that only the first holds
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qpt {

class FIELD_LIST;

// The lines in which the dump after differs from the dump before; none when
// they are equal. fields gives the order (both dumps are of its items).
std::vector<std::string> DiffDumps(const FIELD_LIST& fields, std::string_view before,
                                   std::string_view after);

}  // namespace qpt
