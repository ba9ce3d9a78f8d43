// Printing windows: what of a window goes into the print grid and where,
// the " &Print " of a form with its printer check, the print-all command,
// and the print files gone at the end of the program.
#include <gtest/gtest.h>
#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "forms/editors.h"
#include "forms/forms_fixture.h"
#include "platform/temp_files.h"
#include "forms/edit_forms.h"
#include "shell/main_menu.h"
#include "toolkit/toolkit.h"
#include "utility/defaults_dialog.h"
#include "utility/form_print.h"
#include "utility/print_grid.h"
#include "utility/printer_check.h"
#include "utility/printer_stub.h"

namespace qpt::test {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The print file's lines after its title, without their line ends.
std::vector<std::string> PrintedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = text.find("\n\r\n\r");
  if (at == std::string::npos) return lines;
  at += 4;
  while (at + kGridLineBytes <= text.size() && text.compare(at + kGridColumns, 2, "\n\r") == 0) {
    lines.push_back(text.substr(at, kGridColumns));
    at += kGridLineBytes;
  }
  return lines;
}

std::string Padded(std::string text) {
  text.resize(kGridColumns, ' ');
  return text;
}

// ---- what a window puts into the grid ------------------------------------

class GridOfWindow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(grid_.Open()); }
  std::string Line(int line) const { return grid_.Line(line); }
  PRINT_GRID grid_;
};

TEST_F(GridOfWindow, EachKindOfObjectPrintsWhatItShows) {
  UI_WINDOW window(0, 0, 60, 20);
  window.Make<UI_BORDER>();
  window.Make<UI_TITLE>("A Window");
  window.Make<UI_PULLDOWN_MENU>()->Add(" &Print ", 10001);
  window.Make<UI_BUTTON>(2, 0, 10, " &OK ");
  window.Make<UI_STRING>(20, 0, 5, "a text longer than its field", 60);
  window.Make<UI_BIGNUM>(2, 1, 6, 12.5, 2);
  window.Make<UI_BIGNUM>(20, 1, 6, 0.0, 0, -1, WOF_SHOW_EMPTY);
  window.Make<UI_STRING>(30, 1, 8, "secret")->hidden = true;
  auto* combo = window.Make<UI_COMBO_BOX>(2, 2, 12, 4);
  combo->AddEntry("First");
  combo->AddEntry("Second");
  combo->Select(1);
  window.Make<UI_TEXT>(2, 3, 12, 3, "one two three four five six seven");
  auto* list = window.Make<UI_VLIST>(40, 3, 10, 3);
  list->Add(std::make_unique<UI_STRING>(0, 0, 8, "ListEntry"));
  window.Make<PROGRESS_BAR>(2, 7, 20)->SetPercent(50);

  DrawIntoGrid(grid_, window);
  EXPECT_EQ(Line(0), Padded("   OK               a text longer than its field")) << "buttons, "
      "and a one-line text whole however narrow its field";
  EXPECT_EQ(Line(1), Padded("  12.50                       ******"))
      << "numbers as shown: 0 shown empty stays empty; hidden text as stars";
  EXPECT_EQ(Line(2), Padded("  Second")) << "the chosen entry of a combo box";
  EXPECT_EQ(Line(3), Padded("  one two"));
  EXPECT_EQ(Line(4), Padded("  three four"));
  EXPECT_EQ(Line(5), Padded("  five six"));
  EXPECT_EQ(Line(6), Padded("  seven")) << "every line of a text, even past its height";
  for (int line = 0; line < 10; ++line) {
    EXPECT_EQ(Line(line).find("ListEntry"), std::string::npos) << "a list prints nothing";
    EXPECT_EQ(Line(line).find("A Window"), std::string::npos) << "nor the frame";
    EXPECT_EQ(Line(line).find("Print"), std::string::npos) << "nor the menu";
  }
  EXPECT_EQ(grid_.LastUsedLine(), 6);
}

TEST_F(GridOfWindow, SubWindowsAndGroupsPrintTheirObjectsInsideTheirFrame) {
  UI_WINDOW window(0, 0, 70, 20);
  auto* plain = window.Make<UI_WINDOW>(10, 2, 30, 5);
  plain->Make<UI_STRING>(1, 1, 10, "in plain");
  auto* group = window.Make<UI_GROUP>(40, 2, 20, 6, "Group");
  group->Make<UI_STRING>(0, 0, 10, "in group");
  auto* inner = group->Make<UI_WINDOW>(2, 2, 10, 3);
  inner->Make<UI_STRING>(1, 0, 6, "deeper");

  DrawIntoGrid(grid_, window);
  EXPECT_EQ(Line(3).substr(11, 8), "in plain");
  // A group's box takes its edge: its objects start one cell in.
  EXPECT_EQ(Line(3).substr(41, 8), "in group");
  EXPECT_EQ(Line(5).substr(44, 6), "deeper");
  EXPECT_EQ(Line(2), Padded("")) << "the group's title is its frame";
}

