#include "cli/fleet_register.h"

#include <ctime>
#include <filesystem>
#include <sstream>

#include "datafile/csv_text.h"
#include "fields/field_editor.h"
#include "platform/regular_file.h"

namespace qpt::cli {
namespace {

constexpr std::size_t kColumns = 12;
// A register of a hundred thousand radios.
constexpr std::size_t kLargestRegister = 64 << 20;

std::vector<std::string> Fields(const RegisterLine& l) {
  return {l.time,     l.port,     l.radioType,  l.esn,    l.chassisSerial, l.table,
          l.row,      l.identity, l.dataSha256, l.backup, l.result,        l.message};
}

RegisterLine LineOf(const std::vector<std::string>& f) {
  return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11]};
}

// Two values of a field agree when they are the same number, or else the
// same text ("025" is 25, as the field would take it).
bool SameValue(const std::string& a, const std::string& b) {
  const auto x = ParseNumber(a);
  const auto y = ParseNumber(b);
  if (x && y) return *x == *y;
  return a == b;
}

}  // namespace

const char* RegisterHeader() {
  return "time,port,radio_type,esn,chassis_serial,table,row,identity,data_sha256,backup,result,"
         "message\n";
}

std::string RegisterText(const RegisterLine& line) { return CsvLine(Fields(line)); }

std::string RegisterTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  return text;
}

std::vector<RegisterLine> ReadRegister(const std::string& path, std::vector<std::string>& warnings) {
  std::string text;
  switch (platform::ReadRegularFile(path, kLargestRegister, text)) {
    case platform::FileRead::kRead:
      break;
    case platform::FileRead::kMissing:
      return {};
    default:
      warnings.push_back("the register " + path + " cannot be read; it is taken as empty");
      return {};
  }
  std::vector<CsvRecord> records;
  std::string error;
  if (!ParseCsv(text, records, error)) {
    // A quote left open swallows the lines after it: read what comes before.
    warnings.push_back("the register " + path + " " + error);
  }
  std::vector<RegisterLine> lines;
  for (const CsvRecord& r : records) {
    if (r.fields.size() == kColumns && r.fields[0] == "time") continue;  // a header
    if (r.fields.size() != kColumns) {
      warnings.push_back("the register " + path + " line " + std::to_string(r.line) +
                         " is not a line of a register; it is left out");
      continue;
    }
    lines.push_back(LineOf(r.fields));
  }
  return lines;
}

std::map<std::string, std::string> IdentityValues(const std::string& identity) {
  std::map<std::string, std::string> values;
  std::istringstream words(identity);
  for (std::string word; words >> word;) {
    const std::size_t eq = word.find('=');
    if (eq != std::string::npos) values[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return values;
}

bool SameIdentity(const std::string& registered,
                  const std::map<std::string, std::string>& given) {
  const auto values = IdentityValues(registered);
  for (const auto& [name, value] : given) {
    const auto it = values.find(name);
    if (it == values.end() || !SameValue(it->second, value)) return false;
  }
  return true;
}

std::string RegisterTableName(const std::string& tablePath) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(tablePath, ec);
  return ec ? tablePath : absolute.lexically_normal().string();
}

RowRecord RecordOf(const std::vector<RegisterLine>& lines, const std::string& table,
                   const std::map<std::string, std::string>& identity) {
  RowRecord record;
  for (const RegisterLine& line : lines) {
    if (line.table != table || line.row.empty() || !SameIdentity(line.identity, identity)) continue;
    if (line.result == kResultProgrammed) {
      record.done = &line;
    } else {
      record.failed = &line;
    }
  }
  return record;
}

}  // namespace qpt::cli
