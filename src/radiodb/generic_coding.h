// The generic packing of map entries that have no conversion: bit fields of
// a big-endian byte group, and the text kinds of MAP_STRING.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "radiodb/map_list.h"

namespace qpt {

// Places v (after shift and mask) at the entry's bits of a zeroed group of
// size bytes and ORs the group into the item at its position; bytes past the
// item's end are lost silently. The position moves on by size.
void PackBits(const MAP_BITS& entry, RADIO_ITEM& item, std::int32_t v);
// Reads the size bytes at the position (GetData: bytes past the end are
// reported and count 0), takes the entry's bits, masks and shifts them. The
// position moves on by size.
std::uint32_t UnpackBits(const MAP_BITS& entry, RADIO_ITEM& item);

// One text value in the entry's slot of size bytes at the item's position
// (kinds 1-3), or in the half-byte stream of the item (kind 4). capacity is
// the field's text capacity in characters. Kind 0 does nothing.
void PackText(const MAP_STRING& entry, RADIO_ITEM& item, std::string_view text, int capacity);
std::string UnpackText(const MAP_STRING& entry, RADIO_ITEM& item, int capacity);
// Bytes a kind 4 text takes in the stream, half a byte rounded up.
int PackedTextBytes(std::string_view text);
// After a kind 4 entry: a high half still waiting is put into the byte at
// the position (its low half left for a later text) and 1 is returned, the
// byte the item must keep; else 0.
int KeepPendingHalf(const MAP_STRING& entry, RADIO_ITEM& item);

}  // namespace qpt
