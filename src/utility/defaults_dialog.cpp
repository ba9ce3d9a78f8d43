#include "utility/defaults_dialog.h"

#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/file_system.h"
#include "platform/serial_mouse.h"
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

bool Ends(const UI_EVENT& event) { return event.type == L_SELECT || event.type == S_FOCUS_LOST; }

EVENT_CODE CheckDirectory(DEFAULTS_WINDOW& window, UI_STRING& field, const UI_EVENT& event) {
  if (!Ends(event) || DirectoryUsable(field.Text())) return event.type;
  if (event.type == L_SELECT) {
    window.Report("ERROR! The default directory does not exist.");
  } else {
    window.Report("ERROR! The default directory does not exist, The Current Working Directory "
                  "will be assigned as default.");
    std::error_code ec;
    const std::string cwd = std::filesystem::current_path(ec).string();
    if (!ec) field.SetText(cwd);
  }
  return S_ERROR;
}

EVENT_CODE CheckExtension(DEFAULTS_WINDOW& window, UI_STRING& field, const UI_EVENT& event) {
  if (!Ends(event) || ExtensionUsable(field.Text())) return event.type;
  window.Report("ERROR! The Filename Extension must have the form '.ABC'. ");
  if (event.type != L_SELECT) field.SetText("*.*");
  return event.type;
}

// The device behind the COM port: a full path. One that is not there now (an
// adapter not plugged in) is named all the same, with a warning.
EVENT_CODE CheckDevice(DEFAULTS_WINDOW& window, UI_STRING& field, const UI_EVENT& event) {
  if (!Ends(event)) return event.type;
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
  if (platform::TheFileSystem().Exists(path) != 0) {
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
     .width = 10, .writeLength = 32, .initial = LptPortText, .choices = {"LPT1", "LPT2"},
     .value = kDefaultsParallelPort},
};

// A button's text without its leading "&".
std::string Stored(const std::string& text) {
  return !text.empty() && text[0] == '&' ? text.substr(1) : text;
}

bool Same(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

std::span<const DefaultsRow> DefaultsRows() { return kRows; }

bool DirectoryUsable(const std::string& path) {
  std::vector<platform::DirectoryEntry> entries;
  return !path.empty() && platform::TheFileSystem().List(path, entries) == 0;
}

bool ExtensionUsable(const std::string& text) {
  return (!text.empty() && text.front() == '.') || text.find("*.") != std::string::npos;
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
      editor = Make<UI_BUTTON>(kEditorColumn, line, row.width, "&" + row.initial(), row.value);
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
  if (mousePort_ == next) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "WARNING! COM%d is already in use by another device, possibly a mouse. Please "
                  "choose again.",
                  next);
    Report(text);
  }
  button.SetText(next == 1 ? "&COM1" : "&COM2");
  ShowDevice();
}

void DEFAULTS_WINDOW::ToggleChoice(EVENT_CODE code) {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const DefaultsRow& row = kRows[i];
    if (row.editor != DefaultsEditor::kChoice || row.value != code) continue;
    UI_BUTTON& button = Button(i);
    const bool first = Same(button.Text(), std::string("&") + row.choices[0]);
    button.SetText(std::string("&") + row.choices[first ? 1 : 0]);
  }
}

bool DEFAULTS_WINDOW::Store() {
  const std::int16_t port = ComPort();
  devices_[port - 1] = Field(RowOf(DefaultsEditor::kSerialDevice)).Text();
  if (devices_[port - 1].empty() || devices_[port - 1].front() != '/') {
    CheckDevice(*this, Field(RowOf(DefaultsEditor::kSerialDevice)), UI_EVENT(L_SELECT));
    return false;
  }
  std::string failed;
  const auto write = [&failed](const char* key, const std::string& text, int length) {
    if (!text.empty() && !WriteSetting(key, text, length, "")) {
      failed += (failed.empty() ? "" : ", ") + std::string(key);
    }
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
  Report("ERROR! The defaults could not be stored in " + std::string(kSettingsFileName) + " (" +
         failed + ").");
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
        char text[160];
        std::snprintf(text, sizeof text,
                      "WARNING! The default Radio port COM%d is already in use by another "
                      "device, possibly a mouse.",
                      port);
        Report(text);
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
    case kDefaultsParallelPort:
      ToggleChoice(event.type);
      return event.type;
    default:
      return FORM_WINDOW::Event(event);
  }
}

}  // namespace qpt
