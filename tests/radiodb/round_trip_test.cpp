// The whole configuration through the item map and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "fields/field_editor.h"
#include "rules/network/network_rules.h"
#include "rules/unit/unit_rules.h"
#include "radiodb/sample_configuration.h"
#include "radiodb_test_support.h"

namespace qpt {
namespace {

using test::ItemMapTest;

std::string Describe(const FieldSetting& s) {
  return std::string(s.identifier) + "[" + std::to_string(s.row) + "]";
}

// Identifier of a FieldValues key: "id", "id[row]" or "id.rows".
std::string IdOfKey(const std::string& key) {
  return key.substr(0, key.find_first_of("[."));
}

bool Listed(std::span<const char* const> list, const std::string& id) {
  return std::any_of(list.begin(), list.end(), [&](const char* l) { return id == l; });
}

// Keys whose values differ between two snapshots (or exist in one only).
std::set<std::string> Differences(const std::map<std::string, std::string>& a,
                                  const std::map<std::string, std::string>& b) {
  std::set<std::string> keys;
  for (const auto& [k, value] : a)
    if (!b.contains(k) || b.at(k) != value) keys.insert(k);
  for (const auto& [k, value] : b)
    if (!a.contains(k)) keys.insert(k);
  return keys;
}

class RoundTrip : public ItemMapTest {
 protected:
  void ApplyFixture(std::span<const FieldSetting> settings) {
    for (const FieldSetting& refused : ApplySettings(fields, settings))
      ADD_FAILURE() << "setting refused: " << Describe(refused);
  }
};

TEST_F(RoundTrip, EveryFieldNonDefaultComesBackFromTheItems) {
  ApplyFixture(EveryFieldNonDefault());
  const auto before = FieldValues(fields);
  map.FieldsToItems();
  ResetToDefaults(fields);
  map.ItemsToFields(kCmdRead);
  const auto after = FieldValues(fields);
  for (const std::string& key : Differences(before, after)) {
    const std::string id = IdOfKey(key);
    if (Listed(IdentityFields(), id) || Listed(NotHeldByRadio(), id)) continue;
    ADD_FAILURE() << key << ": set " << (before.contains(key) ? before.at(key) : "(none)")
                  << ", read back " << (after.contains(key) ? after.at(key) : "(none)");
  }
  EXPECT_TRUE(log.texts().empty()) << log.texts().front();
}

TEST_F(RoundTrip, SampleConfigurationComesBackFromTheItems) {
  ApplyFixture(SampleConfiguration());
  const auto before = FieldValues(fields);
  map.FieldsToItems();
  ResetToDefaults(fields);
  map.ItemsToFields(kCmdLoad);
  for (const std::string& key : Differences(before, FieldValues(fields))) {
    const std::string id = IdOfKey(key);
    if (!Listed(IdentityFields(), id) && !Listed(NotHeldByRadio(), id))
      ADD_FAILURE() << key << " differs";
  }
  EXPECT_TRUE(log.texts().empty());
}

// The fixture is only as good as its coverage: every field must differ from
// its default, except those it names with their reasons.
TEST_F(RoundTrip, FixtureChangesEveryFieldItNamesNoExceptionFor) {
  const auto defaults = FieldValues(fields);
  ApplyFixture(EveryFieldNonDefault());
  std::set<std::string> changed;
  for (const std::string& key : Differences(defaults, FieldValues(fields)))
    changed.insert(IdOfKey(key));
  std::set<std::string> kept;
  for (const KeptDefault& k : KeptAtDefault()) kept.insert(k.identifier);
  for (const FI_BASE& item : fields) {
    const std::string& id = item.Identifier();
    if (item.IsArray() || Listed(NotHeldByRadio(), id)) continue;
    if (kept.contains(id))
      EXPECT_FALSE(changed.contains(id)) << id << " is listed as kept but changed";
    else
      EXPECT_TRUE(changed.contains(id)) << id << " keeps its default";
  }
}

// "Values the radio can hold and its rules accept": each number lies within
// the bounds and on the step the form rules give it.
TEST_F(RoundTrip, FixtureNumbersPassTheirBoundsUnderTheRules) {
  InstallUnitRules(fields);
  InstallNetworkRules(fields);
  ApplyFixture(EveryFieldNonDefault());
  for (FI_BASE& item : fields) {
    FI_INTEGER* number = item.AsInteger();
    if (!number || Listed(IdentityFields(), item.Identifier())) continue;
    FI_ARRAY* array = item.GetArray();
    const int rows = array ? array->RowsInUse() : 1;
    for (int r = 0; r < rows; ++r) {
      if (array) log.screen().TellCurrent(*array, 0, static_cast<std::uint8_t>(r));
      number->SetCurrentIndex(r);
      HeadlessEditor editor(number->FormatValue(number->GetValue(r)), number->Decimals());
      log.clear();
      EXPECT_EQ(number->CheckBounds(editor), 0)
          << item.Identifier() << "[" << r << "]: "
          << (log.texts().empty() ? "" : log.texts().front());
    }
  }
}

}  // namespace
}  // namespace qpt
