// The help system's tests: the whole default configuration (dictionary,
// rules and start-up values) on a headless screen that records every
// message, and small help files written into a directory of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fields/field_list.h"
#include "fields/headless_screen.h"
#include "rules/configuration.h"
#include "state/state.h"

namespace qpt::test {

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    SetScreen(&screen_);
    BuildConfiguration(fields_);
    screen_.Clear();
  }
  void TearDown() override {
    SetFields(nullptr);
    SetScreen(nullptr);
    ResetState();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Every message shown so far, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : screen_.Messages()) texts.push_back(m.text);
    return texts;
  }

  // Writes a help file with exactly these bytes; gives its path.
  std::string HelpFile(const std::string& bytes, const std::string& name = "qpt.txt") {
    if (dir_.empty()) {
      char tmpl[] = "/tmp/qpt-help-XXXXXX";
      if (mkdtemp(tmpl) == nullptr) ADD_FAILURE() << "no temporary directory";
      dir_ = tmpl;
    }
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  FIELD_LIST fields_;
  HeadlessScreen screen_;
  std::string dir_;
};

}  // namespace qpt::test
