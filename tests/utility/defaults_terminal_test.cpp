// The Defaults dialog of the built program in a real terminal: COM2 chosen,
// the simulated radio's device typed for it, " &OK "; the settings file holds
// both, and Radio > Read reads the radio through COM2.
#include <gtest/gtest.h>

#include "sim/builtin_database.h"
#include "sim/simulated_radio.h"
#include "support/run_qpt.h"
#include "support/tmux_session.h"

namespace qpt::test {
namespace {

TEST(DefaultsTerminal, Com2WithTheRadiosDeviceIsStoredAndReadThrough) {
  std::string why;
  if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
  SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);

  TmuxSession qpt;
  ASSERT_TRUE(qpt.Start());
  qpt.WaitFor("Programming Software for Q7310 Radios");
  qpt.Keys("M-u");
  qpt.WaitFor("Defaults");
  qpt.Keys("e");
  std::string screen = qpt.WaitFor("Serial Device:");
  ASSERT_TRUE(TmuxSession::Has(TmuxSession::LineWith(screen, "Serial Port:"), "COM1")) << screen;
  ASSERT_TRUE(TmuxSession::Has(TmuxSession::LineWith(screen, "Serial Device:"), "/dev/ttyS0"))
      << screen;
  // Path, extension, then the serial port button: pressed, it turns to COM2.
  qpt.Keys("Tab Tab Enter");
  screen = qpt.WaitFor("/dev/ttyS1");
  ASSERT_TRUE(TmuxSession::Has(TmuxSession::LineWith(screen, "Serial Port:"), "COM2")) << screen;
  qpt.Keys("Tab");
  for (int i = 0; i < 10; ++i) qpt.Keys("BSpace");
  qpt.Type(radio.DevicePath());
  qpt.Keys("Enter");
  qpt.Keys("M-o");
  screen = qpt.WaitFor("Serial Device:", false);
  ASSERT_FALSE(TmuxSession::Has(screen, "Serial Device:")) << screen;
  const std::string settings = ReadFile(qpt.Dir() + "/RCF.INI");
  EXPECT_TRUE(TmuxSession::Has(settings, "COMPORT = \"COM2\"\n")) << settings;
  EXPECT_TRUE(TmuxSession::Has(settings, "COM2DEVICE = \"" + radio.DevicePath() + "\"\n"))
      << settings;

  qpt.Keys("M-r");
  qpt.WaitFor("Program");
  qpt.Keys("Enter");
  screen = qpt.WaitFor("Done");
  EXPECT_TRUE(TmuxSession::Has(screen, "Serial Port in use: 2")) << screen;
  EXPECT_TRUE(TmuxSession::Has(screen, "Q7310B3")) << screen;
  EXPECT_GT(radio.Commands().size(), 3u);
}

}  // namespace
}  // namespace qpt::test
