// The Defaults dialog: the directory and extension offered for data files,
// the serial port of the radio with the device behind it (picked from the
// serial ports found on the machine, or typed), the parallel port, and how
// Radio > Program keeps the radio safe: whether it backs the radio up first,
// the backup folder, and the file the link is traced to. The values come
// from the settings file and go back to it with " &OK ".
//
// The dialog is a table of rows (DefaultsRows): a row is a prompt and one
// editor, and what the editor shows and stores; a setting is added as a row.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "forms/form_window.h"
#include "platform/serial_ports.h"
#include "utility/utility_codes.h"

namespace qpt {

class UI_BUTTON;
class UI_STRING;
class UI_VLIST;
class DEFAULTS_WINDOW;

inline constexpr EVENT_CODE kDefaultsSerialPort = 12003;    // the serial port button
inline constexpr EVENT_CODE kDefaultsParallelPort = 10050;  // the parallel port button
inline constexpr EVENT_CODE kDefaultsBackupFirst = 10051;   // the backup-first button
inline constexpr std::int16_t kDefaultsHelp = 6;

enum class DefaultsEditor {
  kText,          // a text field for a setting
  kChoice,        // a button that turns between two settings' texts
                  // (the choices as shown: "&" before a hot key)
  kSerialPort,    // the COM port button (warns of a port another device holds)
  kSerialDevice,  // the device behind the chosen COM port
  kPortList,      // the serial ports found: choosing one names it as the device
};

// A field's check: called when the edit ends (the event is Enter, leaving
// the field, or kUtilityOk: " &OK " checks every field before it stores);
// returns the field's result (S_ERROR when refused).
using DefaultsCheck = EVENT_CODE (*)(DEFAULTS_WINDOW& window, UI_STRING& field,
                                     const UI_EVENT& event);

struct DefaultsRow {
  const char* prompt;  // right-aligned by its leading blanks
  DefaultsEditor editor;
  const char* key = nullptr;          // the setting a text or choice is stored as
  int width = 10;                     // of the editor, in cells
  int maxLength = 0;                  // of a text
  int writeLength = 32;               // what WriteSetting is given
  std::string (*initial)() = nullptr;  // the text shown at first (settings' value)
  DefaultsCheck check = nullptr;
  std::array<const char*, 2> choices = {nullptr, nullptr};  // of a choice button
  EVENT_CODE value = 0;               // what a button puts
  int lines = 1;
};

// The rows in their order on the window.
std::span<const DefaultsRow> DefaultsRows();

// The checks of the fields, for tests: the directory must exist; the
// extension must begin with "." or hold "*.".
bool DirectoryUsable(const std::string& path);
bool ExtensionUsable(const std::string& text);
// The message refusing a backup folder (a full path where files can be
// made, or the nearest folder above it that is there takes them: the first
// backup makes it), or an empty text.
std::string BackupFolderRefusal(const std::string& folder);
// The message refusing a trace file (empty: no trace; else a full path of a
// file that can be appended to, or made in its folder), or an empty text.
// Nothing is made.
std::string TraceFileRefusal(const std::string& path);

class DEFAULTS_WINDOW : public FORM_WINDOW {
 public:
  DEFAULTS_WINDOW();

  EVENT_CODE Event(const UI_EVENT& event) override;

  // For tests: a row's editor (by the row's index in DefaultsRows), the COM
  // port shown (1 or 2), the ports listed, the mouse port found at opening.
  UI_WINDOW_OBJECT* Editor(std::size_t row) const { return editors_[row]; }
  UI_STRING& Field(std::size_t row) const;
  UI_BUTTON& Button(std::size_t row) const;
  std::int16_t ComPort() const;
  const std::vector<platform::SerialPortInfo>& Ports() const { return ports_; }
  std::int16_t MousePort() const { return mousePort_; }
  // Names a port's device (as choosing it in the list does).
  void ChoosePort(std::size_t index);

  // Reports a text (the message window), for the checks.
  void Report(const std::string& text);

 private:
  void Build();
  void AddRow(const DefaultsRow& row, int line);
  void ToggleSerialPort();
  bool ToggleChoice(EVENT_CODE value);
  void ShowDevice();
  bool Store();
  void Close();
  std::size_t RowOf(DefaultsEditor editor) const;

  std::vector<UI_WINDOW_OBJECT*> editors_;
  std::array<std::string, 2> devices_;       // behind COM1, COM2, as edited
  std::array<std::string, 2> storedDevices_;  // as the settings hold them
  std::vector<platform::SerialPortInfo> ports_;
  std::int16_t mousePort_ = 0;
};

}  // namespace qpt
