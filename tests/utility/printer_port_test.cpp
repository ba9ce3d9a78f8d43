// PRINTER_PORT: its queue of print files, what it sends the printer poll by
// poll, and the files it deletes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "platform/temp_files.h"
#include "toolkit/event_manager.h"
#include "utility/printer_check.h"
#include "utility/printer_port.h"
#include "utility/printer_stub.h"

namespace qpt::test {
namespace {

bool Exists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

class PrinterPortTest : public ::testing::Test {
 protected:
  void SetUp() override { port_ = StubPort(printer_); }
  void TearDown() override {
    port_.reset();
    for (const std::string& f : files_) ::unlink(f.c_str());
  }

  // A print file of `bytes` bytes ("0123456789..." over and over).
  std::string File(std::size_t bytes, const std::string& title = "T") {
    std::string path;
    std::FILE* f = platform::CreateTempFile(path);
    EXPECT_NE(f, nullptr);
    std::string text = title + "\n";
    while (text.size() < bytes) text += static_cast<char>('0' + text.size() % 10);
    text.resize(bytes);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    files_.push_back(path);
    contents_[path] = text;
    return path;
  }
  EVENT_CODE Queue(const std::string& path) {
    UI_EVENT e = UI_EVENT::Raw(E_PRINTER, kPrinterQueueFile);
    e.text = path;
    return port_->Event(e);
  }
  void PollUntilIdle(int most = 1000) {
    for (int i = 0; i < most && port_->Count() > 0; ++i) port_->Poll();
  }

