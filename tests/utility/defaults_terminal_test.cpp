// The Defaults dialog of the built program in a real terminal: COM2 chosen,
// the simulated radio's device typed for it, " &OK "; the settings file holds
// both, and Radio > Read reads the radio through COM2. The backup folder and
// the trace file set there are what Radio > Program uses, and with the backup
// switched off Radio > Program reads no backup of the radio.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "sim/builtin_database.h"
#include "sim/simulated_radio.h"
#include "support/run_qpt.h"
#include "support/tmux_session.h"

namespace qpt::test {
namespace {

// The simulated radio on a line of its own, answering while the test runs.
class DefaultsTerminal : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
    ASSERT_TRUE(radio.Open());
    thread_ = std::make_unique<RadioThread>(radio);
  }

  SimulatedRadio radio{RadioProtocol(BuiltInDatabase(), SimIdentity{})};
  std::unique_ptr<RadioThread> thread_;
  TmuxSession qpt;  // ends before the radio stops answering
};

TEST_F(DefaultsTerminal, Com2WithTheRadiosDeviceIsStoredAndReadThrough) {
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

// Whether the commands hold the size request a backup begins with.
bool AsksTheSize(const std::vector<std::string>& commands) {
  return std::find(commands.begin(), commands.end(), "s") != commands.end();
}

std::size_t FilesIn(const std::string& dir) {
  std::error_code ec;
  std::size_t n = 0;
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); ++it) {
    ++n;
  }
  return n;
}

// Radio > Program of what the fields hold, without the final validation,
// until it has finished; the radio window is closed again.
void Program(TmuxSession& qpt) {
  qpt.Keys("M-r");
  qpt.WaitFor("Program");
  qpt.Keys("Down Enter");
  qpt.WaitFor("Run Final Validation?");
  qpt.Keys("n");
  const std::string screen = qpt.WaitFor("items written and verified.");
  ASSERT_TRUE(TmuxSession::Has(screen, "items written and verified.")) << screen;
  qpt.Keys("Enter");
  qpt.WaitFor("Radio Window", false);
}

TEST_F(DefaultsTerminal, BackupAndTraceSetInTheDialogAreWhatRadioProgramDoes) {
  const std::string dir = qpt.Dir();
  WriteFile(dir + "/RCF.INI", "COMPORT = \"COM1\"\nCOM1DEVICE = \"" + radio.DevicePath() + "\"\n");
  ASSERT_TRUE(qpt.Run("-t", "XDG_DATA_HOME=" + dir + "/data"));
  qpt.WaitFor("Programming Software for Q7310 Radios");
  // The radio's own configuration in the fields, so that its band is the file's.
  qpt.Keys("M-r");
  qpt.WaitFor("Program");
  qpt.Keys("Enter");
  qpt.WaitFor("Done");
  qpt.Keys("Enter");
  qpt.WaitFor("Radio Window", false);

  // Path, extension, serial port, device, ports, parallel port, backup
  // first, then the backup folder and the trace file.
  qpt.Keys("M-u");
  qpt.WaitFor("Defaults");
  qpt.Keys("e");
  std::string screen = qpt.WaitFor("Link Trace File:");
  ASSERT_TRUE(TmuxSession::Has(TmuxSession::LineWith(screen, "Back Up Radio First:"), "ON"))
      << screen;
  ASSERT_TRUE(TmuxSession::Has(TmuxSession::LineWith(screen, "Backup Folder:"), dir)) << screen;
  qpt.Keys("Tab Tab Tab Tab Tab Tab Tab End");
  std::string erase;
  for (int i = 0; i < 80; ++i) erase += " BSpace";
  qpt.Keys(erase);
  qpt.Type(dir + "/kept");
  qpt.Keys("Tab");
  qpt.Type(dir + "/link.log");
  qpt.Keys("M-o");
  screen = qpt.WaitFor("Link Trace File:", false);
  ASSERT_FALSE(TmuxSession::Has(screen, "Link Trace File:")) << screen;
  std::string settings = ReadFile(dir + "/RCF.INI");
  EXPECT_TRUE(TmuxSession::Has(settings, "BACKUPPATH = \"" + dir + "/kept\"\n")) << settings;
  EXPECT_TRUE(TmuxSession::Has(settings, "TRACE = \"" + dir + "/link.log\"\n")) << settings;

  Program(qpt);
  EXPECT_EQ(FilesIn(dir + "/kept"), 1u) << "the backup goes into the folder set";
  EXPECT_TRUE(AsksTheSize(radio.Commands()));
  EXPECT_TRUE(TmuxSession::Has(ReadFile(dir + "/link.log"), " TX ")) << "traced where set";

  // Backup switched off: the next program reads no backup and saves none.
  qpt.Keys("M-u");
  qpt.WaitFor("Defaults");
  qpt.Keys("e");
  qpt.WaitFor("Link Trace File:");
  qpt.Keys("Tab Tab Tab Tab Tab Tab Enter");
  screen = qpt.WaitFor("OFF");
  ASSERT_TRUE(TmuxSession::Has(TmuxSession::LineWith(screen, "Back Up Radio First:"), "OFF"))
      << screen;
  qpt.Keys("M-o");
  qpt.WaitFor("Link Trace File:", false);
  settings = ReadFile(dir + "/RCF.INI");
  EXPECT_TRUE(TmuxSession::Has(settings, "BACKUPFIRST = \"OFF\"\n")) << settings;

  const std::size_t before = radio.Commands().size();
  Program(qpt);
  const std::vector<std::string> all = radio.Commands();
  const std::vector<std::string> run(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  EXPECT_FALSE(AsksTheSize(run)) << "no backup read";
  EXPECT_NE(std::find(run.begin(), run.end(), "b"), run.end()) << "the radio was programmed";
  EXPECT_EQ(FilesIn(dir + "/kept"), 1u) << "no backup saved";
}

}  // namespace
}  // namespace qpt::test
