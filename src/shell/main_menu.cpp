#include "shell/main_menu.h"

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

constexpr MainMenuItem kEdit[] = {
    {"Specification", 11000, 0},
    {"Unit - Identity", 11001, 0},
    {"Unit - Acquisition Data", 11002, 0},
    {"Unit - Preset Calls", 11003, 0},
    {"Unit - Status Labels", 11004, 0},
    {"Unit - Conventional Channels", 11005, 2},
    {"Unit - Economiser", 11006, 2},
    {"Unit - External Call Facility", 11007, 2},
    {"Unit - External Alert", 11008, 2},
    {"Unit - Dialling Facilities", 11009, 2},
    {"Unit - Miscellaneous Controls", 11010, 2},
    {"Unit - CCI Setup", 11011, 0},
    {"Unit - Lookup Table for 5 Digit Interfleet Calls", 11012, 2},
    {"Own Fleet Identity", 11013, 0},
    {"Network - Identity", 11014, 4},
    {"Network - Parameters", 11015, 4},
    {"Network - Hunt Parameters", 11016, 4},
    {"Network - Trunked Channel Blocks", 11017, 4},
};

constexpr MainMenuItem kUtility[] = {
    {" &Print ", kCmdPrint},
    {"~Dos", kCmdDos},
    {"~Colours", kCmdColours},
    {"D~efaults", kCmdDefaults},
};

constexpr MainMenu kMenus[] = {
    {"~File ", kFile},
    {"~Radio ", kRadio},
    {"~Edit ", kEdit},
    {"~Utility ", kUtility},
    {"~Quit ", {}, kCmdQuit},
};

}  // namespace

std::span<const MainMenu> MainMenus() { return kMenus; }

std::span<const MainMenuItem> EditMenuItems() { return kEdit; }

}  // namespace qpt
