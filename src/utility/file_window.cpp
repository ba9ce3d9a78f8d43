#include "utility/file_window.h"

#include <fnmatch.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "platform/beep.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "state/state.h"
#include "toolkit/button.h"
#include "toolkit/event_manager.h"
#include "toolkit/fields.h"
#include "toolkit/frame.h"
#include "toolkit/list.h"
#include "toolkit/window_manager.h"

namespace qpt {
namespace {

namespace fs = std::filesystem;

constexpr const char* kForbidden = " +,\\:;<>=|{}()[]'\"";
constexpr int kPathLength = 81;       // FILEPATH: 80 characters
constexpr int kExtensionLength = 7;   // FILEEXT: 6 characters
constexpr int kNameLength = 64;       // the file name field
constexpr std::size_t kOkNameLength = 79;
constexpr std::size_t kPatternLength = 80;
constexpr std::size_t kExtensionPart = 6;
constexpr int kDirectoryWidth = 34;

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// An absolute path in its plain form, without a trailing "/" (but "/").
std::string Normal(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text.empty() ? "/" : text;
}

std::string FilePart(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// What the directory text shows: the end of a long path.
std::string Shown(const std::string& directory) {
  if (directory.size() <= static_cast<std::size_t>(kDirectoryWidth)) return directory;
  return "..." + directory.substr(directory.size() - (kDirectoryWidth - 3));
}

std::unique_ptr<UI_BUTTON> Entry(const std::string& text, EVENT_CODE code) {
  return std::make_unique<UI_BUTTON>(0, 0, 1, text, code, BTF_PLAIN_TEXT);
}

}  // namespace

std::string WithDefaultExtension(const std::string& name, const std::string& extension) {
  if (name.empty() || FilePart(name).find('.') != std::string::npos) return name;
  return name + extension;
}

bool HasForbiddenCharacter(const std::string& name) {
  return name.find_first_of(kForbidden) != std::string::npos;
}

std::string MaskOf(const std::string& extensionText) {
  std::string mask;
  if (extensionText.find('*') == std::string::npos) mask += '*';
  if (extensionText.find('.') == std::string::npos) mask += '.';
  return mask + extensionText.substr(0, kExtensionPart);
}

std::string ExtensionOf(const std::string& mask) {
  const std::string file = FilePart(mask);
  const std::size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? std::string{} : file.substr(dot, kExtensionPart);
}

FILE_WINDOW::FILE_WINDOW(UI_WINDOW& mainWindow, MAPLIST& map, FileWindowMode mode)
    : FORM_WINDOW(kFileWindowHelp, "File Window", FORM_UTILITY, 15, 4, 58, 14, true),
      readDataFile(ReadDataFile),
      writeDataFile(WriteDataFile),
      mainWindow_(mainWindow),
      map_(map),
      mode_(mode) {
  std::string path;
  std::string extension;
  ReadSetting(kKeyFilePath, path, kPathLength, DefaultFilePath());
  ReadSetting(kKeyFileExt, extension, kExtensionLength, kDefaultFileMask);
  Build();
  FillDrives();
  mask_ = MaskOf(extension);
  extension_ = ExtensionOf(mask_);
  std::error_code ec;
  directory_ = Normal(fs::current_path(ec));
  if (!path.empty()) {
    const std::string start = Normal(fs::absolute(path, ec));
    // A FILEPATH that names no directory leaves the window where it is.
    if (!ec && platform::TheFileSystem().Exists(start) == 0 && fs::is_directory(start, ec)) {
      directory_ = start;
    }
  }
  name_->SetText(mask_);
}

void FILE_WINDOW::Build() {
  Make<UI_BUTTON>(16, 9, 9, " &OK ", kUtilityOk);
  Make<UI_BUTTON>(32, 9, 9, " E&xit ", kUtilityExit);
  constexpr std::uint16_t kLabel = WOF_VIEW_ONLY | WOF_NON_SELECTABLE;
  Make<UI_STRING>(2, 1, 10, "File Name:", -1, kLabel);
  Make<UI_STRING>(2, 2, 10, "Directory:", -1, kLabel);
  Make<UI_STRING>(2, 3, 7, "Drives:", -1, kLabel);
  Make<UI_STRING>(13, 3, 12, "Directories:", -1, kLabel);
  Make<UI_STRING>(35, 3, 6, "Files:", -1, kLabel);
  name_ = Make<UI_STRING>(12, 1, 34, "", kNameLength);
  name_->userFunction = [this](UI_WINDOW_OBJECT&, const UI_EVENT&, EVENT_CODE ccode) {
    if (ccode == L_SELECT) NameEntered();
    return ccode;
  };
  directoryText_ = Make<UI_STRING>(13, 2, kDirectoryWidth, "", 100, kLabel);
  drives_ = Make<UI_VLIST>(2, 4, 8, 4);
  directories_ = Make<UI_VLIST>(13, 4, 19, 4, CompareText);
  files_ = Make<UI_VLIST>(35, 4, 19, 4, CompareText);
  status_ = Make<UI_STATUS_LINE>();
  // The name is what a technician types first.
  SetCurrent(name_);
}

void FILE_WINDOW::FillDrives() {
  roots_ = platform::TheFileSystem().Roots();
  for (const platform::FileRoot& root : roots_) drives_->Add(Entry(root.label, kFileDrive));
}

std::string FILE_WINDOW::FullName(const std::string& name) const {
  if (FilePart(name).empty()) return name;
  const fs::path path(name);
  return Normal(path.is_absolute() ? path : fs::path(directory_) / path);
}

void FILE_WINDOW::Busy(bool busy) {
  if (UI_EVENT_MANAGER* events = EventManager()) {
    events->DeviceState(E_MOUSE, busy ? DM_BUSY : DM_NORMAL);
  }
}

EVENT_CODE FILE_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case S_CREATE:
      Refresh(S_CREATE, "");
      return FORM_WINDOW::Event(event);
    case kUtilityOk:
      Ok();
      return event.type;
    case kUtilityExit: {
      drives_->Destroy();
      directories_->Destroy();
      files_->Destroy();
      UI_EVENT close(S_CLOSE);
      close.data = this;
      Put(close);
      return event.type;
    }
    case kFileDrive:
    case kFileDirectory:
    case kFilePattern:
      Refresh(event.type, event.text);
      return event.type;
    case kFileEntry:
      name_->SetText(event.text);
      return event.type;
    default:
      return FORM_WINDOW::Event(event);
  }
}

