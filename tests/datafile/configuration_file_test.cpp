#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "fields/headless_screen.h"
#include "radiodb/sample_configuration.h"
#include "state/state.h"
#include "platform/replace_file.h"
#include "support/run_qpt.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qpt {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

// The values less those of the named fields (single, rows and members).
std::map<std::string, std::string> Without(std::map<std::string, std::string> values,
                                           std::span<const char* const> identifiers) {
  std::erase_if(values, [&](const auto& entry) {
    for (const char* id : identifiers) {
      const std::string& key = entry.first;
      const std::size_t n = std::strlen(id);
      if (key.compare(0, n, id) == 0 && (key.size() == n || key[n] == '[' || key[n] == '.')) {
        return true;
      }
    }
    return false;
  });
  return values;
}

class ConfigurationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    SetScreen(&screen_);
    data_ = std::make_unique<CONFIGURATION>();
    screen_.ClearMessages();
    char name[] = "/tmp/qpt-configuration-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    data_.reset();
    SetScreen(nullptr);
    fs::remove_all(dir_);
    ResetState();
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // The configuration is one of the current database format.
  void SetEveryFieldNonDefault() {
    newDatabaseFormat = 1;
    const auto failed = ApplySettings(data_->Fields(), EveryFieldNonDefault());
    for (const FieldSetting& s : failed) ADD_FAILURE() << "not applied: " << s.identifier;
  }

  HeadlessScreen screen_;
  std::unique_ptr<CONFIGURATION> data_;
  fs::path dir_;
};

TEST_F(ConfigurationFile, EveryFieldSurvivesADataFile) {
  const auto defaults = FieldValues(data_->Fields());
  SetEveryFieldNonDefault();
  const auto before = FieldValues(data_->Fields());
  ASSERT_NE(before, defaults);

  std::string message;
  ASSERT_EQ(SaveConfiguration(data_->Map(), Path("all.dat"), SaveCommand::kSave, message),
            kDataFileDone);
  EXPECT_EQ(message, "Radio data written to " + Path("all.dat") + ".");
  // Load resets every field first, so nothing can survive but what the file holds.
  ASSERT_EQ(LoadConfiguration(data_->Fields(), data_->Map(), Path("all.dat"), message),
            kDataFileDone);
  EXPECT_EQ(message, "Radio data read from " + Path("all.dat") + ".");
  EXPECT_NE(changeFlags & kDataChanged, 0);
  const auto after = FieldValues(data_->Fields());
  EXPECT_EQ(Without(after, IdentityFields()), Without(before, IdentityFields()));
  // A data file load leaves the radio's identity as Load's reset left it.
  for (const char* id : IdentityFields()) {
    EXPECT_EQ(after.at(id), defaults.at(id)) << id;
  }
  for (const auto& m : screen_.Messages()) ADD_FAILURE() << "message: " << m.text;
}

TEST_F(ConfigurationFile, ASaveThatFailsHalfwayKeepsTheOldFile) {
  std::string message;
  ASSERT_EQ(SaveConfiguration(data_->Map(), Path("a.dat"), SaveCommand::kSave, message), 0);
  const std::string before = ReadFile(Path("a.dat"));
  SetEveryFieldNonDefault();

  // The disk fills up after the first kilobyte.
  rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int saveResult = SaveConfiguration(data_->Map(), Path("a.dat"), SaveCommand::kSave, message);
  const int saveAsResult =
      SaveConfiguration(data_->Map(), Path("a.dat"), SaveCommand::kSaveAs, message);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(saveResult, kDataFileRefused);
  EXPECT_EQ(saveAsResult, kDataFileRefused);
  EXPECT_EQ(message,
            "WARNING! The Program  couldn't open " + Path("a.dat") + ": File too large.");
  EXPECT_EQ(ReadFile(Path("a.dat")), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A failed save says what the system said, in the words of the file
// window's disk errors where it has them.
TEST_F(ConfigurationFile, AFailedSaveSaysWhy) {
  const std::string file = Path("a.dat");
  const struct Case {
    const char* what;
    std::string path;
    int writeFails;  // errno of a stubbed write, or 0
    SaveCommand command;
    std::string message;
  } cases[] = {
      {"no such directory", Path("none/a.dat"), 0, SaveCommand::kSave,
       "The Program  failed to map & save the items in " + Path("none/a.dat") +
           ": No such file or directory."},
      {"a full disk", file, ENOSPC, SaveCommand::kSave,
       "The Program  failed to map & save the items in " + file +
           ": The disk is full, make room or choose another place."},
      {"a full disk, Save As", file, ENOSPC, SaveCommand::kSaveAs,
       "WARNING! The Program  couldn't open " + file +
           ": The disk is full, make room or choose another place."},
      {"a disk that fails", file, EIO, SaveCommand::kSave,
       "The Program  failed to map & save the items in " + file + ": Unable to write data."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    static int failWith = 0;
    failWith = c.writeFails;
    platform::ReplaceCalls stub;
    if (c.writeFails != 0) {
      stub.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = failWith;
        return -1;
      };
    }
    const platform::ReplaceCalls saved = platform::SetReplaceCalls(stub);
    std::string message;
    EXPECT_EQ(SaveConfiguration(data_->Map(), c.path, c.command, message), kDataFileRefused);
    platform::SetReplaceCalls(saved);
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(ConfigurationFile, AFailedLoadLeavesTheDefaults) {
  const auto defaults = FieldValues(data_->Fields());
  std::string message;
  ASSERT_EQ(SaveConfiguration(data_->Map(), Path("a.dat"), SaveCommand::kSave, message), 0);
  std::string text = ReadFile(Path("a.dat"));
  text.resize(text.size() - 5);  // cut inside the last record
  std::ofstream(Path("cut.dat"), std::ios::binary) << text;

  const struct {
    const char* file;
    std::string message;
  } cases[] = {
      {"cut.dat", "ERROR! Invalid or corrupted Data File: " + Path("cut.dat") + "."},
      {"none.dat", "ERROR! The File " + Path("none.dat") + " was not found, Please pick again"},
  };
  for (const auto& c : cases) {
    SetEveryFieldNonDefault();
    changeFlags = kDataChanged;
    EXPECT_NE(LoadConfiguration(data_->Fields(), data_->Map(), Path(c.file), message),
              kDataFileDone) << c.file;
    EXPECT_EQ(message, c.message) << c.file;
    EXPECT_EQ(FieldValues(data_->Fields()), defaults) << c.file;
    EXPECT_EQ(changeFlags & kDataChanged, 0) << c.file;
  }
}

}  // namespace
}  // namespace qpt
