#include "shell/main_window.h"

#include <filesystem>
#include <system_error>

#include "shell/main_commands.h"
#include "shell/main_menu.h"
#include "state/state.h"
#include "toolkit/fields.h"
#include "toolkit/palette.h"
#include "toolkit/window_manager.h"

namespace qpt {

EDIT_MENU_ITEM::EDIT_MENU_ITEM(std::string text, EVENT_CODE code, std::int16_t level)
    : UI_POPUP_ITEM(std::move(text), code), requiredLevel(level) {}

MAIN_WINDOW::MAIN_WINDOW() : UI_WINDOW(5, 1, 70, 16, WOAF_NO_CLOSE) {
  std::error_code ec;
  startDirectory_ = std::filesystem::current_path(ec).string();
  Make<UI_BORDER>();
  Make<UI_MAXIMIZE_BUTTON>();
  Make<UI_TITLE>(kMainTitle);
  statusLine_ = Make<STATUS_LINE>();
  BuildMenus();
  Make<UI_TEXT>(11, 2, 47, 8, kMainBanner, -1, WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
}

void MAIN_WINDOW::BuildMenus() {
  menuBar_ = Make<UI_PULLDOWN_MENU>();
  for (const MainMenu& menu : MainMenus()) {
    UI_PULLDOWN_ITEM* item = menuBar_->Add(menu.title, menu.code);
    const bool edit = menu.items.data() == EditMenuItems().data();
    for (const MainMenuItem& entry : menu.items) {
      if (edit) {
        item->Add(std::make_unique<EDIT_MENU_ITEM>(entry.text, entry.code, entry.level));
      } else {
        item->Add(entry.text, entry.code);
      }
    }
  }
}

EDIT_MENU_ITEM* MAIN_WINDOW::FindEditItem(const std::string& text) const {
  for (const auto& item : menuBar_->Items()) {
    for (const auto& entry : item->Menu().Items()) {
      if (entry->Text() == text) {
        if (auto* editItem = dynamic_cast<EDIT_MENU_ITEM*>(entry.get())) return editItem;
      }
    }
  }
  return nullptr;
}

void MAIN_WINDOW::LockEditItem(const std::string& text, int enable) {
  EDIT_MENU_ITEM* item = FindEditItem(text);
  if (item == nullptr) return;
  item->locked = 1;
  item->SetOptions(WOF_NON_SELECTABLE, enable == 0);
}

void MAIN_WINDOW::SetFileName(const std::string& name) {
  fileName_ = name;
  statusLine_->SetText(fileName_);
}

void MAIN_WINDOW::ApplyLevels() {
  for (const auto& item : menuBar_->Items()) {
    for (const auto& entry : item->Menu().Items()) {
      auto* editItem = dynamic_cast<EDIT_MENU_ITEM*>(entry.get());
      if (editItem == nullptr || editItem->locked != 0) continue;
      editItem->SetOptions(WOF_NON_SELECTABLE, level_ < editItem->requiredLevel);
    }
  }
  levelsApplied_ = 1;
}

EVENT_CODE MAIN_WINDOW::Activate(const UI_EVENT& event) {
  if ((changeFlags & kColoursChanged) != 0) {
    SetPalette(WindowPalette());
    changeFlags = static_cast<std::int16_t>(changeFlags & ~kColoursChanged);
    Put(UI_EVENT(S_REDISPLAY));
  }
  if (reopenEditMenu != 0) {
    reopenEditMenu = 0;
    Put(UI_EVENT(kCmdReopenEditMenu));
  }
  const EVENT_CODE ccode = UI_WINDOW::Event(event);
  const bool hasTable = passwordTableHasEntries && passwordTableHasEntries();
  if (activated_ == 0) {
    // Marked first: a message shown from here makes this window current
    // again before the first activation is over.
    activated_ = 1;
    if (hasTable) {
      std::unique_ptr<UI_WINDOW> window;
      if (passwordWindow && windowManager != nullptr) window = passwordWindow(&level_);
      if (window != nullptr) {
        windowManager->Add(std::move(window));
      } else {
        // No password can be asked: the program starts as after an empty
        // password, at the lowest level.
        level_ = 0;
        ApplyLevels();
      }
    }
    accessLevel = level_;
    statusLine_->SetText(fileName_);
  } else if (levelsApplied_ == 0 && hasTable) {
    ApplyLevels();
    accessLevel = level_;
  }
  return ccode;
}

EVENT_CODE MAIN_WINDOW::Event(const UI_EVENT& event) {
  if (event.type == S_CURRENT) return Activate(event);
  if (event.type >= L_PROGRAM) {
    if (MainCommandHandler handler = FindMainCommand(event.type)) return handler(*this, event);
  }
  return UI_WINDOW::Event(event);
}

}  // namespace qpt
