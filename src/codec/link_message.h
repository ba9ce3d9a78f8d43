// The text records exchanged with a radio and stored in data files: a command
// letter, bytes as pairs of hexadecimal digits, and a checksum. A message is
// one or more records carrying one item or one answer. The serial link and
// the data files differ only in the terminator written after each record and
// the character that ends a message when reading.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace qpt {

inline constexpr int kMessageDataSize = 4096;   // bytes of LINK_MESSAGE::data
inline constexpr int kMaxMessageLength = 4095;  // senders refuse anything longer
inline constexpr int kRecordDataSize = 32;      // data bytes of one written record

// Message kinds (the letters and record layouts are in the kind table).
enum MessageKind : std::int16_t {
  kKindReturn = 1,             // bare carriage return, answered by the prompt
  kKindWakeUp = 2,             // "^"
  kKindAttention = 3,          // "#"
  kKindReadConfiguration = 4,  // "r", parameter 0
  kKindReadItem = 5,           // "r", parameter = item number
  kKindWriteItem = 6,          // "w", parameter = item number
  kKindItemList = 7,           // "l"
  kKindDatabaseSize = 8,       // "s"
  kKindEnterProgramming = 9,   // "b"
  kKindFileRecord = 10,        // "f", data files
  kKindSelectDatabase = 11,    // "d", parameter = database number
  kKindExitProgramming = 12,   // "e"
};

// Results of the reading operations, besides the fault codes of the error
// table (105, 106, 107, 112, 114).
inline constexpr int kReadMore = 0;          // a record was read, more follow
inline constexpr int kReadEnd = 116;         // the end character was reached
inline constexpr int kReadEndOfInput = -1;   // the input ended first

// Codes of received-message faults (texts in the error table).
inline constexpr int kFaultLetter = 105;       // unrecognised command letter
inline constexpr int kFaultChecksum = 106;     // checksum, or items mixed
inline constexpr int kFaultRecord = 107;       // sequence skipped, or not a record
inline constexpr int kFaultTooLong = 112;      // record or message too long
inline constexpr int kFaultRecordCount = 114;  // configuration not 4 records

// Terminators written after every record, and the characters that end a
// message when reading.
inline constexpr std::string_view kLinkTerminator = "\r";
inline constexpr std::string_view kFileTerminator = "\r\n";  // DOS line end
inline constexpr char kLinkEndChar = '>';  // the radio's prompt
inline constexpr char kFileEndChar = '\0';

// One item or one answer. data holds length bytes (answers of text layouts
// add a terminating 0 byte that does not count in length).
struct LINK_MESSAGE {
  std::int16_t kind = 0;
  std::int16_t parameter = 0;  // item or database number; low 8 bits are sent
  std::int16_t length = 0;
  std::array<std::uint8_t, kMessageDataSize> data{};

  std::span<const std::uint8_t> Bytes() const {
    return {data.data(), static_cast<std::size_t>(length < 0 ? 0 : length)};
  }
};

// Copies bytes into the message. More than kMaxMessageLength bytes: false and
// the message is unchanged.
bool SetMessageData(LINK_MESSAGE& message, std::span<const std::uint8_t> bytes);

// One record while it is written or read.
struct LINK_RECORD {
  char letter = 0;
  std::uint8_t item = 0;
  // Bits 0-6 the record's number in its message; bit 7 set on a received
  // record means its checksum is not verified.
  std::uint8_t sequence = 0;
  // Data bytes of this record: 0..32, except a text answer (reply type 1),
  // which reads its whole text as one record.
  std::uint16_t length = 0;
  std::array<std::uint8_t, kMessageDataSize> data{};
  std::uint8_t checksum = 0;
  std::string_view terminator = kLinkTerminator;
  char endChar = kLinkEndChar;
  std::int16_t sendType = 0;
  std::int16_t replyType = 0;
};

// An entry of the message kind table.
struct MESSAGE_KIND {
  std::int16_t kind;
  char letter;
  std::int16_t sendType;
  std::int16_t replyType;
};

// The table entry of a kind, or nullptr.
const MESSAGE_KIND* FindMessageKind(std::int16_t kind);

// Takes the letter and the record layouts of kind from the table; a kind
// missing from the table leaves them unchanged.
void SetRecordKind(LINK_RECORD& record, std::int16_t kind);

// Fills the record's item, sequence, data and checksum for bytes (at most
// 32 are taken).
void SetRecordData(LINK_RECORD& record, std::uint8_t item, std::uint8_t sequence,
                   std::span<const std::uint8_t> bytes);

// The checksum that makes item + sequence + length + data + checksum a
// multiple of 256.
std::uint8_t RecordChecksum(const LINK_RECORD& record);

// The sequence number after seq within a message: 0, 1, ..., 127, 1, 2, ...
std::uint8_t NextSequence(std::uint8_t seq);

// The text of one record in its send type's layout, terminator included.
std::string RecordText(const LINK_RECORD& record);

// Writes RecordText(record).
void WriteRecord(const LINK_RECORD& record, std::ostream& out);

// Writes the records of the message in its kind's send type, each followed by
// terminator: send type 4 cuts the data into records of at most 32 bytes
// (none for an empty message); the other types write one record. Nothing
// closes the message (a data file adds its byte 0 itself). False, and nothing
// written, for a message longer than kMaxMessageLength or of an unknown kind.
bool WriteMessage(const LINK_MESSAGE& message, std::ostream& out,
                  std::string_view terminator);

// Skips blanks and control characters. The end character among them is
// consumed and gives kReadEnd. Then: end of input kReadEndOfInput; the end
// character next (not consumed) kReadEnd; anything else kReadMore.
int SkipBlanks(std::istream& in, char endChar);

// Reads one byte as two characters after any white space: a digit counts its
// value, a letter its place from "A" or "a" plus 10 (letters past F are not
// refused); the byte is (high * 16 + low) mod 256. A character that is
// neither digit nor letter is not consumed: false, and the stream's fail
// state is set.
bool ReadHexByte(std::istream& in, std::uint8_t& byte);

// The value of a hexadecimal digit under the rule above, or -1 for a
// character that is neither digit nor letter.
int HexDigitValue(char c);

// Reads one record of the record's reply type (terminated by its endChar).
// Results: kReadMore, kReadEnd, kReadEndOfInput, or a fault code (106 a wrong
// checksum, 112 a record over 32 bytes or a text over 4 095, 107 characters
// that are not a record).
int ReadRecord(LINK_RECORD& record, std::istream& in);

// Reads one message of message.kind (its reply type from the kind table)
// up to endChar: fills parameter, length and data. Result 0 when the message
// is complete, else the code that ended it (kReadEndOfInput, 105, 106, 107,
// 112, 114); the message then holds the records read before the faulty one.
int ReadMessage(LINK_MESSAGE& message, std::istream& in, char endChar);

}  // namespace qpt
