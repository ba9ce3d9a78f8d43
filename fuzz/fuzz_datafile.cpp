// LAYER qpt_datafile
// Feeds arbitrary bytes to the data file reader, and what it reads without
// fault to the map list, as a load does. Beyond not crashing: such a file,
// written out again, must read back to the very same items. And a file that
// loads is a fixed point: what the program saves of it loads back to the
// very same fields, and saving those gives the very same bytes again, unless
// the load refused a value with a message. (The first save may differ from
// the input: a value is written as the program writes it.) Only a file that
// holds every item its save writes need come back: a number whose item is
// missing loads as 0, which not every number's coding can write (no ident
// gives the own number 0).
#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "datafile/field_dump.h"
#include "fields/headless_screen.h"
#include "radiodb/item_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace {

bool SameItems(const qpt::ITEM_LIST& a, const qpt::ITEM_LIST& b) {
  auto ia = a.begin();
  auto ib = b.begin();
  for (; ia != a.end() && ib != b.end(); ++ia, ++ib) {
    if ((*ia)->GetNumber() != (*ib)->GetNumber()) return false;
    const auto x = (*ia)->Bytes();
    const auto y = (*ib)->Bytes();
    if (!std::equal(x.begin(), x.end(), y.begin(), y.end())) return false;
  }
  return ia == a.end() && ib == b.end();
}

struct Program {
  Program() {
    qpt::SetScreen(&screen);
    data = std::make_unique<qpt::CONFIGURATION>();
  }
  qpt::HeadlessScreen screen;
  std::unique_ptr<qpt::CONFIGURATION> data;
};

// What Save writes for the fields.
std::string Save(qpt::MAPLIST& map) {
  map.FieldsToItems();
  std::string text;
  if (!qpt::FormatDataFile(map.GetItemList(), text)) std::abort();
  return text;
}

// File > Load of a text, up to mapping the items; false when the reader
// refuses it.
bool Parse(Program& program, const std::string& text) {
  qpt::NewConfiguration(program.data->Fields());
  std::istringstream in(text);
  return qpt::ParseDataFile(in, program.data->Map().GetItemList()) == qpt::kDataFileDone;
}

void Map(Program& program) { program.data->Map().ItemsToFields(qpt::kCmdLoad); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first line in which two dumps differ, for the report.
void ReportDifference(const std::string& first, const std::string& second) {
  const auto a = Lines(first), b = Lines(second);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "(none)";
    const std::string y = i < b.size() ? b[i] : "(none)";
    if (x == y) continue;
    std::fprintf(stderr, "load, save, load changed a field: %s -> %s\n", x.c_str(), y.c_str());
    return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Program program;
  qpt::MAPLIST& map = program.data->Map();
  program.screen.Clear();

  if (!Parse(program, std::string(reinterpret_cast<const char*>(bytes), size))) return 0;
  std::string text;
  if (!qpt::FormatDataFile(map.GetItemList(), text)) std::abort();
  std::istringstream again(text);
  qpt::ITEM_LIST back;
  if (qpt::ParseDataFile(again, back) != qpt::kDataFileDone) std::abort();
  if (!SameItems(map.GetItemList(), back)) std::abort();
  std::set<std::uint16_t> held;
  for (const auto& item : map.GetItemList()) held.insert(item->GetNumber());
  Map(program);

  // A value the load refused with a message need not come back.
  const bool refused = !program.screen.Messages().empty();
  const std::string loaded = qpt::DumpFields(program.data->Fields());
  const std::string saved = Save(map);
  bool whole = true;
  for (const auto& item : map.GetItemList()) {
    whole = whole && (item->GetLength() == 0 || held.contains(item->GetNumber()));
  }
  if (!Parse(program, saved)) std::abort();
  Map(program);
  if (refused || !whole) return 0;
  const std::string reloaded = qpt::DumpFields(program.data->Fields());
  if (reloaded != loaded) {
    ReportDifference(loaded, reloaded);
    std::abort();
  }
  if (Save(map) != saved) std::abort();
  program.screen.Clear();
  return 0;
}
