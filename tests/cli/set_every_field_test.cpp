// Every field of the dictionary through qpt set, on the command line and in
// a dump given with --from: each either takes a value its editor takes and
// shows it in the dump of the file written, or is refused with a message
// naming it and writes nothing. None reports success and changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "datafile/configuration_file.h"
#include "datafile/field_dump.h"
#include "fields/edit_protocol.h"
#include "fields/field_screen.h"
#include "fields/headless_screen.h"
#include "state/state.h"
#include "support/configuration_generator.h"
#include "support/run_qpt.h"

namespace qpt {
namespace {

using test::RunQpt;

// A typed value as the dump would write it, to tell it from the value held.
std::string Unquoted(const FI_BASE& item, const std::string& text) {
  if (const FI_INTEGER* number = item.AsInteger()) {
    return number->FormatValue(std::strtod(text.c_str(), nullptr));
  }
  return "\"" + text + "\"";
}

struct Request {
  std::string name;   // as the dump writes it: NAME, NAME[ROW] or ARRAY.rows
  std::string value;  // as typed
};

class SetEveryField : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-set-every-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    ASSERT_EQ(Run({"new", "base.dat"}).status, 0);
    ResetState();
    SetScreen(&screen_);
  }
  void TearDown() override {
    SetScreen(nullptr);
    ResetState();
    std::filesystem::remove_all(dir_);
  }

  test::RunResult Run(const std::vector<std::string>& args) { return RunQpt(dir_, args); }

  // The dump of a data file of the directory, loaded in this process.
  std::string DumpOf(const std::string& file) {
    CONFIGURATION data;
    std::string message;
    EXPECT_EQ(LoadConfiguration(data.Fields(), data.Map(), dir_ + "/" + file, message), 0)
        << message;
    screen_.ClearMessages();
    return DumpFields(data.Fields());
  }

  // One value for each field and a most-rows line for each table: for a
  // field, one its editor takes on the defaults where there is one (else one
  // its bounds allow), in row 0 of a table's column (the row inserted).
  std::vector<Request> Requests() {
    std::vector<Request> out;
    std::mt19937 random(17);
    CONFIGURATION data;
    for (FI_BASE& item : data.Fields()) {
      if (FI_ARRAY* array = item.AsArray()) {
        const int rows = array->RowsInUse() == array->MaxRows() ? array->MaxRows() - 1
                                                                : array->MaxRows();
        out.push_back({item.Identifier() + ".rows", std::to_string(rows)});
        continue;
      }
      FI_ARRAY* array = item.GetArray();
      if (array != nullptr && array->RowsInUse() == 0) array->SetRowsInUse(1);
      const std::string name = item.Identifier() + (array != nullptr ? "[0]" : "");
      const std::string before = DumpValue(item, 0);
      std::vector<std::string> candidates = test::CandidateValues(item, 0, random, 20);
      // Where no value the bounds allow is another, one beyond them.
      candidates.push_back(item.AsString() != nullptr ? "A" : "99999");
      if (const FI_CHOICE* choice = item.AsChoice()) {
        candidates.push_back(choice->GetChoice((choice->GetEnumPosition(0) + 1) %
                                               choice->ChoiceCount()).text);
      }
      std::string chosen;
      for (const std::string& text : candidates) {
        if (chosen.empty() && Unquoted(item, text) != before) chosen = text;
      }
      for (const std::string& text : candidates) {
        const bool taken = CommitText(item, 0, text);
        const bool changed = DumpValue(item, 0) != before;
        screen_.ClearMessages();
        ResetToDefaults(data.Fields());
        if (array != nullptr && array->RowsInUse() == 0) array->SetRowsInUse(1);
        if (taken && changed) {
          chosen = text;
          break;
        }
      }
      out.push_back({name, chosen});
    }
    return out;
  }

  std::string dir_;
  HeadlessScreen screen_;
};

std::string Quoted(const std::string& value, bool quote) {
  return quote ? "\"" + value + "\"" : value;
}

