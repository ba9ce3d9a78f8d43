// The colour window and printing in a real terminal: `qpt -t` in an 80 x 25
// tmux pane, used with the keys a technician presses, read back with
// capture-pane (with the escape sequences of the colours where they count).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/eventually.h"
#include "support/pdf_printer.h"
#include "support/run_qpt.h"
#include "support/tmux_session.h"

namespace qpt::test {
namespace {

// The background colour of a cell as capture-pane -e tells it: the last
// background given before the cell, in the terminal's own notation ("42",
// "48;5;34"); capture-pane gives a colour only where it changes, so the whole
// screen is read up to the cell. "" when the cell is not there.
std::string BackgroundAt(const std::string& coloured, int column, int line) {
  std::string background = "49";
  int x = 0, y = 0;
  for (std::size_t i = 0; i < coloured.size();) {
    if (coloured.compare(i, 2, "\x1b[") == 0) {
      const std::size_t m = coloured.find('m', i);
      if (m == std::string::npos) break;
      std::string params = coloured.substr(i + 2, m - i - 2) + ";";
      for (std::size_t at = 0; at < params.size();) {
        std::size_t end = params.find(';', at);
        std::string p = params.substr(at, end - at);
        if ((p == "48" || p == "38") && params.compare(end + 1, 2, "5;") == 0) {
          const std::size_t n = params.find(';', end + 3);
          if (p == "48") background = params.substr(at, n - at);
          end = n;
        } else if (p == "0" || p == "49") {
          background = "49";
        } else if (p.size() == 2 && p[0] == '4') {
          background = p;
        }
        at = end + 1;
      }
      i = m + 1;
    } else if (coloured[i] == '\n') {
      ++y, x = 0, ++i;
    } else {
      if (x == column && y == line) return background;
      ++x;
      ++i;
      while (i < coloured.size() && (coloured[i] & 0xC0) == 0x80) ++i;  // the rest of a UTF-8 character
    }
  }
  return {};
}

class TerminalUtility : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
  }
  // On a 256-colour terminal whose palette the program cannot change,
  // unless another terminal type is asked for.
  void Start(const std::string& term = "tmux-256color") {
    ASSERT_TRUE(tmux_.Run("-t", "TERM=" + term));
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
  // The backgrounds behind the main window (column 2) and in its client
  // area (column 10) on the banner's line, once they are `screen` and
  // `window` (or as they are when the wait gives up): the screen is drawn a
  // moment after the key that changes it.
  std::pair<std::string, std::string> Backgrounds(const std::string& screen,
                                                  const std::string& window = "") {
    std::pair<std::string, std::string> now;
    Eventually([&] {
      const std::string coloured = tmux_.ColouredScreen();
      now = {BackgroundAt(coloured, 2, 5), BackgroundAt(coloured, 10, 5)};
      return now.first == screen && (window.empty() || now.second == window);
    }, kHangLimit, std::chrono::milliseconds(25));
    return now;
  }
  static bool Has(const std::string& text, const std::string& what) {
    return TmuxSession::Has(text, what);
  }

  TmuxSession tmux_;
};

TEST_F(TerminalUtility, AChosenSchemeAndBackgroundAreThereAtTheNextStart) {
  Start();
  EXPECT_EQ(Backgrounds("48;5;19", "48;5;248"), std::make_pair(std::string("48;5;19"),
                                                                std::string("48;5;248")))
      << "the toolkit's own: blue, and light grey windows";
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
  EXPECT_EQ(Backgrounds("48;5;34").first, "48;5;34") << "seen at once: green";
  tmux_.Keys("M-o");
  ASSERT_FALSE(Has(tmux_.WaitFor("Screen Colour Manager", false), "Screen Colour Manager"))
      << tmux_.Screen();
  const std::string settings = ReadFile(tmux_.Dir() + "/RCF.INI");
  EXPECT_TRUE(Has(settings, "\nFGRNDPALETTE = \"BORDEAUX\"\nBGRNDPALETTE = \"GREEN\"\n")) << settings;
  Quit();

  // The next start, on each kind of terminal: PC green 0x00AA00 behind the
  // window, the BORDEAUX window red 0xAA0000.
  struct Case {
    const char* term;
    const char* screen;
    const char* window;
    const char* what;
  } const cases[] = {
      {"tmux-256color", "48;5;34", "48;5;124", "the nearest entries of the fixed 256"},
      {"xterm-256color", "48;5;18", "48;5;20", "entries 16-31 redefined to the PC's colours"},
      {"xterm", "42", "41", "eight colours"},
  };
  for (const Case& c : cases) {
    Start(c.term);
    EXPECT_EQ(Backgrounds(c.screen, c.window), std::make_pair(std::string(c.screen),
                                                              std::string(c.window)))
        << c.term << ": " << c.what;
    Quit();
  }
}

TEST_F(TerminalUtility, APrintOfTheIdentityFormComesOutOfThePdfPrinter) {
  PdfPrinter printer;
  std::string reason;
  if (!FindPdfPrinter(printer, reason)) GTEST_SKIP() << reason;
  WriteFile(tmux_.Dir() + "/RCF.INI", "LPT1DEVICE = \"" + printer.queue + "\"\n");
  const std::vector<std::string> before = ClearPdfs(printer, "Unit_-_Identity");
  Start();
  tmux_.Keys("M-e");
  ASSERT_TRUE(Has(tmux_.WaitFor("Unit - Identity"), "Unit - Identity")) << tmux_.Screen();
  tmux_.Keys("Down Enter");
  ASSERT_TRUE(Has(tmux_.WaitFor("Own Group Address 4"), "Own Individual Number"))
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

// The files under a directory, however deep.
std::vector<std::string> FilesUnder(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
    out.push_back(e.path().string());
  }
  return out;
}

TEST_F(TerminalUtility, APrintThatCannotGoOutIsToldAndItsFileIsGoneAtExit) {
  const std::string tmp = tmux_.Dir() + "/tmp";
  std::filesystem::create_directory(tmp);
  WriteFile(tmux_.Dir() + "/RCF.INI", "LPT1DEVICE = \"/nonexistent/lp0\"\n");
  ASSERT_TRUE(tmux_.Run("-t", "TERM=tmux-256color TMPDIR=" + tmp));
  ASSERT_TRUE(Has(tmux_.WaitFor("Programming Software for Q7310 Radios"), "Q7310"))
      << tmux_.Screen();
  tmux_.Keys("M-e");
  ASSERT_TRUE(Has(tmux_.WaitFor("Unit - Identity"), "Unit - Identity")) << tmux_.Screen();
  tmux_.Keys("Down Enter");
  ASSERT_TRUE(Has(tmux_.WaitFor("Own Group Address 4"), "Own Individual Number"))
      << tmux_.Screen();
  tmux_.Keys("M-p Enter");
  const std::string told = tmux_.WaitFor("ERROR! Printer I/O Error");
  ASSERT_TRUE(Has(told, "ERROR! Printer I/O Error")) << told;
  EXPECT_TRUE(Has(told, "/nonexistent/lp0")) << "the printer is named\n" << told;
  tmux_.Keys("Enter");
  tmux_.WaitFor("ERROR! Printer I/O Error", false);
  // The print waits, in a directory of the program's own, for the printer.
  const std::vector<std::string> waiting = FilesUnder(tmp);
  ASSERT_EQ(waiting.size(), 2u) << "the program's directory and one print file";
  EXPECT_NE(waiting[0].find("/qpt-"), std::string::npos) << waiting[0];
  tmux_.Keys("Escape");
  ASSERT_TRUE(Has(tmux_.WaitFor("Perform Validation?"), "Perform Validation?")) << tmux_.Screen();
  tmux_.Keys("n");
  tmux_.WaitFor("Own Individual Number", false);
  tmux_.Keys("Escape");
  Quit();
  EXPECT_TRUE(FilesUnder(tmp).empty()) << "left behind: " << FilesUnder(tmp).front();
}

}  // namespace
}  // namespace qpt::test
