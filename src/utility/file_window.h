// FILE_WINDOW: where the user picks a data file to load or names the file to
// save as. It shows the roots a user can reach (the drives list: "/", "~"
// for the home directory, mounted removable media), the directories of the
// directory it is in and the data files there; checks the typed name; asks
// before overwriting; then reads or writes the data file and tells the main
// window the file's full name. Disk errors (a medium missing, write
// protected, refusing) are shown from the critical-error table with a
// retry.
//
// The window keeps the directory it is in as its own: the program's current
// directory (where the settings file is) never changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/form_window.h"
#include "platform/file_system.h"
#include "utility/utility_codes.h"

namespace qpt {

class MAPLIST;
class UI_STRING;
class UI_VLIST;
class UI_STATUS_LINE;

inline constexpr EVENT_CODE kFileDrive = 10053;       // a drives list entry
inline constexpr EVENT_CODE kFileDirectory = 10054;   // a directories list entry
inline constexpr EVENT_CODE kFileEntry = 10055;       // a files list entry
inline constexpr EVENT_CODE kFilePattern = 10056;     // a pattern typed into the name
inline constexpr std::int16_t kFileWindowHelp = 5;

enum class FileWindowMode { kLoad, kSaveAs };

// The file name rules: the default extension added when a name has no dot;
// whether a name holds a character a data file name may not (blank and
// + , \ : ; < > = | { } ( ) [ ] ' ").
std::string WithDefaultExtension(const std::string& name, const std::string& extension);
bool HasForbiddenCharacter(const std::string& name);
// The search mask from the FILEEXT text ("*.dat" from ".dat", "dat" or
// "*.dat"), and its extension part (".dat").
std::string MaskOf(const std::string& extensionText);
std::string ExtensionOf(const std::string& mask);

class FILE_WINDOW : public FORM_WINDOW {
 public:
  // `mainWindow` receives kFileNameChosen with the full name.
  FILE_WINDOW(UI_WINDOW& mainWindow, MAPLIST& map, FileWindowMode mode);

  EVENT_CODE Event(const UI_EVENT& event) override;

  // How data files are read and written (ReadDataFile, WriteDataFile); a
  // failed call leaves its errno.
  std::function<int(MAPLIST&, const std::string&)> readDataFile;
  std::function<int(MAPLIST&, const std::string&)> writeDataFile;

  // For tests: the directory the window is in, the mask, the objects.
  const std::string& Directory() const { return directory_; }
  const std::string& Mask() const { return mask_; }
  UI_STRING& NameField() { return *name_; }
  UI_VLIST& Drives() { return *drives_; }
  UI_VLIST& Directories() { return *directories_; }
  UI_VLIST& Files() { return *files_; }
  UI_STATUS_LINE& Status() { return *status_; }
  // The full name that a name typed here stands for.
  std::string FullName(const std::string& name) const;

 private:
  void Build();
  void FillDrives();
  // Moves (drive, directory, pattern) and lists again; false when a disk
  // error was cancelled and nothing changed.
  bool Refresh(EVENT_CODE code, const std::string& text);
  bool ListDirectory(EVENT_CODE code, const std::string& previous,
                     std::vector<platform::DirectoryEntry>& entries);
  void ShowEntries(const std::vector<platform::DirectoryEntry>& entries);
  void NameEntered();
  void Ok();
  void Load(const std::string& name, const std::string& full);
  void SaveAs(const std::string& name, const std::string& full);
  // Runs a read or write of `full`, asking to retry on a disk error.
  // Returns its result; `cancelled` when the user gave up on a disk error.
  int WithRetry(const std::function<int()>& call, bool writing, const std::string& full,
                bool& cancelled);
  void Busy(bool busy);

  UI_WINDOW& mainWindow_;
  MAPLIST& map_;
  FileWindowMode mode_;
  std::string mask_;
  std::string extension_;
  std::string directory_;
  std::vector<platform::FileRoot> roots_;
  UI_STRING* name_ = nullptr;
  UI_STRING* directoryText_ = nullptr;
  UI_VLIST* drives_ = nullptr;
  UI_VLIST* directories_ = nullptr;
  UI_VLIST* files_ = nullptr;
  UI_STATUS_LINE* status_ = nullptr;
};

}  // namespace qpt