TEST_F(GridOfWindow, ObjectsStopAtGridLine199) {
  UI_WINDOW window(0, 0, 70, 20);
  window.Make<UI_STRING>(0, 199, 10, "line 199");
  window.Make<UI_STRING>(0, 200, 10, "line 200");
  window.Make<UI_TEXT>(20, 198, 10, 4, "a\nb\nc\nd");
  DrawIntoGrid(grid_, window);
  EXPECT_EQ(Line(199).substr(0, 8), "line 199");
  EXPECT_EQ(Line(198).substr(20, 1), "a");
  EXPECT_EQ(Line(199).substr(20, 1), "b");
  EXPECT_EQ(grid_.LastUsedLine(), 199);
}

TEST_F(GridOfWindow, APrintFileEndsAtTheLastUsedLine) {
  UI_WINDOW window(0, 0, 70, 20);
  window.Make<UI_TITLE>("Short");
  window.Make<UI_STRING>(3, 2, 10, "two");
  const std::string file = MakePrintFile(window);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(Contents(file), "Short\n\r\n\r" + Padded("") + "\n\r" + Padded("") + "\n\r" +
                                Padded("   two") + "\n\r\n\n");
  std::remove(file.c_str());
}

// ---- printing from the program ------------------------------------------

constexpr EVENT_CODE kIdentity = 11001;

// The files of the program's temporary directory.
std::vector<std::string> TempFiles() {
  std::vector<std::string> out;
  const std::string& dir = platform::PrivateTempDirectory();
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] != '.') out.push_back(dir + "/" + e->d_name);
    }
    ::closedir(d);
  }
  return out;
}

class PrintFromProgram : public FormsTest {
 protected:
  void TearDown() override {
    FormsTest::TearDown();
    platform::SetTempDirectory("");
  }
  // The program with a stub printer behind its printer port.
  void OpenWithStub(Screen screen = Screen::kText) {
    Open(screen);
    UI_EVENT_MANAGER& events = app_->EventManager();
    events.Subtract(events.Device(E_PRINTER));
    port_ = static_cast<PRINTER_PORT*>(events.Add(StubPort(printer_)));
  }
  std::vector<std::string> Queued() const {
    std::vector<std::string> out;
    for (int i = 0; i < port_->Count(); ++i) out.push_back(port_->Entry(port_->Head() + i));
    return out;
  }
  void Print() {
    app_->EventManager().Put(UI_EVENT(kCmdPrint));
    Work();
  }

  StubPrinter* printer_ = nullptr;
  PRINTER_PORT* port_ = nullptr;
};

TEST_F(PrintFromProgram, AFormPrintsAsItLooksOnTheScreen) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    OpenWithStub(screen);
    printer_->status = 0;  // keeps the file in the queue for the test to read
    FORM_WINDOW* form = OpenForm(kIdentity);
    ASSERT_NE(form, nullptr);
    Print();
    ASSERT_EQ(port_->Count(), 1) << DisplayName(screen);
    const std::string text = Contents(Queued()[0]);
    EXPECT_EQ(text.rfind("Unit - Identity\n\r\n\r", 0), 0u);
    const std::vector<std::string> lines = PrintedLines(text);
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(text.size(), 19 + lines.size() * kGridLineBytes + 2) << "title, lines, two line feeds";
    // Every editor's text is where the editor stands in the form's client area.
    const UI_REGION client = form->ClientRegion();
    int editors = 0;
    for (const char* id : {"ownIndNum", "ctrlCat", "radioIsADesp", "qSize", "ownGpAdr_ident"}) {
      FORM_EDITOR* editor = EditorOf(id);
      ASSERT_NE(editor, nullptr) << id;
      const UI_REGION at = editor->Object().ScreenRegion();
      const std::string shown = editor->Object().Text();
      ASSERT_FALSE(shown.empty()) << id;
      EXPECT_EQ(lines[static_cast<std::size_t>(at.top - client.top)].substr(
                    static_cast<std::size_t>(at.left - client.left), shown.size()),
                shown)
          << id << " on the " << DisplayName(screen) << " display";
      ++editors;
    }
    EXPECT_EQ(editors, 5);
    const UI_POSITION prompt = Where("Own Individual Number");
    EXPECT_EQ(lines[static_cast<std::size_t>(prompt.line - client.top)].substr(
                  static_cast<std::size_t>(prompt.column - client.left), 21),
              "Own Individual Number");
    EXPECT_EQ(lines[1].find("Print"), std::string::npos);
    app_.reset();
  }
}

