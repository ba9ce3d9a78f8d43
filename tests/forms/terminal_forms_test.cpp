// The forms in a real terminal: `qpt -t` in an 80 x 25 tmux pane, the
// "Unit - Identity" form opened from the Edit menu and used with the keys a
// technician presses, read back with capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_qpt.h"

namespace qpt {
namespace {

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
  }
  return out;
}

class TerminalForms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
    const std::string binary = std::string(QPT_BINARY_DIR) + "/src/qpt";
    ASSERT_EQ(access(binary.c_str(), X_OK), 0) << binary << " is not built";
    char tmpl[] = "/tmp/qpt-forms-tmux-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    binary_ = binary;
    static int sessions = 0;
    tmux_ = "LANG=C.UTF-8 tmux -u -L qpt-forms-" + std::to_string(getpid()) + "-" +
            std::to_string(++sessions) + " ";
  }
  // `qpt -t` and its further arguments, in the test's directory.
  void Start(const std::string& arguments = "") {
    // An empty password table: no password is asked.
    test::WriteFile(dir_ + "/none.passwd", "");
    test::WriteFile(dir_ + "/RCF.INI", "PASSWORDFILE = \"" + dir_ + "/none.passwd\"\n");
    const std::string script = dir_ + "/run.sh";
    std::ofstream(script) << "cd '" << dir_ << "' && '" << binary_ << "' -t " << arguments
                          << "\necho \"EXIT=$?\"\nsleep 60\n";
    ASSERT_EQ(
        std::system((tmux_ + "new-session -d -s qpt -x 80 -y 25 'sh " + script + "'").c_str()), 0);
  }
  void TearDown() override {
    if (!tmux_.empty()) std::system((tmux_ + "kill-server >/dev/null 2>&1").c_str());
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  std::string Screen() { return Output(tmux_ + "capture-pane -p -t qpt"); }
  // Waits (up to 10 s) until the screen shows, or no longer shows, `text`.
  std::string WaitFor(const std::string& text, bool shown = true) {
    std::string screen;
    for (int i = 0; i < 200; ++i) {
      screen = Screen();
      if ((screen.find(text) != std::string::npos) == shown) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return screen;
  }
  // Waits (up to 10 s) until the line holding `label` also holds `value`.
  std::string WaitForValue(const std::string& label, const std::string& value) {
    std::string screen;
    for (int i = 0; i < 200; ++i) {
      screen = Screen();
      if (Has(LineWith(screen, label), value)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return screen;
  }
  void Keys(const std::string& keys) { std::system((tmux_ + "send-keys -t qpt " + keys).c_str()); }
  static bool Has(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
  }
  // The line of the screen holding `text`, or "".
  static std::string LineWith(const std::string& screen, const std::string& text) {
    const std::size_t at = screen.find(text);
    if (at == std::string::npos) return {};
    const std::size_t start = screen.rfind('\n', at);
    const std::size_t end = screen.find('\n', at);
    return screen.substr(start == std::string::npos ? 0 : start + 1,
                         end == std::string::npos ? std::string::npos : end - start - 1);
  }

  std::string dir_, tmux_, binary_;
};

TEST_F(TerminalForms, IdentityFormRefusesValidatesAndCloses) {
  Start();
  ASSERT_TRUE(Has(WaitFor("Programming Software for Q7310 Radios"), "Q7310")) << Screen();
  Keys("M-e");
  ASSERT_TRUE(Has(WaitFor("Unit - Identity"), "Unit - Identity")) << Screen();
  Keys("Down Enter");
  std::string screen = WaitFor("Own Individual Number");
  ASSERT_TRUE(Has(screen, "Own Group Address 4")) << screen;
  EXPECT_TRUE(Has(screen, "Number or  Prefix/Ident (MPT1327 Format)")) << screen;

  // Out of the fleet: refused, and the old number is back.
  Keys("1 9 Enter");
  screen = WaitFor("ERROR! Out of bounds - 19 is less than");
  EXPECT_TRUE(Has(screen, "ERROR! Out of bounds - 19 is less than")) << screen;
  Keys("Enter");
  WaitFor("ERROR! Out of bounds", false);
  screen = WaitForValue("Own Individual Number", " 20 ");
  EXPECT_TRUE(Has(LineWith(screen, "Own Individual Number"), " 20 ")) << screen;

  // Taken, and on to the table: no row can be added to the four addresses.
  Keys("5 5 Tab F2");
  screen = WaitFor("ERROR! Cannot insert row");
  EXPECT_TRUE(Has(screen, "ERROR! Cannot insert row")) << screen;
  Keys("Enter");
  WaitFor("ERROR! Cannot insert row", false);

  // Esc asks; Yes validates and closes; the Edit menu drops down again.
  Keys("Escape");
  screen = WaitFor("Perform Validation?");
  ASSERT_TRUE(Has(screen, "Perform Validation?")) << screen;
  Keys("y");
  screen = WaitFor("Own Individual Number", false);
  EXPECT_FALSE(Has(screen, "Own Individual Number")) << screen;
  EXPECT_TRUE(Has(WaitFor("Unit - Preset Calls"), "Unit - Preset Calls")) << Screen();

  // Opened again, the form shows what was taken.
  Keys("Down Enter");
  screen = WaitForValue("Own Individual Number", " 55 ");
  EXPECT_TRUE(Has(LineWith(screen, "Own Individual Number"), " 55 ")) << screen;
  Keys("Escape");
  WaitFor("Perform Validation?");
  Keys("n");
  WaitFor("Own Individual Number", false);
  Keys("Escape M-q");
  WaitFor("Exit QPT");
  Keys("Enter");
  EXPECT_TRUE(Has(WaitFor("EXIT="), "EXIT=0")) << Screen();
}

TEST_F(TerminalForms, StartsWithTheDataFileItIsGiven) {
  ASSERT_EQ(test::RunQpt(dir_, {"new", "base.dat"}).status, 0);
  ASSERT_EQ(test::RunQpt(dir_, {"set", "base.dat", "-o", "radio.dat", "ownIndNum=77"}).status, 0);
  Start("radio.dat");
  std::string screen = WaitFor("radio.dat");
  EXPECT_TRUE(Has(screen, dir_ + "/radio.dat")) << screen;
  Keys("M-e");
  WaitFor("Unit - Identity");
  Keys("Down Enter");
  screen = WaitForValue("Own Individual Number", " 77 ");
  EXPECT_TRUE(Has(LineWith(screen, "Own Individual Number"), " 77 ")) << screen;
}

TEST_F(TerminalForms, AFileThatCannotBeLoadedIsReportedAndTheDefaultsStay) {
  struct Case {
    const char* file;
    const char* says;  // the message's start (the box wraps the rest)
  } const cases[] = {{"missing.dat", "ERROR! The File was not found"},
                     {"broken.dat", "ERROR! Invalid or corrupted Data"}};
  bool first = true;
  for (const Case& c : cases) {
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    test::WriteFile(dir_ + "/broken.dat", "no records here\n");
    Start(c.file);
    std::string screen = WaitFor(c.says);
    EXPECT_TRUE(Has(screen, c.says)) << c.file << "\n" << screen;
    Keys("Enter");
    EXPECT_FALSE(Has(WaitFor(c.says, false), c.says)) << c.file;
    screen = WaitFor("Untitled");  // the screen drawn again without the box
    EXPECT_TRUE(Has(screen, "Untitled")) << c.file << "\n" << screen;
    EXPECT_FALSE(Has(screen, c.says)) << c.file << "\n" << screen;
  }
}

// A technician's day in small: a file opened on the command line, a value
// refused then taken, the form closed with validation, File > Save without
// the final validation, and the value found in the file afterwards.
TEST_F(TerminalForms, AnEditedValueIsSavedToTheFileItCameFrom) {
  ASSERT_EQ(test::RunQpt(dir_, {"new", "radio.dat"}).status, 0);
  Start("radio.dat");
  ASSERT_TRUE(Has(WaitFor("radio.dat"), "radio.dat")) << Screen();
  Keys("M-e");
  WaitFor("Unit - Identity");
  Keys("Down Enter");
  WaitFor("Own Individual Number");
  Keys("9 0 Enter");
  std::string screen = WaitFor("ERROR! Out of bounds - 90 is greater");
  EXPECT_TRUE(Has(screen, "ERROR! Out of bounds - 90 is greater")) << screen;
  Keys("Enter");
  WaitFor("ERROR! Out of bounds", false);
  Keys("6 6 Enter Escape");
  ASSERT_TRUE(Has(WaitFor("Perform Validation?"), "Perform Validation?")) << Screen();
  Keys("y");
  WaitFor("Own Individual Number", false);
  WaitFor("Unit - Preset Calls");
  Keys("Escape M-f");
  WaitFor("Save As..");
  Keys("Down Enter");
  ASSERT_TRUE(Has(WaitFor("Run Final Validation?"), "Run Final Validation?")) << Screen();
  Keys("n");
  screen = WaitFor("Radio data written to");
  EXPECT_TRUE(Has(screen, "Radio data written to")) << screen;
  Keys("M-q");
  WaitFor("Exit QPT");
  Keys("Enter");
  ASSERT_TRUE(Has(WaitFor("EXIT="), "EXIT=0")) << Screen();
  const test::RunResult dump = test::RunQpt(dir_, {"dump", "radio.dat"});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_TRUE(Has(dump.out, "ownIndNum = 66\n")) << dump.out;
}

// The preset calls table as a technician fills it: F2 makes row 0 with
// number 0 and then row 1 with number 1, a label typed in lower case is kept
// in upper case, a label that keys like another is refused with its
// message, F3 takes a row away; saved, the file holds what is left. The
// full-screen form has all four corners.
TEST_F(TerminalForms, PresetCallsRowsAreAddedLabelledAndDeleted) {
  ASSERT_EQ(test::RunQpt(dir_, {"new", "radio.dat"}).status, 0);
  Start("radio.dat");
  ASSERT_TRUE(Has(WaitFor("radio.dat"), "radio.dat")) << Screen();
  Keys("M-e");
  WaitFor("Unit - Preset Calls");
  Keys("Down Down Down Enter");
  std::string screen = WaitFor("DESP Button Call String");
  ASSERT_TRUE(Has(screen, "Preset Call numbers (maximum of 100 definitions)")) << screen;
  const auto lines = [this] {
    std::vector<std::string> out;
    std::string line;
    for (char ch : Screen()) {
      if (ch == '\n') {
        out.push_back(line);
        line.clear();
      } else {
        line += ch;
      }
    }
    out.push_back(line);
    return out;
  };
  ASSERT_GE(lines().size(), 25u);
  EXPECT_TRUE(lines()[24].ends_with("\u2518")) << "bottom-right corner\n" << screen;
  // Row r of the table is on screen line 8 + r; its number at column 7, its
  // label at column 21.
  const auto row = [&](int r) { return lines()[static_cast<std::size_t>(8 + r)]; };
  const auto cells = [](const std::string& line, std::size_t column, std::size_t count) {
    // The borders are three bytes each in UTF-8: one cell, three bytes.
    return line.size() > column + 2 ? line.substr(column + 2, count) : std::string{};
  };
  Keys("Tab F2");
  WaitFor("!", false);
  EXPECT_EQ(cells(row(0), 7, 2), "0 ") << Screen();
  Keys("F2");
  for (int i = 0; i < 100 && cells(row(1), 7, 2) != "1 "; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(cells(row(1), 7, 2), "1 ") << Screen();
  // The new row has the focus: on to its label.
  Keys("Tab a b c Tab");
  screen = WaitFor("ABC");
  EXPECT_EQ(cells(row(1), 21, 8), "ABC     ") << screen;
  // Back from row 1's call string to row 0's label: CAB keys as ABC does.
  Keys("BTab BTab BTab BTab c a b Enter");
  screen = WaitFor("has already been used");
  EXPECT_TRUE(Has(screen, "ERROR! The preset call string label")) << screen;
  Keys("Enter");
  WaitFor("has already been used", false);
  EXPECT_EQ(cells(row(0), 21, 8), "        ") << Screen();
  // F3 on row 0: row 1 moves up.
  Keys("F3");
  for (int i = 0; i < 100 && cells(row(0), 7, 2) != "1 "; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(cells(row(0), 7, 2), "1 ") << Screen();
  EXPECT_EQ(cells(row(0), 21, 3), "ABC") << Screen();
  EXPECT_EQ(cells(row(1), 7, 2), "  ") << Screen();
  Keys("Escape");
  ASSERT_TRUE(Has(WaitFor("Perform Validation?"), "Perform Validation?")) << Screen();
  Keys("y");
  WaitFor("DESP Button Call String", false);
  WaitFor("Unit - Preset Calls");
  Keys("Escape M-f");
  WaitFor("Save As..");
  Keys("Down Enter");
  ASSERT_TRUE(Has(WaitFor("Run Final Validation?"), "Run Final Validation?")) << Screen();
  Keys("n");
  WaitFor("Radio data written to");
  Keys("M-q");
  WaitFor("Exit QPT");
  Keys("Enter");
  ASSERT_TRUE(Has(WaitFor("EXIT="), "EXIT=0")) << Screen();
  const test::RunResult dump = test::RunQpt(dir_, {"dump", "radio.dat"});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_TRUE(Has(dump.out, "presetNum.rows = 1\n")) << dump.out;
  EXPECT_TRUE(Has(dump.out, "presetNum_num[0] = 1\n")) << dump.out;
  EXPECT_TRUE(Has(dump.out, "presetNum_label[0] = \"ABC\"\n")) << dump.out;
}

}  // namespace
}  // namespace qpt
