// The print grid file and the print file made from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/temp_files.h"
#include "utility/print_grid.h"

namespace qpt {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

std::string Padded(std::string text) {
  text.resize(kGridColumns, ' ');
  return text;
}

TEST(PrintGrid, StartsAsTwoHundredBlankLinesEndedByLineFeedAndReturn) {
  PRINT_GRID grid;
  ASSERT_TRUE(grid.Open());
  std::string blank(kGridColumns, ' ');
  blank += "\n\r";
  std::string expected;
  for (int i = 0; i < kGridLines; ++i) expected += blank;
  std::fflush(nullptr);
  EXPECT_EQ(Contents(grid.FileName()), expected);
  EXPECT_EQ(grid.LastUsedLine(), 0);
}

TEST(PrintGrid, TextsGoWhereTheyStandAndStopAtColumnEightyOrTheirWidth) {
  struct Case {
    int line, column;
    std::string text;
    int width;
    std::string expected;  // the grid line after the write
    const char* what;
  } cases[] = {
      {3, 5, "Prompt", kGridColumns, "     Prompt", "from its column"},
      {4, 70, "a text longer than its field", kGridColumns, std::string(70, ' ') + "a text lon",
       "cut at column 80"},
      {5, 0, std::string(90, 'x'), kGridColumns, std::string(80, 'x'), "at most 80 characters"},
      {6, 10, "block line", 5, std::string(10, ' ') + "block", "at most its width"},
      {199, 0, "last line", kGridColumns, "last line", "line 199 is the grid's last"},
  };
  for (const Case& c : cases) {
    PRINT_GRID grid;
    ASSERT_TRUE(grid.Open());
    grid.Write(c.line, c.column, c.text, c.width);
    EXPECT_EQ(grid.Line(c.line), Padded(c.expected)) << c.what;
    EXPECT_EQ(grid.LastUsedLine(), c.line) << c.what;
  }
}

TEST(PrintGrid, NothingIsWrittenOutsideTheGrid) {
  PRINT_GRID grid;
  ASSERT_TRUE(grid.Open());
  grid.Write(200, 0, "below the grid");
  grid.Write(-1, 0, "above it");
  grid.Write(2, 80, "right of it");
  grid.Write(2, -3, "left of it");
  EXPECT_EQ(grid.LastUsedLine(), 0);
  for (int line : {0, 2, 199}) EXPECT_EQ(grid.Line(line), Padded("")) << line;
}

TEST(PrintGrid, ThePrintFileHoldsTheTitleAndTheLinesUpToTheLastUsed) {
  PRINT_GRID grid;
  ASSERT_TRUE(grid.Open());
  grid.Write(2, 4, "Own Individual Number");
  grid.Write(0, 1, "top");
  const std::string file = grid.WritePrintFile("Unit - Identity");
  ASSERT_FALSE(file.empty());
  const std::string expected = "Unit - Identity\n\r\n\r" + Padded(" top") + "\n\r" + Padded("") +
                               "\n\r" + Padded("    Own Individual Number") + "\n\r\n\n";
  EXPECT_EQ(Contents(file), expected);
  std::remove(file.c_str());
}

TEST(PrintGrid, AnEmptyGridStillPrintsItsFirstLine) {
  PRINT_GRID grid;
  ASSERT_TRUE(grid.Open());
  const std::string file = grid.WritePrintFile(std::string(100, 'T'));
  EXPECT_EQ(Contents(file), std::string(80, 'T') + "\n\r\n\r" + Padded("") + "\n\r\n\n");
  std::remove(file.c_str());
}

TEST(PrintGrid, TheGridIsDeletedWithItAndThePrintFileStays) {
  std::string gridFile, printFile;
  {
    PRINT_GRID grid;
    ASSERT_TRUE(grid.Open());
    gridFile = grid.FileName();
    printFile = grid.WritePrintFile("T");
    EXPECT_TRUE(Exists(gridFile));
  }
  EXPECT_FALSE(Exists(gridFile));
  EXPECT_TRUE(Exists(printFile));
  std::remove(printFile.c_str());
}

TEST(PrintGrid, NoTemporaryFileNoGridAndNoPrintFile) {
  platform::SetTempDirectory("/nonexistent/qpt");
  PRINT_GRID grid;
  EXPECT_FALSE(grid.Open());
  EXPECT_EQ(grid.WritePrintFile("T"), "");
  platform::SetTempDirectory("");
}

}  // namespace
}  // namespace qpt
