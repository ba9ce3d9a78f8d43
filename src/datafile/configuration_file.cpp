#include "datafile/configuration_file.h"

#include "datafile/data_file.h"
#include "rules/configuration.h"
#include "radiodb/item_map.h"
#include "state/state.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace qpt {
namespace {

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

}  // namespace

CONFIGURATION::CONFIGURATION() {
  BuildConfiguration(fields_);
  BuildItemMap(map_, fields_);
}

CONFIGURATION::~CONFIGURATION() {
  if (&qpt::Fields() == &fields_) SetFields(nullptr);
}

void NewConfiguration(FIELD_LIST& fields) {
  changeFlags = static_cast<std::int16_t>(changeFlags & ~kDataChanged);
  ResetToDefaults(fields);
}

int LoadConfiguration(FIELD_LIST& fields, MAPLIST& map, const std::string& path,
                      std::string& message) {
  NewConfiguration(fields);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    message = "ERROR! The File was not found, Please pick again";
    return kDataFileRefused;
  }
  const int result = ReadDataFile(map, path);
  message = LoadMessage(result, path);
  if (result == kDataFileDone) changeFlags = static_cast<std::int16_t>(changeFlags | kDataChanged);
  return result;
}

int KeepDataFileContent(FIELD_LIST& fields, MAPLIST& map) {
  map.FieldsToItems();
  std::string text;
  if (!FormatDataFile(map.GetItemList(), text)) return kDataFileRefused;
  NewConfiguration(fields);
  std::istringstream in(text);
  const int result = ParseDataFile(in, map.GetItemList());
  if (result == kDataFileDone) map.ItemsToFields(kMapDataFileLoad);
  return result;
}

int SaveConfiguration(MAPLIST& map, const std::string& path, SaveCommand command,
                      std::string& message) {
  const int result = WriteDataFile(map, path);
  message = SaveMessage(result, path, command);
  return result;
}

std::string LoadMessage(int result, const std::string& path) {
  if (result == kDataFileDone) return Format("Radio data read from %s.", path.c_str());
  if (result == kDataFileRefused) {
    return Format("ERROR! File does Not match this product, File:%s.", path.c_str());
  }
  return Format("ERROR! Invalid or corrupted Data File: %s.", path.c_str());
}

std::string SaveMessage(int result, const std::string& path, SaveCommand command) {
  if (result == kDataFileDone) return Format("Radio data written to %s.", path.c_str());
  if (command == SaveCommand::kSave) {
    return Format("The Program  failed to map & save the items in %s. It may be a read-only file.",
                  path.c_str());
  }
  return Format("WARNING! The Program  couldn't open %s. It may be a read-only file.",
                path.c_str());
}

}  // namespace qpt
