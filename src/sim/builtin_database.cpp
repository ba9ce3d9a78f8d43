#include "sim/builtin_database.h"

#include <set>

#include "datafile/configuration_file.h"
#include "datafile/configuration_scope.h"
#include "datafile/data_file.h"
#include "radiodb/item_list.h"
#include "radiodb/map_list.h"
#include "radiodb/sample_configuration.h"
#include "state/state.h"

namespace qpt {
namespace {

// The sample radio packed whole, and the numbers of its identity items.
SimDatabase Pack(std::span<const FieldSetting> settings, std::set<std::uint8_t>& identityItems) {
  ConfigurationScope scope;  // whatever configuration is in use is left alone
  CONFIGURATION config;
  newDatabaseFormat = 1;  // the simulated radio reports database version 0201
  ApplySettings(config.Fields(), settings);
  // The radio holds every item, also the identity and read-only ones that a
  // program run never writes: pack them all.
  for (const auto& entry : config.Map().Entries()) {
    if (entry->flags & MAP_IDENTITY) identityItems.insert(entry->itemNumber);
    entry->flags = static_cast<std::uint8_t>(entry->flags & ~(MAP_IDENTITY | MAP_NO_WRITE));
  }
  config.Map().FieldsToItems();
  return SimDatabase(config.Map().GetItemList());
}

}  // namespace

SimDatabase BuiltInDatabase() { return DatabaseOf(SampleConfiguration()); }

SimDatabase DatabaseOf(std::span<const FieldSetting> settings) {
  std::set<std::uint8_t> identity;
  return Pack(settings, identity);
}

SimDatabase WithEsn(SimDatabase db, std::int32_t esn) {
  std::vector<FieldSetting> settings(SampleConfiguration().begin(), SampleConfiguration().end());
  settings.push_back({"esn", 0, esn});
  std::set<std::uint8_t> identity;
  const SimDatabase packed = Pack(settings, identity);
  for (std::uint8_t number : identity) {
    if (const SimItem* item = packed.Find(number)) db.Store(number, item->bytes);
  }
  return db;
}

int DatabaseFromFile(const std::string& path, SimDatabase& db) {
  ITEM_LIST items;
  const int result = ReadItemsFile(items, path);
  if (result != kDataFileDone) return result;
  SimDatabase fromFile(items);
  // A data file never holds the radio's identity: the radio keeps its own.
  std::set<std::uint8_t> identity;
  const SimDatabase builtIn = Pack(SampleConfiguration(), identity);
  for (std::uint8_t number : identity) {
    if (fromFile.Find(number) == nullptr && builtIn.Find(number) != nullptr) {
      fromFile.Store(number, builtIn.Find(number)->bytes);
    }
  }
  db = std::move(fromFile);
  return kDataFileDone;
}

}  // namespace qpt
