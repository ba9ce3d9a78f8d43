#include "datafile/dump_text.h"

#include <gtest/gtest.h>

namespace qpt {
namespace {

TEST(DumpText, QuotesWithCEscapesAndReadsBack) {
  const struct {
    std::string text;
    const char* quoted;
  } cases[] = {
      {"Q7310-3XX(136-174MHz)", R"q("Q7310-3XX(136-174MHz)")q"},
      {"", R"q("")q"},
      {"say \"hi\" \\ now", R"q("say \"hi\" \\ now")q"},
      {"tab\there\nline", R"q("tab\there\nline")q"},
      {std::string("a\0b", 3), R"q("a\000b")q"},
      {"\x7f\xe9" "1", R"q("\177\3511")q"},  // octal is three digits: "1" stays a digit
      {"it's ?", R"q("it's ?")q"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteText(c.text), c.quoted);
    std::string back, error;
    EXPECT_TRUE(UnquoteText(c.quoted, back, error)) << c.quoted << ": " << error;
    EXPECT_EQ(back, c.text) << c.quoted;
  }
}

TEST(DumpText, ReadsHandWrittenEscapes) {
  const struct {
    const char* quoted;
    std::string text;
  } cases[] = {{R"q("\x41\x4a2")q", "AJ2"}, {R"q("\101\7")q", "A\a"}, {R"q(  "x"  )q", "x"},
               {R"q("\'\?")q", "'?"}};
  for (const auto& c : cases) {
    std::string back, error;
    EXPECT_TRUE(UnquoteText(c.quoted, back, error)) << c.quoted << ": " << error;
    EXPECT_EQ(back, c.text) << c.quoted;
  }
}

TEST(DumpText, RefusesBrokenQuotes) {
  for (const char* bad : {R"q(abc)q", R"q("abc)q", R"q("abc\")q", R"q("a\qb")q", R"q("a" b)q",
                          R"q("\400")q", R"q("\x")q", ""}) {
    std::string back = "kept", error;
    EXPECT_FALSE(UnquoteText(bad, back, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_EQ(back, "kept") << bad;
  }
}

TEST(DumpText, ParsesTheThreeKindsOfLine) {
  const struct {
    const char* line;
    const char* name;
    int row;
    bool rows;
    const char* value;
    bool quoted;
  } cases[] = {
      {"nt = 206", "nt", -1, false, "206", false},
      {"nt=206", "nt", -1, false, "206", false},
      {"convChan_rxFreq[0] = 136.00625", "convChan_rxFreq", 0, false, "136.00625", false},
      {"  presetNum_label[12]=\"Depot = 2\"  ", "presetNum_label", 12, false, "Depot = 2", true},
      {"convChan.rows = 3", "convChan", -1, true, "3", false},
      {"pwrUpMsg = HELLO WORLD ", "pwrUpMsg", -1, false, "HELLO WORLD", false},
      {"pwrUpMsg=", "pwrUpMsg", -1, false, "", false},
  };
  for (const auto& c : cases) {
    DUMP_LINE line;
    std::string error;
    ASSERT_TRUE(ParseDumpLine(c.line, line, error)) << c.line << ": " << error;
    EXPECT_EQ(line.name, c.name) << c.line;
    EXPECT_EQ(line.row, c.row) << c.line;
    EXPECT_EQ(line.rows, c.rows) << c.line;
    EXPECT_EQ(line.value, c.value) << c.line;
    EXPECT_EQ(line.quoted, c.quoted) << c.line;
  }
}

TEST(DumpText, RefusesWhatIsNoAssignment) {
  for (const char* bad : {"nt", "= 5", "nt[] = 1", "nt[-1] = 1", "nt[x] = 1", "nt[1 = 1",
                          "nt.cols = 1", "nt x = 1", "nt = \"open"}) {
    DUMP_LINE line;
    std::string error;
    EXPECT_FALSE(ParseDumpLine(bad, line, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(DumpText, CommentsAndBlankLines) {
  for (const char* comment : {"", "   ", "# a note", "  #x = 1"}) EXPECT_TRUE(IsDumpComment(comment));
  EXPECT_FALSE(IsDumpComment("nt = 206"));
}

}  // namespace
}  // namespace qpt