bool FILE_WINDOW::Refresh(EVENT_CODE code, const std::string& text) {
  const std::string previous = directory_;
  if (code == kFileDrive) {
    for (const platform::FileRoot& root : roots_) {
      if (root.label == text) directory_ = root.path;
    }
  } else if (code == kFileDirectory) {
    directory_ = Normal(fs::path(directory_) / text);
  } else if (code == kFilePattern) {
    const std::size_t slash = text.find_last_of('/');
    if (slash != std::string::npos) {
      const std::string part = slash == 0 ? "/" : text.substr(0, slash);
      const fs::path where(part);
      directory_ = Normal(where.is_absolute() ? where : fs::path(directory_) / where);
    }
    name_->SetText(FilePart(text));
  }
  std::vector<platform::DirectoryEntry> entries;
  if (!ListDirectory(code, previous, entries)) {
    directory_ = previous;
    return false;
  }
  ShowEntries(entries);
  return true;
}

// Lists the directory the window moved to. A directory that is not there
// leaves the window where it was, as a failed change of directory did; a
// disk error asks to retry. False when the user cancelled.
bool FILE_WINDOW::ListDirectory(EVENT_CODE code, const std::string& previous,
                                std::vector<platform::DirectoryEntry>& entries) {
  for (;;) {
    Busy(true);
    const int err = platform::TheFileSystem().List(directory_, entries);
    Busy(false);
    if (err == 0) return true;
    int critical = platform::CriticalErrorCode(err, false);
    if (critical == platform::kCriticalNone) {
      if (code == kFileDrive && err == ENOENT) {
        critical = platform::kCriticalUnknownDrive;  // a medium taken away
      } else if (directory_ != previous) {
        directory_ = previous;  // no such directory: stay, silently
        continue;
      } else {
        critical = platform::kCriticalReadFault;
      }
    }
    UI_WINDOW_MANAGER* wm = WindowManager();
    if (wm == nullptr || !wm->AskQuestion(platform::CriticalErrorText(critical) + "\n" + directory_)) {
      return false;
    }
  }
}

