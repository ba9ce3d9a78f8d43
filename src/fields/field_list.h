// FIELD_LIST: owns every field item and array for the whole run, in creation
// order (an array is followed by its members). One list is installed for the
// process so that callbacks, which take no arguments, can find other items.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fields/fi_array.h"
#include "fields/fi_base.h"
#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "fields/fi_string.h"

namespace qpt {

class FIELD_LIST {
 public:
  FIELD_LIST() = default;
  FIELD_LIST(const FIELD_LIST&) = delete;
  FIELD_LIST& operator=(const FIELD_LIST&) = delete;
  ~FIELD_LIST();  // uninstalls itself if it is the process's list

  // Appends the item and returns it.
  template <class T>
  T& Add(std::unique_ptr<T> item) {
    T& ref = *item;
    Append(std::move(item));
    return ref;
  }

  // The first item or array whose identifier equals the text exactly, or null.
  FI_BASE* FindByIdentifier(std::string_view identifier) const;
  // As FindByIdentifier, but null unless the item is of kind T.
  template <class T>
  T* FindAs(std::string_view identifier) const;

  std::size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  FI_BASE& At(std::size_t position) const { return *items_[position]; }

  // Walks the items in list order.
  class Iterator {
   public:
    explicit Iterator(std::vector<std::unique_ptr<FI_BASE>>::const_iterator it) : it_(it) {}
    FI_BASE& operator*() const { return **it_; }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return it_ == other.it_; }

   private:
    std::vector<std::unique_ptr<FI_BASE>>::const_iterator it_;
  };
  Iterator begin() const { return Iterator(items_.begin()); }
  Iterator end() const { return Iterator(items_.end()); }

 private:
  void Append(std::unique_ptr<FI_BASE> item);

  std::vector<std::unique_ptr<FI_BASE>> items_;
  std::unordered_map<std::string, FI_BASE*> byIdentifier_;  // first item of each identifier
};

// Every item back to its default: values, in-use counts, arrays' rows and
// their members' rows. Runs default callbacks; no check or rule; no editor is
// touched; the data-changed bit is left to the caller.
void ResetToDefaults(FIELD_LIST& list);
// One element of an item that is not an array back to its default.
void ResetElement(FI_BASE& item, int index);

// The process's field list. Until one is installed, an empty list.
FIELD_LIST& Fields();
void SetFields(FIELD_LIST* list);  // null: back to the empty list
// FindByIdentifier on the process's list.
FI_BASE* FindByIdentifier(std::string_view identifier);
template <class T>
T* FindAs(std::string_view identifier) {
  return Fields().FindAs<T>(identifier);
}

namespace field_list_detail {
inline FI_INTEGER* Cast(FI_BASE* p, FI_INTEGER*) { return p->AsInteger(); }
inline FI_STRING* Cast(FI_BASE* p, FI_STRING*) { return p->AsString(); }
inline FI_ENUM* Cast(FI_BASE* p, FI_ENUM*) { return p->AsEnum(); }
inline FI_BUTT* Cast(FI_BASE* p, FI_BUTT*) { return p->AsButt(); }
inline FI_CHOICE* Cast(FI_BASE* p, FI_CHOICE*) { return p->AsChoice(); }
inline FI_ARRAY* Cast(FI_BASE* p, FI_ARRAY*) { return p->AsArray(); }
inline FI_BASE* Cast(FI_BASE* p, FI_BASE*) { return p; }
}  // namespace field_list_detail

template <class T>
T* FIELD_LIST::FindAs(std::string_view identifier) const {
  FI_BASE* item = FindByIdentifier(identifier);
  return item ? field_list_detail::Cast(item, static_cast<T*>(nullptr)) : nullptr;
}

}  // namespace qpt
