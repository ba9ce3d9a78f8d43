// What the unit rules read and change of other items while a callback runs.
// Callbacks take no arguments, so they reach other items by identifier in the
// process's field list. An identifier the list lacks, or one of another kind,
// reads as 0 or an empty text and changes nothing (InstallUnitRules has
// reported it already).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qpt {

class FI_ARRAY;

// Values in stored units, element `index` (the row, for an array member).
std::int32_t StoredValue(std::string_view id, int index = 0);
bool SetStoredValue(std::string_view id, std::int32_t stored, int index = 0);

// Texts.
std::string TextValue(std::string_view id, int index = 0);
bool SetTextValue(std::string_view id, std::string_view text, int index = 0);

// Choice items (lists and buttons): the chosen choice's text and code.
std::string ChoiceText(std::string_view id, int index = 0);
std::int32_t ChoiceCode(std::string_view id, int index = 0);
bool SetChoiceByCode(std::string_view id, std::int16_t code, int index = 0);

// The screen glue on one element.
void LockField(std::string_view id, int index = 0);
void UnlockField(std::string_view id, int index = 0);
void SetFieldLocked(std::string_view id, bool locked, int index = 0);
void RefreshField(std::string_view id, int index = 0);
// A field message of the item, shown after the commit (ShowFieldMessage).
void FieldMessage(std::string_view id, std::string_view text);

// Rows of an array: the rows in use, and the row being edited (CurrentRow of
// its group window). 0 for an identifier that is no array.
int RowsInUse(std::string_view arrayId);
int CurrentRowOf(std::string_view arrayId);

// The values of member `id` in every row in use of its array, row by row.
std::vector<std::int32_t> StoredColumn(std::string_view id);
std::vector<std::string> TextColumn(std::string_view id);

}  // namespace qpt
