// The main window's menus as data: every item with its text, the command
// code it puts when chosen and, for the Edit forms, the access level it needs.
#pragma once

#include <cstdint>
#include <span>

#include "shell/shell_codes.h"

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

// The five menus in menu-bar order.
std::span<const MainMenu> MainMenus();

// The Edit menu's items: the 18 forms of the table of forms, in its order.
std::span<const MainMenuItem> EditMenuItems();

}  // namespace qpt
