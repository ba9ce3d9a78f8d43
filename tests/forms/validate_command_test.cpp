// qpt validate FILE, the built binary: the final validation of a data file
// without a screen, its messages on standard error and its exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/run_qpt.h"

namespace qpt {
namespace {

class ValidateCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qpt-validate-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    ASSERT_EQ(Run({"new", "defaults.dat"}).status, 0);
    // The defaults' channel block at 0 MHz is below every band: set, it passes.
    const auto good = Run({"set", "defaults.dat", "-o", "good.dat",
                           "trunkChanBlk_rxFreq[0]=136.0125", "trunkChanBlk_txFreq[0]=146.0125"});
    ASSERT_EQ(good.status, 0) << good.err;
    // The own number above the fleet's highest individual number.
    const auto bad = Run({"set", "good.dat", "-o", "bad.dat", "ownIndNum=89", "highIndNumInFt=50"});
    ASSERT_EQ(bad.status, 0) << bad.err;
    test::WriteFile(dir_ + "/notdata.dat", "this is no data file\n");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  test::RunResult Run(const std::vector<std::string>& args) { return test::RunQpt(dir_, args); }
  std::string dir_;
};

TEST_F(ValidateCommand, ExitStatusAndMessagesSayHowItWent) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> says;  // in this order on standard error
  } const cases[] = {
      {{"validate", "good.dat"}, 0, {"Final Validation Finished - Mapping now"}},
      {{"validate", "bad.dat"},
       1,
       {"ERROR! Out of bounds - 89 is greater than 50",
        "Refused on the form \"Unit - Identity\": ownIndNum = 89",
        "Final Validation Error - Mapping aborted"}},
      {{"validate", "missing.dat"}, 3, {"ERROR! The File was not found, Please pick again"}},
      {{"validate", "notdata.dat"}, 3, {"notdata.dat"}},
      {{"validate"}, 2, {"FILE"}},
  };
  for (const Case& c : cases) {
    const test::RunResult r = Run(c.args);
    const std::string shown = c.args.size() > 1 ? c.args[1] : "(no file)";
    EXPECT_EQ(r.status, c.status) << shown << "\n" << r.err;
    std::size_t at = 0;
    for (const std::string& text : c.says) {
      at = r.err.find(text, at);
      EXPECT_NE(at, std::string::npos) << shown << ": " << text << "\n" << r.err;
      if (at == std::string::npos) break;
    }
  }
}

TEST_F(ValidateCommand, ValidatingChangesNoFile) {
  const std::string before = test::ReadFile(dir_ + "/bad.dat");
  EXPECT_EQ(Run({"validate", "bad.dat"}).status, 1);
  EXPECT_EQ(test::ReadFile(dir_ + "/bad.dat"), before);
}

}  // namespace
}  // namespace qpt
