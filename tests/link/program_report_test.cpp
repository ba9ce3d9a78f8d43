// The account a program run gives: the summary line scripts read, and the
// text of the items that read back otherwise than written.
#include "link/program_report.h"

#include <gtest/gtest.h>

#include "link_harness.h"

namespace qpt::test {
namespace {

ProgramReport Report(int toWrite, int written, bool started, bool verified, std::string backup) {
  ProgramReport r;
  r.radioType = "Q7310-3XX (136-174 MHz)";
  r.esn = "4660";
  r.itemsToWrite = toWrite;
  r.itemsWritten = written;
  r.writingStarted = started;
  r.verifyDone = verified;
  r.backupFile = std::move(backup);
  return r;
}

TEST(ProgramSummary, OneLineSaysWhatWasDone) {
  ProgramReport differs = Report(94, 94, true, true, "/b/ESN4660-1.dat");
  differs.differences.push_back({74, 2, 2, 1, 1, 0x3C, std::uint8_t{0x3D}});
  ProgramReport unknown;
  const std::pair<ProgramReport, std::string> cases[] = {
      {Report(94, 94, true, true, "/b/ESN4660-1.dat"),
       "programmed: Q7310-3XX (136-174 MHz), ESN 4660, 94 of 94 items written, verified, backup "
       "/b/ESN4660-1.dat"},
      {Report(94, 94, true, false, ""),
       "programmed: Q7310-3XX (136-174 MHz), ESN 4660, 94 of 94 items written, not verified, "
       "backup none"},
      {Report(94, 19, true, false, "/b/x.dat"),
       "partly programmed: Q7310-3XX (136-174 MHz), ESN 4660, 19 of 94 items written, not "
       "verified, backup /b/x.dat"},
      {Report(94, 0, false, false, "/b/x.dat"),
       "not programmed: Q7310-3XX (136-174 MHz), ESN 4660, 0 of 94 items written, not verified, "
       "backup /b/x.dat"},
      {differs,
       "programmed: Q7310-3XX (136-174 MHz), ESN 4660, 94 of 94 items written, read-back "
       "differs, backup /b/ESN4660-1.dat"},
      {unknown,
       "not programmed: unknown radio type, ESN unknown, 0 items written, not verified, backup "
       "none"},
  };
  for (const auto& [report, line] : cases) EXPECT_EQ(SummaryLine(report), line);
}

TEST(ProgramSummary, TheDifferencesNameFiveItemsAndCountTheRest) {
  SmallMap small;  // items 2, 5 and 9 carry f0, f1 and f2
  ProgramReport r;
  for (std::uint16_t n = 1; n <= 7; ++n) {
    ItemDifference d{n, 4, 4, 1, 0, 0x10, std::uint8_t{0x11}};
    if (n == 2) d = {2, 6, 3, 3, 3, 0x00, std::nullopt};  // read back short
    r.differences.push_back(d);
  }
  EXPECT_EQ(DifferencesText(r, small.map),
            "ERROR! What the radio reads back differs from what was written, in 7 items:\n"
            "item 1: 1 of 4 bytes differ (byte 0: wrote 10, read 11)\n"
            "item 2: read back 3 of its 6 bytes; it carries f0\n"
            "item 3: 1 of 4 bytes differ (byte 0: wrote 10, read 11)\n"
            "item 4: 1 of 4 bytes differ (byte 0: wrote 10, read 11)\n"
            "item 5: 1 of 4 bytes differ (byte 0: wrote 10, read 11); it carries f1\n"
            "and 2 items more");
  EXPECT_EQ(DifferencesText(ProgramReport{}, small.map), "");
}

TEST(ItemComparison, EveryByteWrittenMustReadBackAsWritten) {
  const std::vector<std::uint8_t> written{1, 2, 3, 4};
  struct Case {
    std::vector<std::uint8_t> read;
    int differing;  // 0: no difference
    int first;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 0, -1},
      {{1, 2, 3, 4, 9}, 0, -1},  // what the radio holds beyond is not compared
      {{1, 2, 7, 4}, 1, 2},
      {{0, 2, 3, 0}, 2, 0},
      {{1, 2}, 2, 2},  // short
      {{}, 4, 0},
  };
  for (const Case& c : cases) {
    const auto d = CompareItem(9, written, c.read);
    ASSERT_EQ(d.has_value(), c.differing != 0) << c.read.size();
    if (!d) continue;
    EXPECT_EQ(d->differing, c.differing);
    EXPECT_EQ(d->firstOffset, c.first);
    EXPECT_EQ(d->wrote, written[static_cast<std::size_t>(c.first)]);
    EXPECT_EQ(d->read.has_value(), static_cast<std::size_t>(c.first) < c.read.size());
  }
}

}  // namespace
}  // namespace qpt::test
