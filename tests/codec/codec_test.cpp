#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "codec/error_table.h"
#include "codec/link_message.h"

namespace qpt {
namespace {

LINK_MESSAGE Message(std::int16_t kind, std::int16_t parameter, std::vector<std::uint8_t> bytes) {
  LINK_MESSAGE m;
  m.kind = kind;
  m.parameter = parameter;
  EXPECT_TRUE(SetMessageData(m, bytes));
  return m;
}

std::string Written(const LINK_MESSAGE& m, std::string_view terminator = kLinkTerminator) {
  std::ostringstream out;
  EXPECT_TRUE(WriteMessage(m, out, terminator));
  return out.str();
}

// The record text of one type-4 record with a correct checksum.
std::string RecordHex(std::uint8_t item, std::uint8_t seq, const std::vector<std::uint8_t>& data) {
  LINK_RECORD r;
  r.sendType = 4;
  r.terminator = "";
  SetRecordData(r, item, seq, data);
  return RecordText(r).substr(1);  // without the letter
}

int Read(LINK_MESSAGE& m, std::int16_t kind, const std::string& text, char end = kLinkEndChar) {
  m.kind = kind;
  std::istringstream in(text);
  return ReadMessage(m, in, end);
}

TEST(RecordWriting, WriteOfOneByteItem) {
  EXPECT_EQ(Written(Message(kKindWriteItem, 1, {5})), "w01000105F9\r");
}

TEST(RecordWriting, LayoutsOfTheCommandKinds) {
  struct Case {
    std::int16_t kind;
    std::int16_t parameter;
    std::string text;
  };
  const Case cases[] = {
      {kKindReturn, 0, "\r"},
      {kKindWakeUp, 0, "^"},
      {kKindAttention, 0, "#"},
      {kKindReadConfiguration, 0, "r00\r"},
      {kKindReadItem, 0x8B, "r8B\r"},
      {kKindReadItem, 0x1FF, "rFF\r"},  // only the low 8 bits are sent
      {kKindItemList, 0, "l\r"},
      {kKindDatabaseSize, 0, "s\r"},
      {kKindEnterProgramming, 0, "b\r"},
      {kKindSelectDatabase, 2, "d02\r"},
      {kKindExitProgramming, 0, "e\r"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written(Message(c.kind, c.parameter, {})), c.text) << "kind " << c.kind;
  }
}

TEST(RecordWriting, LongItemIsCutIntoRecordsOf32Bytes) {
  std::vector<std::uint8_t> bytes(70);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  const std::string text = Written(Message(kKindWriteItem, 0x2B, bytes));
  const std::string expected =
      "w" + RecordHex(0x2B, 0, {bytes.begin(), bytes.begin() + 32}) + "\r" + "w" +
      RecordHex(0x2B, 1, {bytes.begin() + 32, bytes.begin() + 64}) + "\r" + "w" +
      RecordHex(0x2B, 2, {bytes.begin() + 64, bytes.end()}) + "\r";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(text.substr(5, 2), "20");                  // first record 32 bytes
  EXPECT_EQ(text.substr(2 * 74 + 1, 6), "2B0206");  // third: sequence 2, 6 bytes
}

TEST(RecordWriting, EmptyItemWritesNoRecordAndLongOneIsRefused) {
  EXPECT_EQ(Written(Message(kKindFileRecord, 3, {})), "");
  LINK_MESSAGE m;
  m.kind = kKindFileRecord;
  m.length = kMaxMessageLength + 1;
  std::ostringstream out;
  EXPECT_FALSE(WriteMessage(m, out, kFileTerminator));
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(SetMessageData(m, std::vector<std::uint8_t>(kMaxMessageLength + 1)));
}

TEST(RecordWriting, SequenceAfter127ContinuesWith1) {
  std::uint8_t seq = 0;
  std::vector<int> seen;
  for (int i = 0; i < 130; ++i) {
    seen.push_back(seq);
    seq = NextSequence(seq);
  }
  EXPECT_EQ(seen[127], 127);
  EXPECT_EQ(seen[128], 1);  // the 129th record
  EXPECT_EQ(seen[129], 2);
}

TEST(RecordWriting, DataFileExampleLines) {
  const std::vector<std::uint8_t> version{'0', '2', '0', '1'};
  EXPECT_EQ(Written(Message(kKindFileRecord, 0, version), kFileTerminator), "f0000043032303139\r\n");
  EXPECT_EQ(Written(Message(kKindFileRecord, 5, {1, 2, 3}), kFileTerminator), "f050003010203F2\r\n");
}

TEST(RecordReading, FileMessageRoundTrip) {
  std::vector<std::uint8_t> bytes(300);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(255 - i);
  const std::string text = Written(Message(kKindFileRecord, 0x76, bytes), kFileTerminator) +
                           std::string(1, '\0') +
                           Written(Message(kKindFileRecord, 2, {9}), kFileTerminator) +
                           std::string(1, '\0');
  std::istringstream in(text);
  LINK_MESSAGE m;
  m.kind = kKindFileRecord;
  ASSERT_EQ(ReadMessage(m, in, kFileEndChar), 0);
  EXPECT_EQ(m.parameter, 0x76);
  EXPECT_EQ(std::vector<std::uint8_t>(m.Bytes().begin(), m.Bytes().end()), bytes);
  ASSERT_EQ(ReadMessage(m, in, kFileEndChar), 0);
  EXPECT_EQ(m.parameter, 2);
  ASSERT_EQ(m.length, 1);
  EXPECT_EQ(m.data[0], 9);
}

TEST(RecordReading, ItemReplies) {
  const std::string rec0 = RecordHex(0x2B, 0, {1, 2, 3});
  const std::string rec1 = RecordHex(0x2B, 1, {4});
  struct Case {
    const char* what;
    std::string text;
    int result;
    int length;
  };
  const Case cases[] = {
      {"two records", rec0 + "\r\n" + rec1 + "\r\n>", 0, 4},
      {"lower-case digits", "2b000301020" "3cc>", 0, 3},
      {"blanks between bytes", "2B 00 03 01 02 03 CC\r\n>", 0, 3},
      {"empty answer", ">", 0, 0},
      {"bad checksum", "2B00030102030D>", kFaultChecksum, 0},
      {"checksum wrong in its top bit only", "2B00030102034C>", kFaultChecksum, 0},
      {"unverified checksum", "2B80030102030D>", 0, 3},
      {"sequence skipped", rec0 + "\r\n" + RecordHex(0x2B, 2, {4}) + ">", kFaultRecord, 3},
      {"items mixed", rec0 + "\r\n" + RecordHex(0x2C, 1, {4}) + ">", kFaultChecksum, 3},
      {"record over 32 bytes", "2B0021>", kFaultTooLong, 0},
      {"not a record", "2B00X3>", kFaultRecord, 0},
      {"digit missing before prompt", "2B0001010>", kFaultRecord, 0},
      {"input ends in a record", rec0 + "\r\n2B01", kReadEndOfInput, 3},
      {"input ends before the prompt", rec0, kReadEndOfInput, 0},
  };
  for (const Case& c : cases) {
    LINK_MESSAGE m;
    EXPECT_EQ(Read(m, kKindReadItem, c.text), c.result) << c.what << ": " << c.text;
    EXPECT_EQ(m.length, c.length) << c.what;
  }
}

TEST(RecordReading, LettersPastFCountOn) {
  std::istringstream in("G1 z0");
  std::uint8_t b = 0;
  ASSERT_TRUE(ReadHexByte(in, b));
  EXPECT_EQ(b, 0x01);  // (16 * 16 + 1) mod 256
  ASSERT_TRUE(ReadHexByte(in, b));
  EXPECT_EQ(b, (35 * 16) & 0xFF);
  EXPECT_FALSE(ReadHexByte(in, b));  // end of input
}

TEST(RecordReading, NonDigitSetsFailState) {
  std::istringstream in("-1");
  std::uint8_t b = 7;
  EXPECT_FALSE(ReadHexByte(in, b));
  EXPECT_TRUE(in.fail());
}

TEST(RecordReading, LongReplySequenceRestartsAt1) {
  std::string text;
  std::uint8_t seq = 0;
  for (int i = 0; i < 129; ++i) {
    text += RecordHex(7, seq, {static_cast<std::uint8_t>(i)}) + "\r\n";
    seq = NextSequence(seq);
  }
  LINK_MESSAGE m;
  ASSERT_EQ(Read(m, kKindReadItem, text + ">"), 0);
  EXPECT_EQ(m.length, 129);
  EXPECT_EQ(m.data[128], 128);
}

TEST(RecordReading, MessageOfTooManyBytesIsRefused) {
  std::string text;
  std::uint8_t seq = 0;
  const std::vector<std::uint8_t> full(32, 0xAA);
  for (int i = 0; i < 128; ++i) {  // 4 096 bytes
    text += RecordHex(7, seq, full) + "\r";
    seq = NextSequence(seq);
  }
  LINK_MESSAGE m;
  EXPECT_EQ(Read(m, kKindReadItem, text + ">"), kFaultTooLong);
  EXPECT_LT(m.length, 4094);
}

TEST(RecordReading, ItemListHasNoItemByte) {
  // sequence 00, length 03, items 2B 76 8B, checksum
  const unsigned sum = 0 + 3 + 0x2B + 0x76 + 0x8B;
  char cs[3];
  std::snprintf(cs, sizeof cs, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
  LINK_MESSAGE m;
  ASSERT_EQ(Read(m, kKindItemList, std::string("00032B768B") + cs + "\r\n>"), 0);
  ASSERT_EQ(m.length, 3);
  EXPECT_EQ(m.data[0], 0x2B);
  EXPECT_EQ(m.data[2], 0x8B);
}

TEST(RecordReading, TextAnswers) {
  struct Case {
    const char* what;
    std::string text;
    int result;
    const char* value;  // the text stored, when read
  };
  const Case cases[] = {
      {"pairs split by line ends and blanks", "\r\n31 30\r\n3\r\n030\r\n>", 0, "1000"},
      {"control characters between the digits", std::string("3\x01" "1\x7F" "3\x1B" "0>"), 0, "10"},
      {"nothing before the prompt", "\r\n>", 0, ""},
      {"no prompt", "3130", kReadEndOfInput, nullptr},
      {"half a byte before the prompt", "313>", kFaultRecord, nullptr},
      {"not a digit", "31-0>", kFaultRecord, nullptr},
  };
  for (const Case& c : cases) {
    LINK_MESSAGE m;
    EXPECT_EQ(Read(m, kKindDatabaseSize, c.text), c.result) << c.what;
    if (c.value == nullptr) continue;
    EXPECT_EQ(m.length, static_cast<int>(std::strlen(c.value))) << c.what;
    EXPECT_STREQ(reinterpret_cast<const char*>(m.data.data()), c.value) << c.what;
  }
}

TEST(RecordReading, ConfigurationAnswer) {
  const std::vector<std::vector<std::uint8_t>> texts{
      {'Q', '7', '3', '1', '0'}, {'0', '4'}, {'0', '2', '0', '1'}, {0x01, 0xFE}};
  std::string four;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    four += RecordHex(0, static_cast<std::uint8_t>(i), texts[i]) + "\r\n";
  }
  LINK_MESSAGE m;
  ASSERT_EQ(Read(m, kKindReadConfiguration, four + ">"), 0);
  const char* p = reinterpret_cast<const char*>(m.data.data());
  const std::vector<std::string> expected{"5137333130", "3034", "30323031", "01FE"};
  for (const std::string& e : expected) {
    EXPECT_EQ(std::string(p), e);
    p += e.size() + 1;
  }
  EXPECT_EQ(m.length, 10 + 4 + 8 + 4);

  std::string three;
  for (std::size_t i = 0; i < 3; ++i) {
    three += RecordHex(0, static_cast<std::uint8_t>(i), texts[i]) + "\r\n";
  }
  EXPECT_EQ(Read(m, kKindReadConfiguration, three + ">"), kFaultRecordCount);
  EXPECT_EQ(Read(m, kKindReadConfiguration, four + RecordHex(0, 4, {1}) + ">"), kFaultRecordCount);
}

TEST(RecordReading, ConfigurationOfEmptyRecordsCannotOverrunTheBuffer) {
  std::string text;
  std::uint8_t seq = 0;
  for (int i = 0; i < 5000; ++i) {
    text += RecordHex(0, seq, {}) + "\r";
    seq = NextSequence(seq);
  }
  LINK_MESSAGE m;
  EXPECT_EQ(Read(m, kKindReadConfiguration, text + ">"), kFaultTooLong);
}

TEST(RecordReading, FileRecordWithAnotherLetter) {
  LINK_MESSAGE m;
  EXPECT_EQ(Read(m, kKindFileRecord, "g050003010203F2\r\n" + std::string(1, '\0'), kFileEndChar),
            kFaultLetter);
}

TEST(RecordReading, AnswerWithoutDataCompletesAtOnce) {
  const std::int16_t kinds[] = {kKindWriteItem, kKindEnterProgramming, kKindExitProgramming};
  for (std::int16_t kind : kinds) {
    LINK_MESSAGE m;
    EXPECT_EQ(Read(m, kind, "\r\n>"), 0) << "kind " << kind;
    EXPECT_EQ(m.length, 0);
  }
}

TEST(SkipBlanksTest, Results) {
  struct Case {
    std::string text;
    char end;
    int result;
    int next;  // the character left next, or -1
  };
  const Case cases[] = {
      {"  \r\n12", '>', kReadMore, '1'},
      {" \t>", '>', kReadEnd, '>'},  // the prompt is not consumed
      {"\r\n", '>', kReadEndOfInput, -1},
      {std::string("\r\n") + '\0' + "f", '\0', kReadEnd, 'f'},  // a control end is consumed
      {"", '>', kReadEndOfInput, -1},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    EXPECT_EQ(SkipBlanks(in, c.end), c.result) << '"' << c.text << '"';
    EXPECT_EQ(in.peek(), c.next) << '"' << c.text << '"';
  }
}

TEST(ErrorTableTest, ClassifyReply) {
  struct Case {
    const char* reply;
    int code;
  };
  const Case cases[] = {
      {"{C04}", 108},
      {"123{junk {C04} more", 108},
      {"C04 {", 101},
      {"{C99}", 101},
      {"{X31}", 103},
      {"{X32}", 104},
      {"{C11}>", 113},
      {"{C08}{C01}", 105},  // first table entry wins, not first in the text
      {"0102030405>", 100},
      {"", 100},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyReply(c.reply), c.code) << c.reply;
}

TEST(ErrorTableTest, Texts) {
  EXPECT_EQ(ErrorText(12), "ERROR! ASYNCH. Timeout, check connections.");
  EXPECT_EQ(ErrorText(106), "ERROR! C02. Checksum error.");
  EXPECT_EQ(ErrorText(255), "ERROR!  ASYNCH. Internal error.");
  EXPECT_EQ(ErrorText(5), "ERROR! An ASYNCH MANAGER ERROR or unknown LINK ERROR occurred");
  EXPECT_EQ(ErrorTable().back().code, 0);
}

}  // namespace
}  // namespace qpt
