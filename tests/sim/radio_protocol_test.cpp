#include "sim/radio_protocol.h"

#include <gtest/gtest.h>

#include <sstream>

#include "codec/link_message.h"

namespace qpt {
namespace {

SimDatabase SmallDatabase() {
  SimDatabase db;
  std::vector<std::uint8_t> big(70);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(3 * i + 1);
  db.Store(0x2B, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60});
  db.Store(0x76, big);
  db.Store(0x05, {});
  return db;
}

// Feeds text to the radio and collects every answer.
std::string Feed(RadioProtocol& radio, std::string_view text) {
  std::string out;
  for (char c : text) out += radio.Receive(c);
  return out;
}

RadioProtocol AwakeRadio(SimFaults faults = {}) {
  RadioProtocol radio(SmallDatabase(), SimIdentity{}, std::move(faults));
  EXPECT_EQ(Feed(radio, "^#"), "v\r\n>");
  return radio;
}

int Decode(LINK_MESSAGE& m, std::int16_t kind, const std::string& answer) {
  m.kind = kind;
  std::istringstream in(answer);
  return ReadMessage(m, in, kLinkEndChar);
}

std::string WriteText(std::uint8_t item, const std::vector<std::uint8_t>& bytes) {
  LINK_MESSAGE m;
  m.kind = kKindWriteItem;
  m.parameter = item;
  SetMessageData(m, bytes);
  std::ostringstream out;
  WriteMessage(m, out, kLinkTerminator);
  return out.str();
}

TEST(RadioProtocolTest, WakesOnlyOnTheWakeUpCharacter) {
  RadioProtocol radio(SmallDatabase(), SimIdentity{});
  EXPECT_EQ(Feed(radio, "#s\r"), "");
  EXPECT_EQ(Feed(radio, "^"), "v");
  EXPECT_EQ(Feed(radio, "s\r"), "");  // not attentive before "#"
  EXPECT_EQ(Feed(radio, "#"), "\r\n>");
  EXPECT_EQ(Feed(radio, "\r"), "\r\n>");
  EXPECT_EQ(radio.Commands(), (std::vector<std::string>{"^", "#", ""}));
}

TEST(RadioProtocolTest, AnswersDecodeWithTheCodec) {
  RadioProtocol radio = AwakeRadio();
  LINK_MESSAGE m;
  ASSERT_EQ(Decode(m, kKindReadConfiguration, Feed(radio, "r00\r")), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(m.data.data()), "51373331304233");  // "Q7310B3"

  ASSERT_EQ(Decode(m, kKindDatabaseSize, Feed(radio, "s\r")), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(m.data.data()), "0046");  // 70 bytes

  ASSERT_EQ(Decode(m, kKindItemList, Feed(radio, "l\r")), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(m.Bytes().begin(), m.Bytes().end()),
            (std::vector<std::uint8_t>{0x2B, 0x76, 0x05}));

  ASSERT_EQ(Decode(m, kKindReadItem, Feed(radio, "r76\r")), 0);
  EXPECT_EQ(m.parameter, 0x76);
  EXPECT_EQ(std::vector<std::uint8_t>(m.Bytes().begin(), m.Bytes().end()),
            radio.Database().Find(0x76)->bytes);

  ASSERT_EQ(Decode(m, kKindReadItem, Feed(radio, "r05\r")), 0);
  EXPECT_EQ(m.length, 0);
}

TEST(RadioProtocolTest, ItemWriteInsideProgrammingMode) {
  RadioProtocol radio = AwakeRadio();
  const std::vector<std::uint8_t> bytes(40, 0xA5);
  const std::string records = WriteText(0x76, bytes);
  EXPECT_EQ(Feed(radio, records.substr(0, records.find('\r') + 1)), "{C03}\r\n>");  // not in b
  EXPECT_EQ(Feed(radio, "b\r"), ">");
  EXPECT_TRUE(radio.InProgrammingMode());
  EXPECT_EQ(Feed(radio, records), ">>");  // two records, each acknowledged
  EXPECT_EQ(radio.Database().Find(0x76)->bytes, bytes);
  EXPECT_EQ(Feed(radio, "e\r"), ">");
  EXPECT_FALSE(radio.InProgrammingMode());
}

TEST(RadioProtocolTest, RefusedCommands) {
  struct Case {
    const char* command;
    const char* answer;
  };
  const Case cases[] = {
      {"w2B00010500\r", "{C02}\r\n>"},   // checksum wrong
      {"w2B010105CE\r", "{C03}\r\n>"},   // sequence 1 with no record 0 before
      {"w2B000205F9\r", "{C05}\r\n>"},   // length says 2, one byte sent
      {"w00000105FA\r", "{C07}\r\n>"},   // the configuration is read-only
      {"rZZ\r", "{C03}\r\n>"},
      {"r99\r", "{C04}\r\n>"},
      {"x\r", "{C01}\r\n>"},
      {"d02\r", "{C11}\r\n>"},
      {"d01\r", ">"},
  };
  for (const Case& c : cases) {
    RadioProtocol radio = AwakeRadio();
    Feed(radio, "b\r");
    EXPECT_EQ(Feed(radio, c.command), c.answer) << c.command;
  }
}

TEST(RadioProtocolTest, InjectedAnswersReplaceTheCommands) {
  SimFaults faults;
  faults.answers.push_back({'w', 2, 3, "{C02}"});
  faults.answers.push_back({'r', 1, 1, "{X31}"});
  RadioProtocol radio = AwakeRadio(faults);
  EXPECT_EQ(Feed(radio, "r00\r"), "{X31}\r\n>");
  EXPECT_NE(Feed(radio, "r00\r"), "{X31}\r\n>");
  Feed(radio, "b\r");
  const std::string one = WriteText(0x2B, {9});
  std::vector<std::string> answers;
  for (int i = 0; i < 5; ++i) answers.push_back(Feed(radio, one));
  EXPECT_EQ(answers, (std::vector<std::string>{">", "{C02}\r\n>", "{C02}\r\n>", "{C02}\r\n>", ">"}));

  // A raw answer is sent as it is: half an answer and no prompt.
  SimFaults cut;
  cut.answers.push_back({'r', 1, 1, "0000", true});
  RadioProtocol radio2 = AwakeRadio(cut);
  EXPECT_EQ(Feed(radio2, "r00\r"), "0000");
  EXPECT_EQ(Feed(radio2, "r2B\r").back(), '>');
}

TEST(RadioProtocolTest, LineFaults) {
  SimFaults drop;
  drop.dropChar = 3;  // the "\n" after "v\r"
  RadioProtocol radio(SmallDatabase(), SimIdentity{}, drop);
  EXPECT_EQ(Feed(radio, "^#"), "v\r>");

  SimFaults bad;
  bad.badChecksum = 2;
  RadioProtocol radio2 = AwakeRadio(bad);
  LINK_MESSAGE m;
  EXPECT_EQ(Decode(m, kKindReadItem, Feed(radio2, "r76\r")), kFaultChecksum);
  EXPECT_EQ(Decode(m, kKindReadItem, Feed(radio2, "r76\r")), 0);

  SimFaults silent;
  silent.silentAfter = 2;
  RadioProtocol radio3 = AwakeRadio(silent);
  EXPECT_EQ(Feed(radio3, "\r"), "");
  EXPECT_EQ(Feed(radio3, "^"), "");
}

}  // namespace
}  // namespace qpt