void FILE_WINDOW::ShowEntries(const std::vector<platform::DirectoryEntry>& entries) {
  directoryText_->SetText(Shown(directory_));
  directories_->Destroy();
  files_->Destroy();
  if (directory_ != "/") directories_->Add(Entry("..", kFileDirectory));
  for (const platform::DirectoryEntry& e : entries) {
    if (e.directory && e.name.front() != '.') directories_->Add(Entry(e.name, kFileDirectory));
  }
  std::string pattern = name_->Text();
  if (!HasWildcard(pattern)) {
    pattern = mask_;
    name_->SetText(mask_);
  }
  // Data file names match whatever their letter case, as they did on DOS.
  for (const platform::DirectoryEntry& e : entries) {
    if (e.regular && fnmatch(pattern.c_str(), e.name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) {
      files_->Add(Entry(e.name, kFileEntry));
    }
  }
}

void FILE_WINDOW::NameEntered() {
  std::string text = name_->Text();
  if (const std::string with = WithDefaultExtension(text, extension_); with != text) {
    text = with;
    name_->SetText(text);
  }
  if (!text.empty() && HasForbiddenCharacter(text)) {
    if (UI_WINDOW_MANAGER* wm = WindowManager()) {
      wm->ReportError("ERROR! Invalid FileName " + text + ", Please re-enter.");
    }
    return;
  }
  if (text.empty() || HasWildcard(text)) {
    Put(UI_EVENT(kFilePattern, text.substr(0, kPatternLength)));
  } else {
    Put(UI_EVENT(kUtilityOk));
  }
}

void FILE_WINDOW::Ok() {
  const std::string name = name_->Text().substr(0, kOkNameLength);
  if (name.empty() || HasWildcard(name)) {
    platform::Beep();
    return;
  }
  const std::string full = FullName(name);
  Busy(true);
  if (mode_ == FileWindowMode::kLoad) {
    Load(name, full);
  } else {
    SaveAs(name, full);
  }
  Busy(false);
}

void FILE_WINDOW::Load(const std::string& name, const std::string& full) {
  UI_WINDOW_MANAGER* wm = WindowManager();
  if (platform::TheFileSystem().Exists(full) == ENOENT) {
    if (wm != nullptr) wm->ReportError(FileNotFoundMessage(full));
    name_->SetText(mask_);
    return;
  }
  bool cancelled = false;
  const int result = WithRetry([&] { return readDataFile(map_, full); }, false, full, cancelled);
  if (cancelled) {
    status_->SetText("");
    return;
  }
  const std::string message = LoadMessage(result, name);
  if (result != kDataFileDone) {
    if (wm != nullptr) wm->ReportError(message);
    return;
  }
  MarkDataChanged();
  platform::Beep();
  status_->SetText(message);
  mainWindow_.Event(UI_EVENT(kFileNameChosen, full));
}

void FILE_WINDOW::SaveAs(const std::string& name, const std::string& full) {
  UI_WINDOW_MANAGER* wm = WindowManager();
  if (platform::TheFileSystem().Exists(full) == 0 &&
      (wm == nullptr ||
       !wm->AskQuestion("WARNING! File: " + name + "   already exists. Overwrite it?"))) {
    return;
  }
  // The main window takes the name even when the writing fails.
  mainWindow_.Event(UI_EVENT(kFileNameChosen, full));
  bool cancelled = false;
  const int result = WithRetry([&] { return writeDataFile(map_, full); }, true, full, cancelled);
  const int error = errno;
  if (result == kDataFileDone) {
    platform::Beep();
    status_->SetText(SaveMessage(result, name, SaveCommand::kSaveAs));
    return;
  }
  status_->SetText("");
  if (!cancelled && wm != nullptr) {
    wm->ReportError(SaveMessage(result, name, SaveCommand::kSaveAs, error,
                                map_.GetItemList().CannotHoldText()));
  }
}

int FILE_WINDOW::WithRetry(const std::function<int()>& call, bool writing,
                           const std::string& full, bool& cancelled) {
  cancelled = false;
  for (;;) {
    errno = 0;
    const int result = call();
    const int critical = result == kDataFileDone ? platform::kCriticalNone
                                                 : platform::CriticalErrorCode(errno, writing);
    if (critical == platform::kCriticalNone) return result;
    UI_WINDOW_MANAGER* wm = WindowManager();
    if (wm == nullptr || !wm->AskQuestion(platform::CriticalErrorText(critical) + "\n" + full)) {
      cancelled = true;
      return result;
    }
  }
}

}  // namespace qpt
