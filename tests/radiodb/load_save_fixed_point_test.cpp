// What a load reads, a save writes back so that it reads the same: a file
// that loads is a fixed point of load, save, load, however odd its bytes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "radiodb/sample_configuration.h"
#include "radiodb_test_support.h"

namespace qpt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::BytesOf;
using Values = std::map<std::string, std::string>;

Bytes Word(std::uint16_t w) {
  return {static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w & 0xFF)};
}

// The full configuration (fleet 2100 at ident 200, highest individual 350,
// group fleet 2200 at ident 400, highest group 950, prefix 250) as a radio's
// items, which each case then changes.
class LoadSaveLoad : public test::ItemMapTest {
 protected:
  void SetUp() override {
    ItemMapTest::SetUp();
    for (const FieldSetting& s : ApplySettings(fields, EveryFieldNonDefault()))
      ADD_FAILURE() << "not applied: " << s.identifier;
    map.FieldsToItems();
    for (const auto& item : items()) full_.emplace_back(item->GetNumber(), BytesOf(*item));
  }
  // Loads the items as a data file load does and gives every value.
  Values Load(const std::vector<std::pair<std::uint16_t, Bytes>>& stored) {
    ResetToDefaults(fields);
    items().ClearItems();
    for (const auto& [number, bytes] : stored) items().StoreItem(number, bytes);
    map.ItemsToFields(kCmdLoad);
    return FieldValues(fields);
  }
  // Saves the fields, loads what was saved and gives every value.
  Values SaveAndLoad() {
    map.FieldsToItems();
    std::vector<std::pair<std::uint16_t, Bytes>> saved;
    for (const auto& item : items()) saved.emplace_back(item->GetNumber(), BytesOf(*item));
    return Load(saved);
  }
  std::vector<std::pair<std::uint16_t, Bytes>> With(std::uint16_t number, const Bytes& bytes) {
    auto changed = full_;
    for (auto& [n, b] : changed)
      if (n == number) b = bytes;
    return changed;
  }
  std::vector<std::pair<std::uint16_t, Bytes>> full_;
};

// Keys whose values differ, with both values.
std::string Differences(const Values& a, const Values& b) {
  std::string out;
  for (const auto& [key, value] : a) {
    const auto it = b.find(key);
    if (it == b.end() || it->second != value)
      out += key + ": " + value + " -> " + (it == b.end() ? "(none)" : it->second) + "\n";
  }
  for (const auto& [key, value] : b)
    if (!a.contains(key)) out += key + ": (none) -> " + value + "\n";
  return out;
}

TEST_F(LoadSaveLoad, OddBytesReadBackAsTheyWereRead) {
  const struct Case {
    const char* name;
    std::uint16_t item;
    Bytes bytes;
    const char* key;     // a value the first load gives
    const char* loaded;  // and what it is
  } cases[] = {
      // Three digits (item 7 byte 0) and ident 400 + 1013: above 999.
      {"highest group outside both digit ranges", 9, Word(1413), "highGpNumInFt", "1913"},
      {"highest group in the two-digit class read with two digits", 7, {1}, "highGpNumInFt",
       "140"},
      {"highest group word 0 in a group fleet", 9, Word(0), "highGpNumInFt", "0"},
      // The base ident 1 would be fleet 2000, which does not exist.
      {"group fleet base ident 1", 5, Word(1), "ftGpNum", "0"},
      {"dispatcher of another digit class than the highest", 13, Word(50), "primeDespNum", "50"},
      {"status label beginning with a byte 0", 134, {0, 'C', 'D', 0x0F, 'O', 'K', 0x0F},
       "statLabels_msg[0]", "\"OK\""},
      {"preset call string ending in #", 10, {0x99, 0xBF}, "presetNum_callStr[0]", "\"99\""},
      // Individual, two digits, ident 150 over the base 0: 170.
      {"lookup row whose highest needs the other digit class", 11,
       {10, 0, 0, 0, 150, 0, 0, 0, 0, 0, 0, 1}, "lookupTable_highestNumInFt[0]", "170"},
      // Base ident 3 is fleet 2001 at ident 2; ident 0 over it: 18.
      {"lookup row with an odd base ident", 11, {10, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       "lookupTable_highestNumInFt[0]", "18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Values loaded = Load(With(c.item, c.bytes));
    ASSERT_TRUE(loaded.contains(c.key));
    EXPECT_EQ(loaded.at(c.key), c.loaded);
    EXPECT_EQ(Differences(loaded, SaveAndLoad()), "");
  }
  // Fleet 2000 (ident 0), two digits, ident 100: 120, whose three-digit
  // ident would be below 0.
  auto fleetAtZero = With(4, Word(0));
  for (auto& [n, b] : fleetAtZero) {
    if (n == 6) b = {1};
    if (n == 8) b = Word(100);
  }
  const Values loaded = Load(fleetAtZero);
  EXPECT_EQ(loaded.at("highIndNumInFt"), "120");
  EXPECT_EQ(Differences(loaded, SaveAndLoad()), "");
}

// Every byte of every item of the full configuration set in turn to values
// that erased memory, a flipped top bit or an off-by-one give.
TEST_F(LoadSaveLoad, EverySingleByteChangeIsAFixedPoint) {
  for (std::size_t i = 0; i < full_.size(); ++i) {
    const auto& [number, bytes] = full_[i];
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      for (const int value : {0x00, 0xFF, bytes[at] ^ 0x80, (bytes[at] + 1) & 0xFF}) {
        auto changed = full_;
        changed[i].second[at] = static_cast<std::uint8_t>(value);
        const Values loaded = Load(changed);
        const std::string differences = Differences(loaded, SaveAndLoad());
        EXPECT_EQ(differences, "") << "item " << number << " byte " << at << " = " << value;
        log.clear();
      }
    }
  }
}

}  // namespace
}  // namespace qpt
