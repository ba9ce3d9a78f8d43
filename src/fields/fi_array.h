// FI_ARRAY: a named group of member items that share rows, with a maximum,
// minimum, default and current number of rows.
#pragma once

#include <string_view>
#include <vector>

#include "fields/fi_base.h"

namespace qpt {

class FI_ARRAY_GROUP;  // the array's group window; the form framework defines it

class FI_ARRAY : public FI_BASE {
 public:
  // memberCount columns, filled with SetMember right after each member is
  // created. Rows in use start at defaultRows.
  FI_ARRAY(std::string_view identifier, int memberCount, int maxRows, int minRows,
           int defaultRows, std::uint8_t stateFlags = 0);

  int MaxRows() const { return ElementsPerRow(); }
  int MinRows() const { return MinimumInUse(); }
  int DefaultRows() const { return DefaultInUse(); }
  int RowsInUse() const { return GetInUse(0); }
  // At most MaxRows(); negative counts store 0.
  void SetRowsInUse(int rows) { SetInUse(rows, 0); }

  int MemberCount() const { return static_cast<int>(members_.size()); }
  // The member of a column, or null outside the table.
  FI_BASE* Member(int column) const;
  // False when the column is outside the table or the item is not a member
  // of this array.
  bool SetMember(int column, FI_BASE* member);
  // Column of the member (first equal reference), or -1.
  int FindColumn(const FI_BASE* member) const;

  FI_ARRAY_GROUP* GetGroupWindow() const { return groupWindow_; }
  void SetGroupWindow(FI_ARRAY_GROUP* window) { groupWindow_ = window; }

 private:
  std::vector<FI_BASE*> members_;  // owned by the field list
  FI_ARRAY_GROUP* groupWindow_ = nullptr;
};

}  // namespace qpt
