// Comma-separated text as spreadsheets write and read it: the table of a
// fleet's radios and the register of the radios programmed. A field in
// double quotes may hold commas, line ends and quotes (doubled).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qpt {

struct CsvRecord {
  int line = 0;  // the line of the text it starts on, from 1
  std::vector<std::string> fields;
};

// Splits text into records. A record ends at a line end (LF or CR LF)
// outside quotes; a line of nothing but blanks and commas (as spreadsheets
// write below a table) holds no record. A UTF-8 byte order mark at the start
// is skipped. False, with the line and the reason in
// error, when a quoted field is not closed or a closing quote is followed by
// anything but blanks and a comma or the line end.
bool ParseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error);

// A field as ParseCsv reads it back: in quotes (doubled inside) when it holds
// a comma, a quote, a line end, or blanks at either end; else as it is.
std::string CsvField(std::string_view text);
// The fields joined by commas, with a line end.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace qpt
