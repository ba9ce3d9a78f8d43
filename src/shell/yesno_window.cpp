#include "shell/yesno_window.h"

#include "toolkit/button.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"

namespace qpt {

YESNO_WINDOW::YESNO_WINDOW(const std::string& title, const std::string& question,
                           EVENT_CODE yesCode, EVENT_CODE noCode)
    : UI_WINDOW(20, 8, 40, 6, WOAF_MODAL), yesCode_(yesCode), noCode_(noCode) {
  Make<UI_BORDER>();
  Make<UI_SYSTEM_BUTTON>();  // "&Move", "&Close"
  Make<UI_TITLE>(title);
  Make<UI_STRING>(2, 1, 32, question, static_cast<int>(question.size()) + 2,
                  WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
  Make<UI_BUTTON>(8, 3, 10, "~Yes", YN_YES);
  Make<UI_BUTTON>(22, 3, 10, "~No", YN_NO);
}

void YESNO_WINDOW::Answer(EVENT_CODE code) {
  answered_ = 1;
  Put(UI_EVENT(S_CLOSE));
  Put(UI_EVENT(code));
}

EVENT_CODE YESNO_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case YN_YES:
      Answer(yesCode_);
      return YN_YES;
    case YN_NO:
      Answer(noCode_);
      return YN_NO;
    case S_HIDE:
      if (answered_ == 0) Put(UI_EVENT(E_QUESTION_WITHDRAWN));
      return UI_WINDOW::Event(event);
    default:
      return UI_WINDOW::Event(event);
  }
}

}  // namespace qpt
