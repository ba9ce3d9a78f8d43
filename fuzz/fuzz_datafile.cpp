// LAYER qpt_datafile
// Feeds arbitrary bytes to the data file reader, and what it reads without
// fault to the map list, as a load does. Beyond not crashing: such a file,
// written out again, must read back to the very same items. And once the
// program has saved what it loaded, that file loads and saves again to the
// very same bytes. (The first save may differ from
// the input: a numeric field whose item is missing loads as 0, and the
// packing of such values is the item map's business.)
#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "fields/headless_screen.h"
#include "radiodb/item_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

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

// Whether the items hold every item the map reads: a numeric field whose item
// is missing loads as 0, which its packing need not keep.
bool HoldsEveryMappedItem(qpt::MAPLIST& map) {
  for (const auto& entry : map.Entries()) {
    if (map.GetItemList().FindItem(entry->itemNumber) == nullptr) return false;
  }
  return true;
}

// What Save writes for the fields.
std::string Save(qpt::MAPLIST& map) {
  map.FieldsToItems();
  std::string text;
  if (!qpt::FormatDataFile(map.GetItemList(), text)) std::abort();
  return text;
}

// Load of a file the program wrote: it must read whole.
void Load(Program& program, const std::string& text) {
  qpt::NewConfiguration(program.data->Fields());
  std::istringstream in(text);
  if (qpt::ParseDataFile(in, program.data->Map().GetItemList()) != qpt::kDataFileDone) {
    std::abort();
  }
  program.data->Map().ItemsToFields(qpt::kMapDataFileLoad);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Program program;
  qpt::MAPLIST& map = program.data->Map();
  qpt::NewConfiguration(program.data->Fields());
  program.screen.Clear();

  std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
  if (qpt::ParseDataFile(in, map.GetItemList()) != qpt::kDataFileDone) return 0;
  std::string text;
  if (!qpt::FormatDataFile(map.GetItemList(), text)) std::abort();
  std::istringstream again(text);
  qpt::ITEM_LIST back;
  if (qpt::ParseDataFile(again, back) != qpt::kDataFileDone) std::abort();
  if (!SameItems(map.GetItemList(), back)) std::abort();

  const bool whole = HoldsEveryMappedItem(map);
  map.ItemsToFields(qpt::kMapDataFileLoad);
  if (!whole) return 0;
  const std::string saved = Save(map);
  Load(program, saved);
  if (Save(map) != saved) std::abort();
  program.screen.Clear();
  return 0;
}
