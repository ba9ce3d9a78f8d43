#include "fields/nearest_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qpt {
namespace {

using Names = std::vector<std::string>;

TEST(NearestNames, SuggestsWhatAMistypedNameMayHaveMeant) {
  const Names known = {"qSize",           "convChan_rxFreq", "convChan_txFreq", "trunkChanBlk_rxFreq",
                       "presetNum_label", "esn",             "dump",            "diff"};
  const struct {
    const char* name;
    Names expected;
  } cases[] = {
      {"qsize", {"qSize"}},                                    // letter case
      {"qSzie", {"qSize"}},                                    // two letters swapped
      {"qSie", {"qSize"}},                                     // one left out
      {"convChan_rxFrq", {"convChan_rxFreq", "convChan_txFreq"}},
      {"rxFreq", {"convChan_rxFreq", "trunkChanBlk_rxFreq"}},  // a part of longer names
      {"dupm", {"dump"}},
      {"esm", {"esn"}},
      {"nothingLikeIt", {}},
      {"", {}},
      {"x", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestNames(c.name, known), c.expected) << c.name;
  }
  EXPECT_EQ(NearestNames("rxFreq", known, 1), Names{"convChan_rxFreq"});
}

TEST(NearestNames, DidYouMeanListsTheNames) {
  EXPECT_EQ(DidYouMean({}), "");
  EXPECT_EQ(DidYouMean({"a"}), " (did you mean \"a\"?)");
  EXPECT_EQ(DidYouMean({"a", "b"}), " (did you mean \"a\" or \"b\"?)");
  EXPECT_EQ(DidYouMean({"a", "b", "c"}), " (did you mean \"a\", \"b\" or \"c\"?)");
}

}  // namespace
}  // namespace qpt
