// Data files: one radio's database image as text records of the record codec
// (letter "f", a DOS line end after each record, a byte 0 after each
// message): the product header "Q7310", the version header "0201", then one
// message per item of the item list, in list order.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace qpt {

class ITEM_LIST;
class MAPLIST;
namespace platform {
class FileLock;
}

// Results of the readers and writers.
inline constexpr int kDataFileDone = 0;
// Cannot open the file, another product or version, or an item too long.
inline constexpr int kDataFileRefused = -1;
inline constexpr int kDataFileHeaderUnreadable = 106;  // first or second message
// The file ends inside a message (it was cut short), or a read error stopped
// the reading before its end.
inline constexpr int kDataFileTruncated = 107;
// A name that is not a regular file (a directory, pipe or device), which is
// never read or written, and a file larger than any data file, which is not
// read.
inline constexpr int kDataFileNotRegular = -2;
inline constexpr int kDataFileTooLarge = -3;
// Another program holds the file for saving (held_file.h) and did not let
// go of it in time.
inline constexpr int kDataFileInUse = -4;
// The fields hold a value that their items cannot carry so that it reads
// back the same (ITEM_LIST::CannotHoldText says which): nothing is written.
inline constexpr int kDataFileCannotHold = -5;
// Any other result is the record codec's fault code (105, 106, 107, 112) of
// the first faulty message.

// The longest item a data file carries. A message may be written with up to
// 4 095 bytes, but the reader refuses one of 4 094 or more; a file must read
// back, so the writer keeps to what the reader takes.
inline constexpr int kMaxDataFileItemLength = 4093;
// The largest data file read: the writer's largest (all 256 item numbers at
// kMaxDataFileItemLength bytes, about 2.5 MB) with room to spare.
inline constexpr std::size_t kMaxDataFileBytes = 4 << 20;

// The whole text of a data file holding items. False, and text unchanged,
// when an item is longer than kMaxDataFileItemLength.
bool FormatDataFile(const ITEM_LIST& items, std::string& text);

// Reads a data file's messages into items (emptied first), checking the
// product and version (CheckProduct, which sets newDatabaseFormat). Items of
// the messages before a fault stay in the list; a message cut short by the
// end of the file is kept without its last record, and the result says the
// file was truncated; so does a read error.
int ParseDataFile(std::istream& in, ITEM_LIST& items);

// FormatDataFile to the file at path, which is replaced only when every byte
// was written: on any failure the file that was there is left as it was.
// Items packed from a value they cannot hold give kDataFileCannotHold.
// When keep is given, the new file is locked before it takes the old one's
// place, and keep holds it.
int WriteItemsFile(const ITEM_LIST& items, const std::string& path,
                   platform::FileLock* keep = nullptr);
// ParseDataFile of the file at path: kDataFileRefused when it cannot be
// opened or read, kDataFileNotRegular or kDataFileTooLarge without reading
// it (nothing waits on a pipe).
int ReadItemsFile(ITEM_LIST& items, const std::string& path);

// Save: FieldsToItems, then WriteItemsFile of the map list's items.
// Load: ReadItemsFile into the map list's items, then ItemsToFields as a
// data file load (identity fields untouched) when all was read. Where the
// program holds data files for saving (held_file.h), both first get hold of
// the file, or give kDataFileInUse.
int WriteDataFile(MAPLIST& map, const std::string& path);
int ReadDataFile(MAPLIST& map, const std::string& path);

}  // namespace qpt
