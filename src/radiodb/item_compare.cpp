#include "radiodb/item_compare.h"

#include <algorithm>

#include "fields/fi_base.h"
#include "radiodb/map_list.h"

namespace qpt {

std::optional<ItemDifference> CompareItem(std::uint16_t number,
                                          std::span<const std::uint8_t> written,
                                          std::span<const std::uint8_t> readBack) {
  ItemDifference d;
  d.number = number;
  d.length = static_cast<int>(written.size());
  d.readLength = static_cast<int>(readBack.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    const bool present = i < readBack.size();
    if (present && readBack[i] == written[i]) continue;
    if (d.differing++ == 0) {
      d.firstOffset = static_cast<int>(i);
      d.wrote = written[i];
      if (present) d.read = readBack[i];
    }
  }
  if (d.differing == 0) return std::nullopt;
  return d;
}

std::vector<std::string> FieldsOfItem(const MAPLIST& map, std::uint16_t number) {
  std::vector<std::string> ids;
  for (const auto& entry : map.Entries()) {
    if (entry->itemNumber != number || entry->field == nullptr) continue;
    const std::string& id = entry->field->Identifier();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

}  // namespace qpt
