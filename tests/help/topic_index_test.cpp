// The help file and its topic index, on small files made by the tests: where
// topics begin and end, titles and bodies, which topic a help context gets,
// and what an edited file shows.
#include "help/topic_index.h"

#include "help_fixture.h"

namespace qpt::test {
namespace {

class TopicIndex : public HelpTest {};

// Three topics with DOS line ends, a preamble that belongs to none.
const std::string kThreeTopics =
    "Notes for the authors.\r\n"
    "---General\r\n"
    "First line\r\nsecond line.\\New line.\r\n"
    "---Own Individual Number\r\n"
    "From \"GET_LOWER_BOUND(ownIndNum)\" to \"GET_UPPER_BOUND(ownIndNum)\".\r\n"
    "---Last\r\n"
    "ends with the file";

TEST_F(TopicIndex, EntriesAreWhereTopicsBeginAndTheEndOfTheFileEndsTheLast) {
  const TOPIC_INDEX index(HelpFile(kThreeTopics));
  ASSERT_EQ(index.TopicCount(), 3);
  const auto& e = index.Entries();
  const std::int32_t first = static_cast<std::int32_t>(kThreeTopics.find("General"));
  const std::int32_t second = static_cast<std::int32_t>(kThreeTopics.find("Own Individual"));
  const std::int32_t third = static_cast<std::int32_t>(kThreeTopics.find("Last"));
  EXPECT_EQ(e[0], first);
  EXPECT_EQ(e[1], second);
  EXPECT_EQ(e[2], third);
  EXPECT_EQ(e[3], static_cast<std::int32_t>(kThreeTopics.size()));
  for (std::size_t i = 4; i < e.size(); ++i) EXPECT_EQ(e[i], -1) << i;
}

TEST_F(TopicIndex, TitleLineAndBodyWithLineEndsAndBackslashes) {
  const TOPIC_INDEX index(HelpFile(kThreeTopics));
  const auto general = index.Read(1);
  ASSERT_TRUE(general.has_value());
  EXPECT_EQ(general->title, "General");
  // Each line end one blank; the backslash a line break.
  EXPECT_EQ(general->body, "First line second line.\nNew line. ");
  const auto last = index.Read(3);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->title, "Last");
  EXPECT_EQ(last->body, "ends with the file");  // nothing cut at the end of the file
  EXPECT_FALSE(index.Read(4).has_value());
}

TEST_F(TopicIndex, LineEndsOfEveryKindAreOneBlankEach) {
  const TOPIC_INDEX index(HelpFile("---T\na\nb\rc\r\n\r\nd"));
  const auto topic = index.Read(1);
  ASSERT_TRUE(topic.has_value());
  EXPECT_EQ(topic->title, "T");
  EXPECT_EQ(topic->body, "a b c  d");  // an empty line gives two blanks
}

TEST_F(TopicIndex, TitlesAreCutAt255Characters) {
  const std::string longTitle(300, 'T');
  const TOPIC_INDEX index(HelpFile("---" + longTitle + "\r\nbody"));
  const auto topic = index.Read(1);
  ASSERT_TRUE(topic.has_value());
  EXPECT_EQ(topic->title, std::string(255, 'T'));
  EXPECT_EQ(topic->body, "body");
}

TEST_F(TopicIndex, SeparatorsAreEveryThirdMinusOfARun) {
  // Five minus signs: a separator and a title that begins with two of them.
  const TOPIC_INDEX index(HelpFile("-----Title\r\nx------y"));
  ASSERT_EQ(index.TopicCount(), 3);
  EXPECT_EQ(index.Read(1)->title, "--Title");
  EXPECT_EQ(index.Read(1)->body, "x");
  EXPECT_EQ(index.Read(2)->title, "");
  EXPECT_EQ(index.Read(3)->title, "y");
}

TEST_F(TopicIndex, AHelpContextGetsItsTopicElseTheDefaultTopic) {
  const TOPIC_INDEX index(HelpFile(kThreeTopics));
  const struct {
    int context;
    int shown;
  } cases[] = {
      {2, 2}, {3, 3}, {0, 1},     // help context 0: the default topic 1
      {4, 1},                     // the end-of-file entry starts no topic
      {174, 1}, {175, 1}, {176, 1}, {32767, 1}, {-1, 1}, {-32768, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(index.TopicFor(c.context), c.shown) << c.context;
  EXPECT_EQ(index.TopicFor(9, 2), 2) << "another default topic";
  EXPECT_EQ(index.TopicFor(9, 7), 0) << "a default topic that is missing too";
}

TEST_F(TopicIndex, TheIndexStopsAt174Topics) {
  std::string file;
  for (int n = 1; n <= 176; ++n) file += "---Topic " + std::to_string(n) + "\r\nBody.\r\n";
  const TOPIC_INDEX index(HelpFile(file));
  EXPECT_EQ(index.TopicCount(), 174);
  for (std::int32_t entry : index.Entries()) EXPECT_NE(entry, -1);
  const auto last = index.Read(174);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->title, "Topic 174");
  EXPECT_EQ(last->body, "Body. ");  // up to the next separator, not the end of the file
  EXPECT_EQ(index.TopicFor(175), 1);
  EXPECT_EQ(index.TopicFor(176), 1);
}

TEST_F(TopicIndex, AMissingFileShowsNoHelpForEveryRequest) {
  const TOPIC_INDEX index("/nonexistent/qpt.txt");
  EXPECT_EQ(index.TopicCount(), 0);
  for (std::int32_t entry : index.Entries()) EXPECT_EQ(entry, -1);
  for (int context : {0, 1, 13, 175}) {
    const HELP_PAGE page = HelpPage(index, context, fields_);
    EXPECT_EQ(page.title, "No Help") << context;
    EXPECT_EQ(page.text, "No help available at this point.") << context;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TopicIndex, APageShowsTheTopicWithItsMacrosExpanded) {
  const TOPIC_INDEX index(HelpFile(kThreeTopics));
  const HELP_PAGE page = HelpPage(index, 2, fields_);
  EXPECT_EQ(page.title, "Own Individual Number");
  EXPECT_EQ(page.text, "From 20 to 89. ");
  EXPECT_EQ(HelpPage(index, 0, fields_).title, "General");
  EXPECT_EQ(HelpPage(index, 175, fields_).title, "General");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TopicIndex, AnEditedTextShowsAtTheNextRequestANewTopicAtTheNextStart) {
  const std::string path = HelpFile(kThreeTopics);
  const TOPIC_INDEX index(path);
  // The first topic grows: the topics after it are still found whole.
  std::string edited = kThreeTopics;
  edited.replace(edited.find("First line"), 10, "A much longer first line than before");
  HelpFile(edited);
  EXPECT_EQ(index.Read(1)->body, "A much longer first line than before second line.\nNew line. ");
  EXPECT_EQ(index.Read(2)->title, "Own Individual Number");
  EXPECT_EQ(index.Read(3)->body, "ends with the file");
  // A topic added at the end waits for the next start.
  HelpFile(edited + "\r\n---Added\r\nnew text");
  EXPECT_EQ(index.TopicFor(4), 1);
  EXPECT_EQ(index.Read(3)->body, "ends with the file ");
  const TOPIC_INDEX restarted(path);
  EXPECT_EQ(restarted.TopicFor(4), 4);
  EXPECT_EQ(restarted.Read(4)->title, "Added");
  // A file that lost topics since the start: those topics are gone.
  HelpFile("---Only\r\none");
  EXPECT_FALSE(restarted.Read(2).has_value());
  EXPECT_EQ(HelpPage(restarted, 2, fields_).title, "No Help");
}

}  // namespace
}  // namespace qpt::test
