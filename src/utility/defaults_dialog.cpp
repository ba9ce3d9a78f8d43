#include "utility/defaults_dialog.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/file_system.h"
#include "platform/serial_mouse.h"
#include "platform/serial_port.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "toolkit/button.h"
#include "toolkit/fields.h"
#include "toolkit/list.h"
#include "toolkit/window_manager.h"

namespace qpt {
namespace {

constexpr int kPromptColumn = 2;
constexpr int kPromptWidth = 20;
constexpr int kEditorColumn = 22;
constexpr int kButtonColumn = 43;
constexpr int kPortPathWidth = 14;

std::string Setting(const char* key, int length, const std::string& defaultText) {
  std::string text;
  ReadSetting(key, text, length, defaultText);
  return text;
}

std::string FilePathText() { return Setting(kKeyFilePath, 80, DefaultFilePath()); }
std::string FileExtensionText() { return Setting(kKeyFileExt, 6, kDefaultFileExt); }
std::string ComPortText() { return Setting(kKeyComPort, 32, kDefaultComPort); }
std::string LptPortText() { return Setting(kKeyLptPort, 32, kDefaultLptPort); }
std::string BackupFirstText() { return ReadBackupFirst() ? "ON" : "OFF"; }

// A field's checks run when its edit ends: Enter, leaving the field, and once
// more for every field on " &OK " (kUtilityOk), which stores nothing while one
// is refused. Only leaving puts a usable text in the place of a refused one;
// a warning is not said again on " &OK ". The focus the field loses when a
// window comes in front (the message of a check) ends no edit: else every
// message would be followed by the check's message for leaving.
bool Ends(const DEFAULTS_WINDOW& window, const UI_EVENT& event) {
  if (event.type == S_FOCUS_LOST) return window.active;
  return event.type == L_SELECT || event.type == kUtilityOk;
}
bool Leaving(const UI_EVENT& event) { return event.type == S_FOCUS_LOST; }

// A text named in a message, with the blank before and after it; an empty
// text gives one blank.
std::string Named(const std::string& text) { return text.empty() ? " " : " " + text + " "; }

EVENT_CODE CheckDirectory(DEFAULTS_WINDOW& window, UI_STRING& field, const UI_EVENT& event) {
  if (!Ends(window, event) || DirectoryUsable(field.Text())) return event.type;
  const std::string typed = field.Text();
  if (!Leaving(event)) {
    window.Report("ERROR! The default directory" + Named(typed) + "does not exist.");
  } else {
    std::error_code ec;
    const std::string cwd = std::filesystem::current_path(ec).string();
    window.Report("ERROR! The default directory" + Named(typed) +
                  "does not exist, The Current Working Directory" + Named(cwd) +
                  "will be assigned as default.");
    if (!ec) field.SetText(cwd);
  }
  return S_ERROR;
}

EVENT_CODE CheckExtension(DEFAULTS_WINDOW& window, UI_STRING& field, const UI_EVENT& event) {
  if (!Ends(window, event) || ExtensionUsable(field.Text())) return event.type;
  window.Report("ERROR! The Filename Extension" + Named(field.Text()) +
                "must have the form '.ABC'. ");
  if (!Leaving(event)) return S_ERROR;
  field.SetText("*.*");
  return event.type;
}

// A check that refuses what `Refusal` has a message for.
template <std::string (*Refusal)(const std::string&)>
EVENT_CODE RefusedBy(DEFAULTS_WINDOW& window, UI_STRING& field, const UI_EVENT& event) {
  if (!Ends(window, event)) return event.type;
  const std::string refusal = Refusal(field.Text());
  if (refusal.empty()) return event.type;
  window.Report(refusal);
  return S_ERROR;
}

// The device behind the COM port: a full path. One that is not there now (an
// adapter not plugged in) is named all the same, with a warning.
EVENT_CODE CheckDevice(DEFAULTS_WINDOW& window, UI_STRING& field, const UI_EVENT& event) {
  if (!Ends(window, event)) return event.type;
  const std::string& path = field.Text();
  char text[400];
  if (path.empty() || path.front() != '/') {
    std::snprintf(text, sizeof text,
                  "ERROR! Name the serial device of COM%d by its full path, such as "
                  "/dev/ttyUSB0.",
                  window.ComPort());
    window.Report(text);
    return S_ERROR;
  }
  if (event.type != kUtilityOk && platform::TheFileSystem().Exists(path) != 0) {
    std::snprintf(text, sizeof text,
                  "WARNING! There is no %s at the moment; COM%d names it all the same.",
                  path.c_str(), window.ComPort());
    window.Report(text);
  }
  return event.type;
}

constexpr DefaultsRow kRows[] = {
    {.prompt = "     Data File Path:", .editor = DefaultsEditor::kText, .key = kKeyFilePath,
     .width = 32, .maxLength = 79, .writeLength = 80, .initial = FilePathText,
     .check = CheckDirectory},
    {.prompt = "Data File Extension:", .editor = DefaultsEditor::kText, .key = kKeyFileExt,
     .width = 7, .maxLength = 5, .writeLength = 6, .initial = FileExtensionText,
     .check = CheckExtension},
    {.prompt = "        Serial Port:", .editor = DefaultsEditor::kSerialPort, .key = kKeyComPort,
     .width = 10, .writeLength = 32, .initial = ComPortText, .value = kDefaultsSerialPort},
    {.prompt = "      Serial Device:", .editor = DefaultsEditor::kSerialDevice, .width = 32,
     .maxLength = kDevicePathLength - 1, .writeLength = kDevicePathLength,
     .check = CheckDevice},
    {.prompt = "   Ports on Machine:", .editor = DefaultsEditor::kPortList, .width = 35,
     .lines = 3},
    {.prompt = "      Parallel Port:", .editor = DefaultsEditor::kChoice, .key = kKeyLptPort,
     .width = 10, .writeLength = 32, .initial = LptPortText, .choices = {"&LPT1", "&LPT2"},
     .value = kDefaultsParallelPort},
    // No hot key: O and X are OK's and Exit's.
    {.prompt = "Back Up Radio First:", .editor = DefaultsEditor::kChoice, .key = kKeyBackupFirst,
     .width = 10, .writeLength = 32, .initial = BackupFirstText, .choices = {"ON", "OFF"},
     .value = kDefaultsBackupFirst},
    {.prompt = "      Backup Folder:", .editor = DefaultsEditor::kText, .key = kKeyBackupPath,
     .width = 32, .maxLength = kDevicePathLength - 1, .writeLength = kDevicePathLength,
     .initial = ReadBackupPath, .check = RefusedBy<BackupFolderRefusal>},
    {.prompt = "    Link Trace File:", .editor = DefaultsEditor::kText, .key = kKeyTrace,
     .width = 32, .maxLength = kDevicePathLength - 1, .writeLength = kDevicePathLength,
     .initial = ReadTracePath, .check = RefusedBy<TraceFileRefusal>},
};

// A button's text without its hot-key marker "&".
std::string Stored(std::string text) {
  if (const std::size_t marker = text.find('&'); marker != std::string::npos) text.erase(marker, 1);
  return text;
}

bool Same(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// A choice button's text for a stored value: the row's choice it names (any
// letter case), else the value after "&".
std::string ChoiceText(const DefaultsRow& row, const std::string& stored) {
  for (const char* choice : row.choices) {
    if (choice != nullptr && Same(Stored(choice), stored)) return choice;
  }
  return "&" + stored;
}

// Stores a row's text. An empty text (a setting turned off: no trace) takes
// the place of a value stored before and adds no line otherwise; WriteSetting
// writes nothing for a value equal to its default, so the stored value is
// given as that default.
bool StoreSetting(const char* key, const std::string& text, int length) {
  if (!text.empty()) return WriteSetting(key, text, length, "");
  std::string stored;
  ReadSetting(key, stored, length, "");
  return stored.empty() || WriteSetting(key, "", length, stored);
}

// "COM1 (/dev/ttyS0) is already in use by process 1234 (gpm)".
std::string InUse(std::int16_t port, const std::string& device) {
  const platform::DeviceHolder holder = platform::FindDeviceHolder(device);
  return PortLabel(port, device) + " is already in use by " +
         (holder.held ? holder.Describe() : "another device");
}

std::string SystemReason(int err) { return std::strerror(err); }

}  // namespace

std::span<const DefaultsRow> DefaultsRows() { return kRows; }

bool DirectoryUsable(const std::string& path) {
  std::vector<platform::DirectoryEntry> entries;
  return !path.empty() && platform::TheFileSystem().List(path, entries) == 0;
}

bool ExtensionUsable(const std::string& text) {
  return (!text.empty() && text.front() == '.') || text.find("*.") != std::string::npos;
}

std::string BackupFolderRefusal(const std::string& folder) {
  if (folder.empty() || folder.front() != '/') {
    return "ERROR! Name the backup folder by its full path, such as " + DefaultBackupPath() + ".";
  }
  // A folder not there yet is made by the first backup: the nearest folder
  // above it that is there must take files.
  platform::FileSystem& files = platform::TheFileSystem();
  std::filesystem::path at(folder);
  int err = files.Exists(at.string());
  while (err == ENOENT && at.has_relative_path()) {
    at = at.parent_path();
    err = files.Exists(at.string());
  }
  if (err == 0) err = files.CanCreateIn(at.string());
  if (err == 0) return {};
  const bool above = at.lexically_normal() != std::filesystem::path(folder).lexically_normal();
  return "ERROR! No backup can be written to the folder " + folder + " (" +
         (above ? at.string() + ": " : "") + SystemReason(err) + ").";
}

std::string TraceFileRefusal(const std::string& path) {
  if (path.empty()) return {};  // no trace
  if (path.front() != '/') {
    return "ERROR! Name the trace file by its full path, such as " + DefaultFilePath() +
           "/qpt-trace.log, or leave it empty for no trace.";
  }
  platform::FileSystem& files = platform::TheFileSystem();
  int err = files.Exists(path);
  if (err == 0) {
    err = files.CanAppend(path);
  } else if (err == ENOENT) {
    err = files.CanCreateIn(std::filesystem::path(path).parent_path().string());
  }
  if (err == 0) return {};
  return "ERROR! The trace file " + path + " cannot be written (" + SystemReason(err) + ").";
}

DEFAULTS_WINDOW::DEFAULTS_WINDOW()
    : FORM_WINDOW(kDefaultsHelp, "Defaults", FORM_UTILITY, 10, 2, 60, 10),
      devices_{ReadComDevice(1), ReadComDevice(2)},
      storedDevices_(devices_),
      ports_(platform::ListSerialPorts()) {
  Build();
  ShowDevice();
}

void DEFAULTS_WINDOW::Build() {
  int line = 1;
  for (const DefaultsRow& row : kRows) {
    AddRow(row, line);
    line += row.lines;
  }
  Make<UI_BUTTON>(kButtonColumn, line, 10, " &OK ", kUtilityOk);
  Make<UI_BUTTON>(kButtonColumn, line + 1, 10, " E&xit ", kUtilityExit);
  // Frame: the border's two lines and the Print menu's line.
  region.bottom = region.top + line + 2 + 3 - 1;
}

void DEFAULTS_WINDOW::AddRow(const DefaultsRow& row, int line) {
  Make<UI_STRING>(kPromptColumn, line, kPromptWidth, row.prompt, -1,
                  WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
  UI_WINDOW_OBJECT* editor = nullptr;
  switch (row.editor) {
    case DefaultsEditor::kText:
    case DefaultsEditor::kSerialDevice: {
      auto* field = Make<UI_STRING>(kEditorColumn, line, row.width,
                                    row.initial != nullptr ? row.initial() : "", row.maxLength);
      if (row.check != nullptr) {
        field->userFunction = [this, check = row.check](UI_WINDOW_OBJECT& object,
                                                        const UI_EVENT& event, EVENT_CODE ccode) {
          return check(*this, static_cast<UI_STRING&>(object), UI_EVENT(ccode, event.value));
        };
      }
      editor = field;
      break;
    }
    case DefaultsEditor::kChoice:
    case DefaultsEditor::kSerialPort:
      editor = Make<UI_BUTTON>(kEditorColumn, line, row.width, ChoiceText(row, row.initial()),
                               row.value);
      break;
    case DefaultsEditor::kPortList: {
      auto* list = Make<UI_VLIST>(kEditorColumn, line, row.width, row.lines);
      for (const platform::SerialPortInfo& port : ports_) {
        char text[300];
        std::snprintf(text, sizeof text, "%-*s %s", kPortPathWidth, port.path.c_str(),
                      port.description.c_str());
        list->Add(std::make_unique<UI_BUTTON>(0, 0, 1, text, 0, BTF_PLAIN_TEXT));
      }
      if (ports_.empty()) {
        list->Add(std::make_unique<UI_BUTTON>(0, 0, 1, "(no serial ports found)", 0,
                                              BTF_PLAIN_TEXT, WOF_NON_SELECTABLE));
      }
      list->onChoose = [this](int index) { ChoosePort(static_cast<std::size_t>(index)); };
      editor = list;
      break;
    }
  }
  editors_.push_back(editor);
}

std::size_t DEFAULTS_WINDOW::RowOf(DefaultsEditor editor) const {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (kRows[i].editor == editor) return i;
  }
  return 0;
}

UI_STRING& DEFAULTS_WINDOW::Field(std::size_t row) const {
  return static_cast<UI_STRING&>(*editors_[row]);
}

UI_BUTTON& DEFAULTS_WINDOW::Button(std::size_t row) const {
  return static_cast<UI_BUTTON&>(*editors_[row]);
}

std::int16_t DEFAULTS_WINDOW::ComPort() const {
  return Same(Button(RowOf(DefaultsEditor::kSerialPort)).Text(), "&COM2") ? 2 : 1;
}

void DEFAULTS_WINDOW::Report(const std::string& text) {
  if (UI_WINDOW_MANAGER* wm = WindowManager()) wm->ReportError(text);
}

void DEFAULTS_WINDOW::ShowDevice() {
  Field(RowOf(DefaultsEditor::kSerialDevice)).SetText(devices_[ComPort() - 1]);
}

void DEFAULTS_WINDOW::ChoosePort(std::size_t index) {
  if (index >= ports_.size()) return;
  Field(RowOf(DefaultsEditor::kSerialDevice)).SetText(ports_[index].path);
}

// A port another process holds is warned of; the choice is made all the same.
void DEFAULTS_WINDOW::ToggleSerialPort() {
  devices_[ComPort() - 1] = Field(RowOf(DefaultsEditor::kSerialDevice)).Text();
  UI_BUTTON& button = Button(RowOf(DefaultsEditor::kSerialPort));
  const std::int16_t next = Same(button.Text(), "&COM1") ? 2 : 1;
  if (mousePort_ == next) Report("WARNING! " + InUse(next, devices_[next - 1]) + ". Please choose again.");
  button.SetText(next == 1 ? "&COM1" : "&COM2");
  ShowDevice();
}

// The first choice becomes the second; any other text the first.
bool DEFAULTS_WINDOW::ToggleChoice(EVENT_CODE code) {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const DefaultsRow& row = kRows[i];
    if (row.editor != DefaultsEditor::kChoice || row.value != code) continue;
    UI_BUTTON& button = Button(i);
    const bool first = Same(Stored(button.Text()), Stored(row.choices[0]));
    button.SetText(row.choices[first ? 1 : 0]);
    return true;
  }
  return false;
}

bool DEFAULTS_WINDOW::Store() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (kRows[i].check == nullptr) continue;
    if (kRows[i].check(*this, Field(i), UI_EVENT(kUtilityOk)) == S_ERROR) {
      Focus(editors_[i]);
      return false;
    }
  }
  const std::int16_t port = ComPort();
  devices_[port - 1] = Field(RowOf(DefaultsEditor::kSerialDevice)).Text();
  std::string failed;
  const auto write = [&failed](const char* key, const std::string& text, int length) {
    if (!StoreSetting(key, text, length)) failed += (failed.empty() ? "" : ", ") + std::string(key);
  };
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const DefaultsRow& row = kRows[i];
    switch (row.editor) {
      case DefaultsEditor::kText:
        write(row.key, Field(i).Text(), row.writeLength);
        break;
      case DefaultsEditor::kChoice:
      case DefaultsEditor::kSerialPort:
        write(row.key, Stored(Button(i).Text()), row.writeLength);
        break;
      case DefaultsEditor::kSerialDevice:
        // The chosen port's device, and the other one's when it was changed.
        for (std::int16_t p = 1; p <= 2; ++p) {
          if (p == port || devices_[p - 1] != storedDevices_[p - 1]) {
            write(p == 1 ? kKeyCom1Device : kKeyCom2Device, devices_[p - 1], row.writeLength);
          }
        }
        break;
      case DefaultsEditor::kPortList:
        break;
    }
  }
  if (failed.empty()) return true;
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(kSettingsFileName, ec);
  Report("ERROR! The defaults could not be stored in " +
         (ec ? std::string(kSettingsFileName) : file.string()) + " (" + failed + ").");
  return false;
}

void DEFAULTS_WINDOW::Close() {
  UI_EVENT close(S_CLOSE);
  close.data = this;
  Put(close);
}

EVENT_CODE DEFAULTS_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case S_CREATE: {
      const EVENT_CODE result = FORM_WINDOW::Event(event);
      mousePort_ = platform::SerialMousePort(devices_[0], devices_[1]);
      std::int16_t port = 1;
      ReadSettingCode(kKeyComPort, port, 1);
      if (mousePort_ != 0 && mousePort_ == port) {
        Report("WARNING! The default Radio port " + InUse(port, devices_[port - 1]) + ".");
      }
      return result;
    }
    case kUtilityOk:
      if (Store()) Close();
      return event.type;
    case kUtilityExit:
      Close();
      return event.type;
    case kDefaultsSerialPort:
      ToggleSerialPort();
      return event.type;
    default:
      if (ToggleChoice(event.type)) return event.type;
      return FORM_WINDOW::Event(event);
  }
}

}  // namespace qpt
