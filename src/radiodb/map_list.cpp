#include "radiodb/map_list.h"

#include <algorithm>
#include <set>

#include "fields/field_list.h"
#include "fields/field_screen.h"
#include "radiodb/generic_coding.h"

namespace qpt {

MAP_ENTRY::MAP_ENTRY(Kind k, std::uint8_t item, std::int16_t bytes, FI_BASE& f,
                     std::uint8_t entryFlags, ReadConvert read, WriteConvert write, FI_ARRAY* a,
                     std::uint8_t sItem, std::uint8_t sIndex)
    : kind(k), field(&f), array(a), flags(entryFlags), sizeItem(sItem), sizeIndex(sIndex),
      itemNumber(item), size(bytes), readConvert(std::move(read)),
      writeConvert(std::move(write)) {}

MAP_BITS::MAP_BITS(Kind k, std::uint8_t item, std::int16_t bytes, std::uint8_t offset,
                   std::uint8_t width, FI_BASE& f, std::uint8_t shiftBy, std::uint8_t mask,
                   std::uint8_t entryFlags, ReadConvert read, WriteConvert write, FI_ARRAY* a,
                   std::uint8_t sItem, std::uint8_t sIndex)
    : MAP_ENTRY(k, item, bytes, f, entryFlags, std::move(read), std::move(write), a, sItem,
                sIndex),
      bitOffset(offset), bitWidth(width), shift(shiftBy), maskWidth(mask == 0 ? width : mask) {}

#define QPT_MAP_BITS_CONSTRUCTOR(Class, FieldClass, kindValue)                              \
  Class::Class(std::uint8_t itemNo, std::int16_t bytes, std::uint8_t offset,                \
               std::uint8_t width, FieldClass& f, std::uint8_t shiftBy, std::uint8_t mask,   \
               std::uint8_t entryFlags, ReadConvert read, WriteConvert write, FI_ARRAY* a,   \
               std::uint8_t sItem, std::uint8_t sIndex)                                      \
      : MAP_BITS(kindValue, itemNo, bytes, offset, width, f, shiftBy, mask, entryFlags,      \
                 std::move(read), std::move(write), a, sItem, sIndex) {}

QPT_MAP_BITS_CONSTRUCTOR(MAP_INTEGER, FI_INTEGER, Kind::kInteger)
QPT_MAP_BITS_CONSTRUCTOR(MAP_ENUM, FI_ENUM, Kind::kEnum)
QPT_MAP_BITS_CONSTRUCTOR(MAP_BUTT, FI_BUTT, Kind::kButt)
#undef QPT_MAP_BITS_CONSTRUCTOR

MAP_STRING::MAP_STRING(std::uint8_t itemNo, TextKind coding, std::int16_t bytes,
                       std::uint8_t offset, std::uint8_t chars, FI_STRING& f,
                       std::uint8_t entryFlags, ReadConvert read, WriteConvert write,
                       FI_ARRAY* a, std::uint8_t sItem, std::uint8_t sIndex)
    : MAP_ENTRY(Kind::kString, itemNo, bytes, f, entryFlags, std::move(read), std::move(write),
                a, sItem, sIndex),
      textKind(coding), textOffset(offset), maxChars(chars) {}

namespace {

bool IsBits(const MAP_ENTRY& e) { return e.kind != MAP_ENTRY::Kind::kString; }

// Rows an entry walks: the array's rows in use, or the one row of a field.
int RowsOf(const MAP_ENTRY& e) { return e.array ? e.array->RowsInUse() : 1; }

int IndexOf(const FI_BASE& field, int row, int k) { return row * field.ElementsPerRow() + k; }

std::int32_t PackedValue(const FI_BASE& field, int index) {
  if (const FI_INTEGER* n = field.AsInteger()) return n->GetStoredValue(index);
  if (const FI_CHOICE* c = field.AsChoice()) return c->GetEnumCode(index);
  return 0;
}

void StoreUnpacked(FI_BASE& field, std::uint32_t v, int index) {
  // The generic packing takes stored values, so the bits OR back into the
  // stored value: several entries can assemble one number.
  if (FI_INTEGER* n = field.AsInteger()) {
    n->OrStoredValue(static_cast<std::int32_t>(v), index);
  } else if (FI_CHOICE* c = field.AsChoice()) {
    c->SetValueByCode(static_cast<std::int16_t>(v & 0xFFFF), index);
  }
}

void PackRow(MAP_ENTRY& e, RADIO_ITEM& item, int row) {
  if (e.writeConvert) {
    e.writeConvert(*e.field, item, row);
    return;
  }
  FI_BASE& field = *e.field;
  const int count = GetInUse(field, row);
  for (int k = 0; k < count; ++k) {
    const int index = IndexOf(field, row, k);
    if (IsBits(e)) {
      PackBits(static_cast<MAP_BITS&>(e), item, PackedValue(field, index));
    } else {
      const FI_STRING& text = *field.AsString();
      PackText(static_cast<MAP_STRING&>(e), item, text.GetValue(index), text.MaxLength());
    }
  }
}

void ReadRow(MAP_ENTRY& e, RADIO_ITEM& item, int row) {
  if (e.readConvert) {
    e.readConvert(item, *e.field, row);
    return;
  }
  FI_BASE& field = *e.field;
  const int count = GetInUse(field, row);
  for (int k = 0; k < count; ++k) {
    const int index = IndexOf(field, row, k);
    if (IsBits(e)) {
      StoreUnpacked(field, UnpackBits(static_cast<MAP_BITS&>(e), item), index);
    } else {
      FI_STRING& text = *field.AsString();
      text.SetValue(UnpackText(static_cast<MAP_STRING&>(e), item, text.MaxLength()), index);
    }
  }
}

// Before unpacking, every element of the entry's field back to its start:
// the default choice, or the default text.
void PresetElements(MAP_ENTRY& e) {
  FI_BASE& field = *e.field;
  for (int i = 0; i < field.TotalElements(); ++i) {
    if (FI_CHOICE* c = field.AsChoice()) c->SetEnumPosition(c->DefaultPosition(), i);
    if (FI_STRING* s = field.AsString()) s->SetValue(s->GetDefaultData(), i);
  }
}

// A run reads every item from its beginning, whatever packed it before.
void RewindItems(ITEM_LIST& items) {
  for (const auto& item : items) {
    item->position = 0;
    item->digitState = 0;
    item->packedLength = 0;
  }
}

void ClearNumbers(const std::set<FI_BASE*>& fields) {
  for (FI_BASE* f : fields)
    if (FI_INTEGER* n = f->AsInteger())
      for (int i = 0; i < n->TotalElements(); ++i) n->SetValue(0, i);
}

}  // namespace

MAPLIST::MAPLIST() = default;

MAP_ENTRY& MAPLIST::AddEntry(std::unique_ptr<MAP_ENTRY> entry) {
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

void MAPLIST::ClearEntries() { entries_.clear(); }

int MAPLIST::FindColumn(const MAP_ENTRY& e) {
  const int column = e.array ? e.array->FindColumn(e.field) : -1;
  if (column < 0) ShowFieldError("ERROR! Item does not exist in array, error in MAPLIST");
  return column;
}

int MAPLIST::ReadSizeFromItem(const MAP_ENTRY& e) const {
  const RADIO_ITEM* sizeItem = items_.FindItem(e.sizeItem);
  if (!sizeItem) {
    ShowFieldError("ERROR! Item does not exist, cannot ReadSizeFromItem no %d", e.sizeItem);
    return 0;
  }
  return sizeItem->GetData(e.sizeIndex);
}

int MAPLIST::ValueCount(const MAP_ENTRY& e, const RADIO_ITEM& item) const {
  if (IsBits(e) && (e.flags & MAP_SIZE_FROM_ITEM)) return ReadSizeFromItem(e);
  const int length = item.GetLength();
  return length > e.size ? length / e.size : 1;
}

void MAPLIST::FieldsToItems() {
  items_.ClearItems();
  int identities = 0;
  for (auto& entry : entries_) {
    if (entry->flags & MAP_IDENTITY) ++identities;
    if (entry->flags & (MAP_NO_WRITE | MAP_IDENTITY)) continue;
    FieldToItem(*entry);
  }
  items_.identityCount = identities;
}

void MAPLIST::FieldToItem(MAP_ENTRY& e) {
  if (e.size <= 0) return;  // nothing can be packed into no bytes
  const FI_BASE& field = *e.field;
  int used = 0;
  int capacity = field.ElementsPerRow();
  if (e.array) {
    for (int r = 0; r < e.array->RowsInUse(); ++r) used += GetInUse(field, r);
    capacity = e.array->MaxRows() * field.ElementsPerRow();
  } else {
    used = GetInUse(field, 0);
  }
  RADIO_ITEM* item = items_.FindItem(e.itemNumber);
  const bool created = item == nullptr;
  if (created) {
    item = &items_.AddItem(std::make_unique<RADIO_ITEM>(e.itemNumber, capacity * e.size));
  } else {
    item->Grow(used * e.size);
  }
  if (IsBits(e)) {
    item->position = 0;
  } else if (created) {
    item->position = 0;
    item->digitState = 0;
    item->packedLength = 0;
  }
  if (!IsBits(e) && static_cast<const MAP_STRING&>(e).textKind == TextKind::kPackedDigits &&
      !e.writeConvert) {
    const FI_STRING& s = *field.AsString();
    int bytes = item->packedLength;
    for (int k = 0; k < GetInUse(field, 0); ++k) bytes += PackedTextBytes(s.GetValue(k));
    item->packedLength = static_cast<std::uint8_t>(std::min(bytes, 255));
    item->Grow(bytes);
  }
  item->valueSize = e.size;
  const int rows = RowsOf(e);
  for (int r = 0; r < rows; ++r) PackRow(e, *item, r);
  int length = item->position;
  if (!IsBits(e) && !e.writeConvert)
    length += KeepPendingHalf(static_cast<const MAP_STRING&>(e), *item);
  item->Truncate(length);
}

void MAPLIST::IdentityToItems() {
  for (auto& e : entries_)
    if (e->flags & MAP_IDENTITY) items_.RemoveItem(e->itemNumber);
  for (auto& e : entries_)
    if (e->flags & MAP_IDENTITY) FieldToItem(*e);
}

void MAPLIST::ItemsToFields(std::int16_t command) {
  if (readStart_) readStart_();
  RewindItems(items_);
  const auto skipped = [command](const MAP_ENTRY& e) {
    return (e.flags & MAP_NO_READ) || ((e.flags & MAP_IDENTITY) && command == kCmdLoad);
  };
  // Numbers are cleared so that entries can OR their bits together; a field
  // whose identity entries this run skips keeps its value, and so does one
  // whose entry cannot be read (size 0).
  std::set<FI_BASE*> cleared;
  for (auto& e : entries_)
    if (!skipped(*e) && e->size > 0) cleared.insert(e->field);
  for (auto& e : entries_)
    if ((e->flags & MAP_IDENTITY) && skipped(*e)) cleared.erase(e->field);
  ClearNumbers(cleared);
  for (auto& e : entries_)
    if (!skipped(*e)) ItemToField(*e);
}

void MAPLIST::IdentityToFields() {
  if (readStart_) readStart_();
  RewindItems(items_);
  // A number assembled from several entries must start from 0, or the bits
  // of the radio programmed before would stay in it.
  std::set<FI_BASE*> cleared;
  for (auto& e : entries_)
    if ((e->flags & MAP_IDENTITY) && items_.FindItem(e->itemNumber)) cleared.insert(e->field);
  ClearNumbers(cleared);
  for (auto& e : entries_)
    if (e->flags & MAP_IDENTITY) ItemToField(*e);
}

void MAPLIST::ItemToField(MAP_ENTRY& e) {
  RADIO_ITEM* item = items_.FindItem(e.itemNumber);
  if (!item) return;
  item->valueSize = e.size;
  if (e.size <= 0) {
    ShowFieldError("ERROR! Size in mapList is 0  - Item %d not read", e.itemNumber);
    return;
  }
  int n = ValueCount(e, *item);
  if (IsBits(e)) {
    item->position = 0;
    if (e.field->IsChoice()) PresetElements(e);
  } else {
    item->packedLength = 0;
    PresetElements(e);
  }
  FI_BASE& field = *e.field;
  if (e.array) {
    const bool fromItem = IsBits(e) && (e.flags & MAP_SIZE_FROM_ITEM);
    e.array->SetRowsInUse(fromItem ? n : 0);
    if (FindColumn(e) < 0) return;
    int r = e.array->RowsInUse();
    while (r < e.array->MaxRows() && item->position < item->GetLength()) {
      const int before = item->position;
      ReadRow(e, *item, r);
      if (item->position <= before) break;  // a row that reads nothing would never end
      if (!fromItem) ++r;
    }
    if (e.array->RowsInUse() == 0) e.array->SetRowsInUse(r);
    return;
  }
  if (IsBits(e) && field.ElementsPerRow() < n) {
    n = field.ElementsPerRow();
    ShowFieldError("ERROR! Cannot map more than %d values", field.ElementsPerRow());
  }
  if (!field.IsArrayMember()) SetInUse(field, std::min(n, field.ElementsPerRow()), 0);
  ReadRow(e, *item, 0);
}

}  // namespace qpt
