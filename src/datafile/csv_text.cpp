#include "datafile/csv_text.h"

namespace qpt {
namespace {

// A line of nothing but blanks and commas, as spreadsheets write below a
// table.
bool Blank(const std::vector<std::string>& fields) {
  for (const std::string& f : fields) {
    if (f.find_first_not_of(" \t") != std::string::npos) return false;
  }
  return true;
}

}  // namespace

bool ParseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<CsvRecord> out;
  CsvRecord record{1, {}};
  std::string field;
  int line = 1;
  bool quoted = false;     // inside a quoted field
  bool closed = false;     // a quoted field has just been closed
  int quoteLine = 0;
  const auto endRecord = [&] {
    record.fields.push_back(std::move(field));
    field.clear();
    if (!Blank(record.fields)) out.push_back(std::move(record));
    record = CsvRecord{line, {}};
    closed = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
        closed = true;
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == ',') {
      record.fields.push_back(std::move(field));
      field.clear();
      closed = false;
    } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      if (c == '\r') ++i;
      ++line;
      endRecord();
    } else if (closed && (c == ' ' || c == '\t')) {
      continue;
    } else if (closed) {
      error = "line " + std::to_string(line) +
              ": a closing quote must be followed by a comma or the end of the line";
      return false;
    } else if (c == '"' && field.find_first_not_of(" \t") == std::string::npos) {
      field.clear();  // blanks before an opening quote are not part of the field
      quoted = true;
      quoteLine = line;
    } else {
      field += c;
    }
  }
  if (quoted) {
    error = "line " + std::to_string(quoteLine) + ": a quoted field is not closed";
    return false;
  }
  if (!field.empty() || !record.fields.empty() || closed) endRecord();
  records = std::move(out);
  return true;
}

std::string CsvField(std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                        text.back() == ' ' || text.back() == '\t'));
  if (!quote) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\n";
}

}  // namespace qpt
