// The vertical list with its scroll bar, and the combo box that drops one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/window_object.h"

namespace qpt {

class UI_STRING;

// Orders list entries: below 0, 0, above 0 as strcmp.
using UI_COMPARE = std::function<int(const UI_WINDOW_OBJECT&, const UI_WINDOW_OBJECT&)>;
// Plain character comparison of the entries' texts (an empty text first).
int CompareText(const UI_WINDOW_OBJECT& a, const UI_WINDOW_OBJECT& b);

class UI_VLIST : public UI_WINDOW_OBJECT {
 public:
  UI_VLIST(int left, int top, int width, int height, UI_COMPARE compare = {},
           std::uint16_t options = WOF_NO_FLAGS, bool scrollBar = true);

  // The entries (buttons or strings); ordered by the compare function when
  // there is one, else in the order added.
  UI_WINDOW_OBJECT* Add(std::unique_ptr<UI_WINDOW_OBJECT> entry);
  std::unique_ptr<UI_WINDOW_OBJECT> Subtract(UI_WINDOW_OBJECT* entry);
  int Index(const UI_WINDOW_OBJECT* entry) const;  // -1 when absent
  UI_WINDOW_OBJECT* Get(int index) const;          // nullptr when out of range
  int Count() const { return static_cast<int>(entries_.size()); }
  void Destroy();  // deletes every entry

  int CurrentIndex() const { return current_; }  // -1 when empty
  void SetCurrentIndex(int index);
  int TopIndex() const { return top_; }
  bool scrollBar;

  EVENT_CODE Event(const UI_EVENT& event) override;
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  void SetPalette(const UI_PALETTE& palette) override;
  std::string Text() const override;  // the current entry's text

  // Called when an entry is chosen (Enter or a click); by default the
  // entry gets L_SELECT (a button then puts its value).
  std::function<void(int index)> onChoose;

 private:
  void Choose(int index);
  void KeepVisible();
  int Rows() const;

  std::vector<std::unique_ptr<UI_WINDOW_OBJECT>> entries_;
  UI_COMPARE compare_;
  int current_ = -1;
  int top_ = 0;
};

// A one-line field showing the chosen entry of a list that drops below it.
class UI_COMBO_BOX : public UI_WINDOW_OBJECT {
 public:
  // `listHeight` lines of list; the scroll bar as for UI_VLIST.
  UI_COMBO_BOX(int left, int top, int width, int listHeight,
               std::uint16_t options = WOF_NO_FLAGS, bool scrollBar = true);
  ~UI_COMBO_BOX() override;

  // Entries are string objects whose texts may be changed.
  UI_STRING* AddEntry(std::string text, EVENT_CODE value = 0);
  int Count() const;
  UI_STRING* Entry(int index) const;
  std::string EntryText(int index) const;
  void SetEntryText(int index, std::string text);

  // The chosen entry (-1 none) and the text shown.
  int Selected() const { return selected_; }
  void Select(int index);
  std::string Text() const override { return text_; }
  // Shows a text; the first entry with that text becomes the chosen one.
  void SetText(std::string text);

  UI_VLIST& List() { return *list_; }
  void OpenList();
  void CloseList(bool choose);
  bool ListOpen() const { return open_; }

  EVENT_CODE Event(const UI_EVENT& event) override;
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  void DrawOverlay(UI_CANVAS& canvas) override;
  void SetPalette(const UI_PALETTE& palette) override;

 private:
  std::unique_ptr<UI_VLIST> list_;
  int listHeight_;
  int selected_ = -1;
  std::string text_;
  bool open_ = false;
};

}  // namespace qpt
