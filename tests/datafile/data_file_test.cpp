#include "datafile/data_file.h"
#include "radiodb/item_list.h"
#include "state/state.h"
#include "support/bounded_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace qpt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Items = std::map<std::uint16_t, Bytes>;

const std::string kHeaders =
    std::string("f0000055137333130DF\r\n") + '\0' + "f0000043032303139\r\n" + '\0';

// One record line as the writer makes it, for building inputs.
std::string Line(std::uint8_t item, std::uint8_t seq, const Bytes& data, char letter = 'f',
                 int checksumError = 0) {
  char hex[4];
  std::string line(1, letter);
  int sum = item + seq + static_cast<int>(data.size());
  auto put = [&](int b) {
    std::snprintf(hex, sizeof hex, "%02X", b & 0xFF);
    line += hex;
  };
  put(item);
  put(seq);
  put(static_cast<int>(data.size()));
  for (std::uint8_t b : data) {
    put(b);
    sum += b;
  }
  put(-sum + checksumError);
  return line + "\r\n";
}

std::string Message(std::uint8_t item, const Bytes& data) {
  std::string text;
  for (std::size_t at = 0, seq = 0; at < data.size(); at += 32, seq = seq == 127 ? 1 : seq + 1) {
    const Bytes part(data.begin() + static_cast<long>(at),
                     data.begin() + static_cast<long>(std::min(at + 32, data.size())));
    text += Line(item, static_cast<std::uint8_t>(seq), part);
  }
  return text + '\0';
}

Bytes Count(std::size_t n, int start = 0) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(start + i);
  return b;
}

Items Contents(const ITEM_LIST& list) {
  Items items;
  for (const auto& item : list) {
    const auto bytes = item->Bytes();
    items[item->GetNumber()] = Bytes(bytes.begin(), bytes.end());
  }
  return items;
}

ITEM_LIST ListOf(const std::vector<std::pair<std::uint16_t, Bytes>>& items) {
  ITEM_LIST list;
  for (const auto& [number, bytes] : items) {
    auto item = std::make_unique<RADIO_ITEM>(number, static_cast<int>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), item->GetDataPtr());
    list.AddItem(std::move(item));
  }
  return list;
}

std::string Format(const ITEM_LIST& list) {
  std::string text;
  EXPECT_TRUE(FormatDataFile(list, text));
  return text;
}

TEST(DataFileFormat, HeadersAloneForAnEmptyItemList) {
  EXPECT_EQ(Format(ITEM_LIST{}), kHeaders);
}

TEST(DataFileFormat, OneLineARecordAndAByteZeroAMessage) {
  EXPECT_EQ(Format(ListOf({{5, {0x01, 0x02, 0x03}}})),
            kHeaders + "f050003010203F2\r\n" + '\0');
}

TEST(DataFileFormat, LongItemsAreCutIntoRecordsOf32Bytes) {
  const std::string text = Format(ListOf({{7, Count(70)}}));
  std::istringstream in(text.substr(kHeaders.size()));
  std::vector<std::string> heads;
  for (std::string line; std::getline(in, line);) heads.push_back(line.substr(0, 7));
  EXPECT_EQ(heads, (std::vector<std::string>{"f070020", "f070120", "f070206", std::string(1, '\0')}));
  EXPECT_EQ(text.back(), '\0');
}

TEST(DataFileFormat, EmptyItemsLeaveNoTrace) {
  EXPECT_EQ(Format(ListOf({{3, {}}, {5, {0x01, 0x02, 0x03}}, {9, {}}})),
            kHeaders + "f050003010203F2\r\n" + '\0');
}

TEST(DataFileFormat, AnItemTooLongForAMessageIsRefused) {
  // Also an item the codec could still write but not read back.
  for (std::size_t length : {std::size_t{4094}, std::size_t{4095}, std::size_t{4096}}) {
    std::string text = "untouched";
    EXPECT_FALSE(FormatDataFile(ListOf({{1, {1}}, {2, Count(length)}}), text)) << length;
    EXPECT_EQ(text, "untouched");
  }
}

TEST(DataFileRead, WhatIsWrittenReadsBack) {
  // The longest item takes 128 records: the sequence wraps from 127 to 1.
  const ITEM_LIST written = ListOf({{43, Count(6, 0xF0)}, {5, {1, 2, 3}}, {7, Count(70)},
                                    {137, Count(kMaxDataFileItemLength, 9)}, {2, {0}}});
  std::istringstream in(Format(written));
  ITEM_LIST read = ListOf({{99, {1}}});  // emptied first
  EXPECT_EQ(ParseDataFile(in, read), kDataFileDone);
  EXPECT_EQ(Contents(read), Contents(written));
  std::vector<std::uint16_t> order;
  for (const auto& item : read) order.push_back(item->GetNumber());
  EXPECT_EQ(order, (std::vector<std::uint16_t>{43, 5, 7, 137, 2}));
}

struct ReadCase {
  const char* name;
  std::string text;
  int result;
  Items items;  // what the item list holds afterwards
};

