// The help file QPT ships: its format, a title and a body for every topic,
// and every macro in it working against the configuration, for every radio
// type, without a message and without the text being cut.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fields/fi_choice.h"
#include "help/macro_expansion.h"
#include "help/topic_index.h"
#include "help_fixture.h"

namespace qpt::test {
namespace {

const std::string kSource = std::string(QPT_SOURCE_DIR) + "/src/help/qpt.txt";
const std::string kBeside = std::string(QPT_BINARY_DIR) + "/src/qpt.txt";

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \n") == std::string::npos; }

class HelpFile : public HelpTest {};

TEST_F(HelpFile, IsADosTextFileWithEveryTopicOfTheIndex) {
  const std::string bytes = Bytes(kSource);
  ASSERT_FALSE(bytes.empty()) << kSource;
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
    ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "a line end without CR at byte " << at;
  }
  EXPECT_EQ(bytes.back(), '\n');
  const TOPIC_INDEX index(kSource);
  EXPECT_EQ(index.TopicCount(), kHelpTopicCount);
  for (int topic = 1; topic <= kHelpTopicCount; ++topic) {
    const auto t = index.Read(topic);
    ASSERT_TRUE(t.has_value()) << topic;
    EXPECT_FALSE(t->title.empty()) << "topic " << topic;
    EXPECT_FALSE(Blank(t->body)) << "topic " << topic << " " << t->title;
  }
}

TEST_F(HelpFile, TheBuildPutsItBesideTheProgram) {
  EXPECT_EQ(Bytes(kBeside), Bytes(kSource)) << kBeside;
}

TEST_F(HelpFile, EveryMacroWorksForEveryRadioTypeWithNothingCut) {
  const TOPIC_INDEX index(kSource);
  FI_CHOICE* radioType = fields_.FindAs<FI_CHOICE>("radioType");
  ASSERT_NE(radioType, nullptr);
  for (int type = 0; type < radioType->ChoiceCount(); ++type) {
    ASSERT_TRUE(radioType->SetEnumPosition(type, 0));
    for (int topic = 1; topic <= index.TopicCount(); ++topic) {
      const auto t = index.Read(topic);
      ASSERT_TRUE(t.has_value()) << topic;
      screen_.ClearMessages();
      const std::string shown = ExpandMacros(t->body, fields_);
      EXPECT_TRUE(Messages().empty()) << "topic " << topic << " " << t->title << ", radio type "
                                      << radioType->GetEnumString(0) << ": " << Messages().front();
      // Nothing cut at the length of the body: with room to spare after it,
      // the same text comes out.
      const std::string room(200, ' ');
      EXPECT_EQ(ExpandMacros(t->body + room, fields_), shown + room)
          << "topic " << topic << " " << t->title;
      EXPECT_EQ(shown.find('"'), std::string::npos) << "topic " << topic;
    }
  }
}

TEST_F(HelpFile, FrequenciesAreShownInMegahertz) {
  const TOPIC_INDEX index(kSource);
  // Topic 33 is the receive frequency of a conventional channel; the default
  // radio type is the 136-174 MHz band.
  const HELP_PAGE page = HelpPage(index, 33, fields_);
  EXPECT_NE(page.text.find("between 136 and 174 MHz"), std::string::npos) << page.text;
}

}  // namespace
}  // namespace qpt::test
