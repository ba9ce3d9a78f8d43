// The program on a headless display for the tests of the utility windows, in
// a directory of its own (the settings file is the working directory's),
// with every message and question recorded and the questions answered from a
// list.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/shell_fixture.h"
#include "support/run_qpt.h"
#include "toolkit/window_manager.h"

namespace qpt::test {

// Records every message and question; answers questions from a list
// (" &OK " when it runs out).
class Answers : public UI_ERROR_SYSTEM {
 public:
  void ReportError(UI_WINDOW_MANAGER&, const std::string& text) override { texts.push_back(text); }
  bool AskQuestion(UI_WINDOW_MANAGER&, const std::string& text) override {
    texts.push_back(text);
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<std::string> texts;
  std::deque<bool> answers;
};

class UtilityTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    char name[] = "/tmp/qpt-utility-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    if (app_ != nullptr) app_->WindowManager().errorSystem = &app_->MessageWindow();
    ShellTest::TearDown();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  static void Settings(const std::string& text) { WriteFile("RCF.INI", text); }
  static std::string SettingsFile() { return ReadFile("RCF.INI"); }

  // The program, its messages recorded, with the window a command opens in
  // front; nullptr when another window is in front.
  template <class WINDOW>
  WINDOW* Open(EVENT_CODE command) {
    if (app_ == nullptr) {
      Make();
      app_->WindowManager().errorSystem = &answers_;
    }
    app_->EventManager().Put(UI_EVENT(command));
    Pump();
    auto* window = dynamic_cast<WINDOW*>(app_->WindowManager().First());
    EXPECT_NE(window, nullptr) << Shown();
    return window;
  }
  // Puts an event and works it off.
  void Send(EVENT_CODE code, const std::string& text = "") {
    app_->EventManager().Put(UI_EVENT(code, text));
    Pump();
  }

  std::string dir_;
  std::filesystem::path old_;
  Answers answers_;
};

}  // namespace qpt::test
