#include "datafile/radio_image.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "fields/field_list.h"
#include "datafile/configuration_scope.h"
#include "radiodb/item_list.h"
#include "radiodb/item_map.h"
#include "rules/common/bands.h"
#include "state/state.h"

namespace qpt {
namespace {

bool HoldsTypeItem(const ITEM_LIST& items) {
  for (std::uint8_t number : RadioTypeItems()) {
    const RADIO_ITEM* item = items.FindItem(number);
    if (item != nullptr && item->GetLength() > 0) return true;
  }
  return false;
}

// The characters of a name that may stand in a file name.
std::string FileNamePart(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      c == '-' || c == '_';
    if (keep) out += c;
  }
  return out;
}

}  // namespace

// Runs work on a configuration of its own holding the items as Radio > Read
// maps them; the program's state is given back afterwards.
namespace {

template <class Work>
auto WithImage(const ITEM_LIST& items, Work work) {
  ConfigurationScope kept;
  CONFIGURATION config;
  newDatabaseFormat = kept.Format();  // building the configuration reset it
  ITEM_LIST& own = config.Map().GetItemList();
  for (const auto& item : items) own.StoreItem(item->GetNumber(), item->Bytes());
  config.Map().ItemsToFields(kCmdRead);
  return work(config);
}

}  // namespace

RadioImage MapRadioImage(const ITEM_LIST& items) {
  return WithImage(items, [&items](CONFIGURATION& config) {
    RadioImage image;
    const FIELD_LIST& fields = config.Fields();
    if (const FI_CHOICE* type = fields.FindAs<FI_CHOICE>("radioType")) {
      image.radioTypeCode = type->GetEnumCode(0);
      image.radioType = RadioTypeName(*type);
      image.typeKnown =
          HoldsTypeItem(items) && BandOfRadioTypeCode(image.radioTypeCode).has_value();
    }
    if (const FI_INTEGER* esn = fields.FindAs<FI_INTEGER>("esn")) image.esn = esn->GetStoredValue(0);
    for (const auto& entry : config.Map().Entries()) {
      const bool esnEntry = entry->field != nullptr && entry->field->Identifier() == "esn";
      if (esnEntry && items.FindItem(entry->itemNumber) != nullptr) image.esnKnown = true;
    }
    if (const FI_STRING* serial = fields.FindAs<FI_STRING>("chassisSrlNum")) {
      image.chassisSerial = serial->GetValue(0);
    }
    return image;
  });
}

int SaveRadioImage(const ITEM_LIST& items, const std::string& path) {
  return WithImage(items, [&path](CONFIGURATION& config) { return WriteDataFile(config.Map(), path); });
}

std::string RadioTypeName(const FI_CHOICE& radioType) {
  return RadioTypeName(radioType.GetEnumString(0), radioType.GetEnumCode(0));
}

std::string RadioTypeName(std::string_view choiceText, std::int32_t code) {
  const auto band = BandOfRadioTypeCode(code);
  if (!band) return choiceText.empty() ? "an unknown radio type" : std::string(choiceText);
  const std::string model(choiceText.substr(0, choiceText.find('(')));
  char text[96];
  std::snprintf(text, sizeof text, "%s (%d-%d MHz)", model.c_str(), band->lowest / 1'000'000,
                band->highest / 1'000'000);
  return text;
}

std::string NewBackupPath(const std::string& folder, const RadioImage& image, std::time_t when,
                          std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  const std::string serial = FileNamePart(image.chassisSerial);
  std::string name = image.esnKnown && image.esn != 0 ? "ESN" + std::to_string(image.esn)
                     : !serial.empty() && serial != "0" ? "SN" + serial
                                                        : "radio";
  char stamp[32] = "";
  if (const std::tm* local = std::localtime(&when)) {
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", local);
  }
  name += stamp;
  const std::filesystem::path dir(folder);
  for (int n = 1; n < 1000; ++n) {
    const std::filesystem::path path = dir / (name + (n > 1 ? "-" + std::to_string(n) : "") + ".dat");
    if (!std::filesystem::exists(path, ec)) return path.string();
  }
  error = "too many backups of this radio at this time";
  return {};
}

}  // namespace qpt
