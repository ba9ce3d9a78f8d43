// The in-memory image of the radio's database: numbered items of bytes.
// The store knows nothing about what the bytes mean; the map list packs and
// unpacks field values into them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qpt {

// One database item: its number and its bytes. length counts the valid bytes;
// the buffer may be larger after the map list shortened the item.
class RADIO_ITEM {
 public:
  // A new item of length zero bytes (a negative length counts as 0).
  RADIO_ITEM(std::uint16_t number, int length);

  std::uint16_t GetNumber() const { return number_; }
  int GetLength() const { return length_; }

  // For bulk copies by the radio link and the data file reader, which then
  // fill exactly GetLength() bytes.
  std::uint8_t* GetDataPtr() { return data_.data(); }
  const std::uint8_t* GetDataPtr() const { return data_.data(); }
  std::span<const std::uint8_t> Bytes() const {
    return {data_.data(), static_cast<std::size_t>(length_)};
  }

  // data[index]; an index outside 0..length-1 shows
  // "ERROR! GetData index %d out of bounds, ..." and yields 0.
  std::uint8_t GetData(int index) const;
  // Stores the byte; outside 0..length-1 shows the SetData message, stores
  // nothing and returns false.
  bool SetData(int index, std::uint8_t byte);
  // data[index] |= byte when index < length; otherwise silently nothing (the
  // map list relies on this when a packed value is wider than the room left).
  void OrData(int index, std::uint8_t byte);
  // Lengthens the item with zero bytes; a smaller or equal length changes
  // nothing. Bytes past the old length are zero afterwards.
  void Grow(int newLength);
  // Lowers the count of valid bytes (after packing); never raises it and
  // never frees the buffer.
  void Truncate(int newLength);

  // Working state of the map list while it packs or unpacks this item.
  int position = 0;               // read/write cursor
  int valueSize = 0;              // bytes of one value, set before a conversion runs
  std::uint8_t digitState = 0;    // packed-digit half-byte state
  std::uint8_t packedLength = 0;  // running byte count of packed-digit texts

 private:
  std::uint16_t number_;
  int length_;
  std::vector<std::uint8_t> data_;
};

// The items in insertion order; owns them. At most one item of a number is
// kept by every writer that goes through FindItem (or StoreItem).
class ITEM_LIST {
 public:
  using Items = std::vector<std::unique_ptr<RADIO_ITEM>>;

  // First item of that number in list order, or nullptr.
  RADIO_ITEM* FindItem(std::uint16_t number);
  const RADIO_ITEM* FindItem(std::uint16_t number) const;
  // Appends; the list takes ownership. Returns the item.
  RADIO_ITEM& AddItem(std::unique_ptr<RADIO_ITEM> item);
  // The writers' common step (radio read, data file load): the item of that
  // number grows to bytes.size() (an existing longer item keeps its length)
  // or is created and appended; then bytes are copied in from byte 0.
  // No bytes: nothing is created or changed and the result is nullptr.
  RADIO_ITEM* StoreItem(std::uint16_t number, std::span<const std::uint8_t> bytes);
  void ClearItems();
  // Deletes every item of that number; false when there was none.
  bool RemoveItem(std::uint16_t number);

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // Iteration in list order (the order items are written and sent).
  Items::const_iterator begin() const { return items_.begin(); }
  Items::const_iterator end() const { return items_.end(); }

  // Number of map entries flagged MAP_IDENTITY, recounted by FieldsToItems;
  // the program procedure sizes its read-back of identity items by it.
  int identityCount = 0;

  // A value packed into the list that its coding cannot hold (it would read
  // back as another), said with the field, its value and what it may be.
  // Items packed with one are never written to a file or a radio. ClearItems
  // forgets them.
  void NoteCannotHold(std::string why) { cannotHold_.push_back(std::move(why)); }
  bool HoldsAsPacked() const { return cannotHold_.empty(); }
  // Every such value, "; " between them; empty when there is none.
  std::string CannotHoldText() const;

 private:
  Items items_;
  std::vector<std::string> cannotHold_;
};

}  // namespace qpt
