// FORM_SCREEN: what the field rules ask of the screen, done on the editors
// of the open forms. Refreshing, locking and the current row act on the
// editors an item has registered; field messages go into the event queue
// as E_FIELD_MESSAGE, which the current form (or the main window) shows once the
// commit is over; errors go to the window manager's error window.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "fields/field_screen.h"
#include "toolkit/window.h"

namespace qpt {

class UI_WINDOW_MANAGER;

class FORM_SCREEN : public FieldScreen {
 public:
  explicit FORM_SCREEN(UI_WINDOW_MANAGER* windowManager);

  // Lock Edit item of the main window; nothing happens without one.
  std::function<void(std::string_view text, bool enable)> lockEditItem;

  void ShowError(std::string_view text) override;
  void TellCurrent(FI_ARRAY& array, std::uint8_t element, std::uint8_t row) override;
  std::uint8_t CurrentRow(const FI_BASE& item) const override;
  int CurrentElement(const FI_BASE& item) const override;
  const FI_BASE* CurrentEditorItem(const FI_BASE& item) const override;
  void LockEditItem(std::string_view text, bool enable) override;

 protected:
  void ShowElement(FI_BASE& item, int index) override;
  void SetElementLocked(FI_BASE& item, int index, bool locked) override;
  void QueueFieldMessage(std::string text) override;

 private:
  UI_WINDOW_MANAGER* windowManager_;
  // Rows told for arrays that no form shows (element, row).
  std::map<const FI_ARRAY*, std::pair<std::uint8_t, std::uint8_t>> offScreen_;
};

// Makes the question window of a form ("Perform Validation?"): the shell's
// YESNO_WINDOW, which puts yesCode or noCode when answered and
// E_QUESTION_WITHDRAWN when closed unanswered.
using QuestionWindowMaker = std::function<std::unique_ptr<UI_WINDOW>(
    const std::string& title, const std::string& question, EVENT_CODE yesCode,
    EVENT_CODE noCode)>;

// The form framework of the interactive program, installed for as long as
// this lives: the FORM_SCREEN as the field screen, the display the forms
// are laid out for, the form keys, and the question window.
class FORM_FRAMEWORK {
 public:
  FORM_FRAMEWORK(UI_WINDOW_MANAGER& windowManager, QuestionWindowMaker question,
                 std::function<void(std::string_view, bool)> lockEditItem);
  ~FORM_FRAMEWORK();
  FORM_FRAMEWORK(const FORM_FRAMEWORK&) = delete;
  FORM_FRAMEWORK& operator=(const FORM_FRAMEWORK&) = delete;

  FORM_SCREEN& Screen() { return screen_; }

 private:
  FORM_SCREEN screen_;
};

// The installed question maker (an empty function when none is).
const QuestionWindowMaker& QuestionWindow();
void SetQuestionWindow(QuestionWindowMaker maker);

}  // namespace qpt
