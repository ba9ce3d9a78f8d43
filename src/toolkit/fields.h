// Fields: one-line string, number with decimals, multi-line text.
// A field calls its user function with L_SELECT (Enter), S_FOCUS_LOST and
// S_CURRENT; the user function's result is the field's result.
#pragma once

#include <string>
#include <vector>

#include "toolkit/window_object.h"

namespace qpt {

class UI_STRING : public UI_WINDOW_OBJECT {
 public:
  // maxLength -1: the width.
  UI_STRING(int left, int top, int width, std::string text, int maxLength = -1,
            std::uint16_t options = WOF_NO_FLAGS);
  std::string Text() const override { return text_; }
  void SetText(std::string text);  // cut to the maximum length
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  // Typed characters are shown as '*'.
  bool hidden = false;
  // The text as the field shows it (hidden text as '*').
  std::string ShownText() const;
  int CursorIndex() const { return cursor_; }

  EVENT_CODE Event(const UI_EVENT& event) override;
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  bool TakesFocus() const override { return true; }

 protected:
  // Whether a typed character may go into the text.
  virtual bool Accepts(char c, const std::string& text, int at) const;
  // Editing keys; true when the key changed or moved something.
  bool EditKey(const UI_EVENT& event, EVENT_CODE ccode);
  // The text as shown (number fields show 0 as empty with WOF_SHOW_EMPTY).
  virtual std::string Shown() const;

  std::string text_;
  int maxLength_;
  int cursor_ = 0;
  int offset_ = 0;          // first character shown
  bool clearPending_ = false;  // auto-clear: the next typed key replaces the text
};

// A number field: digits, one decimal point and a leading minus sign.
class UI_BIGNUM : public UI_STRING {
 public:
  UI_BIGNUM(int left, int top, int width, double number, int decimals, int maxLength = -1,
            std::uint16_t options = WOF_NO_FLAGS);
  // The text read as a number (an empty or partial text is 0).
  double Number() const;
  // Shows a number with the field's decimals.
  void SetNumber(double number);
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals) { decimals_ = decimals; }
  static std::string Format(double number, int decimals);

 protected:
  bool Accepts(char c, const std::string& text, int at) const override;
  std::string Shown() const override;

 private:
  int decimals_;
};

// A multi-line text, wrapped at the field's width; line feeds break lines.
class UI_TEXT : public UI_WINDOW_OBJECT {
 public:
  UI_TEXT(int left, int top, int width, int height, std::string text, int maxLength = -1,
          std::uint16_t options = WOF_NO_FLAGS);
  std::string Text() const override { return text_; }
  void SetText(std::string text);
  // The lines as shown at the field's width (less the scroll bar's column).
  std::vector<std::string> Lines() const;
  int FirstLine() const { return firstLine_; }
  // A vertical scroll bar in the last column: its arrows (and the wheel)
  // scroll the text.
  bool scrollBar = false;

  EVENT_CODE Event(const UI_EVENT& event) override;
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;

 private:
  void ScrollBy(int lines);

  std::string text_;
  int maxLength_;
  int firstLine_ = 0;
};

// Wraps a text into lines of at most `width` characters, breaking at blanks
// where it can and at every line feed.
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace qpt
