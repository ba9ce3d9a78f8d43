// FORM_WINDOW: the frame of every Edit form and utility window (title,
// system menu, maximise button, optional Print menu), and of the help
// window, which has none. Edit forms cover the whole screen.
#pragma once

#include <cstdint>
#include <string>

#include "forms/form_codes.h"
#include "toolkit/frame.h"
#include "toolkit/menu.h"
#include "toolkit/window.h"

namespace qpt {

// Kinds of form window.
inline constexpr std::uint8_t FORM_UTILITY = 0;  // colours, defaults, file, radio windows
inline constexpr std::uint8_t FORM_EDIT = 1;     // the 18 Edit forms
inline constexpr std::uint8_t FORM_HELP = 2;     // the help window: no frame

// How an Edit form is made: help context 0, kind 1, at 7, 2, 70 x 16 before
// it is spread over the screen, Print menu present.
inline constexpr int kEditFormLeft = 7, kEditFormTop = 2, kEditFormWidth = 70,
                     kEditFormHeight = 16;

// The system button of a form: "&Restore", "Ma&ximize", "&Close". A click
// opens its menu; a second click 9 seconds or less after the click that
// opened it closes the form instead.
class FORM_SYSTEM_BUTTON : public UI_SYSTEM_BUTTON {
 public:
  FORM_SYSTEM_BUTTON();
  EVENT_CODE Event(const UI_EVENT& event) override;

  static constexpr std::int64_t kDoubleClickSeconds = 9;
  // Forgets the recorded click (one record for the whole program; tests).
  static void ForgetClick();
};

class FORM_EDITOR;
class FORM_WINDOW;

// Prints a form: kCmdPrint with the printer check after it, kCmdPrintQuiet
// without. The print module installs it; without one the two events do
// nothing. What it returns is what the form's Event returns.
using FormPrintHandler = EVENT_CODE (*)(FORM_WINDOW& form, bool checkPrinter);
void SetFormPrintHandler(FormPrintHandler handler);

class FORM_WINDOW : public UI_WINDOW {
 public:
  FORM_WINDOW(std::int16_t helpContext, const std::string& title, std::uint8_t kind, int left,
              int top, int width, int height, bool noPrint = false);

  std::uint8_t Kind() const { return kind_; }
  // The Print menu, or nullptr when the form has none.
  UI_PULLDOWN_MENU* PrintMenu() const { return printMenu_; }

  EVENT_CODE Event(const UI_EVENT& event) override;

  // Every editor in walking order until the first rejected value: 0, or -1
  // (form_validation.cpp), `refused` (when given) then naming the editor that
  // rejected. ValidateEditor validates one of them.
  int ValidateForm(FORM_EDITOR** refused = nullptr);
  int ValidateEditor(FORM_EDITOR& editor);
  // Every editor shows its stored value again.
  void RefreshAllEditors();

 protected:
  // Close requests (L_CANCEL, E_FORM_CLOSE_REQUEST) that no object on the
  // form took.
  EVENT_CODE WindowEvent(const UI_EVENT& event, EVENT_CODE ccode) override;

 private:
  void CoverScreen();
  // The closing validation and the deferred field messages of an Edit form
  // (form_validation.cpp): true when the event was one of them.
  bool ValidationEvent(const UI_EVENT& event, EVENT_CODE& result);
  void RequestClose();
  EVENT_CODE Answer(EVENT_CODE answer);
  int CloseValidation();
  void CloseValidationFailed();
  void ShowDeferredMessage(const UI_EVENT& event);

  std::uint8_t kind_;
  UI_PULLDOWN_MENU* printMenu_ = nullptr;
};

}  // namespace qpt
