// YESNO_WINDOW: a question that does not block. Its creator adds it to the
// window manager and returns to the loop; the answer arrives later as one of
// two codes the creator chose, or as E_QUESTION_WITHDRAWN when the window is
// closed without an answer, so that whoever asked can undo what it prepared.
#pragma once

#include <string>

#include "shell/shell_codes.h"
#include "toolkit/window.h"

namespace qpt {

class YESNO_WINDOW : public UI_WINDOW {
 public:
  YESNO_WINDOW(const std::string& title, const std::string& question, EVENT_CODE yesCode,
               EVENT_CODE noCode);

  EVENT_CODE Event(const UI_EVENT& event) override;

  EVENT_CODE YesCode() const { return yesCode_; }
  EVENT_CODE NoCode() const { return noCode_; }
  bool Answered() const { return answered_ != 0; }

 private:
  void Answer(EVENT_CODE code);

  EVENT_CODE yesCode_;
  EVENT_CODE noCode_;
  std::uint8_t answered_ = 0;
};

}  // namespace qpt
