#include <algorithm>
#include <ostream>

#include "codec/link_message.h"

namespace qpt {
namespace {

void AppendHex(std::string& text, std::uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  text += kDigits[byte >> 4];
  text += kDigits[byte & 0x0F];
}

}  // namespace

void SetRecordData(LINK_RECORD& record, std::uint8_t item, std::uint8_t sequence,
                   std::span<const std::uint8_t> bytes) {
  const std::size_t n = std::min<std::size_t>(bytes.size(), kRecordDataSize);
  record.item = item;
  record.sequence = sequence;
  record.length = static_cast<std::uint16_t>(n);
  std::copy_n(bytes.begin(), n, record.data.begin());
  record.checksum = RecordChecksum(record);
}

std::uint8_t RecordChecksum(const LINK_RECORD& record) {
  unsigned sum = record.item + record.sequence + record.length;
  for (std::size_t i = 0; i < record.length && i < record.data.size(); ++i) sum += record.data[i];
  return static_cast<std::uint8_t>((0x100 - (sum & 0xFF)) & 0xFF);
}

std::string RecordText(const LINK_RECORD& record) {
  std::string text(1, record.letter);
  switch (record.sendType) {
    case 0:
      return text;  // the letter alone, no terminator
    case 1:
      break;
    case 2:
      AppendHex(text, record.item);
      break;
    case 4:
      AppendHex(text, record.item);
      AppendHex(text, record.sequence);
      AppendHex(text, static_cast<std::uint8_t>(record.length));
      for (std::size_t i = 0; i < record.length; ++i) AppendHex(text, record.data[i]);
      AppendHex(text, record.checksum);
      break;
    default:
      return {};  // reply-only layouts are never written
  }
  text += record.terminator;
  return text;
}

void WriteRecord(const LINK_RECORD& record, std::ostream& out) { out << RecordText(record); }

bool WriteMessage(const LINK_MESSAGE& message, std::ostream& out,
                  std::string_view terminator) {
  const MESSAGE_KIND* kind = FindMessageKind(message.kind);
  if (kind == nullptr || message.length < 0 || message.length > kMaxMessageLength) return false;
  LINK_RECORD record;
  SetRecordKind(record, message.kind);
  record.terminator = terminator;
  const auto item = static_cast<std::uint8_t>(message.parameter & 0xFF);
  if (kind->sendType != 4) {
    record.item = item;
    WriteRecord(record, out);
    return true;
  }
  std::span<const std::uint8_t> rest = message.Bytes();
  std::uint8_t sequence = 0;
  while (!rest.empty()) {
    SetRecordData(record, item, sequence, rest);
    WriteRecord(record, out);
    rest = rest.subspan(record.length);
    sequence = NextSequence(sequence);
  }
  return true;
}

}  // namespace qpt
