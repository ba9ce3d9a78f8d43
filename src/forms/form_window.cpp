#include "forms/form_window.h"

#include "toolkit/display/display.h"
#include "toolkit/event_manager.h"

namespace qpt {

namespace {

// When the system button last opened its menu, in whole seconds; one record
// for every form.
std::int64_t lastMenuClick = -1;
bool clickRecorded = false;

FormPrintHandler printHandler = nullptr;

std::vector<UI_SYSTEM_BUTTON::ITEM> FormSystemItems() {
  return {{"&Restore", S_RESTORE}, {"Ma&ximize", S_MAXIMIZE}, {"&Close", E_FORM_CLOSE_REQUEST}};
}

}  // namespace

void SetFormPrintHandler(FormPrintHandler handler) { printHandler = handler; }

FORM_SYSTEM_BUTTON::FORM_SYSTEM_BUTTON() : UI_SYSTEM_BUTTON(FormSystemItems()) {}

void FORM_SYSTEM_BUTTON::ForgetClick() { clickRecorded = false; }

EVENT_CODE FORM_SYSTEM_BUTTON::Event(const UI_EVENT& event) {
  if (LogicalEvent(event) != L_BEGIN_SELECT || EventManager() == nullptr) {
    return UI_SYSTEM_BUTTON::Event(event);
  }
  const std::int64_t now = EventManager()->Clock().Seconds();
  if (clickRecorded && now - lastMenuClick <= kDoubleClickSeconds) {
    // A second click soon after: close the form. The record is spent, so the
    // next form's first click opens its menu.
    clickRecorded = false;
    Put(UI_EVENT(E_FORM_CLOSE_REQUEST));
    return E_FORM_CLOSE_REQUEST;
  }
  lastMenuClick = now;
  clickRecorded = true;
  return UI_SYSTEM_BUTTON::Event(event);
}

FORM_WINDOW::FORM_WINDOW(std::int16_t help, const std::string& title, std::uint8_t kind,
                         int left, int top, int width, int height, bool noPrint)
    : UI_WINDOW(left, top, width, height, WOAF_MODAL, help), kind_(kind) {
  if (kind_ == FORM_HELP) return;
  Make<UI_BORDER>();
  Make<UI_MAXIMIZE_BUTTON>();
  Make<FORM_SYSTEM_BUTTON>();
  Make<UI_TITLE>(title);
  if (!noPrint) {
    printMenu_ = Make<UI_PULLDOWN_MENU>();
    printMenu_->Add(" &Print ", kCmdPrint);
  }
}

// Edit forms take the whole screen, and return to it from maximised.
void FORM_WINDOW::CoverScreen() {
  const UI_DISPLAY* d = Display();
  if (d == nullptr) return;
  region = {0, 0, (d->Width() - 1) / d->CellWidth(), (d->Height() - 1) / d->CellHeight()};
  restoreRegion = region;
}

EVENT_CODE FORM_WINDOW::Event(const UI_EVENT& event) {
  if (event.type == S_CREATE && kind_ == FORM_EDIT) CoverScreen();
  if (event.type == kCmdPrint || event.type == kCmdPrintQuiet) {
    return printHandler != nullptr ? printHandler(*this, event.type == kCmdPrint) : event.type;
  }
  if (EVENT_CODE result = 0; ValidationEvent(event, result)) return result;
  return UI_WINDOW::Event(event);
}

EVENT_CODE FORM_WINDOW::WindowEvent(const UI_EVENT& event, EVENT_CODE ccode) {
  if (kind_ == FORM_EDIT && (ccode == L_CANCEL || ccode == E_FORM_CLOSE_REQUEST)) {
    RequestClose();  // "Perform Validation?"
    return ccode;
  }
  if (kind_ != FORM_HELP && (ccode == L_CANCEL || ccode == E_FORM_CLOSE_REQUEST)) {
    UI_EVENT close(S_CLOSE);
    close.data = this;
    Put(close);
    return ccode;
  }
  return UI_WINDOW::WindowEvent(event, ccode);
}

}  // namespace qpt
