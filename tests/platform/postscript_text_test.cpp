// Print files on their way to a CUPS queue: plain text as PostScript.
#include <gtest/gtest.h>

#include <string>

#include "platform/postscript_text.h"

namespace qpt::platform {
namespace {

std::string Convert(std::string_view text, std::string_view title = "T") {
  TEXT_TO_POSTSCRIPT ps(title);
  std::string out = ps.Feed(text);
  return out + ps.Finish();
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(TextToPostScript, LinesBecomeShownStringsAndBlankLinesSteps) {
  const std::string ps = Convert("Unit - Identity\n\r\n\r  Value 20\n\r", "Unit - Identity");
  EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
  EXPECT_NE(ps.find("%%Title: Unit - Identity\n"), std::string::npos);
  EXPECT_NE(ps.find("(Unit - Identity) L\nB\n(  Value 20) L\n"), std::string::npos) << ps;
  EXPECT_EQ(Count(ps, "showpage"), 1u);
  EXPECT_NE(ps.find("%%Pages: 1\n%%EOF\n"), std::string::npos);
}

TEST(TextToPostScript, SpecialAndLatinOneBytesAreEscaped) {
  const std::string ps = Convert("a(b)c\\d\xe9\n");
  EXPECT_NE(ps.find("(a\\(b\\)c\\\\d\\351) L\n"), std::string::npos) << ps;
}

TEST(TextToPostScript, PagesBreakAfterSixtyFourLinesAndAtFormFeeds) {
  struct Case {
    std::string text;
    int pages;
  } cases[] = {
      {std::string(64, '\n'), 1},
      {std::string(65, '\n'), 2},
      {"one\n\fnext\n", 2},
      {"one\fnext", 2},   // the line before a form feed ends with it
      {"", 1},            // nothing still makes a page
      {"last line without its end", 1},
  };
  for (const Case& c : cases) {
    TEXT_TO_POSTSCRIPT ps("T");
    std::string out = ps.Feed(c.text);
    out += ps.Finish();
    EXPECT_EQ(ps.Pages(), c.pages) << c.text.size() << " bytes";
    EXPECT_EQ(Count(out, "showpage"), static_cast<std::size_t>(c.pages));
    EXPECT_EQ(Count(out, "%%Page: "), static_cast<std::size_t>(c.pages));
  }
}

TEST(TextToPostScript, PiecesGiveTheSameDocumentAsTheWhole) {
  const std::string text = "first line\n\rsecond (line)\n\r\fthird\n\n";
  TEXT_TO_POSTSCRIPT pieces("T");
  std::string out;
  for (char c : text) out += pieces.Feed(std::string_view(&c, 1));
  out += pieces.Finish();
  EXPECT_EQ(out, Convert(text));
}

}  // namespace
}  // namespace qpt::platform
