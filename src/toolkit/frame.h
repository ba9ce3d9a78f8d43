// The frame objects of a window: border, title, system button with its
// pop-up menu, maximise button, status line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/menu.h"
#include "toolkit/window_object.h"

namespace qpt {

class UI_BORDER : public UI_WINDOW_OBJECT {
 public:
  UI_BORDER();
  bool IsFrame() const override { return true; }
  bool TakesFocus() const override { return false; }
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
};

class UI_TITLE : public UI_WINDOW_OBJECT {
 public:
  explicit UI_TITLE(std::string text);
  bool IsFrame() const override { return true; }
  bool TakesFocus() const override { return false; }
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  EVENT_CODE Event(const UI_EVENT& event) override;
  std::string Text() const override { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

// The button at the left of the title line; its pop-up menu holds the
// window's commands. Selecting an item puts the item's value.
class UI_SYSTEM_BUTTON : public UI_WINDOW_OBJECT {
 public:
  struct ITEM {
    std::string text;
    EVENT_CODE value;
  };
  // The toolkit's own menu: "&Move", "&Close".
  static std::vector<ITEM> DefaultItems();
  explicit UI_SYSTEM_BUTTON(std::vector<ITEM> items = DefaultItems());
  bool IsFrame() const override { return true; }
  bool TakesFocus() const override { return false; }
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  EVENT_CODE Event(const UI_EVENT& event) override;
  void SetPalette(const UI_PALETTE& palette) override;
  UI_POPUP_MENU& Menu() { return *menu_; }
  // Opens the menu under the button.
  void Open();

 private:
  std::unique_ptr<UI_POPUP_MENU> menu_;
};

// The button at the right of the title line: maximise, or restore.
class UI_MAXIMIZE_BUTTON : public UI_WINDOW_OBJECT {
 public:
  UI_MAXIMIZE_BUTTON();
  bool IsFrame() const override { return true; }
  bool TakesFocus() const override { return false; }
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  EVENT_CODE Event(const UI_EVENT& event) override;
};

// A line at the bottom of the window with a text.
class UI_STATUS_LINE : public UI_WINDOW_OBJECT {
 public:
  explicit UI_STATUS_LINE(std::string text = {});
  bool IsFrame() const override { return true; }
  bool TakesFocus() const override { return false; }
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  std::string Text() const override { return text_; }
  // Replaces the text and shows it at once.
  void SetText(std::string text);

 private:
  std::string text_;
};

}  // namespace qpt
