// Which data file the interactive program starts with.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace qpt {
namespace {

TEST(StartupDataFile, IsTheArgumentAfterTheModeSwitchOrTheOnlyOne) {
  struct Case {
    std::vector<const char*> args;
    std::optional<std::string> file;
  } const cases[] = {
      {{"qpt"}, std::nullopt},
      {{"qpt", "-t"}, std::nullopt},
      {{"qpt", "/T"}, std::nullopt},
      {{"qpt", "-t", "radio.dat"}, "radio.dat"},
      {{"qpt", "/t", "/home/tech/radio.dat"}, "/home/tech/radio.dat"},
      {{"qpt", "radio.dat"}, "radio.dat"},
      {{"qpt", "-t", ""}, std::nullopt},
      {{"qpt", ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = c.args;
    std::string shown;
    for (const char* a : c.args) shown += std::string(" '") + a + "'";
    argv.push_back(nullptr);
    EXPECT_EQ(StartupDataFile(static_cast<int>(c.args.size()), argv.data()), c.file) << shown;
  }
}

}  // namespace
}  // namespace qpt
