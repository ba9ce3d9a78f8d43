#include "link/radio_window.h"

#include <string>

#include "forms/form_screen.h"
#include "link/io_msg.h"
#include "settings/settings_keys.h"
#include "toolkit/button.h"
#include "toolkit/event_manager.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"
#include "toolkit/window_manager.h"

namespace qpt {
namespace {

constexpr std::uint16_t kLabel = WOF_VIEW_ONLY | WOF_NON_SELECTABLE;
constexpr int kValueTextLength = 64;

struct Label {
  int column, line, width;
  const char* text;
};

constexpr Label kValueLabels[] = {
    {0, 0, 30, "Radio Type:"},
    {0, 1, 30, "Software Version:"},
    {0, 2, 30, "Database Version:"},
    {0, 3, 30, "Dynamic Database Partition:"},
};

struct ButtonFace {
  EVENT_CODE value;
  const char* text;
};

constexpr ButtonFace kButtonFaces[] = {
    {kUtilityExit, "&Cancel"},
    {kRetryButton, "&Retry"},
    {kStepClose, "&Done"},
};

}  // namespace

RADIO_WINDOW::RADIO_WINDOW(MAPLIST& map, EVENT_CODE command, UI_EVENT_MANAGER& events,
                           RadioProcedure::PortCheck portInUse)
    : FORM_WINDOW(kRadioWindowHelp, "Radio Window", FORM_UTILITY, 10, 4, 63, 12, true),
      procedure_(map, command, events, *this, std::move(portInUse)) {
  procedure_.UseTrace(ReadTracePath());
  if (command == kCmdProgram) procedure_.UseSafety(InteractiveSafety());
  for (const Label& l : kValueLabels) Make<UI_STRING>(l.column, l.line, l.width, l.text, -1, kLabel);
  button_ = Make<UI_BUTTON>(40, 7, 10, "&Cancel", kUtilityExit);
  status_ = Make<UI_STATUS_LINE>();
  Make<UI_STRING>(2, 5, 5, "0%", -1, kLabel);
  Make<UI_STRING>(52, 5, 6, "100%", -1, kLabel);
  bar_ = Make<PROGRESS_BAR>(2, 4, 55);
  for (int i = 0; i < 4; ++i) {
    values_[static_cast<std::size_t>(i)] = Make<UI_STRING>(33, i, 20, "", kValueTextLength, kLabel);
  }
  Make<UI_STRING>(2, 7, 20, "Serial Port in use:", -1, kLabel);
  portText_ = Make<UI_STRING>(22, 7, 4, "", -1, kLabel);
  ShowPort();
}

EVENT_CODE RADIO_WINDOW::Event(const UI_EVENT& event) {
  // Raw keys and clicks go to the objects first; close keys come back
  // through WindowEvent.
  if (event.type == event.rawCode && procedure_.Event(event)) {
    ShowPort();
    return event.type;
  }
  const EVENT_CODE code = FORM_WINDOW::Event(event);
  ShowPort();
  return code;
}

EVENT_CODE RADIO_WINDOW::WindowEvent(const UI_EVENT& event, EVENT_CODE ccode) {
  if (ccode == L_CANCEL || ccode == E_FORM_CLOSE_REQUEST) {
    procedure_.Event(UI_EVENT(ccode));
    return ccode;
  }
  return FORM_WINDOW::WindowEvent(event, ccode);
}

std::string RADIO_WINDOW::ValueText(int index) const {
  return values_[static_cast<std::size_t>(index)]->Text();
}

void RADIO_WINDOW::SetStatus(std::string_view text) { status_->SetText(std::string(text)); }

void RADIO_WINDOW::SetButton(EVENT_CODE code) {
  for (const ButtonFace& face : kButtonFaces) {
    if (face.value == code) {
      button_->SetText(face.text);
      button_->value = face.value;
    }
  }
}

void RADIO_WINDOW::SetPercent(int percent) { bar_->SetPercent(percent); }

void RADIO_WINDOW::SetValueText(int index, std::string_view text) {
  values_[static_cast<std::size_t>(index)]->SetText(std::string(text));
}

void RADIO_WINDOW::ShowMessage(std::string_view text) {
  if (UI_WINDOW_MANAGER* wm = WindowManager()) wm->ReportError(std::string(text));
}

bool RADIO_WINDOW::Ask(std::string_view question, EVENT_CODE yes, EVENT_CODE no) {
  const QuestionWindowMaker& ask = QuestionWindow();
  UI_WINDOW_MANAGER* wm = WindowManager();
  if (!ask || wm == nullptr) return false;
  std::unique_ptr<UI_WINDOW> window = ask("Radio Type", std::string(question), yes, no);
  if (window == nullptr) return false;
  wm->Add(std::move(window));
  return true;
}

void RADIO_WINDOW::ShowPort() {
  const std::string port = std::to_string(procedure_.Port());
  if (portText_->Text() != port) portText_->SetText(port);
}

void OpenRadioWindow(UI_WINDOW_MANAGER& windowManager, MAPLIST& map, EVENT_CODE command) {
  UI_EVENT_MANAGER* events = windowManager.EventManager();
  if (events == nullptr) return;
  // Start-up adds the link device; without one the run would wait for ever.
  if (events->Device(E_LINK) == nullptr) events->Add(std::make_unique<IO_MSG>());
  windowManager.Add(std::make_unique<RADIO_WINDOW>(map, command, *events));
}

}  // namespace qpt