TEST_F(PrintFromProgram, APrintOfAFormIsFollowedByThePrinterCheck) {
  using platform::kPrinterIoError;
  using platform::kPrinterOutOfPaper;
  struct Case {
    std::uint8_t status;
    const char* message;
  } cases[] = {
      {kPrinterReady, nullptr},
      {0, "ERROR! Printer not selected"},
      {kPrinterReady | kPrinterIoError, "ERROR! Printer I/O Error"},
      {kPrinterReady | kPrinterOutOfPaper, "ERROR! Printer not Ready"},
  };
  for (const Case& c : cases) {
    OpenWithStub();
    printer_->status = c.status;
    OpenForm(kIdentity);
    Print();
    if (c.message == nullptr) {
      EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
    } else {
      EXPECT_EQ(log_.texts, std::vector<std::string>{std::string(c.message) + " on LPT1 (stub)"});
    }
    // The print waits in the queue either way, and comes out once the
    // printer is ready while the program runs.
    EXPECT_EQ(port_->Count(), 1);
    printer_->status = kPrinterReady;
    for (int i = 0; i < 100 && port_->Count() > 0; ++i) app_->EventManager().Poll();
    ASSERT_EQ(printer_->prints.size(), 1u);
    EXPECT_EQ(printer_->prints[0].rfind("Unit - Identity\n\r", 0), 0u);
    EXPECT_EQ(printer_->titles, std::vector<std::string>{"Unit - Identity"});
    app_.reset();
  }
}

TEST_F(PrintFromProgram, NoTemporaryFileIsToldAndNothingIsQueued) {
  OpenWithStub();
  OpenForm(kIdentity);
  platform::SetTempDirectory("/nonexistent/qpt");
  Print();
  EXPECT_EQ(log_.texts, std::vector<std::string>{std::string(kPrintFileMessage) + " (/nonexistent/qpt)"});
  EXPECT_EQ(port_->Count(), 0);
}

TEST_F(PrintFromProgram, APrintTheFullQueueRefusesIsToldAndLeavesNoFile) {
  OpenWithStub();
  printer_->status = 0;
  OpenForm(kIdentity);
  const std::size_t before = TempFiles().size();
  for (int i = 0; i < PRINTER_PORT::kQueueSize; ++i) {
    UI_EVENT e = UI_EVENT::Raw(E_PRINTER, kPrinterQueueFile);
    e.text = "/nonexistent/queued-" + std::to_string(i);
    port_->Event(e);
  }
  log_.texts.clear();
  Print();
  EXPECT_EQ(log_.texts.front(), NotQueuedMessage("Unit - Identity"));
  EXPECT_EQ(TempFiles().size(), before);
}

TEST_F(PrintFromProgram, PrintAllPrintsThe18FormsInEditMenuOrderThenChecksOnce) {
  OpenWithStub();
  printer_->status = 0;
  app_->EventManager().Put(UI_EVENT(kCmdPrint));
  Work();
  std::vector<std::string> titles;
  for (const std::string& file : Queued()) {
    const std::string text = Contents(file);
    titles.push_back(text.substr(0, text.find('\n')));
  }
  std::vector<std::string> forms;
  for (const EditForm& form : EditForms()) forms.emplace_back(form.menuText);
  EXPECT_EQ(titles, forms);
  EXPECT_EQ(titles.size(), 18u);
  EXPECT_EQ(log_.texts, std::vector<std::string>{"ERROR! Printer not selected on LPT1 (stub)"});
  EXPECT_EQ(Front(), &app_->MainWindow()) << "every form is taken down again";
}

TEST_F(PrintFromProgram, PrintAllStopsAtTheFirstFormWithoutATemporaryFile) {
  OpenWithStub();
  platform::SetTempDirectory("/nonexistent/qpt");
  app_->EventManager().Put(UI_EVENT(kCmdPrint));
  Work();
  EXPECT_EQ(log_.texts, std::vector<std::string>{std::string(kPrintFileMessage) + " (/nonexistent/qpt)"});
  EXPECT_EQ(port_->Count(), 0);
}

