#include "radiodb/generic_coding.h"

#include <algorithm>
#include <vector>

#include "radiodb/packed_digits.h"

namespace qpt {
namespace {

constexpr std::uint8_t kDigitBytesUnused = 0xFF;  // kind 3: a slot's unused bytes

std::uint32_t Masked(std::uint32_t v, int width) {
  return width >= 32 ? v : v & ((std::uint32_t{1} << width) - 1);
}

std::uint32_t KeepMask(const MAP_BITS& e, std::uint32_t v) {
  return e.maskWidth >= 16 ? v : Masked(v, e.maskWidth);
}

// Byte of the group that holds bit b (bit 0 = lowest bit of the last byte).
int ByteOfBit(const MAP_ENTRY& e, int b) { return e.size - 1 - b / 8; }

bool IsDigitBytesSymbol(char c) {
  return std::string_view("*><-+/\\").find(c) != std::string_view::npos ||
         (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::uint8_t PackedHalf(char c) {
  return c == '*' ? 0xA : c == '#' ? 0xB : static_cast<std::uint8_t>(c - '0');
}

bool IsPackedSymbol(char c) { return (c >= '0' && c <= '9') || c == '*' || c == '#'; }

// Characters a slot of kinds 1-3 holds.
int SlotChars(const MAP_STRING& e, int reserve) {
  return std::max(0, std::min<int>(e.maxChars, e.size - e.textOffset - reserve));
}

}  // namespace

void PackBits(const MAP_BITS& e, RADIO_ITEM& item, std::int32_t v) {
  const auto bits = KeepMask(e, static_cast<std::uint32_t>(v >> std::min<int>(e.shift, 31)));
  std::vector<std::uint8_t> group(static_cast<std::size_t>(std::max<int>(e.size, 0)), 0);
  for (int i = 0; i < e.bitWidth && i < 32; ++i) {
    const int b = e.bitOffset + i;
    if (b >= e.size * 8 || !((bits >> i) & 1u)) continue;
    group[static_cast<std::size_t>(ByteOfBit(e, b))] |= static_cast<std::uint8_t>(1u << (b % 8));
  }
  for (std::size_t k = 0; k < group.size(); ++k)
    item.OrData(item.position + static_cast<int>(k), group[k]);
  item.position += e.size;
}

std::uint32_t UnpackBits(const MAP_BITS& e, RADIO_ITEM& item) {
  std::vector<std::uint8_t> group;
  for (int k = 0; k < e.size; ++k) group.push_back(item.GetData(item.position + k));
  item.position += e.size;
  std::uint32_t v = 0;
  for (int i = 0; i < e.bitWidth && i < 32; ++i) {
    const int b = e.bitOffset + i;
    if (b >= e.size * 8) break;
    if ((group[static_cast<std::size_t>(ByteOfBit(e, b))] >> (b % 8)) & 1u) v |= 1u << i;
  }
  v = KeepMask(e, v);
  return e.shift >= 32 ? 0 : v << e.shift;
}

int PackedTextBytes(std::string_view text) {
  const auto symbols = std::count_if(text.begin(), text.end(), IsPackedSymbol);
  return static_cast<int>(symbols + 1 + 1) / 2;
}

int KeepPendingHalf(const MAP_STRING& e, RADIO_ITEM& item) {
  if (e.textKind != TextKind::kPackedDigits || !HasPendingHalf(item)) return 0;
  item.OrData(item.position, PendingHighHalf(item));
  return 1;
}

void PackText(const MAP_STRING& e, RADIO_ITEM& item, std::string_view text, int capacity) {
  const int start = item.position + e.textOffset;
  switch (e.textKind) {
    case TextKind::kNone:
      return;
    case TextKind::kTerminated: {
      const int n = std::min<int>({static_cast<int>(text.size()), SlotChars(e, 1), capacity});
      for (int k = 0; k < n; ++k) item.OrData(start + k, static_cast<std::uint8_t>(text[k]));
      break;  // the terminating 0 is already there: packed items start zeroed
    }
    case TextKind::kFixedWidth: {
      const int width = std::min(SlotChars(e, 0), capacity - 1);
      for (int k = 0; k < width; ++k)
        item.OrData(start + k, k < static_cast<int>(text.size())
                                   ? static_cast<std::uint8_t>(text[k]) : std::uint8_t{' '});
      break;
    }
    case TextKind::kDigitBytes: {
      // Characters the coding has no byte for are left out.
      std::string kept;
      for (char c : text)
        if ((c >= '0' && c <= '9') || IsDigitBytesSymbol(c)) kept += c;
      const int room = SlotChars(e, 0);
      for (int k = 0; k < room; ++k) {
        std::uint8_t byte = kDigitBytesUnused;
        if (k < static_cast<int>(kept.size())) {
          const char c = kept[static_cast<std::size_t>(k)];
          byte = c >= '0' && c <= '9' ? static_cast<std::uint8_t>(c - '0')
                                      : static_cast<std::uint8_t>(c);
        }
        item.OrData(start + k, byte);
      }
      break;
    }
    case TextKind::kPackedDigits:
      // A stream over the whole item; the position is the stream's cursor.
      for (char c : text.substr(0, e.maxChars))
        if (IsPackedSymbol(c)) PutHalfByte(item, PackedHalf(c));
      PutHalfByte(item, 0xF);
      return;
  }
  item.position += e.size;
}

std::string UnpackText(const MAP_STRING& e, RADIO_ITEM& item, int capacity) {
  std::string text;
  const int start = item.position + e.textOffset;
  const auto byteAt = [&](int k) { return item.GetData(start + k); };
  switch (e.textKind) {
    case TextKind::kNone:
      return text;
    case TextKind::kTerminated: {
      const int n = std::min({SlotChars(e, 0), capacity});
      for (int k = 0; k < n && start + k < item.GetLength() && byteAt(k) != 0; ++k)
        text += static_cast<char>(byteAt(k));
      break;
    }
    case TextKind::kFixedWidth: {
      const int n = std::min(SlotChars(e, 0), capacity - 1);
      for (int k = 0; k < n && start + k < item.GetLength(); ++k)
        text += static_cast<char>(byteAt(k));
      text.erase(text.find_last_not_of(' ') + 1);  // the padding is not part of the text
      break;
    }
    case TextKind::kDigitBytes: {
      const int n = std::min(SlotChars(e, 0), capacity);
      for (int k = 0; k < n && start + k < item.GetLength(); ++k) {
        const std::uint8_t byte = byteAt(k);
        if (byte == kDigitBytesUnused) break;
        text += byte <= 9 ? static_cast<char>('0' + byte) : static_cast<char>(byte);
      }
      break;
    }
    case TextKind::kPackedDigits:
      for (int n = 0; n < kMaxPackedHalfBytes && MoreDigits(item); ++n) {
        const std::uint8_t half = GetHalfByte(item);
        if (half == 0xF) break;
        if (static_cast<int>(text.size()) < std::min<int>(e.maxChars, capacity))
          text += half <= 9 ? static_cast<char>('0' + half) : half == 0xB ? '#' : '*';
      }
      return text;
  }
  item.position += e.size;
  return text;
}

}  // namespace qpt