  StubPrinter* printer_ = nullptr;
  std::unique_ptr<PRINTER_PORT> port_;
  std::vector<std::string> files_;
  std::map<std::string, std::string> contents_;
};

TEST_F(PrinterPortTest, ThirtyTwoFilesWaitAndTheThirtyThirdIsNotTaken) {
  printer_->status = 0;  // switched off: nothing leaves the queue
  for (int i = 0; i < PRINTER_PORT::kQueueSize; ++i) {
    EXPECT_EQ(Queue(File(10)), kPrinterQueueFile) << i;
  }
  const std::string extra = File(10);
  EXPECT_EQ(Queue(extra), S_ERROR);
  EXPECT_EQ(port_->Count(), 32);
  EXPECT_TRUE(Exists(extra));  // not the device's: whoever made it deletes it
}

TEST_F(PrinterPortTest, FilesArePrintedWholeInQueueOrderAndDeleted) {
  const std::string a = File(300, "First"), b = File(20, "Second");
  Queue(a);
  Queue(b);
  PollUntilIdle();
  ASSERT_EQ(printer_->prints.size(), 2u);
  EXPECT_EQ(printer_->prints[0], contents_[a]);
  EXPECT_EQ(printer_->prints[1], contents_[b]);
  EXPECT_EQ(printer_->titles, (std::vector<std::string>{"First", "Second"}));
  EXPECT_FALSE(Exists(a));
  EXPECT_FALSE(Exists(b));
  EXPECT_EQ(port_->WaitMs(), -1);  // nothing more to do
}

TEST_F(PrinterPortTest, APollSendsAtMost128Bytes) {
  Queue(File(300));
  port_->Poll();  // opens the file
  EXPECT_TRUE(port_->FileOpen());
  EXPECT_TRUE(printer_->writes.empty());
  PollUntilIdle();
  EXPECT_EQ(printer_->writes, (std::vector<std::size_t>{128, 128, 44}));
}

TEST_F(PrinterPortTest, APrinterThatTakesLessKeepsTheRestForTheNextPolls) {
  printer_->takeAtMost = 50;
  const std::string a = File(300);
  Queue(a);
  port_->Poll();
  port_->Poll();
  EXPECT_GT(port_->WaitMs(), 0);  // it took less: no asking again at once
  PollUntilIdle();
  ASSERT_EQ(printer_->prints.size(), 1u);
  EXPECT_EQ(printer_->prints[0], contents_[a]);
  for (std::size_t offered : printer_->writes) EXPECT_LE(offered, 128u);
}

TEST_F(PrinterPortTest, TheQueueWaitsForAPrinterThatIsNotReadyWithoutPollingHard) {
  const std::string a = File(200);
  Queue(a);
  for (std::uint8_t status : {std::uint8_t{0}, std::uint8_t(kPrinterReady | platform::kPrinterOutOfPaper),
                              std::uint8_t(kPrinterReady | platform::kPrinterIoError),
                              std::uint8_t(platform::kPrinterSelected)}) {
    printer_->status = status;
    for (int i = 0; i < 5; ++i) port_->Poll();
    EXPECT_FALSE(port_->FileOpen()) << int(status);
    EXPECT_EQ(port_->WaitMs(), PRINTER_PORT::kRetryMs) << int(status);
  }
  EXPECT_TRUE(printer_->prints.empty());
  printer_->status = kPrinterReady;  // switched on while the program runs
  PollUntilIdle();
  ASSERT_EQ(printer_->prints.size(), 1u);
  EXPECT_EQ(printer_->prints[0], contents_[a]);
}

TEST_F(PrinterPortTest, AFileThatCannotBeOpenedIsDeletedAndSkipped) {
  // A name that cannot be opened for reading, yet can be deleted.
  const std::string dangling = platform::PrivateTempDirectory() + "/dangling-" + std::to_string(getpid());
  ASSERT_EQ(::symlink("/nonexistent/print", dangling.c_str()), 0);
  files_.push_back(dangling);
  const std::string good = File(20);
  Queue(dangling);
  Queue(good);
  PollUntilIdle();
  EXPECT_FALSE(Exists(dangling));
  ASSERT_EQ(printer_->prints.size(), 1u);
  EXPECT_EQ(printer_->prints[0], contents_[good]);
}

TEST_F(PrinterPortTest, APrintThatFailsOnTheWayStartsAgainLater) {
  const std::string a = File(300);
  Queue(a);
  port_->Poll();
  printer_->failWrites = true;
  port_->Poll();
  EXPECT_EQ(printer_->aborts, 1);
  EXPECT_EQ(port_->Count(), 1);
  EXPECT_TRUE(Exists(a));
  printer_->failWrites = false;
  PollUntilIdle();
  ASSERT_EQ(printer_->prints.size(), 1u);
  EXPECT_EQ(printer_->prints[0], contents_[a]);
}

TEST_F(PrinterPortTest, AfterEntry31ComesEntry0) {
  for (int i = 0; i < 31; ++i) Queue(File(3));
  PollUntilIdle();
  EXPECT_EQ(port_->Head(), 31);
  const std::string a = File(3), b = File(3);
  Queue(a);
  Queue(b);
  EXPECT_EQ(port_->Entry(31), a);
  EXPECT_EQ(port_->Entry(0), b);
  PollUntilIdle();
  EXPECT_EQ(port_->Head(), 1);
  EXPECT_EQ(printer_->prints.size(), 33u);
}

TEST_F(PrinterPortTest, SwitchedOffItSendsNothing) {
  Queue(File(10));
  port_->Event(UI_EVENT::Raw(E_PRINTER, D_OFF));
  for (int i = 0; i < 5; ++i) port_->Poll();
  EXPECT_EQ(printer_->statusReads, 0);
  EXPECT_EQ(port_->WaitMs(), -1);
  port_->Event(UI_EVENT::Raw(E_PRINTER, D_ON));
  PollUntilIdle();
  EXPECT_EQ(printer_->prints.size(), 1u);
}

TEST_F(PrinterPortTest, GoingAwayItDeletesEveryFileStillQueued) {
  const std::string a = File(300), b = File(10), c = File(10);
  for (const auto& f : {a, b, c}) Queue(f);
  port_->Poll();
  port_->Poll();  // the first is half sent
  port_.reset();
  for (const auto& f : {a, b, c}) EXPECT_FALSE(Exists(f)) << f;
}

TEST_F(PrinterPortTest, TheEventManagerHandsItTheQueuedFiles) {
  UI_EVENT_MANAGER events(nullptr);
  PRINTER_PORT* port = static_cast<PRINTER_PORT*>(events.Add(std::move(port_)));
  const std::string a = File(10);
  UI_EVENT e = UI_EVENT::Raw(E_PRINTER, kPrinterQueueFile);
  e.text = a;
  EXPECT_EQ(events.Event(e), kPrinterQueueFile);
  EXPECT_EQ(FindPrinterPort(&events), port);
  events.Poll();
  events.Poll();
  EXPECT_TRUE(port->FileOpen());
}

TEST(PrinterStatusMessage, EachFaultHasItsMessageInOrder) {
  using platform::kPrinterIoError;
  using platform::kPrinterNotBusy;
  using platform::kPrinterOutOfPaper;
  using platform::kPrinterSelected;
  struct Case {
    std::uint8_t status;
    const char* message;
  } cases[] = {
      {kPrinterReady, nullptr},
      {kPrinterSelected, nullptr},  // only busy: no message, the queue waits
      {kPrinterReady | kPrinterIoError, "ERROR! Printer I/O Error"},
      {kPrinterIoError, "ERROR! Printer I/O Error"},
      {kPrinterNotBusy, "ERROR! Printer not selected"},
      {kPrinterNotBusy | kPrinterOutOfPaper, "ERROR! Printer not selected"},
      {kPrinterReady | kPrinterOutOfPaper, "ERROR! Printer not Ready"},
  };
  for (const Case& c : cases) {
    const char* got = PrinterStatusMessage(c.status);
    EXPECT_STREQ(got != nullptr ? got : "(none)", c.message != nullptr ? c.message : "(none)")
        << "status " << int(c.status);
  }
}

}  // namespace
}  // namespace qpt::test
