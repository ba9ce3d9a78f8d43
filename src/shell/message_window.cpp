#include "shell/message_window.h"

#include <cstdarg>
#include <vector>

#include "fields/text_format.h"
#include "platform/beep.h"
#include "shell/message_layout.h"
#include "toolkit/button.h"
#include "toolkit/display/display.h"
#include "toolkit/event_manager.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"
#include "toolkit/termination_device.h"

namespace qpt {

namespace {

MESSAGE_WINDOW* theMessageWindow = nullptr;

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// What both ShowMessage do: the formatted text in the window's box, or only
// a beep without a window or a format.
EVENT_CODE ShowFormatted(MESSAGE_WINDOW* window, UI_WINDOW_MANAGER* wm, int flags,
                         const char* title, const char* firstText, const char* secondText,
                         const char* format, va_list args) {
  if (window == nullptr || format == nullptr) {
    platform::Beep();
    return 0;
  }
  return window->ShowText(wm, flags, OrEmpty(title), OrEmpty(firstText), OrEmpty(secondText),
                          FormatTextV(format, args));
}

MessageMetrics MetricsOf(const UI_DISPLAY& d) {
  return {d.IsText(), d.Width(), d.Height(), d.CellWidth(), d.CellHeight(), d.TextHeight(),
          d.LineSpacing()};
}

// Program events that arrive while a box waits are not the box's: a
// deferred field message among them would be lost, and with it the end of
// messagePending. They go back to the front of the queue, in their order,
// when the box is done.
class HeldEvents {
 public:
  explicit HeldEvents(UI_EVENT_MANAGER& em) : em_(em) {}
  ~HeldEvents() {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) em_.Put(*it, true);
    if (endProgram_) em_.Put(UI_EVENT(L_EXIT), true);  // ahead of what was held
  }
  // The program is to end: the main loop sees that before the held events.
  void EndProgram() { endProgram_ = true; }
  HeldEvents(const HeldEvents&) = delete;
  HeldEvents& operator=(const HeldEvents&) = delete;
  bool Hold(const UI_EVENT& event) {
    if (event.type < MSG_CODE_FIRST || event.type == MSG_CODE_FIRST ||
        event.type == MSG_CODE_SECOND) {
      return false;
    }
    held_.push_back(event);
    return true;
  }

 private:
  UI_EVENT_MANAGER& em_;
  std::vector<UI_EVENT> held_;
  bool endProgram_ = false;
};

// A box must be answerable even when a long operation has switched the
// keyboard and mouse off: they are on while it waits, and go back to the
// state they had afterwards (the main loop brings them back in its time).
class AnswerDevices {
 public:
  explicit AnswerDevices(UI_EVENT_MANAGER& em) : em_(em) {
    for (Saved& s : saved_) {
      UI_DEVICE* device = em_.Device(s.type);
      s.wasOff = device != nullptr && !device->On();
      if (s.wasOff) em_.DeviceState(s.type, D_ON);
    }
  }
  ~AnswerDevices() {
    for (const Saved& s : saved_) {
      if (s.wasOff) em_.DeviceState(s.type, D_OFF);
    }
  }
  AnswerDevices(const AnswerDevices&) = delete;
  AnswerDevices& operator=(const AnswerDevices&) = delete;

 private:
  struct Saved {
    EVENT_CODE type;
    bool wasOff;
  };
  UI_EVENT_MANAGER& em_;
  Saved saved_[2] = {{E_KEY, false}, {E_MOUSE, false}};
};

// Waits until a button is pressed or the box is gone. Returns the last code.
EVENT_CODE RunBox(UI_WINDOW_MANAGER& wm, UI_WINDOW& box) {
  UI_EVENT_MANAGER* em = wm.EventManager();
  AnswerDevices answerable(*em);
  HeldEvents held(*em);
  EVENT_CODE code = 0;
  UI_EVENT event;
  for (;;) {
    em->Get(event, Q_NORMAL);
    if (TerminationRequested() != 0) {
      held.EndProgram();  // the main loop ends next
      return 0;
    }
    if (held.Hold(event)) continue;
    if (event.type == MSG_CODE_FIRST || event.type == MSG_CODE_SECOND) {
      code = event.type;
      wm.Subtract(&box);
    } else {
      code = wm.Event(event);
      if (code == L_EXIT) {
        held.EndProgram();  // not ours to swallow
        return 0;
      }
    }
    if (code == MSG_CODE_FIRST || !wm.Contains(&box)) return code;
    // A message raised inside a command is inside the window manager's own
    // event, which draws only when it returns: draw here.
    wm.Draw();
  }
}

}  // namespace

