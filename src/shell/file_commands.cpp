#include "shell/file_commands.h"

#include <string>

#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "datafile/held_file.h"
#include "platform/beep.h"
#include "shell/main_window.h"
#include "shell/message_window.h"
#include "state/state.h"
#include "toolkit/window_manager.h"
#include "utility/file_window.h"

namespace qpt {

namespace {

// Asks before changed data is thrown away; true to go on.
bool MayDiscardData(MAIN_WINDOW& window) {
  if (!DataChanged()) return true;
  return ShowMessage(window.windowManager, MSG_TWO_BUTTONS, "", " &OK ", "&Cancel", "%s",
                     kDataMayBeLostText) == MSG_FIRST;
}

void OpenFileWindow(MAIN_WINDOW& window, FileWindowMode mode) {
  if (window.windowManager == nullptr || window.mapList == nullptr) return;
  window.windowManager->Add(std::make_unique<FILE_WINDOW>(window, *window.mapList, mode));
}

}  // namespace

EVENT_CODE SaveData(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (window.mapList == nullptr) return event.type;
  std::string message;
  if (SaveConfiguration(*window.mapList, window.FileName(), SaveCommand::kSave, message) ==
      kDataFileDone) {
    platform::Beep();
    window.StatusLine().SetText(message);
  } else {
    ShowMessage(window.windowManager, 0, "", " &OK ", "", "%s", message.c_str());
  }
  return event.type;
}

EVENT_CODE SaveDataAs(MAIN_WINDOW& window, const UI_EVENT& event) {
  OpenFileWindow(window, FileWindowMode::kSaveAs);
  return event.type;
}

EVENT_CODE LoadData(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (!MayDiscardData(window)) return event.type;
  ClearDataChanged();
  if (window.resetFields) window.resetFields();
  OpenFileWindow(window, FileWindowMode::kLoad);
  return event.type;
}

EVENT_CODE NewData(MAIN_WINDOW& window, const UI_EVENT& event) {
  if (!MayDiscardData(window)) return event.type;
  ReleaseHeldDataFile();  // nothing is open for saving now
  window.SetFileName(kUntitled);
  ClearDataChanged();
  if (window.resetFields) window.resetFields();
  NoteDataKept(Fields());  // a new configuration has nothing unsaved
  return event.type;
}

}  // namespace qpt
