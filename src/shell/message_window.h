// MESSAGE_WINDOW: the one way the program shows an error, a warning or a
// question. ShowMessage puts up a modal box, waits in its own loop until a
// button is pressed or the box is closed, and says which.
#pragma once

#include <string>

#include "shell/shell_codes.h"
#include "toolkit/event.h"
#include "toolkit/window_manager.h"

namespace qpt {

inline constexpr int MSG_TWO_BUTTONS = 0x20;    // flags: a second button
inline constexpr EVENT_CODE MSG_FIRST = 32;     // result: the first button was pressed

// Capacity of the formatted text, as the message buffer always had.
inline constexpr int kMessageBufferSize = 1024;

class MESSAGE_WINDOW : public UI_ERROR_SYSTEM {
 public:
  // Beeps, then shows the formatted text with " &OK " style buttons and
  // waits. Returns MSG_FIRST when the first button was pressed, 0 otherwise
  // (second button, system-menu Close, or a request to end the program).
  // Without a window manager or a format it only beeps and returns 0.
  EVENT_CODE ShowMessage(UI_WINDOW_MANAGER* windowManager, int flags, const char* title,
                         const char* firstText, const char* secondText, const char* format,
                         ...) __attribute__((format(printf, 7, 8)));

  // The same with the text already made (at most kMessageBufferSize - 1 bytes
  // of it are shown).
  EVENT_CODE ShowText(UI_WINDOW_MANAGER* windowManager, int flags, const std::string& title,
                      const std::string& firstText, const std::string& secondText,
                      const std::string& text);

  // The toolkit's error reports: one " &OK " button, no title.
  void ReportError(UI_WINDOW_MANAGER& windowManager, const std::string& text) override;
  // The questions of the windows below the shell: " &OK " and "&Cancel".
  bool AskQuestion(UI_WINDOW_MANAGER& windowManager, const std::string& text) override;
};

// The message window of the run, once start-up has made it (else nullptr).
MESSAGE_WINDOW* TheMessageWindow();
void SetTheMessageWindow(MESSAGE_WINDOW* messageWindow);

// ShowMessage through the message window of the run. Before there is one
// (or without a window manager) it beeps and returns 0, as ShowMessage does.
EVENT_CODE ShowMessage(UI_WINDOW_MANAGER* windowManager, int flags, const char* title,
                       const char* firstText, const char* secondText, const char* format, ...)
    __attribute__((format(printf, 6, 7)));

}  // namespace qpt
