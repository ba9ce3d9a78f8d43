// Shared set-up of the field model tests: a fresh program state and a
// headless screen installed for each test, so messages can be read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/field_list.h"
#include "fields/headless_screen.h"
#include "state/state.h"

namespace qpt::testing {

class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    SetScreen(&screen);
  }
  void TearDown() override {
    SetScreen(nullptr);
    SetFields(nullptr);
    ResetState();
  }

  // Texts of every message so far, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : screen.Messages()) texts.push_back(m.text);
    return texts;
  }
  std::string OnlyMessage() const {
    EXPECT_EQ(screen.Messages().size(), 1u);
    return screen.Messages().empty() ? std::string() : screen.Messages().front().text;
  }

  HeadlessScreen screen;
};

// A plain count 0..255, step 1, default 0.
inline FI_INTEGER::Setup CountSetup(std::int32_t def = 0, std::int32_t lower = 0,
                                    std::int32_t upper = 255, std::int32_t step = 1) {
  FI_INTEGER::Setup s;
  s.defaultValue = def;
  s.lowerBound = lower;
  s.upperBound = upper;
  s.step = step;
  return s;
}

}  // namespace qpt::testing
