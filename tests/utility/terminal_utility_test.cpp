// The colour window and printing in a real terminal: `qpt -t` in an 80 x 25
// tmux pane, used with the keys a technician presses, read back with
// capture-pane (with the escape sequences of the colours where they count).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/pdf_printer.h"
#include "support/run_qpt.h"
#include "support/tmux_session.h"

namespace qpt::test {
namespace {

// A line of a screen, counted from 0.
std::string LineOf(const std::string& screen, int line) {
  std::size_t start = 0;
  for (int i = 0; i < line && start != std::string::npos; ++i) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  return screen.substr(start, screen.find('\n', start) - start);
}

class TerminalUtility : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
  }
  // On a 256-colour terminal whose palette the program cannot change.
  void Start() {
    ASSERT_TRUE(tmux_.Run("-t", "TERM=tmux-256color"));
    ASSERT_TRUE(Has(tmux_.WaitFor("Programming Software for Q7310 Radios"), "Q7310"))
        << tmux_.Screen();
  }
  // Quits through the exit window, as a technician does.
  void Quit() {
    tmux_.Keys("M-q");
    ASSERT_TRUE(Has(tmux_.WaitFor("Exit QPT"), "Exit QPT")) << tmux_.Screen();
    tmux_.Keys("Enter");
    ASSERT_TRUE(Has(tmux_.WaitFor("EXIT=0"), "EXIT=0")) << tmux_.Screen();
    tmux_.Stop();
  }
  std::string ColouredLine(int line) { return LineOf(tmux_.ColouredScreen(), line); }
  static bool Has(const std::string& text, const std::string& what) {
    return TmuxSession::Has(text, what);
  }

  TmuxSession tmux_;
};

// On tmux's 256 colours: PC green 0x00AA00 is entry 34, red 0xAA0000 entry
// 124, white entry 231.
constexpr const char* kGreenScreen = "\x1b[38;5;34m\x1b[48;5;34m";
constexpr const char* kRedWindow = "48;5;124m";
constexpr const char* kWhiteText = "38;5;231m";

TEST_F(TerminalUtility, AChosenSchemeAndBackgroundAreThereAtTheNextStart) {
  Start();
  EXPECT_FALSE(Has(ColouredLine(0), kGreenScreen)) << ColouredLine(0);
  EXPECT_FALSE(Has(ColouredLine(5), kRedWindow)) << ColouredLine(5);
  tmux_.Keys("M-u");
  ASSERT_TRUE(Has(tmux_.WaitFor("Colours"), "Colours")) << tmux_.Screen();
  tmux_.Keys("c");
  ASSERT_TRUE(Has(tmux_.WaitFor("Screen Colour Manager"), "Sample Window")) << tmux_.Screen();
  tmux_.Keys("M-l");
  ASSERT_TRUE(Has(tmux_.WaitFor("BORDEAUX"), "OCEAN")) << tmux_.Screen();
  tmux_.Keys("Down Enter");
  tmux_.Keys("M-b");
  ASSERT_TRUE(Has(tmux_.WaitFor("LIGHTMAGENTA"), "YELLOW")) << tmux_.Screen();
  tmux_.Keys("Down Down Enter");
  tmux_.WaitFor("LIGHTMAGENTA", false);
  // Seen at once: the screen is green.
  EXPECT_TRUE(Has(ColouredLine(0), kGreenScreen)) << ColouredLine(0);
  tmux_.Keys("M-o");
  ASSERT_FALSE(Has(tmux_.WaitFor("Screen Colour Manager", false), "Screen Colour Manager"))
      << tmux_.Screen();
  const std::string settings = ReadFile(tmux_.Dir() + "/RCF.INI");
  EXPECT_TRUE(Has(settings, "\nFGRNDPALETTE = \"BORDEAUX\"\nBGRNDPALETTE = \"GREEN\"\n")) << settings;
  Quit();

  Start();
  EXPECT_TRUE(Has(ColouredLine(0), kGreenScreen)) << ColouredLine(0);
  // The main window's client area: white on red.
  const std::string banner = ColouredLine(5);
  EXPECT_TRUE(Has(banner, kRedWindow)) << banner;
  EXPECT_TRUE(Has(banner, kWhiteText)) << banner;
}

TEST_F(TerminalUtility, APrintOfTheIdentityFormComesOutOfThePdfPrinter) {
  PdfPrinter printer;
  std::string reason;
  if (!FindPdfPrinter(printer, reason)) GTEST_SKIP() << reason;
  WriteFile(tmux_.Dir() + "/RCF.INI", "LPT1DEVICE = \"" + printer.queue + "\"\n");
  const std::vector<std::string> before = PdfFiles(printer);
  Start();
  tmux_.Keys("M-e");
  ASSERT_TRUE(Has(tmux_.WaitFor("Unit - Identity"), "Unit - Identity")) << tmux_.Screen();
  tmux_.Keys("Down Enter");
  ASSERT_TRUE(Has(tmux_.WaitFor("Own Individual Number"), "Own Group Address 4"))
      << tmux_.Screen();
  tmux_.Keys("M-p Enter");
  const std::string pdf = WaitForNewPdf(printer, before, "Unit_-_Identity", std::chrono::seconds(60));
  ASSERT_FALSE(pdf.empty()) << "no PDF came out in " << printer.dir << "\n" << tmux_.Screen();
  const std::string text = PdfText(pdf);
  std::filesystem::remove(pdf);
  EXPECT_TRUE(Has(text, "Unit - Identity")) << text;
  EXPECT_TRUE(Has(text, "Own Individual Number   20")) << text;
  EXPECT_TRUE(Has(text, "Number Range For Group Calls")) << text;
  EXPECT_FALSE(Has(tmux_.Screen(), "ERROR!")) << "a ready printer raises no message\n"
                                              << tmux_.Screen();
  tmux_.Keys("Escape");
  ASSERT_TRUE(Has(tmux_.WaitFor("Perform Validation?"), "Perform Validation?")) << tmux_.Screen();
  tmux_.Keys("n");
  tmux_.WaitFor("Own Individual Number", false);
  tmux_.Keys("Escape");
  Quit();
}

}  // namespace
}  // namespace qpt::test
