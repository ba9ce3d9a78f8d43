// Configurations a technician could have made, for the property tests of the
// dump and the data file: from the defaults, values typed into fields
// through their editors' commits (so only what the bounds and rules take
// stays), and every table filled to its most rows.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qpt {
class CONFIGURATION;
class FI_BASE;
class FIELD_LIST;
}  // namespace qpt

namespace qpt::test {

// Texts an editor of the element might be given, drawn from what its bounds,
// choices or length allow now; the row's current values are what the
// bounds' callbacks read.
std::vector<std::string> CandidateValues(FI_BASE& item, int row, std::mt19937& random,
                                         int count);

// Types random values into the fields of the configuration (a headless
// screen installed): with singleFields each field that is no table's with
// even odds, then each table's rows confirmed or given values, and the table
// grown row by row towards its most rows, each new row given values until a
// data file keeps it. What the rules refuse is left as it was. The single
// fields can make a table's most rows more than the rules allow (ZVEI
// dialling leaves nine access numbers for ten conventional channels); at
// their defaults every table can be filled.
void TypeRandomConfiguration(CONFIGURATION& data, std::uint32_t seed, bool singleFields);

// The tables below their most rows, as "NAME has R of M rows"; empty when
// every table is full.
std::vector<std::string> TablesNotFull(const FIELD_LIST& fields);

}  // namespace qpt::test
