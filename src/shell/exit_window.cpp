#include "shell/exit_window.h"

#include <memory>
#include <string>

#include "datafile/configuration_file.h"
#include "shell/file_commands.h"
#include "toolkit/button.h"
#include "toolkit/display/display.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"

namespace qpt {

namespace {
constexpr int kWidth = 36;
constexpr int kHeight = 6;
constexpr int kTextWidth = 32;
// With unsaved changes: one line more, wide enough for the warning.
constexpr int kWarningWidth = static_cast<int>(std::char_traits<char>::length(kDataMayBeLostText));
constexpr int kWarnedWidth = kWarningWidth + kWidth - kTextWidth;
}  // namespace

EXIT_WINDOW::EXIT_WINDOW(int columns, int lines, bool unsaved)
    : UI_WINDOW((columns - (unsaved ? kWarnedWidth : kWidth)) / 2,
                (lines - kHeight - (unsaved ? 1 : 0)) / 2, unsaved ? kWarnedWidth : kWidth,
                kHeight + (unsaved ? 1 : 0), WOAF_MODAL) {
  Make<UI_BORDER>();
  Make<UI_SYSTEM_BUTTON>();
  Make<UI_TITLE>("Exit QPT");
  Make<UI_STRING>(1, 1, kTextWidth, "This will exit the QPT Program.", -1,
                  WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
  const int buttons = unsaved ? 4 : 3;
  const int shift = unsaved ? (kWarnedWidth - kWidth) / 2 : 0;  // the buttons stay centred
  if (unsaved) {
    Make<UI_STRING>(1, 2, kWarningWidth, kDataMayBeLostText, -1,
                    WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
  }
  Make<UI_BUTTON>(4 + shift, buttons, 10, " &OK ", L_EXIT);
  Make<UI_BUTTON>(16 + shift, buttons, 10, "&Cancel", S_CLOSE);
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
  wm.Add(std::make_unique<EXIT_WINDOW>(columns, lines, UnsavedChanges(Fields())));
  return kExitFunctionResult;
}

}  // namespace qpt
