#include "link/radio_configuration.h"

#include <gtest/gtest.h>

#include "codec/link_message.h"

namespace qpt {
namespace {

TEST(DecodeHexTextTest, Cases) {
  struct Case {
    const char* text;
    std::string decoded;
  };
  const Case cases[] = {
      {"5137333130", "Q7310"},
      {"51373", std::string("Q7") + '\x03'},   // a final lone digit is its own value
      {"5137-3331", "Q7"},                     // ends at a character that is no digit or letter
      {"4g", std::string(1, static_cast<char>(4 * 16 + 16))},  // letters past F count on
      {"41004142", "A"},                       // a decoded 0 ends the text
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeHexText(c.text), c.decoded) << c.text;
}

LINK_MESSAGE Reply(const std::vector<std::string>& texts) {
  LINK_MESSAGE m;
  std::size_t at = 0;
  for (const std::string& t : texts) {
    for (char c : t) m.data[at++] = static_cast<std::uint8_t>(c);
    m.data[at++] = 0;
    m.length = static_cast<std::int16_t>(m.length + t.size());
  }
  return m;
}

TEST(DecodeConfigurationTest, ShownDecodedOrRaw) {
  const auto plain = DecodeConfiguration(Reply({"5137333130", "3034", "30323031", "01FE"}));
  EXPECT_EQ(plain.valueTexts, (std::array<std::string, 4>{"Q7310", "04", "0201", "01FE"}));
  EXPECT_EQ(plain.radioType, "Q7310");
  EXPECT_EQ(plain.databaseVersion, "0201");

  // A type with a character beyond 127 is not shown decoded.
  const auto odd = DecodeConfiguration(Reply({"51B7", "3034", "30323031", "01FE"}));
  EXPECT_EQ(odd.valueTexts, (std::array<std::string, 4>{"51B7", "3034", "30323031", "01FE"}));
  EXPECT_EQ(odd.databaseVersion, "0201");  // the check still sees the decoded version

  // Only the first 32 characters of a text are decoded.
  const std::string longType(40, '5');
  const auto cut = DecodeConfiguration(Reply({longType, "", "", ""}));
  EXPECT_EQ(cut.radioType, std::string(16, 'U'));
}

}  // namespace
}  // namespace qpt
