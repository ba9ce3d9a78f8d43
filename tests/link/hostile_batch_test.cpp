// qpt read and qpt program, the built binary, against radios that never give
// a usable answer: each run ends, says why, and leaves no file half made and
// no radio in programming mode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sim/builtin_database.h"
#include "sim/simulated_radio.h"
#include "support/eventually.h"
#include "support/run_qpt.h"

namespace qpt {
namespace {

// How often text occurs in s.
int Occurrences(const std::string& s, const std::string& text) {
  int n = 0;
  for (std::size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) ++n;
  return n;
}

class HostileBatch : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::TempDir() + "qpt_hostile_batch_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
           std::to_string(getpid());
    std::system(("rm -rf '" + dir_ + "' && mkdir -p '" + dir_ + "'").c_str());
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  // Long only for a loaded machine: the runs take a second or two.
  test::RunResult Qpt(std::vector<std::string> args) { return test::RunQpt(dir_, args, "", 60); }
  std::string dir_;
};

TEST_F(HostileBatch, FatalReportsToEverythingEndWithALinkFailure) {
  {
    SimulatedRadio clean(RadioProtocol(BuiltInDatabase(), SimIdentity{}));
    ASSERT_TRUE(clean.Open());
    RadioThread thread(clean);
    ASSERT_EQ(Qpt({"read", "-o", "radio.dat", "--port", clean.DevicePath()}).status, 0);
  }
  struct Case {
    const char* what;
    std::vector<std::string> args;
    SimFaults faults;
    const char* text;
  };
  SimFaults everything;
  everything.everyCommand = "{X31}";
  SimFaults writes;
  writes.answers.push_back({'w', 1, 100'000'000, "{X32}"});
  writes.answers.push_back({'\r', 2, 100'000'000, "{X32}"});
  const Case cases[] = {
      {"read", {"read", "-o", "new.dat"}, everything, "ERROR! X31. The ESN for this Radio is corrupted."},
      {"program", {"program", "radio.dat", "--no-validate"}, everything,
       "ERROR! X31. The ESN for this Radio is corrupted."},
      {"program, writes", {"program", "radio.dat", "--no-validate"}, writes,
       "ERROR! X32. The Database for this Radio is corrupted."},
  };
  for (const Case& c : cases) {
    SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}, c.faults));
    ASSERT_TRUE(radio.Open());
    RadioThread thread(radio);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--port", radio.DevicePath()});
    const test::RunResult r = Qpt(args);
    // A link failure; a program run that had begun writing may say the
    // radio was left partly programmed instead.
    EXPECT_TRUE(r.status == 4 || r.status == 6) << c.what << ": " << r.status << "\n" << r.err;
    // The report as often as a command is retried, then as the failure.
    EXPECT_EQ(Occurrences(r.err, c.text), 4) << c.what << "\n" << r.err.substr(0, 2000);
    // The "e" the closing link sends reaches the radio a moment after the
    // run has ended.
    EXPECT_TRUE(test::Eventually([&radio] { return !radio.InProgrammingMode(); }))
        << c.what << ": the radio was left in programming mode";
  }
  EXPECT_NE(access((dir_ + "/new.dat").c_str(), F_OK), 0) << "a failed read wrote a file";
}

}  // namespace
}  // namespace qpt
