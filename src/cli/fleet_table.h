// The table of a fleet's radios: a header of field names in dump notation
// (ownIndNum, ownGpAdr_number[0], presetNum.rows) and a row a radio. Each
// row is applied to the template as `qpt set` applies values (bounds, checks
// and rules, column by column from the left), then validated as `qpt
// validate` validates; and no two rows may give their radios the same
// individual address on the air. Every refusal names the row, the column
// and the message.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datafile/configuration_file.h"
#include "datafile/dump_text.h"

namespace qpt::cli {

// What makes a radio unique in a fleet: its individual address, the fleet
// number prefix and the ident that its own number has in its fleet.
struct FleetIdentity {
  std::int32_t prefix = 0;   // ftNumPref
  std::int32_t fleet = 0;    // ftIndNum
  std::int32_t highest = 0;  // highIndNumInFt
  std::int32_t number = 0;   // ownIndNum
  std::int32_t ident = 0;    // of number in the fleet

  bool SameAddress(const FleetIdentity& other) const {
    return prefix == other.prefix && ident == other.ident;
  }
  // "ftNumPref=200 ftIndNum=2001 highIndNumInFt=89 ownIndNum=25".
  std::string Values() const;
  // "200/7 (fleet 2001, number 25)".
  std::string Address() const;
};

// "1 row", "5 rows": a count and its noun.
std::string Counted(std::size_t count, const char* noun);

// The fields an identity is made of, in the order Values() writes them.
const std::vector<std::string>& IdentityFieldNames();

struct FleetColumn {
  std::string heading;  // as the header writes it
  DUMP_LINE target;     // the field (or rows of an array) it sets
};

struct FleetRow {
  int number = 0;  // from 1, the first row below the header
  int line = 0;    // the line of the table it starts on
  std::vector<std::string> cells;
  // The template with the row's values, and the database layout flag it was
  // made under (for its turns, ConfigurationTurn).
  std::unique_ptr<CONFIGURATION> data;
  std::int16_t format = 0;
  FleetIdentity identity;
  bool ready = false;  // applied, validated, and of an address of its own
};

// One refusal: the row it is about (0 for the header) and what it says,
// "TABLE row N (line L), column NAME = VALUE: message".
struct FleetRefusal {
  int row = 0;
  std::string text;
};

class CapturedMessages;

class FleetTable {
 public:
  // Reads the table; false, with the reason, when the file cannot be read or
  // is not comma-separated text with a header and at least one row.
  bool Read(const std::string& path, std::string& error);

  // Applies every row to the template and checks it. The refusals in the
  // order of the table; none when every row is ready to be programmed. False (and error set) when the template
  // cannot be loaded: then no row was tried.
  bool Prepare(const std::string& templatePath, std::vector<FleetRefusal>& refusals,
               std::string& error);

  const std::string& Path() const { return path_; }
  const std::vector<FleetColumn>& Columns() const { return columns_; }
  std::vector<FleetRow>& Rows() { return rows_; }
  const std::vector<FleetRow>& Rows() const { return rows_; }
  // "radios.csv row 3 (line 4)".
  std::string RowName(const FleetRow& row) const;
  // The identity values the row's cells give, by field name (those the row
  // leaves to the template are not there); read without a template.
  std::map<std::string, std::string> GivenIdentity(const FleetRow& row) const;

 private:
  bool ReadHeader(const std::vector<std::string>& cells, std::string& error);
  bool ApplyCells(FleetRow& row, std::set<std::size_t>& unknownColumns, CapturedMessages& messages,
                  std::vector<FleetRefusal>& refusals);
  bool Validate(FleetRow& row, CapturedMessages& messages, std::vector<FleetRefusal>& refusals);
  void CheckIdentities(std::vector<FleetRefusal>& refusals);
  // ", column NAME" (or columns) of the row's cells that set part of its
  // identity; ", no column (the template's values)" when none does.
  std::string IdentityColumns(const FleetRow& row) const;
  std::vector<std::size_t> IdentityCells(const FleetRow& row) const;

  std::string path_;
  std::vector<FleetColumn> columns_;
  std::vector<FleetRow> rows_;
};

}  // namespace qpt::cli
