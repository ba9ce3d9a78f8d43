// The main window's menus as data: every item with its text, the command
// code it puts when chosen and, for the Edit forms, the access level it needs.
#pragma once

#include <cstdint>
#include <span>

#include "utility/utility_codes.h"

namespace qpt {

inline constexpr std::int16_t kNoLevel = -1;

struct MainMenuItem {
  const char* text;
  std::int16_t code;
  std::int16_t level = kNoLevel;  // required access level (Edit items only)
};

struct MainMenu {
  const char* title;
  std::span<const MainMenuItem> items;  // empty: the title itself is the item
  std::int16_t code = 0;                // what a menu without items puts
};

// Main-window command codes.
enum MainCommand : std::int16_t {
  kCmdPrint = 10001,
  kCmdDos = 10003,
  kCmdColours = 10004,
  kCmdDefaults = 10005,
  kCmdRead = 10007,
  kCmdProgram = 10008,
  kCmdLoad = 10009,
  kCmdSave = 10010,
  kCmdSaveAs = 10011,
  kCmdNew = 10012,
  kCmdSaveNoValidation = 10040,
  kCmdSaveValidated = 10041,
  kCmdSaveAsNoValidation = 10042,
  kCmdSaveAsValidated = 10043,
  kCmdProgramNoValidation = 10044,
  kCmdProgramValidated = 10045,
  kCmdFileName = kFileNameChosen,  // from the file window
  kCmdFieldMessage = 10067,
  kCmdReopenEditMenu = 10068,
};

inline constexpr std::int16_t kCmdQuit = 1011;  // runs the exit function

// The five menus in menu-bar order.
std::span<const MainMenu> MainMenus();

// The Edit menu's items: the 18 forms of the table of forms, in its order.
std::span<const MainMenuItem> EditMenuItems();

}  // namespace qpt
