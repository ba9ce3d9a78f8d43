// The radio's database layout as this system knows it: the table of map
// entries that start-up appends to the MAPLIST, in binding order (later
// conversions read fields that earlier entries have set, and successive
// text entries of one item fill successive parts of it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "radiodb/conversions.h"
#include "radiodb/map_list.h"

namespace qpt {

class FIELD_LIST;

struct ItemMapBits {
  std::uint8_t offset = 0;
  std::uint8_t width = 0;
  std::uint8_t shift = 0;
  std::uint8_t mask = 0;  // 0: the bit width
};

// One row of the table. Entries with a conversion have no bits.
struct ItemMapRow {
  MAP_ENTRY::Kind kind;
  std::uint8_t item;
  std::int16_t size;
  ItemMapBits bits;
  const char* field;
  const char* array = nullptr;  // the array whose rows the map list walks
  std::uint8_t flags = 0;
  ReadFn read = nullptr;
  WriteFn write = nullptr;
  std::uint8_t maxChars = 1;  // text entries
};

// The rows, in construction order.
const ItemMapRow* ItemMapTable(std::size_t& count);

// The items that a read tells the radio type from: the type item, and the
// band plan, which tells it when the type item holds no code of a band.
std::vector<std::uint8_t> RadioTypeItems();
// The items that hold the radio's identity (ESN, chassis serial number ...),
// which a radio reports and is never written.
std::vector<std::uint8_t> IdentityItems();

// Replaces the map list's entries with the table's, tying each to its field
// item (and array) of the list; conversions find the other fields they need
// in the same list. A row whose field the list lacks, or holds with another
// kind, is reported ("ERROR! FieldIdentifier %s does not exist") and left out.
void BuildItemMap(MAPLIST& map, FIELD_LIST& fields);

}  // namespace qpt
