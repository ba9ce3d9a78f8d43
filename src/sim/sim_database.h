// What the simulated radio holds: its identity (the four configuration
// records) and its database items in the radio's own list order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qpt {

class ITEM_LIST;

struct SimIdentity {
  std::string radioType = "Q7310B3";  // letters and digits, as a radio reports it
  std::string softwareVersion = "0412";
  std::string databaseVersion = "0201";
  std::vector<std::uint8_t> partition{0x01, 0x80};  // dynamic database partition
};

struct SimItem {
  std::uint8_t number = 0;
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const SimItem&, const SimItem&) = default;
};

class SimDatabase {
 public:
  SimDatabase() = default;
  // The items of a list, in list order (items of length 0 are kept).
  explicit SimDatabase(const ITEM_LIST& items);

  const std::vector<SimItem>& Items() const { return items_; }
  const SimItem* Find(std::uint8_t number) const;
  // Replaces the item's bytes, or appends a new item.
  void Store(std::uint8_t number, std::vector<std::uint8_t> bytes);
  // Size of the largest item.
  std::size_t LargestItem() const;

  friend bool operator==(const SimDatabase&, const SimDatabase&) = default;

 private:
  std::vector<SimItem> items_;
};

}  // namespace qpt
