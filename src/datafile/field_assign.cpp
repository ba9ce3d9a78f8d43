#include "datafile/field_assign.h"

#include "datafile/dump_text.h"
#include "fields/array_rows.h"
#include "fields/edit_protocol.h"
#include "fields/field_editor.h"
#include "fields/field_list.h"
#include "fields/field_screen.h"
#include "fields/nearest_names.h"
#include "state/state.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace qpt {
namespace {

AssignResult NoSuchField(const char* format, const std::string& name) {
  ShowFieldError(format, name.c_str());
  return AssignResult::kNoSuchField;
}

// An identifier the list lacks, with the nearest ones of the kind asked for.
AssignResult Unknown(const FIELD_LIST& list, const char* format, const std::string& name,
                     bool arrays) {
  std::vector<std::string> known;
  for (const FI_BASE& item : list) {
    if (item.IsArray() == arrays) known.push_back(item.Identifier());
  }
  ShowFieldError(format, name.c_str(), DidYouMean(NearestNames(name, known)).c_str());
  return AssignResult::kNoSuchField;
}

AssignResult ApplyRows(FIELD_LIST& list, const DUMP_LINE& line) {
  FI_ARRAY* array = list.FindAs<FI_ARRAY>(line.name);
  if (array == nullptr) {
    return Unknown(list, "ERROR! ArrayIdentifier %s does not exist%s", line.name, true);
  }
  int rows = -1;
  const auto [end, ec] = std::from_chars(line.value.data(), line.value.data() + line.value.size(), rows);
  if (ec != std::errc() || end != line.value.data() + line.value.size() || rows < 0) {
    ShowFieldError("ERROR! %s.rows must be a number of rows, not \"%s\"", line.name.c_str(),
                   line.value.c_str());
    return AssignResult::kRejected;
  }
  return SetRows(*array, rows) ? AssignResult::kAccepted : AssignResult::kRejected;
}

}  // namespace

bool AppendRow(FI_ARRAY& array) {
  const int rows = array.RowsInUse();
  if (rows >= array.MaxRows()) {
    Screen().ShowError("ERROR! Cannot insert row");
    return false;
  }
  // The new row follows the current one, which default callbacks read.
  Screen().TellCurrent(array, 0, static_cast<std::uint8_t>(rows == 0 ? 0 : rows - 1));
  array.SetRowsInUse(rows + 1);
  ResetShownRow(array, rows);
  MarkDataChanged();
  return true;
}

bool RemoveLastRow(FI_ARRAY& array) {
  const int rows = array.RowsInUse();
  if (rows <= array.MinRows()) {
    Screen().ShowError("ERROR! Cannot delete this row");
    return false;
  }
  DeleteRowAt(array, rows - 1);  // the only row leaves the placeholder's defaults
  MarkDataChanged();
  return true;
}

bool SetRows(FI_ARRAY& array, int rows) {
  if (rows > array.MaxRows()) {
    ShowFieldError("ERROR! Cannot insert row: %s holds at most %d rows",
                   array.Identifier().c_str(), array.MaxRows());
    return false;
  }
  if (rows < array.MinRows()) {
    ShowFieldError("ERROR! Cannot delete this row: %s keeps at least %d rows",
                   array.Identifier().c_str(), array.MinRows());
    return false;
  }
  while (array.RowsInUse() < rows) AppendRow(array);
  while (array.RowsInUse() > rows) RemoveLastRow(array);
  return true;
}

bool HoldsValue(const FI_BASE& item, int index, const std::string& text) {
  if (const FI_INTEGER* number = item.AsInteger()) {
    const auto value = ParseNumber(text);
    return value && number->ToStored(*value) == number->GetStoredValue(index);
  }
  if (const FI_STRING* string = item.AsString()) return string->GetValue(index) == text;
  if (const FI_CHOICE* choice = item.AsChoice()) return choice->GetEnumString(index) == text;
  return false;
}

