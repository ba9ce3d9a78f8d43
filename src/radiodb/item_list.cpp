#include "radiodb/item_list.h"

#include <algorithm>
#include <cstring>

#include "fields/field_screen.h"

namespace qpt {

RADIO_ITEM::RADIO_ITEM(std::uint16_t number, int length)
    : number_(number), length_(std::max(length, 0)),
      data_(static_cast<std::size_t>(length_), 0) {}

std::uint8_t RADIO_ITEM::GetData(int index) const {
  if (index < 0 || index >= length_) {
    ShowFieldError("ERROR! GetData index %d out of bounds, index should be no greater than %d",
                   index, length_ - 1);
    return 0;
  }
  return data_[static_cast<std::size_t>(index)];
}

bool RADIO_ITEM::SetData(int index, std::uint8_t byte) {
  if (index < 0 || index >= length_) {
    ShowFieldError("ERROR! SetData index %d out of bounds, index should be no greater than %d",
                   index, length_ - 1);
    return false;
  }
  data_[static_cast<std::size_t>(index)] = byte;
  return true;
}

void RADIO_ITEM::OrData(int index, std::uint8_t byte) {
  if (index >= 0 && index < length_) data_[static_cast<std::size_t>(index)] |= byte;
}

void RADIO_ITEM::Grow(int newLength) {
  if (newLength <= length_) return;
  // Bytes past the valid length may hold an earlier packing; they start as zero.
  data_.resize(static_cast<std::size_t>(length_));
  data_.resize(static_cast<std::size_t>(newLength), 0);
  length_ = newLength;
}

void RADIO_ITEM::Truncate(int newLength) {
  length_ = std::clamp(newLength, 0, length_);
}

RADIO_ITEM* ITEM_LIST::FindItem(std::uint16_t number) {
  for (auto& item : items_)
    if (item->GetNumber() == number) return item.get();
  return nullptr;
}

const RADIO_ITEM* ITEM_LIST::FindItem(std::uint16_t number) const {
  return const_cast<ITEM_LIST*>(this)->FindItem(number);
}

RADIO_ITEM& ITEM_LIST::AddItem(std::unique_ptr<RADIO_ITEM> item) {
  items_.push_back(std::move(item));
  return *items_.back();
}

RADIO_ITEM* ITEM_LIST::StoreItem(std::uint16_t number, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  const int length = static_cast<int>(bytes.size());
  RADIO_ITEM* item = FindItem(number);
  if (item)
    item->Grow(length);
  else
    item = &AddItem(std::make_unique<RADIO_ITEM>(number, length));
  std::memcpy(item->GetDataPtr(), bytes.data(), bytes.size());
  return item;
}

void ITEM_LIST::ClearItems() {
  items_.clear();
  cannotHold_.clear();
}

std::string ITEM_LIST::CannotHoldText() const {
  std::string text;
  for (const std::string& why : cannotHold_) text += (text.empty() ? "" : "; ") + why;
  return text;
}

bool ITEM_LIST::RemoveItem(std::uint16_t number) {
  const auto removed = std::erase_if(items_, [number](const auto& item) {
    return item->GetNumber() == number;
  });
  return removed > 0;
}

}  // namespace qpt