TEST(DataFileRead, FaultsAndOddities) {
  const std::string product = Message(0, {'Q', '7', '3', '1', '0'});
  const std::string version = Message(0, {'0', '2', '0', '1'});
  const std::string item5 = Message(5, {1, 2, 3});
  const ReadCase cases[] = {
      {"empty file", "", kDataFileHeaderUnreadable, {}},
      {"not a record", "hello world\r\n", kDataFileHeaderUnreadable, {}},
      {"first line another letter", Line(0, 0, {'Q', '7', '3', '1', '0'}, 'g') + '\0' + version,
       kDataFileHeaderUnreadable, {}},
      {"product header alone", product, kDataFileHeaderUnreadable, {}},
      {"another product", Message(0, {'Q', '7', '3', '1', '1'}) + version + item5,
       kDataFileRefused, {}},
      {"a longer product name", Message(0, {'Q', '7', '3', '1', '0', '-', '3'}) + version + item5,
       kDataFileDone, {{5, {1, 2, 3}}}},
      {"major version 03", product + Message(0, {'0', '3', '0', '1'}) + item5, kDataFileRefused, {}},
      {"minor version 02", product + Message(0, {'0', '2', '0', '2'}) + item5, kDataFileRefused, {}},
      {"version 0100", product + Message(0, {'0', '1', '0', '0'}) + item5, kDataFileDone,
       {{5, {1, 2, 3}}}},
      {"line feeds only, blanks, tabs",
       "f0000055137333130DF\n" + std::string(1, '\0') + "  f0000043032303139\n" + '\0' +
           "\tf05 00 03 01 02 03 F2\n" + '\0' + "\n\n",
       kDataFileDone, {{5, {1, 2, 3}}}},
      {"a bad checksum later", kHeaders + item5 + Line(6, 0, {9}, 'f', 1) + '\0',
       106, {{5, {1, 2, 3}}}},
      {"an unchecked record (sequence bit 7)", kHeaders + Line(6, 0x80, {9}, 'f', 1) + '\0',
       kDataFileDone, {{6, {9}}}},
      {"another letter later", kHeaders + item5 + Line(6, 0, {9}, 'g') + '\0', 105,
       {{5, {1, 2, 3}}}},
      {"a skipped sequence number", kHeaders + Line(6, 0, Count(32)) + Line(6, 2, {1}) + '\0',
       107, {}},
      {"items mixed in one message", kHeaders + Line(6, 0, Count(32)) + Line(7, 1, {1}) + '\0',
       106, {}},
      {"a record over 32 bytes", kHeaders + Line(6, 0, Count(33)) + '\0', 112, {}},
      {"an empty message", kHeaders + std::string(1, '\0') + item5, kDataFileDone,
       {{5, {1, 2, 3}}}},
      // The same item twice: the second overwrites, growing the item...
      {"repeated item, longer", kHeaders + item5 + Message(5, {7, 7, 7, 7}), kDataFileDone,
       {{5, {7, 7, 7, 7}}}},
      // ...and keeping its longer length when shorter.
      {"repeated item, shorter", kHeaders + item5 + Message(5, {9}), kDataFileDone,
       {{5, {9, 2, 3}}}},
      // Cut short before the byte 0 that closes the last message: the records
      // before the last are kept, and the file is reported as truncated.
      {"truncated last message",
       kHeaders + item5 + Line(8, 0, Count(32)) + Line(8, 1, Count(32, 32)) + Line(8, 2, {1, 2}),
       kDataFileTruncated, {{5, {1, 2, 3}}, {8, Count(64)}}},
      {"truncated one-record message", kHeaders + item5 + Line(8, 0, {1, 2}), kDataFileTruncated,
       {{5, {1, 2, 3}}}},
      {"cut inside a record", kHeaders + item5 + "f0800", kDataFileTruncated, {{5, {1, 2, 3}}}},
  };
  for (const ReadCase& c : cases) {
    std::istringstream in(c.text);
    ITEM_LIST list;
    EXPECT_EQ(ParseDataFile(in, list), c.result) << c.name;
    EXPECT_EQ(Contents(list), c.items) << c.name;
  }
  ResetState();
}

TEST(DataFileRead, VersionSetsTheDatabaseFormat) {
  const std::string product = Message(0, {'Q', '7', '3', '1', '0'});
  for (const auto& [version, format] :
       {std::pair{"0201", 1}, std::pair{"0101", 0}, std::pair{"0001", 0}}) {
    newDatabaseFormat = 5;
    std::istringstream in(product + Message(0, Bytes(version, version + 4)));
    ITEM_LIST list;
    EXPECT_EQ(ParseDataFile(in, list), kDataFileDone) << version;
    EXPECT_EQ(newDatabaseFormat, format) << version;
  }
  ResetState();
}

class DataFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-datafile-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;
};

