#include "shell/file_commands.h"

#include <string>

#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "platform/beep.h"
#include "shell/main_window.h"
#include "shell/message_window.h"

namespace qpt {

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

}  // namespace qpt
