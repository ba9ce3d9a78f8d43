// LAYER qpt_datafile
// Feeds arbitrary text to the dump line parser, as `qpt set` takes it from
// the command line or a file. Beyond not crashing: any text quoted reads back
// to itself, and a line that parses gives the same assignment when written
// again with its value quoted.
#include "datafile/dump_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void QuotedReadsBack(std::string_view text) {
  std::string back, error;
  if (!qpt::UnquoteText(qpt::QuoteText(text), back, error) || back != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  QuotedReadsBack(text);

  qpt::DUMP_LINE line;
  std::string error;
  if (!qpt::ParseDumpLine(text, line, error)) {
    if (error.empty()) std::abort();  // a refusal says why
    return 0;
  }
  if (line.quoted) QuotedReadsBack(line.value);
  std::string again = line.name;
  if (line.rows) again += ".rows";
  if (line.row >= 0) again += "[" + std::to_string(line.row) + "]";
  again += " = " + (line.quoted ? qpt::QuoteText(line.value) : line.value);
  qpt::DUMP_LINE reparsed;
  if (!qpt::ParseDumpLine(again, reparsed, error)) std::abort();
  if (reparsed.name != line.name || reparsed.row != line.row || reparsed.rows != line.rows ||
      reparsed.value != line.value || reparsed.quoted != line.quoted) {
    std::abort();
  }
  return 0;
}
