// MAIN_WINDOW: the one window that is always open. It holds the menus from
// which every function is reached, the banner and the STATUS_LINE; its
// event operation carries out the commands through the table of
// main_commands.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/frame.h"
#include "toolkit/menu.h"
#include "toolkit/palette.h"
#include "toolkit/window.h"

namespace qpt {

class FIELD_LIST;
class MAPLIST;

using STATUS_LINE = UI_STATUS_LINE;

inline constexpr const char* kMainTitle = "Varn Programming Tool Version 1.08";
inline constexpr const char* kMainBanner =
    "           QPT7310 -  Version 2.07\n\n    Programming Software for Q7310 Radios\n\n";
inline constexpr const char* kUntitled = "Untitled";

// An Edit menu item: the access level it needs, and whether a field rule has
// locked it (a locked item keeps the state the rule gave it).
class EDIT_MENU_ITEM : public UI_POPUP_ITEM {
 public:
  EDIT_MENU_ITEM(std::string text, EVENT_CODE code, std::int16_t requiredLevel);
  std::int16_t requiredLevel;
  std::uint8_t locked = 0;
};

class MAIN_WINDOW : public UI_WINDOW {
 public:
  MAIN_WINDOW();

  EVENT_CODE Event(const UI_EVENT& event) override;

  // Finds the Edit item whose text equals `text`, locks it and makes it
  // selectable (enable 1) or not (0); nothing changes when no item has it.
  void LockEditItem(const std::string& text, int enable);

  // The password window, when one is installed: made on the first
  // activation, it writes the access level through the pointer it is given.
  // Without one, or when it makes none, the program starts as after an empty
  // password (level 0).
  std::function<std::unique_ptr<UI_WINDOW>(std::int16_t* level)> passwordWindow;
  // Whether the password table holds at least one entry. With none, no
  // password is asked and the Edit menu keeps its state at creation.
  std::function<bool()> passwordTableHasEntries = [] { return true; };
  // Puts every field back to its default (New, Load): the field list's
  // ResetToDefaults once the field model joins the shell.
  std::function<void()> resetFields;

  // The program's data, set by start-up once the configuration exists: the
  // radio and file commands work on them.
  MAPLIST* mapList = nullptr;
  FIELD_LIST* fieldList = nullptr;
  // The palettes before start-up applied the colour settings, for the
  // colour window.
  UI_PALETTE startupWindowPalette = DefaultWindowPalette();
  UI_BACKGROUND startupBackground = DefaultBackground();

  STATUS_LINE& StatusLine() { return *statusLine_; }
  UI_PULLDOWN_MENU& MenuBar() { return *menuBar_; }
  EDIT_MENU_ITEM* FindEditItem(const std::string& text) const;

  const std::string& FileName() const { return fileName_; }
  // Takes the name whole (a path cut short would name another file) and
  // shows it on the status line.
  void SetFileName(const std::string& name);
  const std::string& StartDirectory() const { return startDirectory_; }

  std::int16_t Level() const { return level_; }
  bool Activated() const { return activated_ != 0; }
  bool LevelsApplied() const { return levelsApplied_ != 0; }
  // Set when the last window a command opened was an Edit form: the Edit
  // menu drops down again when this window is current next.
  std::uint8_t reopenEditMenu = 0;

 private:
  EVENT_CODE Activate(const UI_EVENT& event);
  void ApplyLevels();
  void BuildMenus();

  std::uint8_t activated_ = 0;
  std::uint8_t levelsApplied_ = 0;
  std::int16_t level_ = 0;
  std::string fileName_ = kUntitled;
  std::string startDirectory_;
  STATUS_LINE* statusLine_ = nullptr;
  UI_PULLDOWN_MENU* menuBar_ = nullptr;
};

}  // namespace qpt
