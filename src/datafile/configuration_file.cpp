#include "datafile/configuration_file.h"

#include "datafile/data_file.h"
#include "datafile/field_dump.h"
#include "datafile/dump_text.h"
#include "platform/file_system.h"
#include "fields/field_screen.h"
#include "fields/text_format.h"
#include "rules/configuration.h"
#include "radiodb/item_map.h"
#include "state/state.h"

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace qpt {

CONFIGURATION::CONFIGURATION() {
  BuildConfiguration(fields_);
  BuildItemMap(map_, fields_);
  NoteDataKept(fields_);
}

CONFIGURATION::~CONFIGURATION() {
  if (&qpt::Fields() == &fields_) SetFields(nullptr);
  ForgetDataKept(fields_);
}

std::string FileNotFoundMessage(const std::string& path) {
  return "ERROR! The File " + path + " was not found, Please pick again";
}

void NewConfiguration(FIELD_LIST& fields) {
  ClearDataChanged();
  ResetToDefaults(fields);
  NoteDataKept(fields);
}

namespace {
// The dump each field list held when it was last kept, by list: a
// configuration of its own (the backup before programming, a batch run) keeps
// apart from the program's.
struct KeptDumps {
  std::mutex lock;
  std::unordered_map<const FIELD_LIST*, std::string> dumps;
};
KeptDumps& Kept() {
  static KeptDumps kept;
  return kept;
}
}  // namespace

void NoteDataKept(const FIELD_LIST& fields) {
  std::string dump = DumpFields(fields);
  KeptDumps& kept = Kept();
  const std::lock_guard hold(kept.lock);
  kept.dumps[&fields] = std::move(dump);
}

void ForgetDataKept(const FIELD_LIST& fields) {
  KeptDumps& kept = Kept();
  const std::lock_guard hold(kept.lock);
  kept.dumps.erase(&fields);
}

bool UnsavedChanges(const FIELD_LIST& fields) {
  const std::string dump = DumpFields(fields);
  KeptDumps& kept = Kept();
  const std::lock_guard hold(kept.lock);
  const auto it = kept.dumps.find(&fields);
  return it == kept.dumps.end() || it->second != dump;
}

int LoadConfiguration(FIELD_LIST& fields, MAPLIST& map, const std::string& path,
                      std::string& message) {
  NewConfiguration(fields);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    message = FileNotFoundMessage(path);
    return kDataFileRefused;
  }
  const int result = ReadDataFile(map, path);
  message = LoadMessage(result, path);
  if (result == kDataFileDone) MarkDataChanged();
  return result;
}

int KeepDataFileContent(FIELD_LIST& fields, MAPLIST& map) {
  map.FieldsToItems();
  if (!map.GetItemList().HoldsAsPacked()) {
    ShowFieldError("ERROR! %s", map.GetItemList().CannotHoldText().c_str());
    return kDataFileCannotHold;
  }
  std::string text;
  if (!FormatDataFile(map.GetItemList(), text)) return kDataFileRefused;
  NewConfiguration(fields);
  std::istringstream in(text);
  const int result = ParseDataFile(in, map.GetItemList());
  if (result == kDataFileDone) map.ItemsToFields(kCmdLoad);
  return result;
}

bool IsRadioIdentity(const MAPLIST& map, const FI_BASE& item) {
  bool mapped = false;
  for (const auto& entry : map.Entries()) {
    if (entry->field != &item) continue;
    if ((entry->flags & MAP_IDENTITY) == 0) return false;
    mapped = true;
  }
  return mapped;
}

int SaveConfiguration(MAPLIST& map, const std::string& path, SaveCommand command,
                      std::string& message) {
  errno = 0;
  const int result = WriteDataFile(map, path);
  message = SaveMessage(result, path, command, errno, map.GetItemList().CannotHoldText());
  return result;
}

namespace {

std::string InUseMessage(const std::string& name) {
  return FormatText("ERROR! %s is in use: another program has it open for saving.", name.c_str());
}

}  // namespace

std::string LoadMessage(int result, const std::string& path) {
  const std::string name = ShownName(path);
  if (result == kDataFileDone) return FormatText("Radio data read from %s.", name.c_str());
  if (result == kDataFileRefused) {
    return FormatText("ERROR! File does Not match this product, File:%s.", name.c_str());
  }
  if (result == kDataFileNotRegular) {
    return FormatText("ERROR! %s is not a data file: it is not a regular file.", name.c_str());
  }
  if (result == kDataFileInUse) return InUseMessage(name);
  if (result == kDataFileTooLarge) {
    return FormatText("ERROR! %s is not a data file: it is larger than %zu bytes.", name.c_str(),
                      kMaxDataFileBytes);
  }
  return FormatText("ERROR! Invalid or corrupted Data File: %s.", name.c_str());
}

std::string SaveMessage(int result, const std::string& path, SaveCommand command, int error,
                        std::string_view cannotHold) {
  const std::string name = ShownName(path);
  if (result == kDataFileDone) return FormatText("Radio data written to %s.", name.c_str());
  if (result == kDataFileInUse) return InUseMessage(name);
  if (result == kDataFileCannotHold) {
    return FormatText("ERROR! Nothing was written to %s: %.*s.", name.c_str(),
                      static_cast<int>(cannotHold.size()), cannotHold.data());
  }
  // Why, when the system said; else the old guess.
  std::string why = error != 0 ? ": " + platform::FileErrorReason(error, true) + "."
                               : ". It may be a read-only file.";
  if (result == kDataFileNotRegular) why = ": it is not a regular file.";
  if (command == SaveCommand::kSave) {
    return FormatText("The Program  failed to map & save the items in %s%s", name.c_str(),
                      why.c_str());
  }
  return FormatText("WARNING! The Program  couldn't open %s%s", name.c_str(), why.c_str());
}

}  // namespace qpt
