#include "utility/form_print.h"

#include <unistd.h>

#include <array>

#include "forms/edit_form.h"
#include "forms/edit_forms.h"
#include "forms/form_codes.h"
#include "forms/form_window.h"
#include "platform/temp_files.h"
#include "toolkit/button.h"
#include "toolkit/event_manager.h"
#include "toolkit/fields.h"
#include "toolkit/list.h"
#include "toolkit/window_manager.h"
#include "utility/print_grid.h"
#include "utility/printer_check.h"
#include "utility/printer_port.h"

namespace qpt {

namespace {

enum class PrintAs { kButton, kOneLine, kChoice, kLines, kInside };

// What each kind of object puts into the grid; the first row whose kind
// the object is wins. Kinds not here print nothing.
struct PrintKind {
  KIND_CODE kind;
  PrintAs as;
};
constexpr std::array kPrintKinds{
    PrintKind{ID_FE_BUTTON, PrintAs::kButton},  PrintKind{ID_BUTTON, PrintAs::kButton},
    PrintKind{ID_FE_CHOICE, PrintAs::kChoice},  PrintKind{ID_COMBO_BOX, PrintAs::kChoice},
    PrintKind{ID_FE_TEXT, PrintAs::kOneLine},   PrintKind{ID_FE_NUMBER, PrintAs::kOneLine},
    PrintKind{ID_PROMPT, PrintAs::kOneLine},    PrintKind{ID_BIGNUM, PrintAs::kOneLine},
    PrintKind{ID_STRING, PrintAs::kOneLine},    PrintKind{ID_TEXT_BLOCK, PrintAs::kLines},
    PrintKind{ID_TEXT, PrintAs::kLines},        PrintKind{ID_ARRAY_GROUP, PrintAs::kInside},
    PrintKind{ID_GROUP, PrintAs::kInside},      PrintKind{ID_WINDOW, PrintAs::kInside},
};

const PrintKind* KindOf(const UI_WINDOW_OBJECT& object) {
  for (const PrintKind& k : kPrintKinds) {
    if (object.IsKind(k.kind)) return &k;
  }
  return nullptr;
}

// A line of a multi-line text ends at its first line feed.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

void DrawObject(PRINT_GRID& grid, const UI_WINDOW_OBJECT& object, int line, int column) {
  const PrintKind* kind = KindOf(object);
  if (kind == nullptr) return;
  switch (kind->as) {
    case PrintAs::kButton:
      if (const auto* button = dynamic_cast<const UI_BUTTON*>(&object)) {
        grid.Write(line, column, button->ShownText());
      }
      break;
    case PrintAs::kOneLine:
      if (const auto* string = dynamic_cast<const UI_STRING*>(&object)) {
        grid.Write(line, column, string->ShownText());
      }
      break;
    case PrintAs::kChoice:
      grid.Write(line, column, object.Text());
      break;
    case PrintAs::kLines: {
      const auto* text = dynamic_cast<const UI_TEXT*>(&object);
      if (text == nullptr) break;
      const int width = object.region.Width();
      int at = line;
      for (const std::string& shown : text->Lines()) {
        if (at >= kGridLines) break;
        grid.Write(at++, column, FirstLine(shown), width);
      }
      break;
    }
    case PrintAs::kInside: {
      const auto* window = dynamic_cast<const UI_WINDOW*>(&object);
      if (window == nullptr) break;
      // Its objects stand in its client area, inside its frame.
      const UI_REGION outer = window->ScreenRegion(), client = window->ClientRegion();
      DrawIntoGrid(grid, *window, line + client.top - outer.top,
                   column + client.left - outer.left);
      break;
    }
  }
}

EVENT_CODE PrintForm(FORM_WINDOW& form, bool checkPrinter) {
  const EVENT_CODE result = PrintWindow(form);
  UI_WINDOW_MANAGER* wm = form.WindowManager();
  if (wm == nullptr) return result;
  if (result == kPrintNotQueued) wm->ReportError(NotQueuedMessage(form.Text()));
  if (checkPrinter && result != kPrintNoFile) CheckPrinter(*wm);
  return result;
}

}  // namespace

void DrawIntoGrid(PRINT_GRID& grid, const UI_WINDOW& window, int line, int column) {
  for (const auto& object : window.Objects()) {
    if (object->IsFrame()) continue;
    DrawObject(grid, *object, line + object->region.top, column + object->region.left);
  }
}

std::string PrintFileMessage() {
  return std::string(kPrintFileMessage) + " (" + platform::TempFileDirectory() + ")";
}

std::string MakePrintFile(const UI_WINDOW& window) {
  PRINT_GRID grid;
  if (!grid.Open()) return {};
  DrawIntoGrid(grid, window);
  return grid.WritePrintFile(window.Text());
}

EVENT_CODE PrintWindow(UI_WINDOW& window) {
  const std::string file = MakePrintFile(window);
  if (file.empty()) {
    if (UI_WINDOW_MANAGER* wm = window.WindowManager()) wm->ReportError(PrintFileMessage());
    return kPrintNoFile;
  }
  UI_EVENT queue = UI_EVENT::Raw(E_PRINTER, kPrinterQueueFile);
  queue.text = file;
  UI_EVENT_MANAGER* em = window.EventManager();
  // The print file belongs to the printer port once it is queued.
  if (em != nullptr && em->Event(queue) == kPrinterQueueFile) return kPrinterQueueFile;
  ::unlink(file.c_str());
  return kPrintNotQueued;
}

void InstallFormPrinting() { SetFormPrintHandler(PrintForm); }

void PrintAllForms(UI_WINDOW_MANAGER& windowManager, const EditFormMaker& makeForm) {
  int notQueued = 0;
  for (const EditForm& entry : EditForms()) {
    EVENT_CODE result = kPrinterQueueFile;
    // A form that cannot be made is reported by the visit; the others print.
    VisitEditForm(
        windowManager, entry,
        [&result](EDIT_FORM& form) {
          result = form.Event(UI_EVENT(kCmdPrintQuiet));
          return 0;
        },
        makeForm);
    if (result == kPrintNoFile) return;
    if (result == kPrintNotQueued) ++notQueued;
  }
  if (notQueued > 0) {
    windowManager.ReportError(NotQueuedMessage(std::to_string(notQueued) +
                                               (notQueued == 1 ? " form" : " forms")));
  }
  CheckPrinter(windowManager);
}

}  // namespace qpt
