// The status bits of the two kinds of printer, and the temporary files the
// prints are made in.
#include <gtest/gtest.h>
#include <linux/lp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/temp_files.h"

namespace qpt::platform {
namespace {

constexpr std::uint8_t kReady = kPrinterNotBusy | kPrinterSelected;

TEST(LpStatusBits, TheDriversLinesBecomeTheStatusBits) {
  struct Case {
    int lp;
    std::uint8_t bits;
    const char* what;
  } cases[] = {
      {LP_PBUSY | LP_PSELECD | LP_PERRORP, kReady, "on line, idle"},
      {LP_PSELECD | LP_PERRORP, kPrinterSelected, "busy: its inverted line reads low"},
      {LP_PBUSY | LP_PERRORP, kPrinterNotBusy, "off line"},
      {LP_PBUSY | LP_PSELECD | LP_PERRORP | LP_POUTPA, kReady | kPrinterOutOfPaper, "no paper"},
      {LP_PBUSY | LP_PSELECD, kReady | kPrinterIoError, "error line low"},
      {0, kPrinterIoError, "nothing connected"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LpStatusBits(c.lp), c.bits) << c.what;
    EXPECT_EQ(PrinterReady(LpStatusBits(c.lp)), c.bits == kReady) << c.what;
  }
}

TEST(CupsStatusBits, StateAndReasonsBecomeTheStatusBits) {
  struct Case {
    bool found;
    int state;
    bool accepting;
    std::vector<std::string> reasons;
    std::uint8_t bits;
    const char* what;
  } cases[] = {
      {true, kCupsIdle, true, {"none"}, kReady, "idle"},
      {true, kCupsProcessing, true, {}, kReady, "printing others' jobs still takes ours"},
      {false, 0, false, {}, kPrinterIoError, "no such queue or no server"},
      {true, kCupsStopped, true, {"paused"}, kPrinterNotBusy, "stopped"},
      {true, kCupsIdle, false, {}, kPrinterNotBusy, "refusing jobs"},
      {true, kCupsIdle, true, {"offline-report"}, kReady, "a report is no fault"},
      {true, kCupsIdle, true, {"offline"}, kPrinterNotBusy, "off line"},
      {true, kCupsIdle, true, {"media-empty-error"}, kReady | kPrinterOutOfPaper, "paper out"},
      {true, kCupsIdle, true, {"media-needed"}, kReady | kPrinterOutOfPaper, "paper needed"},
      {true, kCupsIdle, true, {"media-low-warning"}, kReady, "a warning is no fault"},
      {true, kCupsIdle, true, {"toner-empty-error", "none"}, kReady | kPrinterIoError, "error"},
      {true, kCupsStopped, true, {"media-jam-error"}, kPrinterNotBusy | kPrinterIoError,
       "stopped on a jam"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CupsStatusBits(c.found, c.state, c.accepting, c.reasons), c.bits) << c.what;
  }
}

TEST(OpenPrinter, APathIsAParallelDeviceAndANameAQueue) {
  EXPECT_EQ(OpenPrinter("/dev/lp1")->Name(), "/dev/lp1");
  EXPECT_EQ(OpenPrinter("Office")->Name(), "Office");
  // A device that is not there answers as a printer with an I/O error.
  EXPECT_EQ(OpenPrinter("/nonexistent/lp9")->Status(), kPrinterIoError);
  EXPECT_FALSE(OpenPrinter("/nonexistent/lp9")->Begin("x"));
}

TEST(TempFiles, EachFileIsNewPrivateAndInTheProgramsOwnDirectory) {
  const std::string& dir = PrivateTempDirectory();
  ASSERT_FALSE(dir.empty());
  struct stat st{};
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::string a, b;
  std::FILE* fa = CreateTempFile(a);
  std::FILE* fb = CreateTempFile(b);
  ASSERT_NE(fa, nullptr);
  ASSERT_NE(fb, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind(dir + "/", 0), 0u) << a;
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Open for reading and writing.
  EXPECT_EQ(std::fputs("xy", fa), 1);
  std::rewind(fa);
  EXPECT_EQ(std::fgetc(fa), 'x');
  std::fclose(fa);
  std::fclose(fb);
  ::unlink(a.c_str());
  ::unlink(b.c_str());
}

TEST(TempFiles, ADirectoryThatRefusesFilesGivesNone) {
  SetTempDirectory("/nonexistent/qpt");
  std::string path = "stale";
  EXPECT_EQ(CreateTempFile(path), nullptr);
  EXPECT_EQ(path, "");
  SetTempDirectory("");
  std::FILE* f = CreateTempFile(path);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  ::unlink(path.c_str());
}

}  // namespace
}  // namespace qpt::platform
