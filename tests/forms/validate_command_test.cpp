// qpt validate FILE, the built binary: the final validation of a data file
// without a screen, its messages on standard error and its exit status.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/eventually.h"
#include "support/run_qpt.h"

extern "C" char** environ;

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
       {"qpt validate: ownIndNum on \"Unit - Identity\" (Own Individual Number) = 89: "
        "ERROR! Out of bounds - 89 is greater than 50\n",
        "Final Validation Error - Mapping aborted"}},
      {{"validate", "missing.dat"}, 3, {"ERROR! The File missing.dat was not found, Please pick again"}},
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

// Each of these configurations is refused by its rule's bounds on the form
// it belongs to, with that rule's message and the element named.
TEST_F(ValidateCommand, RefusedConfigurationsNameTheRuleAndTheField) {
  struct Case {
    const char* name;
    std::vector<std::string> set;  // applied to good.dat, in order
    std::string refused;           // the field it stopped on, then its message
  } const cases[] = {
      {"a Regional network keeps the National area field length",
       {"ntType=\"Regional\""},
       "areaFldLen on \"Network - Identity\" (Area Field Length (LA)) = 7: "
       "ERROR! Out of bounds - 7 is greater than 4\n"},
      {"a conventional channel outside the band of a new radio type",
       {"convChan_rxFreq[0]=146.5", "convChan_txFreq[0]=146.5",
        "radioType=\"Q7310-5XX(400-470MHz)\""},
       "convChan_rxFreq[0] on \"Unit - Conventional Channels\" (Conventional Channel - Rx "
       "Frequency) = 146.50000: ERROR! Out of bounds - 146.50000 is less than 400.00000\n"},
      // A block's stop pushes the next block's start past that block's stop.
      {"a trunked channel block whose start is past its stop",
       {"trunkChanBlk_chanStop[0]=100", "trunkChanBlk_chanStop[1]=200",
        "trunkChanBlk_rxFreq[1]=150.0125", "trunkChanBlk_txFreq[1]=155.0125",
        "trunkChanBlk_chanStop[2]=300", "trunkChanBlk_rxFreq[2]=160.0125",
        "trunkChanBlk_txFreq[2]=165.0125", "trunkChanBlk_chanStop[0]=250"},
       "trunkChanBlk_chanStop[1] on \"Network - Trunked Channel Blocks\" (Trunked Channel Block "
       "- Stop) = 200: ERROR! Out of bounds - 200 is less than 251\n"},
      {"the defaults, their channel block at 0 MHz",
       {},
       "trunkChanBlk_rxFreq[0] on \"Network - Trunked Channel Blocks\" (Trunked Channel Block - "
       "Rx Frequency) = 0.00000: ERROR! Out of bounds - 0.00000 is less than 136.00000\n"
       "qpt validate: trunkChanBlk_rxFreq[0] is not set: it takes 136.00000 to 174.00000\n"},
  };
  for (const Case& c : cases) {
    std::string file = "defaults.dat";
    if (!c.set.empty()) {
      file = "case.dat";
      std::vector<std::string> args{"set", "good.dat", "-o", file, "--force"};
      args.insert(args.end(), c.set.begin(), c.set.end());
      const test::RunResult set = Run(args);
      ASSERT_EQ(set.status, 0) << c.name << "\n" << set.err;
    }
    const test::RunResult r = Run({"validate", file});
    EXPECT_EQ(r.status, 1) << c.name << "\n" << r.err;
    EXPECT_EQ(r.err, "qpt validate: " + c.refused + "Final Validation Error - Mapping aborted\n")
        << c.name;
  }
}

// What a radio holds passes: read from the simulated radio, validated.
TEST_F(ValidateCommand, AFileReadFromTheSimulatedRadioPasses) {
  const std::string binary = std::string(QPT_BINARY_DIR) + "/src/qpt";
  const std::string link = dir_ + "/radio";
  std::vector<std::string> words{binary, "simulate", "--link", link};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t simulator = 0;
  ASSERT_EQ(posix_spawn(&simulator, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  test::Eventually([&link] { return std::filesystem::exists(link); });
  const test::RunResult read = Run({"read", "--port", link, "-o", "radio.dat"});
  const test::RunResult r = Run({"validate", "radio.dat"});
  kill(simulator, SIGTERM);
  waitpid(simulator, nullptr, 0);
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Final Validation Finished - Mapping now\n");
}

}  // namespace
}  // namespace qpt
