#include "datafile/data_file.h"

#include "datafile/configuration_file.h"
#include "datafile/held_file.h"
#include "datafile/product_check.h"
#include "platform/replace_file.h"
#include "codec/link_message.h"
#include "radiodb/item_list.h"
#include "radiodb/map_list.h"
#include "platform/file_lock.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <sstream>

namespace qpt {
namespace {

constexpr std::size_t kHeaderChars = 32;  // at most this much of a header counts

bool WriteFileMessage(std::ostream& out, std::uint8_t item,
                      std::span<const std::uint8_t> bytes) {
  LINK_MESSAGE message;
  message.kind = kKindFileRecord;
  message.parameter = item;
  if (!SetMessageData(message, bytes)) return false;
  if (!WriteMessage(message, out, kFileTerminator)) return false;
  if (!bytes.empty()) out.put(kFileEndChar);
  return true;
}

std::span<const std::uint8_t> TextBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reads one header message; its text, or false when it is unreadable.
bool ReadHeader(std::istream& in, std::string& text) {
  LINK_MESSAGE message;
  message.kind = kKindFileRecord;
  if (ReadMessage(message, in, kFileEndChar) != kReadMore) return false;
  const auto bytes = message.Bytes();
  text.assign(bytes.begin(), bytes.begin() + std::min(bytes.size(), kHeaderChars));
  return true;
}

int ParseMessages(std::istream& in, ITEM_LIST& items) {
  items.ClearItems();
  std::string product, version;
  if (!ReadHeader(in, product) || !ReadHeader(in, version)) return kDataFileHeaderUnreadable;
  if (!CheckProduct(product, version)) return kDataFileRefused;
  for (;;) {
    // Only blanks left: the file ended where a message may end.
    const int next = SkipBlanks(in, kFileEndChar);
    if (next == kReadEndOfInput) return kDataFileDone;
    if (next == kReadEnd) continue;  // a message with no record
    LINK_MESSAGE message;
    message.kind = kKindFileRecord;
    const int result = ReadMessage(message, in, kFileEndChar);
    if (result == kReadMore || result == kReadEndOfInput) {
      items.StoreItem(static_cast<std::uint16_t>(message.parameter & 0xFF), message.Bytes());
    }
    if (result == kReadEndOfInput) return kDataFileTruncated;
    if (result != kReadMore) return result;
  }
}

}  // namespace

bool FormatDataFile(const ITEM_LIST& items, std::string& text) {
  std::ostringstream out;
  WriteFileMessage(out, 0, TextBytes(kProductTag));
  WriteFileMessage(out, 0, TextBytes(kDatabaseVersion));
  for (const auto& item : items) {
    if (item->GetLength() == 0) continue;
    if (item->GetLength() > kMaxDataFileItemLength) return false;
    if (!WriteFileMessage(out, static_cast<std::uint8_t>(item->GetNumber()), item->Bytes())) {
      return false;
    }
  }
  text = out.str();
  return true;
}

int ParseDataFile(std::istream& in, ITEM_LIST& items) {
  const int result = ParseMessages(in, items);
  // A read error looks like the end of the file to the reader: the file was
  // not read whole, whatever the messages before it said.
  if (result == kDataFileDone && in.bad()) return kDataFileTruncated;
  return result;
}

int WriteItemsFile(const ITEM_LIST& items, const std::string& path, platform::FileLock* keep) {
  errno = 0;  // the results below are no faults of the disk
  if (!items.HoldsAsPacked()) return kDataFileCannotHold;
  if (platform::IsOtherThanRegularFile(path)) return kDataFileNotRegular;
  std::string text;
  if (!FormatDataFile(items, text)) return kDataFileRefused;
  return platform::ReplaceFile(path, text, keep) ? kDataFileDone : kDataFileRefused;
}

int ReadItemsFile(ITEM_LIST& items, const std::string& path) {
  items.ClearItems();
  std::string text;
  switch (platform::ReadRegularFile(path, kMaxDataFileBytes, text)) {
    case platform::FileRead::kRead:
      break;
    case platform::FileRead::kNotRegular:
      return kDataFileNotRegular;
    case platform::FileRead::kTooLarge:
      return kDataFileTooLarge;
    case platform::FileRead::kMissing:
    case platform::FileRead::kFailed:
      return kDataFileRefused;
  }
  std::istringstream in(text);
  return ParseDataFile(in, items);
}

int WriteDataFile(MAPLIST& map, const std::string& path) {
  platform::FileLock lock;
  if (!LockForSaving(path, lock)) return kDataFileInUse;
  map.FieldsToItems();
  platform::FileLock saved;  // the new file, locked before it takes the old one's place
  const int result =
      WriteItemsFile(map.GetItemList(), path, HoldingDataFiles() ? &saved : nullptr);
  if (result == kDataFileDone) {
    KeepHeld(path, saved);
    NoteDataKept(Fields());
  }
  return result;
}

int ReadDataFile(MAPLIST& map, const std::string& path) {
  platform::FileLock lock;
  if (!LockForSaving(path, lock)) return kDataFileInUse;
  const int result = ReadItemsFile(map.GetItemList(), path);
  if (result == kDataFileDone) {
    map.ItemsToFields(kCmdLoad);
    KeepHeld(path, lock);
    NoteDataKept(Fields());
  }
  return result;
}

}  // namespace qpt
