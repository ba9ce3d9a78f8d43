// A settings file that cannot be read, in a real terminal: the warning is a
// message box once the screen is up, and the start goes on after it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/tmux_session.h"

namespace qpt::test {
namespace {

TEST(TerminalSettings, ASettingsFileThatIsAPipeIsToldOnceAndTheStartGoesOn) {
  std::string why;
  if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
  TmuxSession qpt;
  qpt.askPassword = true;  // no settings file to name an empty password table in
  ASSERT_EQ(mkfifo((qpt.Dir() + "/RCF.INI").c_str(), 0644), 0);
  ASSERT_TRUE(qpt.Start());
  std::string screen = qpt.WaitFor("every setting keeps its default.");
  EXPECT_TRUE(TmuxSession::Has(screen, "WARNING! RCF.INI is not a regular file:")) << screen;
  qpt.Keys("Enter");
  screen = qpt.WaitFor("Enter Password");
  EXPECT_TRUE(TmuxSession::Has(screen, "Enter Password")) << screen;
  EXPECT_FALSE(TmuxSession::Has(screen, "WARNING!")) << screen;
}

}  // namespace
}  // namespace qpt::test