TEST_F(SetEveryField, EachFieldIsSetAndShownOrRefusedWithAMessage) {
  const std::string base = DumpOf("base.dat");
  const std::string baseFile = test::ReadFile(dir_ + "/base.dat");
  CONFIGURATION kinds;  // which values are texts, to quote them in a dump
  screen_.ClearMessages();
  for (const Request& r : Requests()) {
    const std::string id = r.name.substr(0, r.name.find_first_of("[."));
    const FI_BASE* item = kinds.Fields().FindByIdentifier(id);
    ASSERT_NE(item, nullptr) << r.name;
    const bool quote = item->AsString() != nullptr || item->AsChoice() != nullptr;
    const std::string line = r.name + " = " + Quoted(r.value, quote);
    test::WriteFile(dir_ + "/one.txt", line + "\n");
    for (const bool fromDump : {false, true}) {
      std::filesystem::remove(dir_ + "/out.dat");
      const test::RunResult run =
          fromDump ? Run({"set", "base.dat", "--from", "one.txt", "-o", "out.dat"})
                   : Run({"set", "base.dat", "-o", "out.dat", r.name + "=" + r.value});
      const std::string how = (fromDump ? "--from: " : "argument: ") + line;
      EXPECT_EQ(test::ReadFile(dir_ + "/base.dat"), baseFile) << how;
      if (run.status == 0) {
        const std::string dump = "\n" + DumpOf("out.dat");
        EXPECT_TRUE(dump != "\n" + base) << how << ": reported done, changed nothing\n" << run.err;
        const std::string shown = "\n" + r.name + " = ";
        const std::size_t at = dump.find(shown);
        ASSERT_NE(at, std::string::npos) << how;
        const std::size_t from = at + shown.size();
        const std::string value = dump.substr(from, dump.find('\n', from) - from);
        if (item->AsInteger() != nullptr) {
          EXPECT_EQ(std::stod(value), std::stod(r.value)) << how;
        } else if (item->AsArray() == nullptr) {
          EXPECT_EQ(value, "\"" + r.value + "\"") << how;
        } else {
          EXPECT_EQ(value, r.value) << how;
        }
      } else {
        EXPECT_EQ(run.status, 1) << how << "\n" << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir_ + "/out.dat")) << how;
        EXPECT_NE(run.err.find(id), std::string::npos) << how << "\n" << run.err;
        EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << how << "\n" << run.err;
      }
    }
  }
}

// What no data file holds, or no form lets a technician change, is refused
// by name, whatever the value.
TEST_F(SetEveryField, TheRadiosOwnFieldsAreRefused) {
  const struct {
    const char* assignment;
    const char* says;
  } cases[] = {
      {"esn=123456", "ERROR! esn is the radio's own: it is read from the radio, and no data file "
                     "holds it"},
      {"chassisSrlNum=S999", "ERROR! chassisSrlNum is the radio's own"},
      {"manfCode=3", "ERROR! \"Specification\" shows manfCode locked at every access level: "
                     "it cannot be set"},
      {"modelCode=3", "ERROR! modelCode is the radio's own"},
  };
  for (const auto& c : cases) {
    const test::RunResult run = Run({"set", "base.dat", "-o", "out.dat", c.assignment});
    EXPECT_EQ(run.status, 1) << c.assignment << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.assignment << "\n" << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/out.dat")) << c.assignment;
  }
  // A dump that leaves them as they are is no request to set them.
  test::WriteFile(dir_ + "/same.txt", DumpOf("base.dat"));
  const test::RunResult same = Run({"set", "base.dat", "--from", "same.txt", "-o", "out.dat"});
  EXPECT_EQ(same.status, 0) << same.err;
}

// The rows of a table its data file cannot hold are refused with what would
// change, in either form of set.
TEST_F(SetEveryField, RowsADataFileCannotHoldAreRefusedWithWhatWouldChange) {
  test::WriteFile(dir_ + "/rows.txt", "presetNum.rows = 3\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"set", "base.dat", "-o", "out.dat", "presetNum.rows=3"},
        {"set", "base.dat", "--from", "rows.txt", "-o", "out.dat"}}) {
    const test::RunResult run = Run(args);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("ERROR! A data file cannot hold "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("presetNum.rows: 3 -> 0"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/out.dat"));
  }
  // Rows with a label each are kept.
  const test::RunResult labelled =
      Run({"set", "base.dat", "-o", "out.dat", "presetNum.rows=2", "presetNum_label[0]=OFFICE",
           "presetNum_label[1]=DEPOT"});
  EXPECT_EQ(labelled.status, 0) << labelled.err;
  EXPECT_NE(DumpOf("out.dat").find("presetNum.rows = 2\n"), std::string::npos);
}

}  // namespace
}  // namespace qpt
