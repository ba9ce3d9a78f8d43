#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::vector<const char*> args;  // after the program name
  bool text;
};

std::string Show(const Case& c) {
  std::string s = "qpt";
  for (const char* a : c.args) s += std::string(" [") + a + "]";
  return s;
}

TEST(CommandLine, SecondCharacterOfFirstArgumentChoosesTextMode) {
  const Case cases[] = {
      {{}, false},
      {{"/t"}, true},
      {{"/T"}, true},
      {{"-t"}, true},
      {{"-T"}, true},
      {{"xt"}, true},
      {{"/text"}, true},
      {{"t"}, false},
      {{""}, false},
      {{"/g"}, false},
      {{"-x", "-t"}, false},
      {{"/tt", "file.dat"}, true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"qpt"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back(nullptr);
    EXPECT_EQ(qpt::WantsTextMode(static_cast<int>(argv.size()) - 1, argv.data()), c.text)
        << Show(c);
  }
}

}  // namespace
