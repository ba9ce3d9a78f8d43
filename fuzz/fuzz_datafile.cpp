// LAYER qpt_datafile
// Feeds arbitrary bytes to the data file reader. Beyond not crashing: a file
// that reads without fault, written out again, must read back to the very
// same items.
#include "datafile/data_file.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  qpt::ITEM_LIST items;
  if (qpt::ParseDataFile(in, items) != qpt::kDataFileDone) return 0;
  std::string text;
  if (!qpt::FormatDataFile(items, text)) std::abort();
  std::istringstream again(text);
  qpt::ITEM_LIST back;
  if (qpt::ParseDataFile(again, back) != qpt::kDataFileDone) std::abort();
  if (!SameItems(items, back)) std::abort();
  return 0;
}
