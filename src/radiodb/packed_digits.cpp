#include "radiodb/packed_digits.h"

#include <cstdint>

namespace qpt {
namespace {

constexpr std::uint8_t kPending = 0x10;  // digitState: a high half waits
constexpr std::uint8_t kLowHalf = 0x20;  // digitState while reading: next is the low half
constexpr std::uint8_t kEnd = 0xF;

std::uint8_t HalfOf(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c == '#') return 0xB;
  return 0xA;
}

}  // namespace

void PutHalfByte(RADIO_ITEM& item, std::uint8_t half) {
  if (item.digitState & kPending) {
    const auto high = static_cast<std::uint8_t>((item.digitState & 0x0F) << 4);
    item.OrData(item.position, static_cast<std::uint8_t>(high | (half & 0x0F)));
    ++item.position;
    item.digitState = 0;
  } else {
    item.digitState = static_cast<std::uint8_t>(kPending | (half & 0x0F));
  }
}

std::uint8_t GetHalfByte(RADIO_ITEM& item) {
  const std::uint8_t byte = item.GetData(item.position);
  if (item.digitState & kLowHalf) {
    item.digitState = 0;
    ++item.position;
    return byte & 0x0F;
  }
  item.digitState = kLowHalf;
  return byte >> 4;
}

bool HasPendingHalf(const RADIO_ITEM& item) { return (item.digitState & kPending) != 0; }

std::uint8_t PendingHighHalf(const RADIO_ITEM& item) {
  return HasPendingHalf(item) ? static_cast<std::uint8_t>((item.digitState & 0x0F) << 4) : 0;
}

void StartPacking(RADIO_ITEM& item) {
  item.position = 0;
  item.digitState = 0;
}

void PackDigits(RADIO_ITEM& item, std::string_view text) {
  if (!text.empty() && text.back() == '#') text.remove_suffix(1);
  for (char c : text) PutHalfByte(item, HalfOf(c));
  PutHalfByte(item, kEnd);
}

void FlushPackedDigits(RADIO_ITEM& item) {
  if (item.digitState & kPending) PutHalfByte(item, kEnd);
}

bool MoreDigits(const RADIO_ITEM& item) { return item.position < item.GetLength(); }

std::string UnpackDigits(RADIO_ITEM& item) {
  std::string text;
  for (int n = 0; n < kMaxPackedHalfBytes && MoreDigits(item); ++n) {
    const std::uint8_t half = GetHalfByte(item);
    if (half == kEnd) break;
    text += half <= 9 ? static_cast<char>('0' + half) : half == 0xB ? '#' : '*';
  }
  // A final '#' is never stored: one read is dropped, as writing would.
  if (!text.empty() && text.back() == '#') text.pop_back();
  return text;
}

}  // namespace qpt
