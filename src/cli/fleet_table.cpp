/*
 * Reads a CSV table whose header names configuration fields and whose rows each stand for one
 * radio, and turns each row into a configuration of its own. Read has to succeed before Prepare:
 * it fills the columns and the raw cells, which Prepare then commits over a newly loaded template,
 * validates and compares with the other rows for shared addresses. Trouble with the table file or
 * the template ends the call with false and an error text, while trouble with one row becomes a
 * refusal, so the remaining rows are still examined. Field screen, configuration in use and layout
 * flag belong to the process, so rows are prepared strictly one after another.
 */
#include "cli/fleet_table.h"

#include <algorithm>
#include <set>

#include "datafile/configuration_scope.h"
#include "datafile/csv_text.h"
#include "datafile/field_assign.h"
#include "datafile/field_dump.h"
#include "fields/field_list.h"
#include "fields/field_values.h"
#include "fields/headless_screen.h"
#include "forms/edit_forms.h"
#include "forms/final_validation.h"
#include "platform/regular_file.h"
#include "rules/common/fleet_numbering.h"
#include "state/state.h"

namespace qpt::cli {

// The field screen of the preparation: what a value or the validation
// refuses is taken from it, to be said with the row and column it is about.
class CapturedMessages {
 public:
  // The current screen is remembered before it is replaced, and the destructor puts it back on
  // every way out of Prepare, the early return included. The previous screen must outlive this
  // object.
  CapturedMessages() : previous_(&Screen()) { SetScreen(&screen_); }
  ~CapturedMessages() { SetScreen(previous_); }
  CapturedMessages(const CapturedMessages&) = delete;
  CapturedMessages& operator=(const CapturedMessages&) = delete;

  // Every message since the last call, joined; the screen is clear again.
  std::string Take() {
    std::string text;
    for (const HeadlessScreen::Message& m : screen_.Messages()) {
      if (!text.empty()) text += " ";
      text += m.text;
    }
    screen_.ClearMessages();
    return text;
  }

