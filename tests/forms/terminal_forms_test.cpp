// The forms in a real terminal: `qpt -t` in an 80 x 25 tmux pane, forms
// opened from the Edit menu and used with the keys a technician presses,
// read back with capture-pane, and what was saved read back with qpt dump.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/eventually.h"
#include "support/run_qpt.h"
#include "support/tmux_session.h"

namespace qpt {
namespace {

class TerminalForms : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!test::TmuxSession::Available(why)) GTEST_SKIP() << why;
    session_ = std::make_unique<test::TmuxSession>();
    ASSERT_FALSE(session_->Dir().empty());
    dir_ = session_->Dir();
  }
  void TearDown() override { session_.reset(); }

  // `qpt -t` and its further arguments, in the test's directory.
  void Start(const std::string& arguments = "") { ASSERT_TRUE(session_->Start(arguments)); }
  std::string Screen() { return session_->Screen(); }
  // Waits until the screen shows, or no longer shows, `text`.
  std::string WaitFor(const std::string& text, bool shown = true) {
    return session_->WaitFor(text, shown);
  }
  // Waits until the line holding `label` also holds `value`.
  std::string WaitForValue(const std::string& label, const std::string& value) {
    return session_->WaitUntil(
        [&](const std::string& screen) { return Has(LineWith(screen, label), value); });
  }
  void Keys(const std::string& keys) { session_->Keys(keys); }
  void Type(const std::string& text) { session_->Type(text); }
  static bool Has(const std::string& screen, const std::string& text) {
    return test::TmuxSession::Has(screen, text);
  }
  static std::string LineWith(const std::string& screen, const std::string& text) {
    return test::TmuxSession::LineWith(screen, text);
  }
  // The screen's lines, from the top.
  std::vector<std::string> Lines() {
    std::vector<std::string> out(1);
    for (char ch : Screen()) {
      if (ch == '\n') {
        out.emplace_back();
      } else {
        out.back() += ch;
      }
    }
    return out;
  }
  // Waits until line `line` of the screen holds `cells` at `column`;
  // returns what it held last. The borders are three bytes each in UTF-8:
  // the cell at column c starts at byte c + 2.
  std::string WaitForCells(std::size_t line, std::size_t column, const std::string& cells) {
    std::string held;
    test::Eventually([&] {
      const std::vector<std::string> lines = Lines();
      const std::string& text = line < lines.size() ? lines[line] : std::string{};
      held = text.size() > column + 2 ? text.substr(column + 2, cells.size()) : std::string{};
      return held == cells;
    }, test::kHangLimit, std::chrono::milliseconds(25));
    return held;
  }

  // Esc on the open form, and Yes to its validation: the form (which shows
  // `formText`) closes and the Edit menu drops down again.
  void CloseValidated(const std::string& formText) {
    Keys("Escape");
    ASSERT_TRUE(Has(WaitFor("Perform Validation?"), "Perform Validation?")) << Screen();
    Keys("y");
    WaitFor(formText, false);
    EXPECT_TRUE(Has(WaitFor("Unit - Preset Calls"), "Unit - Preset Calls")) << Screen();
  }
  // From the Edit menu: File > Save without the final validation, then Quit;
  // the program ends with status 0.
  void SaveAndQuit() {
    Keys("Escape M-f");
    WaitFor("Save As..");
    Keys("Down Enter");
    ASSERT_TRUE(Has(WaitFor("Run Final Validation?"), "Run Final Validation?")) << Screen();
    Keys("n");
    const std::string screen = WaitFor("Radio data written to");
    EXPECT_TRUE(Has(screen, "Radio data written to")) << screen;
    Keys("M-q");
    WaitFor("Exit QPT");
    Keys("Enter");
    ASSERT_TRUE(Has(WaitFor("EXIT="), "EXIT=0")) << Screen();
  }

  std::unique_ptr<test::TmuxSession> session_;
  std::string dir_;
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
  } const cases[] = {{"missing.dat", "ERROR! The File missing.dat"},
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
  Keys("6 6 Enter");
  CloseValidated("Own Individual Number");
  SaveAndQuit();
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
  ASSERT_GE(Lines().size(), 25u);
  EXPECT_TRUE(Lines()[24].ends_with("\u2518")) << "bottom-right corner\n" << screen;
  // Row r of the table is on screen line 8 + r; its number at column 7, its
  // label at column 21.
  Keys("Tab F2");
  WaitFor("!", false);
  EXPECT_EQ(WaitForCells(8, 7, "0 "), "0 ") << Screen();
  Keys("F2");
  EXPECT_EQ(WaitForCells(9, 7, "1 "), "1 ") << Screen();
  // The new row has the focus: on to its label.
  Keys("Tab a b c Tab");
  EXPECT_EQ(WaitForCells(9, 21, "ABC     "), "ABC     ") << Screen();
  // Back from row 1's call string to row 0's label: CAB keys as ABC does.
  Keys("BTab BTab BTab BTab c a b Enter");
  screen = WaitFor("has already been used");
  EXPECT_TRUE(Has(screen, "ERROR! The preset call string label")) << screen;
  Keys("Enter");
  WaitFor("has already been used", false);
  EXPECT_EQ(WaitForCells(8, 21, "        "), "        ") << Screen();
  // F3 on row 0: row 1 moves up.
  Keys("F3");
  EXPECT_EQ(WaitForCells(8, 7, "1 "), "1 ") << Screen();
  EXPECT_EQ(WaitForCells(8, 21, "ABC"), "ABC") << Screen();
  EXPECT_EQ(WaitForCells(9, 7, "  "), "  ") << Screen();
  CloseValidated("DESP Button Call String");
  SaveAndQuit();
  const test::RunResult dump = test::RunQpt(dir_, {"dump", "radio.dat"});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_TRUE(Has(dump.out, "presetNum.rows = 1\n")) << dump.out;
  EXPECT_TRUE(Has(dump.out, "presetNum_num[0] = 1\n")) << dump.out;
  EXPECT_TRUE(Has(dump.out, "presetNum_label[0] = \"ABC\"\n")) << dump.out;
}

