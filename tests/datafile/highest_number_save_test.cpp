// A fleet's highest number is saved as an ident word counted from the fleet's
// first ident, which a number out of its bounds can put below 0. A lookup
// table row gets there as the form leaves it: the rules take any fleet type
// whatever the row's highest number (the row then shows no access string
// until the number is fixed). A save writes such a number when the data file
// reads it back as it was, and refuses it otherwise, naming the field and
// keeping the file that was there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "datafile/configuration_file.h"
#include "datafile/data_file.h"
#include "fields/edit_protocol.h"
#include "fields/field_values.h"
#include "fields/headless_screen.h"
#include "radiodb/sample_configuration.h"
#include "state/state.h"
#include "support/run_qpt.h"

namespace qpt {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

class HighestNumberSave : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    SetScreen(&screen_);
    data_ = std::make_unique<CONFIGURATION>();
    dir_ = testing::TempDir() + "qpt_highest_number_" + std::to_string(getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    data_.reset();
    SetScreen(nullptr);
    fs::remove_all(dir_);
    ResetState();
  }
  // Commits as a technician typing into the row's editor; true when taken.
  bool Enter(const char* id, std::string_view text, int row = 0) {
    FI_BASE* item = data_->Fields().FindByIdentifier(id);
    if (item == nullptr) {
      ADD_FAILURE() << "no field " << id;
      return false;
    }
    screen_.ClearMessages();
    return CommitText(*item, row, text);
  }
  // Every value but the access string, which no data file holds (the form
  // works it out again from the row).
  std::map<std::string, std::string> Values() {
    auto values = FieldValues(data_->Fields());
    std::erase_if(values, [](const auto& entry) {
      return entry.first.starts_with("lookupTable_accessStr");
    });
    return values;
  }

  HeadlessScreen screen_;
  std::unique_ptr<CONFIGURATION> data_;
  std::string dir_;
};

TEST_F(HighestNumberSave, ARowIsSavedOnlyWhenItReadsBackAsItWas) {
  struct Case {
    const char* fleet;
    const char* firstType;  // the type the number is entered under
    const char* highest;
    const char* thenType;   // the type chosen afterwards
    bool held;              // the data file can hold the row
    int row = 0;
  };
  // Fleet 2001 starts at ident 2, 2005 at 10, 2006 at 12, 3000 at 2000. A
  // group row's highest number goes as the ident highest - 90 (or - 900)
  // + the fleet's ident, a word that cannot be below 0.
  const Case cases[] = {
      {"2001", "Individual", "79", "Individual", true},
      {"2001", "Individual", "250", "Individual", true},
      {"2001", "Group", "95", "Group", true},
      {"2001", "Group", "950", "Group", true},
      {"2001", "Individual", "79", "Group", false},
      {"2001", "Individual", "79", "Group", false, 1},
      {"2001", "Individual", "20", "Group", false},
      {"2001", "Individual", "87", "Group", false},
      {"2001", "Individual", "88", "Group", true},   // ident 0
      {"2005", "Individual", "79", "Group", false},  // ident -1
      {"2006", "Individual", "79", "Group", true},   // ident 1
      {"3000", "Individual", "79", "Group", true},
      {"2001", "Individual", "200", "Group", true},  // read back as two digits
      {"2001", "Individual", "899", "Group", true},
      {"2001", "Group", "95", "Individual", true},
      {"2001", "Group", "950", "Individual", true},
  };
  const std::string path = dir_ + "/a.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "fleet " << c.fleet << ", " << c.highest << " as "
                                      << c.firstType << ", then " << c.thenType);
    NewConfiguration(data_->Fields());
    std::string message;
    ASSERT_EQ(SaveConfiguration(data_->Map(), path, SaveCommand::kSave, message), kDataFileDone);
    const std::string before = ReadFile(path);
    ASSERT_TRUE(ValuesByIdentifier(data_->Fields()).SetRowsInUse("lookupTable", c.row + 1));
    ASSERT_TRUE(Enter("lookupTable_ftNum", c.fleet, c.row));
    ASSERT_TRUE(Enter("lookupTable_ftType", c.firstType, c.row));
    ASSERT_TRUE(Enter("lookupTable_highestNumInFt", c.highest, c.row))
        << *screen_.FirstMessage();
    ASSERT_TRUE(Enter("lookupTable_ftType", c.thenType, c.row));
    const auto edited = Values();

    const int saved = SaveConfiguration(data_->Map(), path, SaveCommand::kSave, message);
    if (c.held) {
      ASSERT_EQ(saved, kDataFileDone) << message;
      ASSERT_EQ(LoadConfiguration(data_->Fields(), data_->Map(), path, message), kDataFileDone);
      EXPECT_EQ(Values(), edited);
      continue;
    }
    EXPECT_EQ(saved, kDataFileCannotHold);
    EXPECT_EQ(message, "ERROR! Nothing was written to " + path + ": lookupTable_highestNumInFt[" +
                           std::to_string(c.row) + "] = " + c.highest +
                           " (Highest Number in Fleet of lookup table row " +
                           std::to_string(c.row + 1) +
                           ", a Group fleet) cannot be stored; it must lie in 90..99.");
    EXPECT_EQ(ReadFile(path), before) << "the file that was there is kept";
    EXPECT_EQ(Values(), edited) << "the values being edited stay";
  }
}

// The own fleet's highest individual number, read from a file far below the
// first number of its fleet, is kept while the fleet stays, and refused once
// the fleet number moves down so that its ident would fall below 0.
TEST_F(HighestNumberSave, AnOwnHighestNumberIsRefusedOnceTheFleetMovesBelowIt) {
  const std::string path = dir_ + "/own.dat";
  const ValuesByIdentifier v(data_->Fields());
  v.SetStoredValue("ftIndNum", 6050);         // first ident 8100
  v.SetStoredValue("highIndNumInFt", -8080);  // ident 0, as a file can give it
  const auto loaded = Values();
  std::string message;
  ASSERT_EQ(SaveConfiguration(data_->Map(), path, SaveCommand::kSave, message), kDataFileDone)
      << message;
  ASSERT_EQ(LoadConfiguration(data_->Fields(), data_->Map(), path, message), kDataFileDone);
  EXPECT_EQ(Values(), loaded);
  const std::string before = ReadFile(path);

  ASSERT_TRUE(Enter("ftIndNum", "2001"));
  EXPECT_EQ(SaveConfiguration(data_->Map(), path, SaveCommand::kSave, message),
            kDataFileCannotHold);
  EXPECT_EQ(message, "ERROR! Nothing was written to " + path +
                         ": highIndNumInFt = -8080 (Highest Individual Number in Fleet) cannot "
                         "be stored; it must lie in 20..89.");
  EXPECT_EQ(ReadFile(path), before);
}

}  // namespace
}  // namespace qpt