 private:
  HeadlessScreen screen_;
  FieldScreen* previous_;
};

namespace {

// A table of a few thousand radios fits many times over.
constexpr std::size_t kLargestTable = 4 << 20;

// Strips spaces and tabs only. For " 12 \t" first is 1 and last is 2, so two characters are kept:
// "12". Text of nothing but blanks becomes empty, which ApplyCells reads as no value given.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// One spelling for each target, so that columns and refused fields can be compared as text:
// NAME.rows, NAME[3] for row 3, or the bare NAME when the row is negative.
std::string ElementName(const DUMP_LINE& line) {
  if (line.rows) return line.name + ".rows";
  return line.row >= 0 ? line.name + "[" + std::to_string(line.row) + "]" : line.name;
}

// Reads the finished configuration rather than the cells, so numbers that came from the template
// count as well. The ident is derived last because it needs the three numbers before it.
FleetIdentity IdentityOf(const FIELD_LIST& fields) {
  const ValuesByIdentifier values(fields);
  FleetIdentity id;
  id.prefix = values.StoredValue("ftNumPref");
  id.fleet = values.StoredValue("ftIndNum");
  id.highest = values.StoredValue("highIndNumInFt");
  id.number = values.StoredValue("ownIndNum");
  id.ident = IndividualIdent(id.number, id.fleet, id.highest);
  return id;
}

}  // namespace

std::string Counted(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

const std::vector<std::string>& IdentityFieldNames() {
  static const std::vector<std::string> kNames{"ftNumPref", "ftIndNum", "highIndNumInFt",
                                               "ownIndNum"};
  return kNames;
}

std::string FleetIdentity::Values() const {
  // Paired with IdentityFieldNames by index, so both must keep the same order. The fleet run
  // writes this text to its registers and looks rows up by it again, so a changed format can part
  // a row from its earlier lines.
  const std::int32_t values[] = {prefix, fleet, highest, number};
  std::string text;
  for (std::size_t i = 0; i < IdentityFieldNames().size(); ++i) {
    if (i > 0) text += " ";
    text += IdentityFieldNames()[i] + "=" + std::to_string(values[i]);
  }
  return text;
}

std::string FleetIdentity::Address() const {
  return std::to_string(prefix) + "/" + std::to_string(ident) + " (fleet " +
         std::to_string(fleet) + ", number " + std::to_string(number) + ")";
}

bool FleetTable::Read(const std::string& path, std::string& error) {
  path_ = path;
  std::string text;
  switch (platform::ReadRegularFile(path, kLargestTable, text)) {
    case platform::FileRead::kRead:
      break;
    case platform::FileRead::kMissing:
      error = path + " was not found";
      return false;
    case platform::FileRead::kNotRegular:
      error = path + " is not a table: it is not a regular file";
      return false;
    case platform::FileRead::kTooLarge:
      error = path + " is not a table: it is larger than " + std::to_string(kLargestTable) +
              " bytes";
      return false;
    case platform::FileRead::kFailed:
      error = path + " cannot be read";
      return false;
  }
  std::vector<CsvRecord> records;
  if (!ParseCsv(text, records, error)) {
    error = path + " " + error;
    return false;
  }
  if (records.empty()) {
    error = path + " holds no header of field names";
    return false;
  }
  if (!ReadHeader(records.front().fields, error)) {
    error = path + " line " + std::to_string(records.front().line) + " (the header), " + error;
    return false;
  }
  if (records.size() == 1) {
    error = path + " holds no row of a radio below its header";
    return false;
  }
  rows_.clear();
  for (std::size_t i = 1; i < records.size(); ++i) {
    FleetRow row;
    // Record 0 is the header, so the record's index is the row's number counted from 1. Row 1 is
    // rows_[0]; FleetRun::Release relies on this when it takes number - 1 as the index.
    row.number = static_cast<int>(i);
    row.line = records[i].line;
    row.cells = std::move(records[i].fields);
    rows_.push_back(std::move(row));
  }
  return true;
}

bool FleetTable::ReadHeader(const std::vector<std::string>& cells, std::string& error) {
  columns_.clear();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    FleetColumn column{Trimmed(cells[i]), {}};
    const std::string where = "column " + std::to_string(i + 1) + " \"" + column.heading + "\"";
    std::string why;
    // The heading is parsed with a dummy value, which checks only its form. Whether the
    // configuration has such a field shows when ApplyCells commits the first filled cell of the
    // column.
    if (column.heading.empty() || !ParseDumpLine(column.heading + " = 0", column.target, why) ||
        column.target.name.find_first_of(" \t=") != std::string::npos) {
      error = where + ": not a field name as a dump writes it (NAME, NAME[ROW] or ARRAY.rows)";
      return false;
    }
    for (const FleetColumn& other : columns_) {
      // Compares the parsed targets, not the headings, so two spellings of one field are still
      // found to be the same.
      if (ElementName(other.target) == ElementName(column.target)) {
        error = where + ": names the same field as the column \"" + other.heading + "\"";
        return false;
      }
    }
    columns_.push_back(std::move(column));
  }
  return true;
}

std::string FleetTable::RowName(const FleetRow& row) const {
  return path_ + " row " + std::to_string(row.number) + " (line " + std::to_string(row.line) + ")";
}

// True means only that the template could be loaded for each row; the caller must still look at
// the refusals. After false, the rows from the failing one on are not prepared.
bool FleetTable::Prepare(const std::string& templatePath, std::vector<FleetRefusal>& refusals,
                         std::string& error) {
  ConfigurationScope kept;  // each row's configuration is put in use only while it is made
  CapturedMessages messages;
  std::set<std::size_t> unknownColumns;
  for (FleetRow& row : rows_) {
    // A new configuration for each row keeps the values of one radio from carrying over into the
    // next.
    row.data = std::make_unique<CONFIGURATION>();
    std::string loaded;
    const int result = LoadConfiguration(row.data->Fields(), row.data->Map(), templatePath, loaded);
    // What loading said is dropped here, or it would be reported with the row's first refused
    // cell.
    messages.Take();
    if (result != 0) {
      error = templatePath + ": " + loaded;
      return false;
    }
    // The validation runs only when the cells were all accepted, so a refused cell does not bring
    // a second refusal for its consequences.
    row.ready = ApplyCells(row, unknownColumns, messages, refusals) &&
                Validate(row, messages, refusals);
    // The flag is global and the next row's load may change it, so the row keeps its own copy.
    row.format = newDatabaseFormat;
    row.identity = IdentityOf(row.data->Fields());
  }
  CheckIdentities(refusals);
  // Said in the order of the table, the header first.
  std::stable_sort(refusals.begin(), refusals.end(),
                   [](const FleetRefusal& a, const FleetRefusal& b) { return a.row < b.row; });
  return true;
}

// Commits the row's cells from the left, as `qpt set` commits its values.
bool FleetTable::ApplyCells(FleetRow& row, std::set<std::size_t>& unknownColumns,
                            CapturedMessages& messages, std::vector<FleetRefusal>& refusals) {
  // Surplus cells have no field to go to, so nothing of the row is committed. A row with fewer
  // cells is accepted, and the fields it leaves out keep the template's values.
  if (row.cells.size() > columns_.size()) {
    refusals.push_back({row.number, RowName(row) + ": " + Counted(row.cells.size(), "cell") +
                                        ", but the header names " +
                                        Counted(columns_.size(), "column")});
    return false;
  }
  bool ready = true;
  for (std::size_t c = 0; c < row.cells.size(); ++c) {
    const std::string cell = Trimmed(row.cells[c]);
    if (cell.empty()) continue;  // the template's value
    // The row fails all the same, since it gives a value to a field that does not exist. A row
    // whose cell here is blank has been passed over above and is not affected.
    if (unknownColumns.count(c) != 0) {  // said of the header already
      ready = false;
      continue;
    }
    const std::string where = RowName(row) + ", column " + columns_[c].heading + " = " + cell;
    DUMP_LINE line;
    std::string why;
    if (!ParseDumpLine(columns_[c].heading + " = " + cell, line, why)) {
      refusals.push_back({row.number, where + ": " + why});
      ready = false;
      continue;
    }
    const AssignResult result = ApplyDumpLine(row.data->Fields(), line);
    // Taken after each cell, accepted or not, so that a message is never said of a later cell.
    const std::string said = messages.Take();
    if (result == AssignResult::kAccepted) continue;
    ready = false;
    if (result == AssignResult::kNoSuchField) {
      // Said once, of the header, not again for every row.
      unknownColumns.insert(c);
      refusals.push_back({0, path_ + " line 1 (the header), column " + std::to_string(c + 1) +
                                 " \"" + columns_[c].heading + "\": " + said});
    } else {
      refusals.push_back({row.number, where + ": " + said});
    }
  }
  return ready;
}

// The final validation of the row's configuration, which is the process's.
bool FleetTable::Validate(FleetRow& row, CapturedMessages& messages,
                          std::vector<FleetRefusal>& refusals) {
  FinalValidationStop stop;
  // No configuration is passed, because the validation works on the one in use. It must therefore
  // follow this row's load and cells, before the next row is loaded.
  const int result = RunFinalValidationHeadless({}, &stop);
  const std::string said = messages.Take();
  if (result == 0) return true;
  std::string text = RowName(row);
  if (stop.item == nullptr) {
    text += ": the final validation could not make the form \"" +
            std::string(stop.form != nullptr ? stop.form->menuText : "") + "\"";
  } else {
    const FI_BASE& item = *stop.item;
    DUMP_LINE element;
    element.name = item.Identifier();
    // The index counts as a row only for an item of an array; otherwise -1 gives the bare name, as
    // a plain column has it.
    element.row = item.GetArray() != nullptr ? stop.index : -1;
    const auto column = std::find_if(columns_.begin(), columns_.end(), [&](const FleetColumn& c) {
      // A .rows column sets a count and not an element's value, so it cannot be the source of the
      // refused one.
      return !c.target.rows && ElementName(c.target) == ElementName(element);
    });
    text += column != columns_.end() ? ", column " + column->heading
                                     : ", field " + ElementName(element) + " (the template's)";
    text += " = " + DumpValue(item, stop.index) + ": the final validation refused it on the form \"" +
            std::string(stop.form->menuText) + "\"";
  }
  if (!said.empty()) text += ": " + said;
  refusals.push_back({row.number, text});
  return false;
}

std::vector<std::size_t> FleetTable::IdentityCells(const FleetRow& row) const {
  std::vector<std::size_t> cells;
  const auto& ids = IdentityFieldNames();
  // Bounded by both lengths, as a row may be shorter than the header. Only plain, filled columns
  // count: an identity number left blank is the template's.
  for (std::size_t c = 0; c < columns_.size() && c < row.cells.size(); ++c) {
    const DUMP_LINE& target = columns_[c].target;
    if (!target.rows && target.row < 0 && !Trimmed(row.cells[c]).empty() &&
        std::find(ids.begin(), ids.end(), target.name) != ids.end()) {
      cells.push_back(c);
    }
  }
  return cells;
}

std::map<std::string, std::string> FleetTable::GivenIdentity(const FleetRow& row) const {
  std::map<std::string, std::string> given;
  // No entry overwrites another, because ReadHeader refuses two columns for one field.
  for (std::size_t c : IdentityCells(row)) given[columns_[c].target.name] = Trimmed(row.cells[c]);
  return given;
}

std::string FleetTable::IdentityColumns(const FleetRow& row) const {
  std::vector<std::string> names;
  for (std::size_t c : IdentityCells(row)) names.push_back(columns_[c].heading);
  if (names.empty()) return ", no column (the template's values)";
  std::string text = names.size() == 1 ? ", column " : ", columns ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
  return text;
}

// Rows that were refused already are left out: their values are not what
// their radios would get.
void FleetTable::CheckIdentities(std::vector<FleetRefusal>& refusals) {
  // Each row is compared with the ready rows above it, and the later one is refused. If rows 1, 2
  // and 3 share an address, row 2 is refused because of row 1, and so is row 3, since row 2 is no
  // longer ready. The break leaves one refusal for each row.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i].ready) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (!rows_[j].ready || !rows_[i].identity.SameAddress(rows_[j].identity)) continue;
      refusals.push_back({rows_[i].number, RowName(rows_[i]) + IdentityColumns(rows_[i]) +
                         ": gives its radio the individual address " +
                         rows_[i].identity.Address() + ", as " + RowName(rows_[j]) + " does" +
                         (rows_[j].identity.Address() != rows_[i].identity.Address()
                              ? " (" + rows_[j].identity.Address() + ")"
                              : "") +
                         "; two radios of one fleet cannot share an address"});
      rows_[i].ready = false;
      break;
    }
  }
}

}  // namespace qpt::cli
