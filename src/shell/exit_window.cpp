#include "shell/exit_window.h"

#include <memory>

#include "toolkit/button.h"
#include "toolkit/display/display.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"

namespace qpt {

namespace {
constexpr int kWidth = 36;
constexpr int kHeight = 6;
}  // namespace

EXIT_WINDOW::EXIT_WINDOW(int columns, int lines)
    : UI_WINDOW((columns - kWidth) / 2, (lines - kHeight) / 2, kWidth, kHeight, WOAF_MODAL) {
  Make<UI_BORDER>();
  Make<UI_SYSTEM_BUTTON>();
  Make<UI_TITLE>("Exit QPT");
  Make<UI_STRING>(1, 1, 32, "This will exit the QPT Program.", -1,
                  WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
  Make<UI_BUTTON>(4, 3, 10, " &OK ", L_EXIT);
  Make<UI_BUTTON>(16, 3, 10, "&Cancel", S_CLOSE);
}

EVENT_CODE OpenExitWindow(UI_WINDOW_MANAGER& wm) {
  // Asked again while the question is up (the window closed twice): the
  // one question comes to the front, no second one stacks on it.
  for (UI_WINDOW* w : wm.Windows()) {
    if (dynamic_cast<EXIT_WINDOW*>(w) != nullptr) {
      wm.Add(w);
      return kExitFunctionResult;
    }
  }
  const UI_DISPLAY* d = wm.Display();
  const int columns = d != nullptr ? d->Columns() : 80;
  const int lines = d != nullptr ? d->Lines() : 25;
  wm.Add(std::make_unique<EXIT_WINDOW>(columns, lines));
  return kExitFunctionResult;
}

}  // namespace qpt
