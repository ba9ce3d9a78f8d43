// A button: Enter, the space bar, a click or its hot-key letter (alone, or
// with Alt) presses it. Pressing runs the user function with L_SELECT, then
// puts the button's value as an event carrying the button's text.
#pragma once

#include <string>

#include "toolkit/window_object.h"

namespace qpt {

// Button flags.
inline constexpr std::uint16_t BTF_NO_FLAGS = 0x0000;
inline constexpr std::uint16_t BTF_PLAIN_TEXT = 0x1000;  // no hot-key marker in the text

class UI_BUTTON : public UI_WINDOW_OBJECT {
 public:
  UI_BUTTON(int left, int top, int width, std::string text, EVENT_CODE value = 0,
            std::uint16_t flags = BTF_NO_FLAGS, std::uint16_t options = WOF_NO_FLAGS);
  std::string Text() const override { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The text as shown, without its hot-key marker.
  std::string ShownText() const;
  char HotKey() const override;
  std::uint16_t flags;

  // Presses the button (as a key or click would).
  EVENT_CODE Press(const UI_EVENT& event);

  EVENT_CODE Event(const UI_EVENT& event) override;
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;

 private:
  std::string text_;
  bool down_ = false;  // the mouse went down on it
};

// A bar one cell high filled from the left by a percentage.
class PROGRESS_BAR : public UI_WINDOW_OBJECT {
 public:
  PROGRESS_BAR(int left, int top, int width);
  void SetPercent(int percent);  // held within 0..100
  int Percent() const { return percent_; }
  // Cells shown filled: percent x width / 100.
  int FilledCells() const;
  bool TakesFocus() const override { return false; }
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;

 private:
  int percent_ = 0;
};

}  // namespace qpt
