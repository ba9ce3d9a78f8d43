#include "link/program_report.h"

#include <cstdio>

#include "datafile/radio_image.h"
#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "radiodb/map_list.h"
#include "settings/settings_keys.h"

namespace qpt {
namespace {

// Items named one by one in the text of differences; the rest are counted.
// Five keep the message box within the screen.
constexpr std::size_t kDifferencesNamed = 5;

std::string Items(int n) { return std::to_string(n) + (n == 1 ? " item" : " items"); }

std::string Hex(std::uint8_t byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
  return text;
}

std::string DifferenceLine(const ItemDifference& d, const MAPLIST& map) {
  std::string line = "item " + std::to_string(d.number) + ": ";
  if (d.readLength < d.length) {
    line += "read back " + std::to_string(d.readLength) + " of its " + std::to_string(d.length) +
            " bytes";
  } else {
    line += std::to_string(d.differing) + " of " + std::to_string(d.length) + " bytes differ";
  }
  if (d.read) {
    line += " (byte " + std::to_string(d.firstOffset) + ": wrote " + Hex(d.wrote) + ", read " +
            Hex(*d.read) + ")";
  }
  const std::vector<std::string> fields = FieldsOfItem(map, d.number);
  if (!fields.empty()) line += "; it carries " + Join(fields);
  return line;
}

}  // namespace

namespace {

const FI_BASE* MappedField(const MAPLIST& map, std::string_view id) {
  for (const auto& entry : map.Entries()) {
    if (entry->field != nullptr && entry->field->Identifier() == id) return entry->field;
  }
  return nullptr;
}

}  // namespace

const FI_CHOICE* RadioTypeField(const MAPLIST& map) {
  const FI_BASE* field = MappedField(map, "radioType");
  return field != nullptr ? field->AsChoice() : nullptr;
}

std::string RadioTypeOf(const MAPLIST& map) {
  const FI_CHOICE* type = RadioTypeField(map);
  return type != nullptr ? RadioTypeName(*type) : std::string();
}

std::string EsnOf(const MAPLIST& map) {
  const FI_BASE* field = MappedField(map, "esn");
  const FI_INTEGER* esn = field != nullptr ? field->AsInteger() : nullptr;
  return esn != nullptr ? std::to_string(esn->GetStoredValue(0)) : std::string();
}

ProgramSafety InteractiveSafety() {
  ProgramSafety safety;
  safety.backup = ReadBackupFirst();
  safety.backupFolder = ReadBackupPath();
  safety.ask = true;
  return safety;
}

std::string SummaryLine(const ProgramReport& r) {
  const char* outcome = r.AllWritten()           ? "programmed"
                        : r.PartlyProgrammed() && r.itemsToWrite > 0 ? "partly programmed"
                                                                     : "not programmed";
  const char* verified = r.Verified()                               ? "verified"
                         : r.verifyDone || !r.differences.empty() ? "read-back differs"
                                                                  : "not verified";
  return std::string(outcome) + ": " + (r.radioType.empty() ? "unknown radio type" : r.radioType) +
         ", ESN " + (r.esn.empty() ? "unknown" : r.esn) + ", " +
         (r.itemsToWrite > 0 ? std::to_string(r.itemsWritten) + " of " + Items(r.itemsToWrite)
                             : Items(r.itemsWritten)) +
         " written, " + verified + ", backup " +
         (r.backupFile.empty() ? "none" : r.backupFile);
}

std::string FinishedStatus(const ProgramReport& r) {
  if (!r.differences.empty()) {
    return "ERROR! The read-back differs in " + Items(static_cast<int>(r.differences.size())) + ".";
  }
  return Items(r.itemsWritten) + (r.Verified() ? " written and verified." : " written, not verified.");
}

std::string PartlyProgrammedText(const ProgramReport& r) {
  std::string text = "WARNING! The radio is partly programmed (" + std::to_string(r.itemsWritten) +
                     " of " + Items(r.itemsToWrite) + " written). Program it again";
  if (!r.backupFile.empty()) text += ", or restore it from the backup " + r.backupFile;
  return text + ", before it is used.";
}

std::string DifferencesText(const ProgramReport& r, const MAPLIST& map) {
  if (r.differences.empty()) return {};
  std::string text = "ERROR! What the radio reads back differs from what was written, in " +
                     Items(static_cast<int>(r.differences.size())) + ":";
  for (std::size_t i = 0; i < r.differences.size() && i < kDifferencesNamed; ++i) {
    text += "\n" + DifferenceLine(r.differences[i], map);
  }
  if (r.differences.size() > kDifferencesNamed) {
    text += "\nand " + Items(static_cast<int>(r.differences.size() - kDifferencesNamed)) + " more";
  }
  return text;
}

}  // namespace qpt