TEST_F(DataFileOnDisk, WritesAndReadsAFile) {
  const ITEM_LIST written = ListOf({{5, {1, 2, 3}}, {7, Count(70)}});
  ASSERT_EQ(WriteItemsFile(written, Path("a.dat")), kDataFileDone);
  EXPECT_EQ(Read(Path("a.dat")), Format(written));
  ITEM_LIST read;
  EXPECT_EQ(ReadItemsFile(read, Path("a.dat")), kDataFileDone);
  EXPECT_EQ(Contents(read), Contents(written));
}

// A whole small file, byte for byte: two header messages, then one message
// per item in list order, each record a line ended by CR LF, each message
// closed by a byte 0. Item 43 takes two records; the empty item 9 none.
constexpr char kGoldenBytes[] =
    "f0000055137333130DF\r\n\0"
    "f0000043032303139\r\n\0"
    "f050003010203F2\r\n\0"
    "f2B0020000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1FC5\r\n"
    "f2B010120B3\r\n\0"
    "f890002FF0076\r\n\0";
const std::string kGoldenFile(kGoldenBytes, sizeof kGoldenBytes - 1);  // less the literal's own 0

TEST_F(DataFileOnDisk, GoldenFileIsWrittenAndReadByteForByte) {
  const ITEM_LIST written = ListOf({{5, {1, 2, 3}}, {43, Count(33)}, {9, {}}, {137, {0xFF, 0x00}}});
  ASSERT_EQ(WriteItemsFile(written, Path("golden.dat")), kDataFileDone);
  EXPECT_EQ(Read(Path("golden.dat")), kGoldenFile);

  std::ofstream(Path("other.dat"), std::ios::binary) << kGoldenFile;
  ITEM_LIST read;
  ASSERT_EQ(ReadItemsFile(read, Path("other.dat")), kDataFileDone);
  EXPECT_EQ(Contents(read), (Items{{5, {1, 2, 3}}, {43, Count(33)}, {137, {0xFF, 0x00}}}));
  std::vector<std::uint16_t> order;
  for (const auto& item : read) order.push_back(item->GetNumber());
  EXPECT_EQ(order, (std::vector<std::uint16_t>{5, 43, 137}));
}

// A name that is no regular file is never read, so that nothing waits on a
// pipe or reads an endless device; nor is a file larger than any data file.
TEST_F(DataFileOnDisk, WhatIsNoRegularFileIsNotRead) {
  const std::string path = Path("x.dat");
  const struct Case {
    const char* what;
    std::function<void()> make;
    int result;
  } cases[] = {
      {"a directory", [&] { std::filesystem::create_directory(path); }, kDataFileNotRegular},
      {"a pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, kDataFileNotRegular},
      {"a link to endless zeros", [&] { std::filesystem::create_symlink("/dev/zero", path); },
       kDataFileNotRegular},
      {"a file larger than any data file",
       [&] { std::ofstream(path) << std::string(kMaxDataFileBytes + 1, ' '); }, kDataFileTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(path);
    c.make();
    const std::string outcome = test::WithinSeconds(10, [&] {
      ITEM_LIST read = ListOf({{5, {1}}});
      const int result = ReadItemsFile(read, path);
      return std::to_string(result) + (read.empty() ? "" : " items kept");
    });
    EXPECT_EQ(outcome, std::to_string(c.result));
  }
}

// Serves text, then fails as a file does on a read error (the file stream
// reports it by throwing from underflow; the istream turns that into badbit).
class FailingAfter : public std::streambuf {
 public:
  explicit FailingAfter(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

TEST(DataFileRead, AReadErrorIsNotTheEndOfTheFile) {
  // The error strikes where a message could begin: the items before stay,
  // but the file was not read whole.
  FailingAfter source(kHeaders + Message(5, {1, 2, 3}));
  std::istream in(&source);
  ITEM_LIST list;
  EXPECT_EQ(ParseDataFile(in, list), kDataFileTruncated);
  EXPECT_EQ(Contents(list), (Items{{5, {1, 2, 3}}}));
}

TEST_F(DataFileOnDisk, AMissingFileIsRefused) {
  ITEM_LIST read = ListOf({{5, {1}}});
  EXPECT_EQ(ReadItemsFile(read, Path("none.dat")), kDataFileRefused);
  EXPECT_TRUE(read.empty());
}

TEST_F(DataFileOnDisk, AnItemTooLongKeepsTheFileThatWasThere) {
  const ITEM_LIST first = ListOf({{5, {1, 2, 3}}});
  ASSERT_EQ(WriteItemsFile(first, Path("a.dat")), kDataFileDone);
  const std::string before = Read(Path("a.dat"));
  EXPECT_EQ(WriteItemsFile(ListOf({{6, {1}}, {7, Count(4096)}}), Path("a.dat")), kDataFileRefused);
  EXPECT_EQ(Read(Path("a.dat")), before);
}

TEST_F(DataFileOnDisk, AnUnwritablePlaceIsRefused) {
  EXPECT_EQ(WriteItemsFile(ListOf({{5, {1}}}), Path("missing/a.dat")), kDataFileRefused);
}

}  // namespace
}  // namespace qpt
