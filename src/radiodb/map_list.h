// The map list: the two-way translation between field items and the bits of
// the radio's items. Each map entry ties one field item (or one member
// column of an array) to a bit range of one radio item, optionally through a
// pair of conversions. The list is built once at start-up from the item map
// table (radiodb/item_map.h); everything radio-specific lives there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "radiodb/data_commands.h"
#include "radiodb/item_list.h"

namespace qpt {

class FI_BASE;
class FI_ARRAY;
class FI_INTEGER;
class FI_STRING;
class FI_ENUM;
class FI_BUTT;

// Entry flags.
inline constexpr std::uint8_t MAP_NO_WRITE = 1;        // skipped by FieldsToItems
inline constexpr std::uint8_t MAP_NO_READ = 2;         // skipped by ItemsToFields
inline constexpr std::uint8_t MAP_IDENTITY = 4;        // radio identity: read back only
inline constexpr std::uint8_t MAP_SIZE_FROM_ITEM = 8;  // value count from another item

// Generic text codings of MAP_STRING entries without conversions.
enum class TextKind : std::uint8_t {
  kNone = 0,        // callbacks only
  kTerminated = 1,  // characters and a 0 byte
  kFixedWidth = 2,  // characters padded with spaces
  kDigitBytes = 3,  // one byte per character, digits as their value
  kPackedDigits = 4,
};

// Conversions. A read conversion is called with the item's position at the
// first byte of the row's data and valueSize = the entry's size; it sets the
// field's values of that row and must move the position past what it read.
// A write conversion writes the row at the position (OrData/SetData, growing
// the item if it must) and moves the position past what it wrote.
using ReadConvert = std::function<void(RADIO_ITEM& item, FI_BASE& field, int row)>;
using WriteConvert = std::function<void(FI_BASE& field, RADIO_ITEM& item, int row)>;

// Common part of the four entry kinds. The kind always matches the field's:
// each kind's constructor takes its own field class.
class MAP_ENTRY {
 public:
  enum class Kind : std::uint8_t { kInteger, kEnum, kButt, kString };
  virtual ~MAP_ENTRY() = default;
  MAP_ENTRY(const MAP_ENTRY&) = delete;
  MAP_ENTRY& operator=(const MAP_ENTRY&) = delete;

  Kind kind;
  FI_BASE* field;
  FI_ARRAY* array;  // the array whose rows the entry walks, or null
  std::uint8_t flags;
  std::uint8_t sizeItem;
  std::uint8_t sizeIndex;
  std::uint8_t itemNumber;
  std::int16_t size;  // bytes per value (per row for array entries)
  ReadConvert readConvert;
  WriteConvert writeConvert;

 protected:
  MAP_ENTRY(Kind k, std::uint8_t item, std::int16_t bytes, FI_BASE& f, std::uint8_t entryFlags,
            ReadConvert read, WriteConvert write, FI_ARRAY* a, std::uint8_t sItem,
            std::uint8_t sIndex);
};

// Integer, choice and button entries: the value's bits in the big-endian
// group of size bytes (bit 0 = lowest bit of the group's last byte).
class MAP_BITS : public MAP_ENTRY {
 public:
  std::uint8_t bitOffset;
  std::uint8_t bitWidth;
  std::uint8_t shift;      // unpacked bits are shifted left by it (right when packing)
  std::uint8_t maskWidth;  // low bits of the value kept; 16 and more keep it whole

