#include "shell/main_menu.h"

#include <vector>

#include "forms/edit_forms.h"

namespace qpt {

namespace {

constexpr MainMenuItem kFile[] = {
    {"~Load", kCmdLoad},
    {"~Save", kCmdSave},
    {"~Save As..", kCmdSaveAs},
    {"~New", kCmdNew},
};

constexpr MainMenuItem kRadio[] = {
    {"~Read", kCmdRead},
    {"~Program", kCmdProgram},
};

constexpr MainMenuItem kUtility[] = {
    {" &Print ", kCmdPrint},
    {"~Dos", kCmdDos},
    {"~Colours", kCmdColours},
    {"D~efaults", kCmdDefaults},
};

}  // namespace

std::span<const MainMenuItem> EditMenuItems() {
  static const std::vector<MainMenuItem> items = [] {
    std::vector<MainMenuItem> out;
    for (const EditForm& form : EditForms()) out.push_back({form.menuText, form.code, form.level});
    return out;
  }();
  return items;
}

std::span<const MainMenu> MainMenus() {
  static const MainMenu menus[] = {
      {"~File ", kFile},
      {"~Radio ", kRadio},
      {"~Edit ", EditMenuItems()},
      {"~Utility ", kUtility},
      {"~Quit ", {}, L_EXIT_FUNCTION},
  };
  return menus;
}

}  // namespace qpt
