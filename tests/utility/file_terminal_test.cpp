// A technician's round in a real terminal: the level-4 password typed in
// lower case, Radio > Read from the simulated radio, File > Save As into
// another directory through the file window, Quit; the saved file holds the
// radio's values.
#include <gtest/gtest.h>

#include <filesystem>

#include "sim/builtin_database.h"
#include "sim/simulated_radio.h"
#include "support/run_qpt.h"
#include "support/tmux_session.h"

namespace qpt::test {
namespace {

TEST(FileTerminal, ARadioReadIsSavedThroughTheFileWindowAndLoadedBack) {
  std::string why;
  if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
  SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);

  TmuxSession qpt;
  qpt.askPassword = true;
  const std::string dir = qpt.Dir();
  std::filesystem::create_directory(dir + "/saves");
  WriteFile(dir + "/RCF.INI", "COMPORT = \"COM1\"\nCOM1DEVICE = \"" + radio.DevicePath() +
                                  "\"\nFILEPATH = \"" + dir + "\"\n");
  ASSERT_TRUE(qpt.Start());
  qpt.WaitFor("Enter Password");
  qpt.Type("z8q5");
  qpt.Keys("Enter");
  qpt.WaitFor("Enter Password", false);

  qpt.Keys("M-r");
  qpt.WaitFor("Program");
  qpt.Keys("Enter");  // Read
  std::string screen = qpt.WaitFor("Done");
  ASSERT_TRUE(TmuxSession::Has(screen, "Q7310B3")) << screen;
  qpt.Keys("Enter");
  qpt.WaitFor("Radio Window", false);

  qpt.Keys("M-f");
  qpt.WaitFor("Save As..");
  qpt.Keys("Down Down Enter");
  qpt.WaitFor("Run Final Validation?");
  qpt.Keys("n");
  screen = qpt.WaitFor("File Window");
  ASSERT_TRUE(TmuxSession::Has(screen, "Directory: " + dir)) << screen;
  ASSERT_TRUE(TmuxSession::Has(screen, "saves")) << screen;
  // From the name field to the directories list, down to "saves", Enter.
  qpt.Keys("Tab Tab Down Enter");
  screen = qpt.WaitFor("Directory: " + dir + "/saves");
  ASSERT_TRUE(TmuxSession::Has(screen, "Directory: " + dir + "/saves")) << screen;
  qpt.Keys("BTab BTab");
  qpt.Keys("BSpace BSpace BSpace BSpace BSpace");
  qpt.Type("radio");
  qpt.Keys("Enter");  // the default extension, then OK
  screen = qpt.WaitFor("Radio data written to radio.dat.");
  ASSERT_TRUE(TmuxSession::Has(screen, "Radio data written to radio.dat.")) << screen;
  qpt.Keys("Tab Tab Tab Tab Tab");  // name, drives, directories, files, OK: Exit
  qpt.Keys("Enter");
  screen = qpt.WaitFor("File Window", false);
  EXPECT_TRUE(TmuxSession::Has(screen, dir + "/saves/radio.dat")) << screen;
  qpt.Keys("M-q");
  qpt.WaitFor("Exit QPT");
  qpt.Keys("Enter");
  EXPECT_TRUE(TmuxSession::Has(qpt.WaitFor("EXIT="), "EXIT=0")) << qpt.Screen();

  // The file holds what the radio holds: the same dump as a batch read.
  ASSERT_EQ(RunQpt(dir, {"read", "--port", radio.DevicePath(), "-o", "batch.dat"}).status, 0);
  ASSERT_EQ(RunQpt(dir, {"new", "defaults.dat"}).status, 0);
  const RunResult saved = RunQpt(dir, {"dump", "saves/radio.dat"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, RunQpt(dir, {"dump", "batch.dat"}).out);
  EXPECT_NE(saved.out, RunQpt(dir, {"dump", "defaults.dat"}).out);
}

}  // namespace
}  // namespace qpt::test
