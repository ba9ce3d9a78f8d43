// LAYER qpt_datafile
// Feeds arbitrary text to the comma-separated text reader, as the fleet
// table and the register are read. Beyond not crashing: a refusal says why,
// records start on lines that go up, every record kept has a field that is
// not blank, and the records written again field by field read back to the
// same fields.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/csv_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<qpt::CsvRecord> records;
  std::string error;
  if (!qpt::ParseCsv(text, records, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  int line = 0;
  // A first record of its own, so that no field of the input's stands at the
  // start of the text, where a byte order mark is skipped.
  std::string again = "first\n";
  for (const qpt::CsvRecord& record : records) {
    if (record.line <= line || record.fields.empty()) std::abort();
    line = record.line;
    bool blank = true;
    for (const std::string& field : record.fields) {
      blank = blank && field.find_first_not_of(" \t") == std::string::npos;
    }
    if (blank) std::abort();
    again += qpt::CsvLine(record.fields);
  }
  std::vector<qpt::CsvRecord> back;
  if (!qpt::ParseCsv(again, back, error) || back.size() != records.size() + 1) std::abort();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (back[i + 1].fields != records[i].fields) std::abort();
  }
  return 0;
}