 protected:
  MAP_BITS(Kind k, std::uint8_t item, std::int16_t bytes, std::uint8_t offset,
           std::uint8_t width, FI_BASE& f, std::uint8_t shiftBy, std::uint8_t mask,
           std::uint8_t entryFlags, ReadConvert read, WriteConvert write, FI_ARRAY* a,
           std::uint8_t sItem, std::uint8_t sIndex);
};

class MAP_INTEGER : public MAP_BITS {
 public:
  MAP_INTEGER(std::uint8_t itemNumber, std::int16_t size, std::uint8_t bitOffset,
              std::uint8_t bitWidth, FI_INTEGER& field, std::uint8_t shift = 0,
              std::uint8_t maskWidth = 16, std::uint8_t flags = 0, ReadConvert read = {},
              WriteConvert write = {}, FI_ARRAY* array = nullptr, std::uint8_t sizeItem = 0,
              std::uint8_t sizeIndex = 0);
};

class MAP_ENUM : public MAP_BITS {
 public:
  MAP_ENUM(std::uint8_t itemNumber, std::int16_t size, std::uint8_t bitOffset,
           std::uint8_t bitWidth, FI_ENUM& field, std::uint8_t shift = 0,
           std::uint8_t maskWidth = 16, std::uint8_t flags = 0, ReadConvert read = {},
           WriteConvert write = {}, FI_ARRAY* array = nullptr, std::uint8_t sizeItem = 0,
           std::uint8_t sizeIndex = 0);
};

class MAP_BUTT : public MAP_BITS {
 public:
  MAP_BUTT(std::uint8_t itemNumber, std::int16_t size, std::uint8_t bitOffset,
           std::uint8_t bitWidth, FI_BUTT& field, std::uint8_t shift = 0,
           std::uint8_t maskWidth = 16, std::uint8_t flags = 0, ReadConvert read = {},
           WriteConvert write = {}, FI_ARRAY* array = nullptr, std::uint8_t sizeItem = 0,
           std::uint8_t sizeIndex = 0);
};

class MAP_STRING : public MAP_ENTRY {
 public:
  MAP_STRING(std::uint8_t itemNumber, TextKind textKind, std::int16_t size,
             std::uint8_t textOffset, std::uint8_t maxChars, FI_STRING& field,
             std::uint8_t flags = 0, ReadConvert read = {}, WriteConvert write = {},
             FI_ARRAY* array = nullptr, std::uint8_t sizeItem = 0, std::uint8_t sizeIndex = 0);

  TextKind textKind;
  std::uint8_t textOffset;
  std::uint8_t maxChars;
};

class MAPLIST {
 public:
  MAPLIST();
  MAPLIST(const MAPLIST&) = delete;
  MAPLIST& operator=(const MAPLIST&) = delete;

  // Appends; table order is mapping order.
  MAP_ENTRY& AddEntry(std::unique_ptr<MAP_ENTRY> entry);
  void ClearEntries();

  // Throws the items away and packs every writable field into fresh items.
  void FieldsToItems();
  // Unpacks the items into the fields for the command (kCmdRead or
  // kCmdLoad); kCmdLoad leaves the identity fields as they are.
  void ItemsToFields(std::int16_t command);
  // Unpacks only the identity entries (after programming a radio).
  void IdentityToFields();
  // The reverse, for a radio's own database (the simulated radio): packs
  // the identity entries into fresh items of their numbers, replacing any in
  // the list and leaving the other items alone.
  void IdentityToItems();

  ITEM_LIST& GetItemList() { return items_; }
  const ITEM_LIST& GetItemList() const { return items_; }
  const std::vector<std::unique_ptr<MAP_ENTRY>>& Entries() const { return entries_; }

  // Called at the start of every ItemsToFields and IdentityToFields run, so
  // that conversions can start their reading state afresh.
  void SetReadStart(std::function<void()> hook) { readStart_ = std::move(hook); }

  // Column of the entry's field in its array's member table, or -1 after
  // "ERROR! Item does not exist in array, error in MAPLIST".
  static int FindColumn(const MAP_ENTRY& entry);
  // The value count byte of an entry flagged MAP_SIZE_FROM_ITEM; 0 after
  // "ERROR! Item does not exist, cannot ReadSizeFromItem no %d".
  int ReadSizeFromItem(const MAP_ENTRY& entry) const;

 private:
  void FieldToItem(MAP_ENTRY& entry);
  void ItemToField(MAP_ENTRY& entry);
  int ValueCount(const MAP_ENTRY& entry, const RADIO_ITEM& item) const;

  std::vector<std::unique_ptr<MAP_ENTRY>> entries_;
  ITEM_LIST items_;
  std::function<void()> readStart_;
};

}  // namespace qpt
