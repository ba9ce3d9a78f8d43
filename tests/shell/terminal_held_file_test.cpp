// The interactive program holds the data file it has open for saving, in a
// real terminal: another program cannot take it until File > New.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/file_lock.h"
#include "support/run_qpt.h"
#include "support/tmux_session.h"

namespace qpt::test {
namespace {

TEST(TerminalHeldFile, TheFileOpenForSavingIsHeldUntilFileNew) {
  std::string why;
  if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
  TmuxSession qpt;
  ASSERT_EQ(RunQpt(qpt.Dir(), {"new", "a.dat"}).status, 0);
  ASSERT_TRUE(qpt.Start("a.dat"));
  std::string screen = qpt.WaitFor("a.dat");
  ASSERT_TRUE(TmuxSession::Has(screen, "a.dat")) << screen;
  platform::FileLock other;
  const std::string path = qpt.Dir() + "/a.dat";
  EXPECT_EQ(platform::LockFile(path, std::chrono::milliseconds(0), other),
            platform::LockResult::kBusy);
  const auto set = RunQpt(qpt.Dir(), {"set", "a.dat", "nt=206"}, "", 30);
  EXPECT_EQ(set.status, 3);
  EXPECT_EQ(set.err, "ERROR! a.dat is in use: another program has it open for saving.\n");

  qpt.Keys("M-f");
  qpt.WaitFor("New");
  qpt.Keys("n");
  qpt.WaitFor("will be lost");  // the data loaded counts as changed
  qpt.Keys("Enter");
  screen = qpt.WaitFor("Untitled");
  ASSERT_TRUE(TmuxSession::Has(screen, "Untitled")) << screen;
  EXPECT_EQ(platform::LockFile(path, std::chrono::milliseconds(0), other),
            platform::LockResult::kLocked);
}

}  // namespace
}  // namespace qpt::test