EVENT_CODE MESSAGE_WINDOW::ShowText(UI_WINDOW_MANAGER* wm, int flags, const std::string& title,
                                    const std::string& firstText, const std::string& secondText,
                                    const std::string& text) {
  platform::Beep();
  if (wm == nullptr || wm->Display() == nullptr || wm->EventManager() == nullptr) return 0;
  const std::string shown = text.substr(0, kMessageBufferSize - 1);
  const UI_DISPLAY& display = *wm->Display();
  const auto wrapped = WrapText(shown, MessageFieldWidth(display.IsText()));
  const MessageLayout lay = LayoutMessage(MetricsOf(display), display.TextWidth(shown),
                                          static_cast<int>(wrapped.size()));

  UI_WINDOW box(lay.left, lay.top, lay.width, lay.height, WOAF_MODAL | WOAF_NO_DESTROY);
  box.Make<UI_BORDER>();
  box.Make<UI_SYSTEM_BUTTON>();  // "&Move", "&Close"
  box.Make<UI_TITLE>(title);
  box.Make<UI_TEXT>(2, 1, lay.textWidth, lay.textHeight, shown, -1,
                    WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
  const int buttonRow = lay.buttonRow;  // the last line inside the border
  UI_BUTTON* first = nullptr;
  if ((flags & MSG_TWO_BUTTONS) != 0) {
    box.Make<UI_BUTTON>(22, buttonRow, 10, secondText, MSG_CODE_SECOND);
    first = box.Make<UI_BUTTON>(10, buttonRow, 10, firstText, MSG_CODE_FIRST);
  } else {
    first = box.Make<UI_BUTTON>(16, buttonRow, 10, firstText, MSG_CODE_FIRST);
  }
  box.SetPalette(MessagePalette());
  // Enter answers with the first button, the one every message names first.
  box.SetCurrent(first);

  wm->Add(&box);
  wm->Event(UI_EVENT(S_REDISPLAY));
  wm->Draw();
  const EVENT_CODE code = RunBox(*wm, box);
  if (wm->Contains(&box)) wm->Subtract(&box);
  return code == MSG_CODE_FIRST ? MSG_FIRST : 0;
}

EVENT_CODE MESSAGE_WINDOW::ShowMessage(UI_WINDOW_MANAGER* wm, int flags, const char* title,
                                       const char* firstText, const char* secondText,
                                       const char* format, ...) {
  va_list args;
  va_start(args, format);
  const EVENT_CODE code = ShowFormatted(this, wm, flags, title, firstText, secondText, format, args);
  va_end(args);
  return code;
}

void MESSAGE_WINDOW::ReportError(UI_WINDOW_MANAGER& wm, const std::string& text) {
  ShowText(&wm, 0, "", " &OK ", "", text);
}

bool MESSAGE_WINDOW::AskQuestion(UI_WINDOW_MANAGER& wm, const std::string& text) {
  return ShowText(&wm, MSG_TWO_BUTTONS, "", " &OK ", "&Cancel", text) == MSG_FIRST;
}

MESSAGE_WINDOW* TheMessageWindow() { return theMessageWindow; }

void SetTheMessageWindow(MESSAGE_WINDOW* messageWindow) { theMessageWindow = messageWindow; }

EVENT_CODE ShowMessage(UI_WINDOW_MANAGER* wm, int flags, const char* title,
                       const char* firstText, const char* secondText, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const EVENT_CODE code =
      ShowFormatted(theMessageWindow, wm, flags, title, firstText, secondText, format, args);
  va_end(args);
  return code;
}

}  // namespace qpt
