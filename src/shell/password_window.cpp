#include "shell/password_window.h"

#include <memory>

#include "shell/main_window.h"
#include "shell/message_window.h"
#include "toolkit/event_manager.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"
#include "toolkit/window_manager.h"

namespace qpt {

PASSWORD_WINDOW::PASSWORD_WINDOW(std::int16_t* level, const PasswordTable& table)
    : UI_WINDOW(20, 8, 40, 5, WOAF_MODAL), level_(level) {
  for (const PasswordEntry& entry : table) {
    if (table_.size() == static_cast<std::size_t>(kMaxPasswordEntries)) break;
    table_.push_back(entry);
  }
  Make<UI_BORDER>();
  Make<UI_STRING>(2, 0, 16, "Enter Password", -1, WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
  entry_ = Make<UI_STRING>(2, 2, 13, "", kMaxPasswordLength);
  entry_->hidden = true;
  entry_->userFunction = [this](UI_WINDOW_OBJECT&, const UI_EVENT&, EVENT_CODE ccode) {
    if (ccode == L_SELECT) Check();
    return ccode;
  };
}

void PASSWORD_WINDOW::Check() {
  UI_EVENT_MANAGER* events = EventManager();
  if (events != nullptr) events->DeviceState(E_MOUSE, DM_BUSY);
  const std::int16_t level = LevelForPassword(table_, entry_->Text());
  if (events != nullptr) events->DeviceState(E_MOUSE, DM_NORMAL);
  if (level != kRejectedLevel) {
    if (level_ != nullptr) *level_ = level;
    UI_EVENT close(S_CLOSE);
    close.data = this;
    Put(close);
    return;
  }
  entry_->SetText("");
  if (ShowMessage(WindowManager(), MSG_TWO_BUTTONS, "", " &OK ", "&Cancel", "%s",
                  kPasswordInvalid) == MSG_FIRST) {
    Put(UI_EVENT(S_REDISPLAY));
  } else {
    Put(UI_EVENT(L_EXIT));
  }
}

void UsePasswordFile(MAIN_WINDOW& window, const std::string& path) {
  auto table = std::make_shared<PasswordTable>();
  std::string error;
  if (ReadPasswordFile(path, *table, error)) {
    window.passwordTableHasEntries = [table] { return !table->empty(); };
    window.passwordWindow = [table](std::int16_t* level) -> std::unique_ptr<UI_WINDOW> {
      return std::make_unique<PASSWORD_WINDOW>(level, *table);
    };
    return;
  }
  // Nothing to check a password against: the lowest level, said once.
  window.passwordTableHasEntries = [] { return true; };
  window.passwordWindow = [&window, path, error](std::int16_t*) -> std::unique_ptr<UI_WINDOW> {
    ShowMessage(window.windowManager, 0, "", " &OK ", "",
                "WARNING! The password file %s %s. The program runs at access level 0.",
                path.c_str(), error.c_str());
    return nullptr;
  };
}

}  // namespace qpt
