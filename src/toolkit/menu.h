// Menus: the pull-down menu bar with its items, each of which either puts
// its value or drops a pop-up menu of items. Alt with an item's hot-key
// letter opens it; F10 goes to the menu bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/window_object.h"

namespace qpt {

class UI_POPUP_ITEM : public UI_WINDOW_OBJECT {
 public:
  // An empty text makes a separator line.
  UI_POPUP_ITEM(std::string text, EVENT_CODE value, std::uint16_t options = WOF_NO_FLAGS);
  static std::unique_ptr<UI_POPUP_ITEM> Separator();
  bool IsSeparator() const { return text_.empty(); }
  std::string Text() const override { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  char HotKey() const override;
  // Choosing the item: the user function runs with L_SELECT, then the value
  // is put.
  EVENT_CODE Event(const UI_EVENT& event) override;

 private:
  std::string text_;
};

// A list of pop-up items shown over everything while open.
class UI_POPUP_MENU : public UI_WINDOW_OBJECT {
 public:
  UI_POPUP_MENU();
  UI_POPUP_ITEM* Add(std::unique_ptr<UI_POPUP_ITEM> item);
  UI_POPUP_ITEM* Add(std::string text, EVENT_CODE value, std::uint16_t options = WOF_NO_FLAGS);
  const std::vector<std::unique_ptr<UI_POPUP_ITEM>>& Items() const { return items_; }
  UI_POPUP_ITEM* Find(std::string_view text) const;  // by exact text
  int CurrentIndex() const { return current_; }

  // Opens with its top-left corner at a screen cell; the holder's window
  // sends it the keys while it is open. `owner` is told when it closes.
  void Open(UI_WINDOW_OBJECT* owner, int column, int line);
  void Close();
  bool IsOpen() const { return open_; }
  UI_REGION ScreenArea() const { return area_; }

  EVENT_CODE Event(const UI_EVENT& event) override;
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  void DrawOverlay(UI_CANVAS& canvas) override;
  void SetPalette(const UI_PALETTE& palette) override;
  bool TakesFocus() const override { return false; }

 private:
  void Step(int direction);
  EVENT_CODE Choose(int index);

  std::vector<std::unique_ptr<UI_POPUP_ITEM>> items_;
  UI_WINDOW_OBJECT* owner_ = nullptr;
  int current_ = 0;
  bool open_ = false;
  UI_REGION area_;
};

class UI_PULLDOWN_ITEM : public UI_WINDOW_OBJECT {
 public:
  // With no pop-up items, choosing the item puts its value.
  UI_PULLDOWN_ITEM(std::string text, EVENT_CODE value = 0);
  UI_POPUP_ITEM* Add(std::unique_ptr<UI_POPUP_ITEM> item);
  UI_POPUP_ITEM* Add(std::string text, EVENT_CODE value, std::uint16_t options = WOF_NO_FLAGS);
  UI_POPUP_MENU& Menu() { return menu_; }
  const UI_POPUP_MENU& Menu() const { return menu_; }
  bool HasMenu() const { return !menu_.Items().empty(); }
  std::string Text() const override { return text_; }
  char HotKey() const override;
  // L_SELECT opens the menu (or puts the value); the menu bar handles keys.
  EVENT_CODE Event(const UI_EVENT& event) override;
  void SetPalette(const UI_PALETTE& palette) override;
  bool TakesFocus() const override { return false; }

  class UI_PULLDOWN_MENU* bar = nullptr;

 private:
  std::string text_;
  UI_POPUP_MENU menu_;
};

// The menu bar: a frame object on the line under the title.
class UI_PULLDOWN_MENU : public UI_WINDOW_OBJECT {
 public:
  UI_PULLDOWN_MENU();
  UI_PULLDOWN_ITEM* Add(std::unique_ptr<UI_PULLDOWN_ITEM> item);
  UI_PULLDOWN_ITEM* Add(std::string text, EVENT_CODE value = 0);
  const std::vector<std::unique_ptr<UI_PULLDOWN_ITEM>>& Items() const { return items_; }
  UI_PULLDOWN_ITEM* Find(std::string_view text) const;
  UI_PULLDOWN_ITEM* FindHotKey(char key) const;

  // Makes the bar take the keys, with item `index` highlighted; drops its
  // menu when `drop` is set.
  void Activate(int index, bool drop);
  void Deactivate();
  bool Active() const { return active_; }
  int CurrentIndex() const { return current_; }
  // The item's column on the screen.
  int ItemColumn(int index) const;

  bool IsFrame() const override { return true; }
  bool TakesFocus() const override { return false; }
  EVENT_CODE Event(const UI_EVENT& event) override;
  void Draw(UI_CANVAS& canvas, const UI_REGION& area) override;
  void SetPalette(const UI_PALETTE& palette) override;
  // Draws the open pop-up menu.
  void DrawOverlay(UI_CANVAS& canvas) override;

 private:
  void Move(int direction);
  int ItemAt(int column) const;

  std::vector<std::unique_ptr<UI_PULLDOWN_ITEM>> items_;
  int current_ = 0;
  bool active_ = false;
  bool dropped_ = false;
};

}  // namespace qpt
