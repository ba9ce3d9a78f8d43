// qpt read and qpt program, the built binary, against a simulated radio.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "sim/builtin_database.h"
#include "sim/simulated_radio.h"

namespace qpt {
namespace {

struct Shell {
  int status;
  std::string err;
};

// Runs the binary in dir with arguments; standard error is kept.
Shell Qpt(const std::string& dir, const std::string& arguments) {
  const std::string errFile = dir + "/stderr.txt";
  const std::string line = "cd '" + dir + "' && '" QPT_BINARY_DIR "/src/qpt' " + arguments +
                           " >/dev/null 2>'" + errFile + "'";
  const int raw = std::system(line.c_str());
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

class BatchCommands : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::TempDir() + "qpt_batch_link";
    std::system(("rm -rf '" + dir_ + "' && mkdir -p '" + dir_ + "'").c_str());
  }
  std::string dir_;
};

TEST_F(BatchCommands, ReadThenProgramLeavesTheRadioAsItWas) {
  SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);
  const SimDatabase before = radio.Database();
  ASSERT_GT(before.Items().size(), 10u);
  const std::string port = " --port " + radio.DevicePath();

  const Shell read = Qpt(dir_, "read -o radio.dat" + port);
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_NE(read.err.find("Radio data written to radio.dat."), std::string::npos) << read.err;
  EXPECT_NE(read.err.find("Q7310B3"), std::string::npos) << read.err;

  const Shell program = Qpt(dir_, "program radio.dat --no-validate" + port);
  ASSERT_EQ(program.status, 0) << program.err;
  EXPECT_EQ(radio.Database(), before);
  bool wrote = false;
  for (const std::string& c : radio.Commands()) wrote = wrote || (!c.empty() && c[0] == 'w');
  EXPECT_TRUE(wrote);
  EXPECT_FALSE(radio.InProgrammingMode());
}

TEST_F(BatchCommands, Failures) {
  SimulatedRadio radio(RadioProtocol(BuiltInDatabase(), SimIdentity{}));
  ASSERT_TRUE(radio.Open());
  RadioThread thread(radio);
  ASSERT_EQ(Qpt(dir_, "read -o radio.dat --port " + radio.DevicePath()).status, 0);
  const std::size_t commands = radio.Commands().size();

  struct Case {
    std::string arguments;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"program radio.dat --port " + radio.DevicePath(), 2, "--no-validate"},
      {"read -o radio.dat --port " + radio.DevicePath(), 3, "already exists"},
      {"read -o other.dat --port " + dir_ + "/none", 4, "ERROR! ASYNCH. Port not found."},
      {"program missing.dat --no-validate --port " + radio.DevicePath(), 3, "not found"},
      {"read", 2, "output"},
  };
  for (const Case& c : cases) {
    const Shell s = Qpt(dir_, c.arguments);
    EXPECT_EQ(s.status, c.status) << c.arguments << "\n" << s.err;
    EXPECT_NE(s.err.find(c.says), std::string::npos) << c.arguments << "\n" << s.err;
  }
  EXPECT_EQ(radio.Commands().size(), commands);  // none of them reached the radio
}

}  // namespace
}  // namespace qpt
