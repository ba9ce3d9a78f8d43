#include <algorithm>
#include <array>
#include <cstring>

#include "codec/link_message.h"

namespace qpt {
namespace {

// kind, letter, send type, reply type.
constexpr std::array<MESSAGE_KIND, 12> kMessageKinds{{
    {kKindReturn, '\r', 0, 0},
    {kKindWakeUp, '^', 0, 0},
    {kKindAttention, '#', 0, 0},
    {kKindReadConfiguration, 'r', 2, 3},
    {kKindReadItem, 'r', 2, 4},
    {kKindWriteItem, 'w', 4, 0},
    {kKindItemList, 'l', 1, 2},
    {kKindDatabaseSize, 's', 1, 1},
    {kKindEnterProgramming, 'b', 1, 0},
    {kKindFileRecord, 'f', 4, 5},
    {kKindSelectDatabase, 'd', 2, 0},
    {kKindExitProgramming, 'e', 1, 0},
}};

}  // namespace

const MESSAGE_KIND* FindMessageKind(std::int16_t kind) {
  for (const MESSAGE_KIND& k : kMessageKinds) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

void SetRecordKind(LINK_RECORD& record, std::int16_t kind) {
  if (const MESSAGE_KIND* k = FindMessageKind(kind)) {
    record.letter = k->letter;
    record.sendType = k->sendType;
    record.replyType = k->replyType;
  }
}

bool SetMessageData(LINK_MESSAGE& message, std::span<const std::uint8_t> bytes) {
  if (bytes.size() > static_cast<std::size_t>(kMaxMessageLength)) return false;
  std::copy(bytes.begin(), bytes.end(), message.data.begin());
  message.length = static_cast<std::int16_t>(bytes.size());
  message.data[bytes.size()] = 0;
  return true;
}

std::uint8_t NextSequence(std::uint8_t seq) {
  return seq >= 127 ? std::uint8_t{1} : static_cast<std::uint8_t>(seq + 1);
}

}  // namespace qpt
