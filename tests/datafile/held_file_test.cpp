#include "datafile/held_file.h"
#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "fields/headless_screen.h"
#include "platform/file_lock.h"
#include "state/state.h"
#include "support/run_qpt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qpt {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

using test::ReadFile;

// a.dat of the defaults in a fresh directory; this program holds data files
// for saving, waiting a fifth of a second for another holder.
class HeldFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    SetScreen(&screen_);
    data_ = std::make_unique<CONFIGURATION>();
    char name[] = "/tmp/qpt-held-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    path_ = (dir_ / "a.dat").string();
    ASSERT_EQ(WriteDataFile(data_->Map(), path_), kDataFileDone);
    HoldDataFilesForSaving(milliseconds(200));
  }
  void TearDown() override {
    StopHoldingDataFiles();
    data_.reset();
    SetScreen(nullptr);
    fs::remove_all(dir_);
    ResetState();
  }
  // Whether another program could take the file now.
  bool FreeForAnother() {
    platform::FileLock other;
    return platform::LockFile(path_, milliseconds(0), other) == platform::LockResult::kLocked;
  }

  HeadlessScreen screen_;
  std::unique_ptr<CONFIGURATION> data_;
  fs::path dir_;
  std::string path_;
};

TEST_F(HeldFile, AFileLoadedOrSavedIsHeldUntilLetGo) {
  ASSERT_TRUE(FreeForAnother());
  ASSERT_EQ(ReadDataFile(data_->Map(), path_), kDataFileDone);
  EXPECT_FALSE(FreeForAnother());
  // Saving puts a new file in its place: that one is held.
  ASSERT_EQ(WriteDataFile(data_->Map(), path_), kDataFileDone);
  EXPECT_FALSE(FreeForAnother());
  // Loading and saving it again does not wait for itself.
  EXPECT_EQ(ReadDataFile(data_->Map(), path_), kDataFileDone);
  EXPECT_EQ(WriteDataFile(data_->Map(), path_), kDataFileDone);
  // Save As elsewhere holds the new file and lets go of the old.
  const std::string other = (dir_ / "b.dat").string();
  ASSERT_EQ(WriteDataFile(data_->Map(), other), kDataFileDone);
  EXPECT_TRUE(FreeForAnother());
  platform::FileLock probe;
  EXPECT_EQ(platform::LockFile(other, milliseconds(0), probe), platform::LockResult::kBusy);
  ReleaseHeldDataFile();
  EXPECT_EQ(platform::LockFile(other, milliseconds(0), probe), platform::LockResult::kLocked);
}

TEST_F(HeldFile, AFileAnotherProgramHoldsIsRefusedAfterTheWait) {
  platform::FileLock another;
  ASSERT_EQ(platform::LockFile(path_, milliseconds(0), another), platform::LockResult::kLocked);
  const std::string before = ReadFile(path_);
  std::string message;
  EXPECT_EQ(LoadConfiguration(data_->Fields(), data_->Map(), path_, message), kDataFileInUse);
  EXPECT_EQ(message, "ERROR! " + path_ + " is in use: another program has it open for saving.");
  EXPECT_EQ(SaveConfiguration(data_->Map(), path_, SaveCommand::kSave, message), kDataFileInUse);
  EXPECT_EQ(message, "ERROR! " + path_ + " is in use: another program has it open for saving.");
  EXPECT_EQ(ReadFile(path_), before);
  // A program that only reads data files is never held up.
  StopHoldingDataFiles();
  EXPECT_EQ(ReadDataFile(data_->Map(), path_), kDataFileDone);
}

}  // namespace
}  // namespace qpt
