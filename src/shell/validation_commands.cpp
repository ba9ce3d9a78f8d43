#include "shell/validation_commands.h"

#include <memory>

#include "forms/final_validation.h"
#include "shell/main_commands.h"
#include "shell/main_menu.h"
#include "shell/main_window.h"
#include "shell/yesno_window.h"
#include "toolkit/window_manager.h"

namespace qpt {

namespace {

struct Question {
  EVENT_CODE command;
  EVENT_CODE yes;  // validate first
  EVENT_CODE no;
};

constexpr Question kQuestions[] = {
    {kCmdProgram, kCmdProgramValidated, kCmdProgramNoValidation},
    {kCmdSave, kCmdSaveValidated, kCmdSaveNoValidation},
    {kCmdSaveAs, kCmdSaveAsValidated, kCmdSaveAsNoValidation},
};

}  // namespace

EVENT_CODE AskFinalValidation(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (event.type == kCmdSave && window.FileName() == kUntitled) {
    window.Put(UI_EVENT(kCmdSaveAs));
    return event.type;
  }
  if (window.windowManager == nullptr) return event.type;
  for (const Question& q : kQuestions) {
    if (q.command != event.type) continue;
    window.windowManager->Add(
        std::make_unique<YESNO_WINDOW>("Validation", "Run Final Validation?", q.yes, q.no));
  }
  return event.type;
}

EVENT_CODE ValidateThenRun(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (window.windowManager == nullptr) return event.type;
  const auto status = [&window](const std::string& text) { window.StatusLine().SetText(text); };
  if (RunFinalValidation(*window.windowManager, status) != 0) return event.type;
  for (const Question& q : kQuestions) {
    if (q.yes != event.type) continue;
    if (MainCommandHandler run = FindMainCommand(q.no)) return run(window, UI_EVENT(q.no));
  }
  return event.type;
}

}  // namespace qpt
