// Values of a field list by identifier, for the code that reaches other items
// by name: the rules of the forms (their callbacks take no arguments) and the
// item map's conversions. An identifier the list lacks, or one of another
// kind, reads as 0 or an empty text and stores nothing. Numbers are in stored
// units; index is the element (the row, for a member with one value a row).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qpt {

class FIELD_LIST;
class FI_BASE;

class ValuesByIdentifier {
 public:
  explicit ValuesByIdentifier(const FIELD_LIST& list) : list_(&list) {}

  std::int32_t StoredValue(std::string_view id, int index = 0) const;
  bool SetStoredValue(std::string_view id, std::int32_t stored, int index = 0) const;

  std::string TextValue(std::string_view id, int index = 0) const;
  bool SetTextValue(std::string_view id, std::string_view text, int index = 0) const;

  // Choice items (lists and buttons): the chosen choice's text and code.
  std::string ChoiceText(std::string_view id, int index = 0) const;
  std::int32_t ChoiceCode(std::string_view id, int index = 0) const;
  bool SetChoiceByCode(std::string_view id, std::int32_t code, int index = 0) const;

  // Rows of an array; 0 for an identifier that is no array.
  int RowsInUse(std::string_view arrayId) const;
  int MaxRows(std::string_view arrayId) const;
  bool SetRowsInUse(std::string_view arrayId, int rows) const;

  // The values of member `id` in every row in use of its array, row by row
  // (the one value of an item of its own).
  std::vector<std::int32_t> StoredColumn(std::string_view id) const;
  std::vector<std::string> TextColumn(std::string_view id) const;
  // First row in use of the array whose member holds the number, or -1.
  int RowHolding(std::string_view arrayId, std::string_view memberId, std::int32_t number) const;

  FI_BASE* Find(std::string_view id) const;

 private:
  const FIELD_LIST* list_;
};

// The same on the process's field list (Fields()), as the rules use them.
ValuesByIdentifier ProcessValues();
inline std::int32_t StoredValue(std::string_view id, int index = 0) {
  return ProcessValues().StoredValue(id, index);
}
inline bool SetStoredValue(std::string_view id, std::int32_t stored, int index = 0) {
  return ProcessValues().SetStoredValue(id, stored, index);
}
inline std::string TextValue(std::string_view id, int index = 0) {
  return ProcessValues().TextValue(id, index);
}
inline bool SetTextValue(std::string_view id, std::string_view text, int index = 0) {
  return ProcessValues().SetTextValue(id, text, index);
}
inline std::string ChoiceText(std::string_view id, int index = 0) {
  return ProcessValues().ChoiceText(id, index);
}
inline std::int32_t ChoiceCode(std::string_view id, int index = 0) {
  return ProcessValues().ChoiceCode(id, index);
}
inline bool SetChoiceByCode(std::string_view id, std::int32_t code, int index = 0) {
  return ProcessValues().SetChoiceByCode(id, code, index);
}
inline int RowsInUse(std::string_view arrayId) { return ProcessValues().RowsInUse(arrayId); }
inline std::vector<std::int32_t> StoredColumn(std::string_view id) {
  return ProcessValues().StoredColumn(id);
}
inline std::vector<std::string> TextColumn(std::string_view id) {
  return ProcessValues().TextColumn(id);
}

}  // namespace qpt