// The channel blocks at level 4, the level their editors need, given by the
// password of a file made with qpt passwd: a stop moved into the next block
// pushes that block's start on, a receive frequency whose range overlaps the
// other block's is refused with its message and the old one is back; saved,
// the file holds the pushed start and the old frequency.
TEST_F(TerminalForms, ChannelBlockStopPushesTheNextStartAndAnOverlapIsRefused) {
  ASSERT_EQ(test::RunQpt(dir_, {"new", "base.dat"}).status, 0);
  // Blocks 1-100 at 136.0125 MHz and 101-200 at 150.0125 MHz.
  ASSERT_EQ(test::RunQpt(dir_, {"set", "base.dat", "-o", "radio.dat", "trunkChanBlk.rows=2",
                                "trunkChanBlk_chanStop[0]=100", "trunkChanBlk_chanStop[1]=200",
                                "trunkChanBlk_rxFreq[0]=136.0125", "trunkChanBlk_txFreq[0]=146.0125",
                                "trunkChanBlk_rxFreq[1]=150.0125", "trunkChanBlk_txFreq[1]=155.0125"})
                .status,
            0);
  test::WriteFile(dir_ + "/RCF.INI", "PASSWORDFILE = \"" + dir_ + "/level.passwd\"\n");
  const test::RunResult added = test::RunQpt(dir_, {"passwd", "add", "4"}, "kestrel\n");
  ASSERT_EQ(added.status, 0) << added.err;
  session_->askPassword = true;
  Start("radio.dat");
  ASSERT_TRUE(Has(WaitFor("Enter Password"), "Enter Password")) << Screen();
  Type("kestrel");
  Keys("Enter");
  WaitFor("Enter Password", false);
  Keys("M-e");
  WaitFor("Network - Trunked Channel Blocks");
  Keys("Up Enter");  // the last Edit item
  std::string screen = WaitFor("(maximum of 30 blocks)");
  ASSERT_TRUE(Has(screen, "CHANNEL              RECEIVER               TRANSMITTER")) << screen;
  // Block r is on screen line 7 + r: its start at column 4, its stop at 11,
  // its receive frequency at 20.
  EXPECT_EQ(WaitForCells(8, 4, "101 "), "101 ") << screen;

  // Block 0's stop to 150: block 1 starts at 151 and still stops at 200.
  Keys("Tab 1 5 0 Enter");
  EXPECT_EQ(WaitForCells(7, 11, "150 "), "150 ") << Screen();
  EXPECT_EQ(WaitForCells(8, 4, "151 "), "151 ") << Screen();
  EXPECT_EQ(WaitForCells(8, 11, "200 "), "200 ") << Screen();

  // Block 1's receive frequency at 137.25 MHz: block 0 reaches 136.0125 +
  // 149 x 12.5 kHz = 137.875 MHz, so the ranges overlap.
  Keys("Tab Tab Tab Tab Tab Tab Tab Tab");  // on through block 0 to block 1's frequency
  Type("137.25");
  Keys("Enter");
  screen = WaitFor("may overlap the frequency range");
  EXPECT_TRUE(Has(screen, "No frequency range defined by a receive")) << screen;
  EXPECT_TRUE(Has(screen, "of any other receive block.")) << screen;
  Keys("Enter");
  WaitFor("may overlap the frequency range", false);
  EXPECT_EQ(WaitForCells(8, 20, "150.01250"), "150.01250") << Screen();

  CloseValidated("(maximum of 30 blocks)");
  SaveAndQuit();
  const test::RunResult dump = test::RunQpt(dir_, {"dump", "radio.dat"});
  ASSERT_EQ(dump.status, 0) << dump.err;
  for (const char* line : {"trunkChanBlk.rows = 2\n", "trunkChanBlk_chanStop[0] = 150\n",
                           "trunkChanBlk_chanStart[1] = 151\n", "trunkChanBlk_chanStop[1] = 200\n",
                           "trunkChanBlk_rxFreq[1] = 150.01250\n"}) {
    EXPECT_TRUE(Has(dump.out, line)) << line << dump.out;
  }
}

}  // namespace
}  // namespace qpt
