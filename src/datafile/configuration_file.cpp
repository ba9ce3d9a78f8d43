#include "datafile/configuration_file.h"

#include "datafile/data_file.h"
#include "forms/configuration_rules.h"
#include "radiodb/item_map.h"
#include "shell/state.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>

namespace qpt {
namespace {

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

}  // namespace

CONFIGURATION::CONFIGURATION() {
  BuildConfiguration(fields_);
  BuildItemMap(map_, fields_);
}

CONFIGURATION::~CONFIGURATION() {
  if (&Fields() == &fields_) SetFields(nullptr);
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
  if (result == kDataFileRefused) {
    message = Format("ERROR! File does Not match this product, File:%s.", path.c_str());
  } else if (result != kDataFileDone) {
    message = Format("ERROR! Invalid or corrupted Data File: %s.", path.c_str());
  } else {
    message = Format("Radio data read from %s.", path.c_str());
    changeFlags = static_cast<std::int16_t>(changeFlags | kDataChanged);
  }
  return result;
}

int SaveConfiguration(MAPLIST& map, const std::string& path, SaveCommand command,
                      std::string& message) {
  const int result = WriteDataFile(map, path);
  if (result == kDataFileDone) {
    message = Format("Radio data written to %s.", path.c_str());
  } else if (command == SaveCommand::kSave) {
    message = Format("The Program  failed to map & save the items in %s. It may be a read-only file.",
                     path.c_str());
  } else {
    message = Format("WARNING! The Program  couldn't open %s. It may be a read-only file.",
                     path.c_str());
  }
  return result;
}

}  // namespace qpt
