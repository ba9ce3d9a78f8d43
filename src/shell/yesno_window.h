// YESNO_WINDOW: a question that does not block. Its creator adds it to the
// window manager and returns to the loop; the answer arrives later as one of
// two codes the creator chose, or as 10047 when the window is closed without
// an answer, so that whoever asked can undo what it prepared.
#pragma once

#include <string>

#include "toolkit/window.h"

namespace qpt {

inline constexpr EVENT_CODE YN_YES = 10048;        // the "~Yes" button
inline constexpr EVENT_CODE YN_NO = 10049;         // the "~No" button
inline constexpr EVENT_CODE YN_WITHDRAWN = 10047;  // closed unanswered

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
