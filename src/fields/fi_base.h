// Common base of every field item and of FI_ARRAY: identifier, flags word,
// element counts, per-row in-use counts and the table of on-screen editors.
// Callers pick a kind's behaviour by its kind bits (IsNumeric() ...) and the
// matching As...() cast; there are no virtual value operations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fields/field_types.h"

namespace qpt {

class FI_ARRAY;
class FI_INTEGER;
class FI_STRING;
class FI_ENUM;
class FI_BUTT;
class FI_CHOICE;
class FieldEditor;

// How many values an item holds and keeps in use. Every item of the field
// dictionary uses the defaults (one value per row, one in use).
struct FieldShape {
  std::uint8_t elementsPerRow = 1;  // for FI_ARRAY: the maximum rows
  std::uint8_t minimumInUse = 1;    // for FI_ARRAY: the minimum rows
  std::uint8_t defaultInUse = 1;    // for FI_ARRAY: the default rows
  std::uint8_t stateFlags = 0;      // initial state bits (low byte of the flags word)
};

class FI_BASE {
 public:
  virtual ~FI_BASE() = default;
  FI_BASE(const FI_BASE&) = delete;
  FI_BASE& operator=(const FI_BASE&) = delete;

  const std::string& Identifier() const { return identifier_; }

  // Flags word.
  std::uint16_t Flags() const { return flags_; }
  bool HasFlags(std::uint16_t bits) const { return (flags_ & bits) != 0; }
  void SetFlags(std::uint16_t bits) { flags_ = static_cast<std::uint16_t>(flags_ | bits); }
  void ClearFlags(std::uint16_t bits) { flags_ = static_cast<std::uint16_t>(flags_ & ~bits); }
  // SetItemState of the field glue: sets (on) or clears the bits.
  void SetItemState(bool on, std::uint16_t bits) { on ? SetFlags(bits) : ClearFlags(bits); }

  bool IsNumeric() const { return HasFlags(field_flag::kNumeric); }
  bool IsText() const { return HasFlags(field_flag::kText); }
  bool IsChoiceList() const { return HasFlags(field_flag::kChoice); }
  bool IsButton() const { return HasFlags(field_flag::kButton); }
  bool IsChoice() const { return HasFlags(field_flag::kChoice | field_flag::kButton); }
  bool IsArray() const { return HasFlags(field_flag::kArray); }
  bool IsArrayMember() const { return HasFlags(field_flag::kMember); }

  // The kind's own class, or null when the kind bits say otherwise.
  FI_INTEGER* AsInteger();
  FI_STRING* AsString();
  FI_ENUM* AsEnum();
  FI_BUTT* AsButt();
  FI_CHOICE* AsChoice();  // FI_ENUM or FI_BUTT
  FI_ARRAY* AsArray();
  const FI_INTEGER* AsInteger() const;
  const FI_STRING* AsString() const;
  const FI_ENUM* AsEnum() const;
  const FI_BUTT* AsButt() const;
  const FI_CHOICE* AsChoice() const;
  const FI_ARRAY* AsArray() const;

  // The array this item is a member of, or null.
  FI_ARRAY* GetArray() const { return array_; }

  int ElementsPerRow() const { return elementsPerRow_; }
  int MinimumInUse() const { return minimumInUse_; }
  int DefaultInUse() const { return defaultInUse_; }
  // elementsPerRow x the array's maximum rows for a member, else elementsPerRow.
  int TotalElements() const { return totalElements_; }
  bool IsValidIndex(int index) const { return index >= 0 && index < totalElements_; }
  // Number of rows whose in-use count this item keeps (the array's maximum
  // rows for a member, else 1).
  int RowCount() const { return static_cast<int>(inUse_.size()); }

  // In-use count: for a member its count for the row, else the one count (row
  // ignored). A member's row outside 0..RowCount()-1 reads 0 and stores nothing.
  int GetInUse(int row = 0) const;
  // Stores min(count, elementsPerRow) (negative counts store 0).
  void SetInUse(int count, int row = 0);

  // Element index most recently committed by an editor; set before any check
  // or rule runs.
  int CurrentIndex() const { return currentIndex_; }
  void SetCurrentIndex(int index) { currentIndex_ = static_cast<std::int16_t>(index); }

  // The on-screen editor of an element while a form shows it, else null. Not
  // used for FI_ARRAY (its members are in its member table).
  FieldEditor* GetEditor(int index) const;
  void SetEditor(int index, FieldEditor* editor);

 protected:
  FI_BASE(std::uint16_t kindBit, std::string_view identifier, FI_ARRAY* array,
          const FieldShape& shape);

 private:
  std::string identifier_;
  FI_ARRAY* array_;
  std::uint16_t flags_;
  std::uint8_t elementsPerRow_;
  std::uint8_t minimumInUse_;
  std::uint8_t defaultInUse_;
  std::uint16_t totalElements_;
  std::int16_t currentIndex_ = 0;
  std::vector<std::uint8_t> inUse_;  // one count, or one per row of the array
  std::vector<FieldEditor*> editors_;
};

// The in-use operations by their data-access names.
int GetInUse(const FI_BASE& item, int row);
void SetInUse(FI_BASE& item, int count, int row);

}  // namespace qpt
