#include "cli/fleet_register.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/run_qpt.h"

namespace qpt::cli {
namespace {

RegisterLine Line(const std::string& esn, const std::string& row, const std::string& identity,
                  const char* result, const std::string& message = "") {
  return {"2025-03-01T10:15:00+0100", "/dev/ttyUSB0", "Q7310-3XX (136-174 MHz)", esn, "S0001234",
          "/fleet/radios.csv", row, identity, "ab12", "/backups/ESN" + esn + ".dat", result, message};
}

TEST(FleetRegister, LinesReadBackAsWrittenAndOthersAreLeftOutWithAWarning) {
  const std::string path = testing::TempDir() + "qpt_register_" + std::to_string(getpid()) + ".csv";
  const RegisterLine failed =
      Line("4661", "2", "ownIndNum=26", kResultFailed,
           "ERROR! ASYNCH. Port not found. WARNING! The radio is partly programmed (3 of 94 "
           "items written), \"program it again\"");
  test::WriteFile(path, std::string(RegisterHeader()) +
                            RegisterText(Line("4660", "1", "ownIndNum=25", kResultProgrammed)) +
                            "a line typed by hand\n" + RegisterText(failed));
  std::vector<std::string> warnings;
  const std::vector<RegisterLine> lines = ReadRegister(path, warnings);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].esn, "4660");
  EXPECT_EQ(lines[0].result, kResultProgrammed);
  EXPECT_EQ(lines[1].message, failed.message);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("line 3 is not a line of a register"), std::string::npos) << warnings[0];
  EXPECT_TRUE(ReadRegister(path, warnings).empty()) << "a register not made yet is empty";
}

TEST(FleetRegister, AnIdentityAgreesWithTheValuesARowGives) {
  const std::string registered = "ftNumPref=200 ftIndNum=2001 highIndNumInFt=89 ownIndNum=25";
  struct Case {
    std::map<std::string, std::string> given;
    bool same;
  };
  const Case cases[] = {
      {{{"ownIndNum", "25"}}, true},
      {{{"ownIndNum", "025"}}, true},  // as the field takes it
      {{{"ownIndNum", "26"}}, false},
      {{{"ownIndNum", "25"}, {"ftIndNum", "2002"}}, false},
      {{}, true},  // a row that leaves its identity to the template
      {{{"ownGpAdr_ident[0]", "5"}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameIdentity(registered, c.given), c.same)
        << (c.given.empty() ? "" : c.given.begin()->first + "=" + c.given.begin()->second);
  }
}

TEST(FleetRegister, ARowIsDoneOnceARadioWasProgrammedWithIt) {
  const std::vector<RegisterLine> lines = {
      Line("1", "1", "ownIndNum=25", kResultFailed, "lost"),
      Line("2", "1", "ownIndNum=25", kResultProgrammed),
      Line("3", "2", "ownIndNum=26", kResultRefused, "another band"),
      Line("4", "", "", kResultRefused, "programmed already"),
  };
  const RowRecord first = RecordOf(lines, "/fleet/radios.csv", {{"ownIndNum", "25"}});
  ASSERT_NE(first.done, nullptr);
  EXPECT_EQ(first.done->esn, "2");
  const RowRecord second = RecordOf(lines, "/fleet/radios.csv", {{"ownIndNum", "26"}});
  EXPECT_EQ(second.done, nullptr);
  ASSERT_NE(second.failed, nullptr);
  EXPECT_EQ(second.failed->esn, "3");
  const RowRecord other = RecordOf(lines, "/other/radios.csv", {{"ownIndNum", "25"}});
  EXPECT_EQ(other.done, nullptr) << "another table's radios";
  EXPECT_EQ(other.failed, nullptr);
}

}  // namespace
}  // namespace qpt::cli