AssignResult ApplyDumpLine(FIELD_LIST& list, const DUMP_LINE& line, bool skipUnchanged) {
  if (line.rows) return ApplyRows(list, line);
  FI_BASE* item = list.FindByIdentifier(line.name);
  if (item == nullptr || item->IsArray()) {
    return Unknown(list, "ERROR! FieldIdentifier %s does not exist%s", line.name, false);
  }
  FI_ARRAY* array = item->GetArray();
  if ((array != nullptr) != (line.row >= 0)) {
    return NoSuchField(array != nullptr ? "ERROR! %s is a column of an array: give its row, NAME[ROW]"
                                        : "ERROR! %s has no rows: give it as NAME = VALUE",
                       line.name);
  }
  const int row = std::max(line.row, 0);
  const int index = row * item->ElementsPerRow();
  if (array != nullptr) {
    if (row >= array->MaxRows()) {
      ShowFieldError("ERROR! Cannot insert row: %s holds at most %d rows (rows 0 to %d)",
                     array->Identifier().c_str(), array->MaxRows(), array->MaxRows() - 1);
      return AssignResult::kRejected;
    }
    if (skipUnchanged && row < array->RowsInUse() && HoldsValue(*item, index, line.value)) {
      return AssignResult::kAccepted;
    }
    while (array->RowsInUse() <= row) AppendRow(*array);
  } else if (skipUnchanged && HoldsValue(*item, index, line.value)) {
    return AssignResult::kAccepted;
  }
  return CommitText(*item, index, line.value) ? AssignResult::kAccepted : AssignResult::kRejected;
}

namespace {

// The table a line belongs to: the array of a member's row or of a rows
// line; null for a single field or a name the list lacks.
FI_ARRAY* TableOf(const FIELD_LIST& list, const DUMP_LINE& line) {
  if (line.rows) return list.FindAs<FI_ARRAY>(line.name);
  if (line.row < 0) return nullptr;
  FI_BASE* item = list.FindByIdentifier(line.name);
  return item != nullptr ? item->GetArray() : nullptr;
}

}  // namespace

std::vector<std::size_t> RowOrder(const FIELD_LIST& list, std::span<const DUMP_LINE> lines) {
  std::vector<FI_ARRAY*> tables(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) tables[i] = TableOf(list, lines[i]);
  std::vector<std::size_t> order;
  std::vector<bool> placed(lines.size(), false);
  for (std::size_t first = 0; first < lines.size(); ++first) {
    if (placed[first]) continue;
    FI_ARRAY* table = tables[first];
    if (table == nullptr) {
      order.push_back(first);
      placed[first] = true;
      continue;
    }
    std::vector<std::size_t> rows, cells;
    for (std::size_t i = first; i < lines.size(); ++i) {
      if (tables[i] != table) continue;
      (lines[i].rows ? rows : cells).push_back(i);
      placed[i] = true;
    }
    const auto column = [&](std::size_t i) {
      return table->FindColumn(list.FindByIdentifier(lines[i].name));
    };
    std::stable_sort(cells.begin(), cells.end(), [&](std::size_t a, std::size_t b) {
      if (lines[a].row != lines[b].row) return lines[a].row < lines[b].row;
      return column(a) < column(b);
    });
    // Rows to remove go first, so that the rows kept are entered against
    // their final neighbours; rows to add come with their values.
    std::vector<std::size_t> removing, adding;
    for (std::size_t i : rows) {
      int n = 0;
      const auto [end, ec] = std::from_chars(lines[i].value.data(),
                                             lines[i].value.data() + lines[i].value.size(), n);
      const bool removes = ec == std::errc() && n < table->RowsInUse();
      (removes ? removing : adding).push_back(i);
    }
    order.insert(order.end(), removing.begin(), removing.end());
    order.insert(order.end(), cells.begin(), cells.end());
    order.insert(order.end(), adding.begin(), adding.end());
  }
  return order;
}

std::vector<AssignResult> ApplyDumpLines(
    FIELD_LIST& list, std::span<const DUMP_LINE> lines, bool skipUnchanged,
    const std::function<void(std::size_t, AssignResult)>& attempted) {
  std::vector<AssignResult> results(lines.size(), AssignResult::kRejected);
  std::vector<std::size_t> pending = RowOrder(list, lines);
  while (!pending.empty()) {
    std::vector<std::size_t> refused;
    for (std::size_t i : pending) {
      results[i] = ApplyDumpLine(list, lines[i], skipUnchanged);
      if (attempted) attempted(i, results[i]);
      if (results[i] == AssignResult::kRejected) refused.push_back(i);
    }
    if (refused.size() == pending.size()) break;  // this pass took none
    pending = std::move(refused);
  }
  return results;
}

}  // namespace qpt
