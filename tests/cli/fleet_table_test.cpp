// qpt fleet TEMPLATE RADIOS.csv --check, the built binary: every row of the
// table applied to the template with the bounds and rules of `qpt set`,
// validated as `qpt validate` validates, and no two radios of one address;
// each refusal names the row, the column and the message.
#include <gtest/gtest.h>

#include <filesystem>

#include "sample_template.h"
#include "support/run_qpt.h"

namespace qpt {
namespace {

class FleetTable : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-fleet-table-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    ASSERT_TRUE(test::WriteSampleTemplate(dir_ + "/template.dat"));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  test::RunResult Check(const std::string& table) {
    test::WriteFile(dir_ + "/radios.csv", table);
    return test::RunQpt(dir_, {"fleet", "template.dat", "radios.csv", "--check"});
  }

  std::string dir_;
};

// Each text appears in standard error, in this order.
void ExpectInOrder(const std::string& err, const std::vector<std::string>& says,
                   const std::string& name) {
  std::size_t at = 0;
  for (const std::string& text : says) {
    const std::size_t found = err.find(text, at);
    EXPECT_NE(found, std::string::npos) << name << ": missing, or out of order: " << text << "\n"
                                        << err;
    if (found != std::string::npos) at = found + text.size();
  }
}

TEST_F(FleetTable, ATableEveryRowOfWhichPassesIsReady) {
  const auto r = Check(
      "ownIndNum,pwrUpMsg,ownGpAdr_ident[0]\n"
      "25,CAR 25,100\n"
      "26,\"CAR 26\",\n"  // an empty cell keeps the template's value
      "27,,101\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "row 1: 200/7 (fleet 2001, number 25)\n"
            "row 2: 200/8 (fleet 2001, number 26)\n"
            "row 3: 200/9 (fleet 2001, number 27)\n");
  EXPECT_EQ(r.err, "qpt fleet: 3 rows of radios.csv ready to be programmed\n");
}

TEST_F(FleetTable, RefusalsNameTheRowTheColumnAndTheMessage) {
  struct Case {
    const char* name;
    std::string table;
    int status;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"a value out of bounds",
       "ownIndNum,pwrUpMsg\n25,A\n95,B\n",
       1,
       {"radios.csv row 2 (line 3), column ownIndNum = 95: ERROR! Out of bounds - 95 is greater "
        "than 89",
        "1 of 2 rows refused; no radio was programmed"}},
      {"a text the rule refuses",
       "ownIndNum,pwrUpMsg\n25,\"car, 25\"\n",
       1,
       {"row 1 (line 2), column pwrUpMsg = car, 25: ERROR! POWER-UP MESSAGE may include"}},
      {"the same own number twice",
       "ownIndNum,pwrUpMsg\n25,A\n26,B\n25,C\n",
       1,
       {"radios.csv row 3 (line 4), column ownIndNum: gives its radio the individual address "
        "200/7 (fleet 2001, number 25), as radios.csv row 1 (line 2) does; two radios of one "
        "fleet cannot share an address",
        "1 of 3 rows refused"}},
      {"two fleets whose idents overlap",
       "ftIndNum,ownIndNum\n2001,30\n2006,20\n",
       1,
       {"row 2 (line 3), columns ftIndNum, ownIndNum: gives its radio the individual address "
        "200/12 (fleet 2006, number 20), as radios.csv row 1 (line 2) does (200/12 (fleet 2001, "
        "number 30))"}},
      {"every radio the template's number",
       "pwrUpMsg\nA\nB\n",
       1,
       {"row 2 (line 3), no column (the template's values): gives its radio the individual "
        "address 200/7"}},
      {"the final validation refuses what the columns made",
       "ownIndNum,highIndNumInFt\n89,50\n",
       1,
       {"row 1 (line 2), column ownIndNum = 89: the final validation refused it on the form "
        "\"Unit - Identity\": ERROR! Out of bounds - 89 is greater than 50"}},
      {"an unknown column is said once, of the header",
       "ownIndNr,pwrUpMsg\n25,A\n26,B\n",
       1,
       {"radios.csv line 1 (the header), column 1 \"ownIndNr\": ERROR! FieldIdentifier ownIndNr "
        "does not exist",
        "2 of 2 rows refused"}},
      {"more cells than columns",
       "ownIndNum\n25\n26,B\n",
       1,
       {"radios.csv row 2 (line 3): 2 cells, but the header names 1 column"}},
      {"a heading that is no field name", "own IndNum\n25\n", 3,
       {"radios.csv line 1 (the header), column 1 \"own IndNum\": not a field name"}},
      {"a column twice", "ownIndNum,ownIndNum\n25,26\n", 3,
       {"column 2 \"ownIndNum\": names the same field as the column \"ownIndNum\""}},
      {"a quote left open", "ownIndNum\n\"25\n", 3,
       {"radios.csv line 2: a quoted field is not closed"}},
      {"a header and no row", "ownIndNum\n", 3, {"radios.csv holds no row of a radio"}},
  };
  for (const Case& c : cases) {
    const auto r = Check(c.table);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.name;
    ExpectInOrder(r.err, c.says, c.name);
  }
}

TEST_F(FleetTable, NumbersOfOtherPrefixesAreOtherAddresses) {
  const auto r = Check("ftNumPref,ownIndNum\n200,25\n201,25\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "row 1: 200/7 (fleet 2001, number 25)\n"
            "row 2: 201/7 (fleet 2001, number 25)\n");
}

TEST_F(FleetTable, ATemplateThatCannotBeLoadedIsSaid) {
  test::WriteFile(dir_ + "/radios.csv", "ownIndNum\n25\n");
  const auto r = test::RunQpt(dir_, {"fleet", "none.dat", "radios.csv", "--check"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("none.dat: ERROR! The File none.dat was not found"), std::string::npos) << r.err;
  const auto table = test::RunQpt(dir_, {"fleet", "template.dat", "none.csv", "--check"});
  EXPECT_EQ(table.status, 3);
  EXPECT_NE(table.err.find("none.csv was not found"), std::string::npos) << table.err;
}

}  // namespace
}  // namespace qpt
