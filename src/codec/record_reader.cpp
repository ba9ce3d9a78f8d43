#include <istream>

#include "codec/link_message.h"

namespace qpt {
namespace {

constexpr int kEof = std::char_traits<char>::eof();
constexpr int kNotDigit = -2;

bool IsBlankOrControl(int c) { return c == ' ' || (c >= 0 && c < 0x20) || c == 0x7F; }
bool IsWhite(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The next character after white space, not consumed (kEof at the end).
int PeekAfterWhite(std::istream& in) {
  int c = in.peek();
  while (c != kEof && IsWhite(c)) {
    in.get();
    c = in.peek();
  }
  return c;
}

// One digit after white space: its value, kReadEndOfInput at the end of the
// input, or kNotDigit (the character is left in the stream).
int ReadDigit(std::istream& in) {
  const int c = PeekAfterWhite(in);
  if (c == kEof) return kReadEndOfInput;
  const int v = HexDigitValue(static_cast<char>(c));
  if (v < 0) return kNotDigit;
  in.get();
  return v;
}

// One byte: 0, kReadEndOfInput, or kFaultRecord for characters that are not
// a byte.
int ReadByte(std::istream& in, std::uint8_t& byte) {
  const int high = ReadDigit(in);
  if (high == kReadEndOfInput) return kReadEndOfInput;
  const int low = high < 0 ? high : ReadDigit(in);
  if (low == kReadEndOfInput) return kReadEndOfInput;
  if (low < 0) return kFaultRecord;
  byte = static_cast<std::uint8_t>((high * 16 + low) & 0xFF);
  return 0;
}

// A byte added to the running sum; 0 or the code that ended the record.
int ReadSummed(std::istream& in, std::uint8_t& byte, unsigned& sum) {
  const int r = ReadByte(in, byte);
  sum += byte;
  return r;
}

// The next character of a text answer that is neither blank nor control,
// consumed; the end character (consumed) and kEof stand for themselves.
int NextTextChar(std::istream& in, char endChar) {
  const int end = static_cast<unsigned char>(endChar);
  for (;;) {
    const int c = in.get();
    if (c == kEof || c == end || !IsBlankOrControl(c)) return c;
  }
}

// Reply type 1: the non-blank characters up to the end character, taken in
// pairs, each pair one byte. Blanks and control characters may stand
// anywhere, also between the two digits of a pair.
int ReadText(LINK_RECORD& record, std::istream& in) {
  const int end = static_cast<unsigned char>(record.endChar);
  record.item = 0;
  record.sequence = 0;
  std::size_t n = 0;
  for (;;) {
    const int high = NextTextChar(in, record.endChar);
    if (high == kEof) return kReadEndOfInput;
    if (high == end) break;
    if (n >= static_cast<std::size_t>(kMaxMessageLength)) return kFaultTooLong;
    const int low = NextTextChar(in, record.endChar);
    if (low == kEof) return kReadEndOfInput;
    const int h = HexDigitValue(static_cast<char>(high));
    const int l = low == end ? -1 : HexDigitValue(static_cast<char>(low));
    if (h < 0 || l < 0) return kFaultRecord;  // not a byte, or half of one
    record.data[n++] = static_cast<std::uint8_t>((h * 16 + l) & 0xFF);
  }
  record.length = static_cast<std::uint16_t>(n);
  record.data[n] = 0;
  return kReadEnd;
}

// Reply types 2, 3, 4 and 5: the fields of one record, checksum verified
// unless bit 7 of the sequence is set.
int ReadFields(LINK_RECORD& record, std::istream& in) {
  const int type = record.replyType;
  if (type != 3 && SkipBlanks(in, record.endChar) == kReadEndOfInput) return kReadEndOfInput;
  if (SkipBlanks(in, record.endChar) == kReadEnd) {
    record.item = record.sequence = 0;
    record.length = 0;
    return kReadEnd;
  }
  if (type == 5) {
    const int c = PeekAfterWhite(in);
    if (c == kEof) return kReadEndOfInput;
    record.letter = static_cast<char>(in.get());
  }
  unsigned sum = 0;
  std::uint8_t length = 0;
  int r = 0;
  record.item = 0;
  if (type != 2 && (r = ReadSummed(in, record.item, sum)) != 0) return r;
  if ((r = ReadSummed(in, record.sequence, sum)) != 0) return r;
  if ((r = ReadSummed(in, length, sum)) != 0) return r;
  if (length > kRecordDataSize) return kFaultTooLong;
  record.length = length;
  for (std::size_t i = 0; i < length; ++i) {
    if ((r = ReadSummed(in, record.data[i], sum)) != 0) return r;
  }
  if ((r = ReadByte(in, record.checksum)) != 0) return r;
  if ((record.sequence & 0x80) == 0 && ((sum + record.checksum) & 0xFF) != 0) {
    return kFaultChecksum;
  }
  return SkipBlanks(in, record.endChar);
}

}  // namespace

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

bool ReadHexByte(std::istream& in, std::uint8_t& byte) {
  if (ReadByte(in, byte) == 0) return true;
  in.setstate(std::ios::failbit);
  return false;
}

int SkipBlanks(std::istream& in, char endChar) {
  const int end = static_cast<unsigned char>(endChar);
  int c = in.peek();
  while (c != kEof && IsBlankOrControl(c)) {
    in.get();
    if (c == end) return kReadEnd;
    c = in.peek();
  }
  if (c == kEof) return kReadEndOfInput;
  return c == end ? kReadEnd : kReadMore;
}

int ReadRecord(LINK_RECORD& record, std::istream& in) {
  switch (record.replyType) {
    case 0:
      record.item = record.sequence = 0;
      record.length = 0;
      return kReadEnd;
    case 1:
      return ReadText(record, in);
    case 2:
    case 3:
    case 4:
    case 5:
      return ReadFields(record, in);
    default:
      return kFaultRecord;
  }
}

}  // namespace qpt
