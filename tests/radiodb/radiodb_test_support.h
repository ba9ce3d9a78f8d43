// Helpers shared by the radio database tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/dictionary/dictionary.h"
#include "fields/field_list.h"
#include "fields/field_screen.h"
#include "fields/field_values.h"
#include "fields/headless_screen.h"
#include "radiodb/item_map.h"
#include "radiodb/map_list.h"
#include "state/state.h"

namespace qpt::test {

// Installs a headless screen while it lives and hands out the texts of the
// error window shown meanwhile.
class MessageLog {
 public:
  MessageLog() { SetScreen(&screen_); }
  ~MessageLog() { SetScreen(nullptr); }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : screen_.Messages())
      if (!m.deferred) out.push_back(m.text);
    return out;
  }
  void clear() { screen_.ClearMessages(); }
  HeadlessScreen& screen() { return screen_; }

 private:
  HeadlessScreen screen_;
};

inline std::vector<std::uint8_t> BytesOf(const RADIO_ITEM& item) {
  return {item.Bytes().begin(), item.Bytes().end()};
}

// The dictionary's field list at its defaults with the item map built on it,
// newDatabaseFormat 1.
class ItemMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildDictionary(fields);
    SetFields(&fields);
    ResetToDefaults(fields);
    newDatabaseFormat = 1;
    BuildItemMap(map, fields);
  }
  void TearDown() override {
    SetFields(nullptr);
    ResetState();
  }

  ITEM_LIST& items() { return map.GetItemList(); }
  // The bytes of an item after FieldsToItems; empty when it is absent.
  std::vector<std::uint8_t> Packed(std::uint16_t number) {
    const RADIO_ITEM* item = items().FindItem(number);
    return item ? BytesOf(*item) : std::vector<std::uint8_t>{};
  }
  // Puts an item of these bytes into the item list, replacing one there.
  void Store(std::uint16_t number, const std::vector<std::uint8_t>& bytes) {
    items().RemoveItem(number);
    items().StoreItem(number, bytes);
  }

  MessageLog log;
  FIELD_LIST fields;
  MAPLIST map;
  ValuesByIdentifier v{fields};  // field access by identifier
};

}  // namespace qpt::test