TEST_F(PrintFromProgram, TheColourWindowPrintsItselfToo) {
  OpenWithStub();
  printer_->status = 0;
  app_->EventManager().Put(UI_EVENT(kCmdColours));
  Work();
  ASSERT_EQ(Front()->Text(), "Screen Colour Manager");
  Print();
  ASSERT_EQ(port_->Count(), 1);
  const std::string text = Contents(Queued()[0]);
  EXPECT_EQ(text.rfind("Screen Colour Manager\n\r", 0), 0u);
  for (const char* shown : {" OK ", "Cancel", " Exit ", "Selectable", "Non Selectable", "Click",
                            "Alpha"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  }
  EXPECT_EQ(text.find("Bravo"), std::string::npos) << "lists are not printed";
  EXPECT_EQ(text.find("Sample Window"), std::string::npos) << "nor titles inside";
}

// The Defaults window prints through the same " &Print " as the forms, with
// the printer check after it: its title, and every prompt, field and button
// where it stands on the screen, on either display; the list of serial ports
// is no text of its own and is left out.
TEST_F(PrintFromProgram, TheDefaultsWindowPrintsAsItLooksOnTheScreen) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    OpenWithStub(screen);
    printer_->status = 0;
    app_->EventManager().Put(UI_EVENT(kCmdDefaults));
    Work();
    auto* defaults = dynamic_cast<DEFAULTS_WINDOW*>(Front());
    ASSERT_NE(defaults, nullptr) << DisplayName(screen);
    log_.texts.clear();
    Print();
    EXPECT_EQ(log_.texts, std::vector<std::string>{"ERROR! Printer not selected on LPT1 (stub)"});
    ASSERT_EQ(port_->Count(), 1) << DisplayName(screen);
    const std::string text = Contents(Queued()[0]);
    EXPECT_EQ(text.rfind("Defaults\n\r\n\r", 0), 0u);
    const std::vector<std::string> lines = PrintedLines(text);
    const UI_REGION client = defaults->ClientRegion();
    const auto printedAt = [&](const UI_REGION& at, std::size_t length) {
      const auto line = static_cast<std::size_t>(at.top - client.top);
      return line < lines.size()
                 ? lines[line].substr(static_cast<std::size_t>(at.left - client.left), length)
                 : std::string("(no line)");
    };
    const auto rows = DefaultsRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const UI_POSITION prompt = Where(rows[i].prompt);
      ASSERT_GE(prompt.line, 0) << rows[i].prompt;
      EXPECT_EQ(printedAt(UI_REGION::Of(prompt.column, prompt.line, 1, 1),
                          std::string(rows[i].prompt).size()),
                rows[i].prompt)
          << DisplayName(screen);
      if (rows[i].editor == DefaultsEditor::kPortList) continue;
      const UI_WINDOW_OBJECT& editor = *defaults->Editor(i);
      const auto* button = dynamic_cast<const UI_BUTTON*>(&editor);
      const std::string shown =
          button != nullptr ? button->ShownText() : static_cast<const UI_STRING&>(editor).ShownText();
      EXPECT_EQ(printedAt(editor.ScreenRegion(), shown.size()), shown)
          << rows[i].prompt << " on the " << DisplayName(screen) << " display";
    }
    for (const char* button : {" OK ", " Exit "}) {
      EXPECT_NE(text.find(button), std::string::npos) << button;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].editor != DefaultsEditor::kPortList) continue;
      const auto& list = static_cast<const UI_VLIST&>(*defaults->Editor(i));
      ASSERT_GT(list.Count(), 0);
      for (int entry = 0; entry < list.Count(); ++entry) {
        EXPECT_EQ(text.find(list.Get(entry)->Text()), std::string::npos) << "lists are not printed";
      }
    }
    app_.reset();
  }
}

TEST_F(PrintFromProgram, PrintsStillQueuedAtTheEndAreDeleted) {
  OpenWithStub();
  printer_->status = 0;
  OpenForm(kIdentity);
  Print();
  Print();
  const std::vector<std::string> queued = Queued();
  ASSERT_EQ(queued.size(), 2u);
  app_.reset();
  for (const std::string& file : queued) {
    EXPECT_NE(::access(file.c_str(), F_OK), 0) << file;
  }
}

}  // namespace
}  // namespace qpt::test
