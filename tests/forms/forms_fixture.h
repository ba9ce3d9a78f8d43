// The interactive program on a headless display, driven by keys as a user
// types them, for the tests of the forms: the real main window, message
// window, question window and configuration. Every message the program shows
// is recorded before its box goes up, so a test can both answer the box with
// a key and check its text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "fields/fi_string.h"
#include "fields/field_list.h"
#include "forms/editors.h"
#include "forms/form_window.h"
#include "shell/shell_fixture.h"
#include "state/state.h"
#include "toolkit/keys.h"
#include "toolkit/window_manager.h"

namespace qpt::test {

// Passes every message on to the real message window, keeping its text;
// just before the box waits, `showing` runs (the fixture answers it then).
class MessageLog : public UI_ERROR_SYSTEM {
 public:
  void ReportError(UI_WINDOW_MANAGER& windowManager, const std::string& text) override {
    texts.push_back(text);
    if (showing) showing();
    if (real != nullptr) real->ReportError(windowManager, text);
  }
  bool AskQuestion(UI_WINDOW_MANAGER& windowManager, const std::string& text) override {
    texts.push_back(text);
    if (showing) showing();
    return real != nullptr && real->AskQuestion(windowManager, text);
  }
  std::vector<std::string> texts;
  UI_ERROR_SYSTEM* real = nullptr;
  std::function<void()> showing;
};

inline const char* DisplayName(Screen screen) {
  return screen == Screen::kText ? "text" : "graphics";
}

class FormsTest : public ShellTest {
 protected:
  void TearDown() override {
    if (app_ != nullptr) app_->WindowManager().errorSystem = log_.real;
    ShellTest::TearDown();
  }

  // The program on a display, its messages logged, at an access level.
  void Open(Screen screen, std::int16_t level = 0) {
    Make(screen);
    log_.real = app_->WindowManager().errorSystem;
    app_->WindowManager().errorSystem = &log_;
    Work();
    accessLevel = level;
    stuck_ = false;
    log_.texts.clear();
    // A message box waits in a loop of its own, in which the fake clock
    // moves: its " &OK " is pressed once the box is up.
    log_.showing = [this] { After(1, [this] { display_->InjectKey(K_ENTER); }); };
    Guard(1);
  }

  // A box that waits for a key that never comes would wait for ever: after a
  // long while of fake time it is closed and the test fails; should that not
  // help either, the test program ends rather than hang.
  void Guard(int round) {
    After(600'000, [this, round] {
      stuck_ = true;
      ADD_FAILURE() << "a window waited for a key that never came\n" << Shown();
      if (round > 5) std::_Exit(3);
      display_->InjectKey(K_ESC);
      Guard(round + 1);
    });
  }

  // Opens an Edit form by its command, as the Edit menu does.
  FORM_WINDOW* OpenForm(EVENT_CODE command) {
    app_->EventManager().Put(UI_EVENT(command));
    Work();
    return dynamic_cast<FORM_WINDOW*>(app_->WindowManager().First());
  }

  // Works off the queue as the main loop does, the devices coming back on
  // once the events queued with them off are done.
  void Work() {
    UI_EVENT_MANAGER& events = app_->EventManager();
    UI_EVENT event;
    for (;;) {
      if (events.Get(event, Q_NO_BLOCK) == S_NO_EVENT) {
        if (devicesSuspended == 0) return;
        devicesSuspended = 0;
        events.DeviceState(E_KEY, D_ON);
        events.DeviceState(E_MOUSE, D_ON);
        events.DeviceState(E_MOUSE, DM_NORMAL);
        continue;
      }
      app_->Dispatch(event);  // as the main loop does
    }
  }

  void Keys(std::initializer_list<RAW_KEY> keys) {
    for (RAW_KEY k : keys) display_->InjectKey(k);
    Work();
  }
  void Type(const std::string& text) {
    display_->InjectText(text);
    Work();
  }

  UI_WINDOW* Front() const { return app_->WindowManager().First(); }
  // The editor that has the focus on the front window, or null.
  FORM_EDITOR* Current() const {
    UI_WINDOW* front = Front();
    return front != nullptr ? AsEditor(front->CurrentLeaf()) : nullptr;
  }
  std::string CurrentId() const {
    const FORM_EDITOR* e = Current();
    return e != nullptr ? e->Item().Identifier() + "[" + std::to_string(e->Index()) + "]" : "-";
  }

  // The editor of an element on the front form.
  static FORM_EDITOR* EditorOf(const std::string& id, int index = 0) {
    FI_BASE* item = FindByIdentifier(id);
    return item != nullptr ? dynamic_cast<FORM_EDITOR*>(item->GetEditor(index)) : nullptr;
  }
  static std::int32_t Stored(const std::string& id, int index = 0) {
    FI_INTEGER* item = FindAs<FI_INTEGER>(id);
    return item != nullptr ? item->GetStoredValue(index) : -999999;
  }
  static void Store(const std::string& id, std::int32_t value, int index = 0) {
    FI_INTEGER* item = FindAs<FI_INTEGER>(id);
    ASSERT_NE(item, nullptr) << id;
    item->SetValue(item->FromStored(value), index);
  }
  // A choice by its text, a text as it is; no check or rule runs.
  static void StoreChoice(const std::string& id, const std::string& text, int index = 0) {
    FI_CHOICE* item = FindAs<FI_CHOICE>(id);
    ASSERT_NE(item, nullptr) << id;
    ASSERT_TRUE(item->SetValueByStr(text, index)) << id << " = " << text;
  }
  static void StoreText(const std::string& id, const std::string& text, int index = 0) {
    FI_STRING* item = FindAs<FI_STRING>(id);
    ASSERT_NE(item, nullptr) << id;
    ASSERT_TRUE(item->SetValue(text, index)) << id << " = " << text;
  }
  static bool Locked(const std::string& id, int index = 0) {
    const FORM_EDITOR* e = EditorOf(id, index);
    return e != nullptr && !e->Object().Selectable() && e->Object().ViewOnly();
  }

  // The text of `count` cells of a screen line.
  std::string CellsAt(int line, int column, int count) const {
    const std::u32string row = DecodeUtf8(display_->ScreenText()[static_cast<std::size_t>(line)]);
    return EncodeUtf8(row.substr(static_cast<std::size_t>(column), static_cast<std::size_t>(count)));
  }

  // Where a text is on the screen, or (-1, -1).
  UI_POSITION Where(const std::string& text) const {
    UI_POSITION at;
    if (!display_->Find(text, &at)) return {};
    return at;
  }

  MessageLog log_;
  bool stuck_ = false;
};

}  // namespace qpt::test
