// Whatever bytes a radio or a file brings, mapping them into the fields
// ends, keeps every table within its rows and leaves a configuration that
// packs again.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "radiodb_test_support.h"

namespace qpt {
namespace {

using test::ItemMapTest;

TEST_F(ItemMapTest, ArbitraryItemsMapWithinTheFieldsLimits) {
  std::set<std::uint16_t> numbers;
  for (const auto& e : map.Entries()) numbers.insert(e->itemNumber);
  std::mt19937 random(20240601);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    items().ClearItems();
    for (std::uint16_t number : numbers) {
      const int length = static_cast<int>(random() % 300);
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
      // Some rounds mostly 0x00 / 0xFF, as erased or cleared memory reads.
      for (auto& b : bytes)
        b = round % 3 == 0 ? static_cast<std::uint8_t>(random() % 2 ? 0xFF : 0)
                           : static_cast<std::uint8_t>(random());
      if (!bytes.empty()) items().StoreItem(number, bytes);
    }
    newDatabaseFormat = static_cast<std::int16_t>(round % 2);
    map.ItemsToFields(round % 4 < 2 ? kCmdRead : kCmdLoad);
    map.IdentityToFields();
    for (const FI_BASE& item : fields) {
      if (const FI_ARRAY* array = item.AsArray()) {
        EXPECT_LE(array->RowsInUse(), array->MaxRows()) << item.Identifier();
        EXPECT_GE(array->RowsInUse(), 0) << item.Identifier();
      }
    }
    map.FieldsToItems();
    for (const auto& item : items()) EXPECT_LE(item->GetLength(), 1600) << item->GetNumber();
    log.clear();
  }
}

}  // namespace
}  // namespace qpt
