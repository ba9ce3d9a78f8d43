// What the edit protocols need of the editor of one element: its current
// text or number, a way to show a value, and two neighbours in its window.
// The form framework's editors implement it on screen; HeadlessEditor serves
// the batch commands and the tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qpt {

class FI_BASE;

class FieldEditor {
 public:
  virtual ~FieldEditor() = default;

  // The editor's current content: the typed text (a text editor), the text
  // on the button, or the text a choice list shows.
  virtual std::string Text() const = 0;
  // The editor's current number (numeric editors).
  virtual double Number() const = 0;
  virtual void ShowText(std::string_view text) = 0;
  virtual void ShowNumber(double value) = 0;
  // Lets the editor draw itself again after a restored value.
  virtual void Redraw() {}

  // The item owning the next editor of the editor's window, guarded with the
  // item while a check or rule runs (its focus change must run nothing); null
  // when there is none.
  virtual FI_BASE* NextEditorItem() const { return nullptr; }
  // The item of the window's current field, guarded during a bounds message.
  virtual FI_BASE* WindowCurrentItem() const { return nullptr; }
};

// An editor without a screen: holds a text, reads it as a number.
class HeadlessEditor : public FieldEditor {
 public:
  explicit HeadlessEditor(std::string text = {}, int decimals = 0)
      : text_(std::move(text)), decimals_(decimals) {}

  std::string Text() const override { return text_; }
  // The text read as a number (0 when it is not one; see ParseNumber).
  double Number() const override;
  void ShowText(std::string_view text) override { text_ = text; }
  // Shows "%.*f" with the editor's decimals.
  void ShowNumber(double value) override;
  void Redraw() override { ++redraws_; }

  void SetText(std::string_view text) { text_ = text; }
  void SetDecimals(int decimals) { decimals_ = decimals; }
  int Redraws() const { return redraws_; }

 private:
  std::string text_;
  int decimals_;
  int redraws_ = 0;
};

// A number as a number editor accepts it: optional spaces around, an
// optional sign, digits with at most one decimal point, and at least one
// digit; an empty text is 0. Anything else (or a value that is not finite)
// gives nothing.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace qpt
