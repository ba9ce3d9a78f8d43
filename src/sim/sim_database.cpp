#include "sim/sim_database.h"

#include <algorithm>

#include "radiodb/item_list.h"

namespace qpt {

SimDatabase::SimDatabase(const ITEM_LIST& items) {
  for (const auto& item : items) {
    const auto bytes = item->Bytes();
    items_.push_back({static_cast<std::uint8_t>(item->GetNumber() & 0xFF),
                      std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
  }
}

const SimItem* SimDatabase::Find(std::uint8_t number) const {
  for (const SimItem& item : items_) {
    if (item.number == number) return &item;
  }
  return nullptr;
}

void SimDatabase::Store(std::uint8_t number, std::vector<std::uint8_t> bytes) {
  for (SimItem& item : items_) {
    if (item.number == number) {
      item.bytes = std::move(bytes);
      return;
    }
  }
  items_.push_back({number, std::move(bytes)});
}

std::size_t SimDatabase::LargestItem() const {
  std::size_t largest = 0;
  for (const SimItem& item : items_) largest = std::max(largest, item.bytes.size());
  return largest;
}

}  // namespace qpt
