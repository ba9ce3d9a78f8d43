// HELP_WINDOW: the program's help system. F1 (or its alternatives) on any
// object shows the topic of the object's help context from the help file
// beside the program, its macros filled in with live values of the fields.
// One window, made at start-up and shown again at every request; closing it
// only takes it off the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "help/topic_index.h"
#include "toolkit/window_manager.h"

namespace qpt {

class FIELD_LIST;
class FORM_WINDOW;
class UI_TEXT;
class UI_TITLE;

class HELP_WINDOW : public UI_HELP_SYSTEM {
 public:
  // Builds the topic index of the file and the window (not shown yet), and
  // installs itself as the window manager's help system.
  HELP_WINDOW(std::string helpFileName, const FIELD_LIST& fields,
              std::int16_t defaultTopic, UI_WINDOW_MANAGER& windowManager);
  // Takes the window off the screen and uninstalls itself.
  ~HELP_WINDOW() override;
  HELP_WINDOW(const HELP_WINDOW&) = delete;
  HELP_WINDOW& operator=(const HELP_WINDOW&) = delete;

  // Shows the topic of the help context (the default topic when it has
  // none), or the "No Help" texts; sets helpState to 2.
  void DisplayHelp(UI_WINDOW_MANAGER& windowManager, std::int16_t helpContext) override;

  FORM_WINDOW& Window() { return *window_; }
  const TOPIC_INDEX& Index() const { return index_; }
  std::string Title() const;
  std::string Text() const;

  // Where the window stands, as the toolkit takes it: a width or height of
  // 0 or less leaves that many cells free at the far edge.
  static constexpr int kLeft = 10, kTop = 5, kWidth = -10, kHeight = -5;

 private:
  void ShowText(std::string text);

  const FIELD_LIST& fields_;
  std::int16_t defaultTopic_;
  UI_WINDOW_MANAGER& windowManager_;
  TOPIC_INDEX index_;
  std::unique_ptr<FORM_WINDOW> window_;
  UI_TITLE* title_ = nullptr;
  UI_TEXT* text_ = nullptr;
};

}  // namespace qpt
