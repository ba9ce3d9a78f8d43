#include "shell/main_commands.h"

#include "forms/edit_form.h"
#include "forms/edit_forms.h"
#include "platform/memory.h"
#include "platform/os_shell.h"
#include "shell/file_commands.h"
#include "shell/main_menu.h"
#include "shell/main_window.h"
#include "shell/message_window.h"
#include "shell/radio_commands.h"
#include "state/state.h"
#include "shell/utility_commands.h"
#include "shell/validation_commands.h"
#include "toolkit/display/display.h"
#include "toolkit/window_manager.h"

namespace qpt {

namespace {

// The Edit commands: the form of the Edit item, when that form is built.
EVENT_CODE OpenEditForm(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (window.windowManager == nullptr) return event.type;
  if (std::unique_ptr<EDIT_FORM> form = CreateEditForm(event.type)) {
    window.windowManager->Add(std::move(form));
    window.reopenEditMenu = 1;
  }
  return event.type;
}

// kCmdDos: the user's shell, with the terminal given back meanwhile.
EVENT_CODE RunDosShell(MAIN_WINDOW& window, const UI_EVENT& event) {
  UI_WINDOW_MANAGER* wm = window.windowManager;
  if (platform::FreeMemory() <= kShellMemory) {
    ShowMessage(wm, 0, "", " &OK ", "", "ERROR! Not enough heap for DOS shell");
    return event.type;
  }
  UI_DISPLAY* display = wm != nullptr ? wm->Display() : nullptr;
  if (display != nullptr) display->Suspend();
  const platform::ShellOutcome outcome = platform::RunUserShell();
  if (display != nullptr) display->Resume();
  if (!outcome.ok) {
    ShowMessage(wm, 0, "", " &OK ", "", "ERROR! THE DOS COMMAND FAILED, ERROR %s",
                outcome.reason.c_str());
  }
  UI_EVENT redisplay(S_REDISPLAY);
  redisplay.data = display;
  window.Put(redisplay);
  return event.type;
}

// kFileNameChosen: the file window chose a name.
EVENT_CODE TakeFileName(MAIN_WINDOW& window, const UI_EVENT& event) {
  window.SetFileName(event.text);
  return event.type;
}

// E_FIELD_MESSAGE: a field message that waited for its commit to end.
EVENT_CODE ShowFieldMessage(MAIN_WINDOW& window, const UI_EVENT& event) {
  ShowMessage(window.windowManager, 0, "", " &OK ", "", "%s", event.text.c_str());
  messagePending = 0;
  return event.type;
}

// kCmdReopenEditMenu: drops the Edit menu down again.
EVENT_CODE ReopenEditMenu(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (UI_PULLDOWN_ITEM* edit = window.MenuBar().Find("~Edit ")) edit->Event(UI_EVENT(L_SELECT));
  return event.type;
}

constexpr MainCommandRow kRows[] = {
    {kFormSpecification, kFormTrunkedChannelBlocks, OpenEditForm},
    {kCmdDos, kCmdDos, RunDosShell},
    {kCmdPrint, kCmdPrint, PrintAll},
    {kCmdColours, kCmdColours, OpenColours},
    {kCmdDefaults, kCmdDefaults, OpenDefaults},
    {kCmdNew, kCmdNew, NewData},
    {kCmdLoad, kCmdLoad, LoadData},
    {kCmdSaveAsNoValidation, kCmdSaveAsNoValidation, SaveDataAs},
    {kFileNameChosen, kFileNameChosen, TakeFileName},
    {E_FIELD_MESSAGE, E_FIELD_MESSAGE, ShowFieldMessage},
    {kCmdReopenEditMenu, kCmdReopenEditMenu, ReopenEditMenu},
    {kCmdRead, kCmdRead, OpenRadio},
    {kCmdProgram, kCmdProgram, AskFinalValidation},
    {kCmdProgramNoValidation, kCmdProgramNoValidation, OpenRadio},
    {kCmdSave, kCmdSaveAs, AskFinalValidation},
    {kCmdSaveNoValidation, kCmdSaveNoValidation, SaveData},
    {kCmdSaveValidated, kCmdSaveValidated, ValidateThenRun},
    {kCmdSaveAsValidated, kCmdSaveAsValidated, ValidateThenRun},
    {kCmdProgramValidated, kCmdProgramValidated, ValidateThenRun},
};

}  // namespace

std::span<const MainCommandRow> MainCommandTable() { return kRows; }

MainCommandHandler FindMainCommand(EVENT_CODE code) {
  for (const MainCommandRow& row : kRows) {
    if (code >= row.first && code <= row.last) return row.handler;
  }
  return nullptr;
}

}  // namespace qpt
