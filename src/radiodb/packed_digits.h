// Call strings packed two characters to a byte, high half first: digits as
// their value, '#' as 0xB, any other character as 0xA, 0xF ending a text.
// Texts follow one another without byte alignment; the item's position and
// digitState carry the half-byte cursor between texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "radiodb/item_list.h"

namespace qpt {

// Longest text a decoder reads, in half-bytes (terminator included).
inline constexpr int kMaxPackedHalfBytes = 33;

// Restarts the cursor at byte 0, high half.
void StartPacking(RADIO_ITEM& item);
// The half-byte cursor itself: a written high half waits in digitState until
// its low half comes; reading moves through both halves of each byte.
void PutHalfByte(RADIO_ITEM& item, std::uint8_t half);
std::uint8_t GetHalfByte(RADIO_ITEM& item);
// Whether a written high half waits, and that half in place (bits 4-7).
bool HasPendingHalf(const RADIO_ITEM& item);
std::uint8_t PendingHighHalf(const RADIO_ITEM& item);
// Appends the text and its terminator; a final '#' is not stored. A half
// left pending in a high half waits in digitState for the next text.
void PackDigits(RADIO_ITEM& item, std::string_view text);
// Writes a pending high half, completed with 0xF, and moves past it.
void FlushPackedDigits(RADIO_ITEM& item);

// Decodes the next text: 0-9 digits, 0xB '#', 0xF ends it, anything else
// '*'; at most kMaxPackedHalfBytes half-bytes, never past the item's end. A
// final '#', which packing leaves out, is left out of the text too.
std::string UnpackDigits(RADIO_ITEM& item);
// True while the read cursor is inside the item.
bool MoreDigits(const RADIO_ITEM& item);

}  // namespace qpt
