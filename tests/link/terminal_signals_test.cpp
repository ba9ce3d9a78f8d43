// The interactive program in a real terminal, ended by a signal in the middle
// of Radio > Program: it ends in order whichever signal it is, takes the
// radio out of programming mode, gives the terminal back and exits with
// 128 + the signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "sim/builtin_database.h"
#include "sim/simulated_radio.h"
#include "support/eventually.h"
#include "support/run_qpt.h"
#include "support/tmux_session.h"

namespace qpt::test {
namespace {

// The interactive program inside programming mode: Radio > Read, then
// Radio > Program, whose first record the radio refuses until the link
// gives up; the failure's message box waits with the radio in programming
// mode.
class InsideProgramming : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
    SimFaults faults;
    faults.answers.push_back({'w', 1, 100'000'000, "{C02}"});
    radio_ = std::make_unique<SimulatedRadio>(RadioProtocol(BuiltInDatabase(), SimIdentity{}, faults));
    ASSERT_TRUE(radio_->Open()) << radio_->error();
    thread_ = std::make_unique<RadioThread>(*radio_);
    const std::string dir = qpt_.Dir();
    WriteFile(dir + "/RCF.INI",
              "COMPORT = \"COM1\"\nCOM1DEVICE = \"" + radio_->DevicePath() + "\"\n");
    // The backup of the radio goes into the test's directory.
    ASSERT_TRUE(qpt_.Run("-t", "XDG_DATA_HOME=" + dir + "/data"));
    qpt_.WaitFor("Programming Software for Q7310 Radios");
    // The Radio menu's entries ("Program" alone is in the banner too).
    qpt_.Keys("M-r");
    qpt_.WaitFor("Read    ");
    qpt_.Keys("Enter");  // Read
    qpt_.WaitFor("Done");
    qpt_.Keys("Enter");
    qpt_.WaitFor("Radio Window", false);
    qpt_.Keys("M-r");
    qpt_.WaitFor("Read    ");
    qpt_.Keys("Down Enter");
    qpt_.WaitFor("Run Final Validation?");
    qpt_.Keys("n");
    const std::string screen = qpt_.WaitFor("ERROR! C02. Checksum error.");
    ASSERT_TRUE(TmuxSession::Has(screen, "ERROR! C02. Checksum error.")) << screen;
    ASSERT_TRUE(radio_->InProgrammingMode());
    // The pane runs sh, whose child is the program.
    pid_ = std::atoi(CommandOutput("pgrep -P " + qpt_.Pane("#{pane_pid}")).c_str());
    ASSERT_GT(pid_, 0) << "the program is not running";
  }

  // Whether the terminal is back in its ordinary mode: lines and echo.
  bool TerminalGivenBack() {
    const std::string modes = " " + CommandOutput("stty -a -F " + qpt_.Pane("#{pane_tty}"));
    return modes.find(" icanon") != std::string::npos && modes.find(" echo ") != std::string::npos;
  }

  // Waits for the radio to have left programming mode.
  bool RadioLeftProgramming() {
    Eventually([this] { return !radio_->InProgrammingMode(); });
    return !radio_->InProgrammingMode() && radio_->Commands().back() == "e";
  }

  TmuxSession qpt_;
  std::unique_ptr<SimulatedRadio> radio_;
  std::unique_ptr<RadioThread> thread_;
  int pid_ = 0;
};

class EndingSignal : public InsideProgramming, public testing::WithParamInterface<int> {};

TEST_P(EndingSignal, EndsInOrder) {
  const int sig = GetParam();
  ASSERT_EQ(kill(pid_, sig), 0);
  const std::string screen = qpt_.WaitFor("EXIT=");
  EXPECT_TRUE(TmuxSession::Has(screen, "EXIT=" + std::to_string(128 + sig))) << strsignal(sig) << "\n"
                                                                              << screen;
  EXPECT_TRUE(TmuxSession::Has(screen, "Heap at end   ")) << strsignal(sig) << ": not the orderly end";
  EXPECT_FALSE(TmuxSession::Has(screen, "Radio Window")) << strsignal(sig) << ": the screen was kept";
  EXPECT_TRUE(TerminalGivenBack()) << strsignal(sig);
  EXPECT_TRUE(RadioLeftProgramming()) << strsignal(sig);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         testing::Values(SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1),
                         [](const testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

TEST_F(InsideProgramming, ABrokenPipeSignalIsIgnored) {
  ASSERT_EQ(kill(pid_, SIGPIPE), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(kill(pid_, 0), 0) << "the program ended";
  const std::string screen = qpt_.Screen();
  EXPECT_FALSE(TmuxSession::Has(screen, "EXIT=")) << screen;
  EXPECT_TRUE(TmuxSession::Has(screen, "ERROR! C02. Checksum error.")) << screen;
  EXPECT_TRUE(radio_->InProgrammingMode());
  // It goes on as before, and ends in order when asked.
  ASSERT_EQ(kill(pid_, SIGTERM), 0);
  EXPECT_TRUE(TmuxSession::Has(qpt_.WaitFor("EXIT="), "EXIT=143")) << qpt_.Screen();
  EXPECT_TRUE(RadioLeftProgramming());
}

}  // namespace
}  // namespace qpt::test
