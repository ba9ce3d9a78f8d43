// The help window of the built program in a real terminal: F1 on a field of
// "Unit - Identity" shows the field's topic with its live bounds; Esc takes
// it away and leaves the form as it was.
#include <gtest/gtest.h>

#include "support/tmux_session.h"

namespace qpt::test {
namespace {

// Whether a window's title line (its system button "[-]" on it) holds the
// title; the form's own title line holds another.
bool TitleLine(const std::string& screen, const std::string& title) {
  std::size_t start = 0;
  while (start < screen.size()) {
    std::size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    const std::string line = screen.substr(start, end - start);
    if (TmuxSession::Has(line, "[-]") && TmuxSession::Has(line, title)) return true;
    start = end + 1;
  }
  return false;
}

// The last line of a screen.
std::string LastLine(const std::string& screen) {
  std::string text = screen;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

// The bottom border of a window as wide as the screen.
std::string BottomBorder() {
  std::string line = "\u2514";
  for (int i = 0; i < 78; ++i) line += "\u2500";
  return line + "\u2518";
}
const std::string kBottomBorder = BottomBorder();

TEST(HelpTerminal, F1OnOwnIndividualNumberShowsItsTopicAndEscLeavesTheFormAsItWas) {
  std::string why;
  if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
  TmuxSession qpt;
  ASSERT_TRUE(qpt.Start());
  ASSERT_TRUE(TmuxSession::Has(qpt.WaitFor("Programming Software for Q7310 Radios"), "Q7310"))
      << qpt.Screen();
  qpt.Keys("M-e");
  qpt.WaitFor("Unit - Identity");
  qpt.Keys("Down Enter");
  // The whole form: its bottom border, across the screen, is drawn last.
  std::string form = qpt.WaitUntil([](const std::string& screen) {
    return TmuxSession::Has(screen, "Own Group Address 4") && LastLine(screen) == kBottomBorder;
  });
  ASSERT_EQ(LastLine(form), kBottomBorder) << form;
  ASSERT_TRUE(TmuxSession::Has(form, "Own Individual Number")) << form;
  ASSERT_TRUE(TmuxSession::Has(TmuxSession::LineWith(form, "Own Individual Number"), " 20 "))
      << form;

  // The topic beside the program: its title over the form, the limits that
  // apply now (a fleet numbered 20 to 89 by default) in its text.
  qpt.Keys("F1");
  std::string help = qpt.WaitFor("Allowed now: 20 to 89");
  EXPECT_TRUE(TmuxSession::Has(help, "Allowed now: 20 to 89")) << help;
  EXPECT_TRUE(TmuxSession::Has(help, "individual number in its fleet")) << help;
  EXPECT_TRUE(TitleLine(help, "Own Individual Number")) << help;

  // The help window goes, and what it covered is drawn again.
  qpt.Keys("Escape");
  const std::string after = qpt.WaitUntil([&form](const std::string& screen) { return screen == form; });
  EXPECT_EQ(after, form);

  // The form goes on as before: Esc asks about validation, No closes it.
  qpt.Keys("Escape");
  ASSERT_TRUE(TmuxSession::Has(qpt.WaitFor("Perform Validation?"), "Perform Validation?"))
      << qpt.Screen();
  qpt.Keys("n");
  qpt.WaitFor("Own Individual Number", false);
  qpt.Keys("Escape M-q");
  qpt.WaitFor("Exit QPT");
  qpt.Keys("Enter");
  EXPECT_TRUE(TmuxSession::Has(qpt.WaitFor("EXIT="), "EXIT=0")) << qpt.Screen();
}

}  // namespace
}  // namespace qpt::test
