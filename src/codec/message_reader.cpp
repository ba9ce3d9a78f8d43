#include <istream>

#include "codec/link_message.h"

namespace qpt {
namespace {

constexpr int kConfigurationRecords = 4;
// A message must stay below this many bytes (room for the closing 0).
constexpr int kMessageLimit = 4094;

void AppendHexText(LINK_MESSAGE& message, std::size_t& used, const LINK_RECORD& record) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < record.length; ++i) {
    message.data[used++] = static_cast<std::uint8_t>(kDigits[record.data[i] >> 4]);
    message.data[used++] = static_cast<std::uint8_t>(kDigits[record.data[i] & 0x0F]);
  }
  message.data[used++] = 0;  // each configuration text is closed by its own 0
  message.length = static_cast<std::int16_t>(message.length + 2 * record.length);
}

void AppendBytes(LINK_MESSAGE& message, std::size_t& used, const LINK_RECORD& record) {
  for (std::size_t i = 0; i < record.length; ++i) message.data[used++] = record.data[i];
  message.data[used] = 0;
  message.length = static_cast<std::int16_t>(message.length + record.length);
}

}  // namespace

int ReadMessage(LINK_MESSAGE& message, std::istream& in, char endChar) {
  message.length = 0;
  message.data[0] = 0;
  LINK_RECORD record;
  SetRecordKind(record, message.kind);
  record.endChar = endChar;
  const MESSAGE_KIND* kind = FindMessageKind(message.kind);
  const int type = record.replyType;
  std::size_t used = 0;  // bytes of data taken, the text closers included
  std::uint8_t n = 0;
  int count = 0;
  for (;;) {
    const int r = ReadRecord(record, in);
    if (r != kReadMore && r != kReadEnd) return r;
    if (count == 0) message.parameter = record.item;
    if (type == 5 && kind != nullptr && record.letter != kind->letter) return kFaultLetter;
    if ((record.sequence & 0x7F) != n) return kFaultRecord;
    if (type != 2 && record.item != (message.parameter & 0xFF)) return kFaultChecksum;
    const std::size_t grows = type == 3 ? 2u * record.length + 1 : record.length;
    if (message.length + record.length >= kMessageLimit ||
        used + grows + 1 > message.data.size()) {
      return kFaultTooLong;
    }
    if (type == 3) {
      AppendHexText(message, used, record);
    } else {
      AppendBytes(message, used, record);
    }
    ++count;
    n = NextSequence(n);
    if (r == kReadEnd) break;
  }
  if (type == 3 && count != kConfigurationRecords) return kFaultRecordCount;
  return 0;
}

}  // namespace qpt
