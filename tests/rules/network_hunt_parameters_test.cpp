// Hunt parameters: the revalidation sampling interval and its switch, and
// hunt channels kept within the channels of the trunked channel blocks.
#include <vector>

#include "rules_fixture.h"

namespace qpt::test {
namespace {

using HuntParameters = RulesFixture;

TEST_F(HuntParameters, DisablingRevalidationClearsAndLocksTheInterval) {
  ASSERT_TRUE(Enter("revalSmplIntvlMin", "5"));
  ASSERT_TRUE(Enter("revalSmplIntvlSec", "30"));

  ASSERT_TRUE(Enter("revalHunt", "Disabled")) << Message();
  for (std::string_view id : {"revalSmplIntvlMin", "revalSmplIntvlSec"}) {
    EXPECT_EQ(Stored(id), 0) << id;
    EXPECT_TRUE(Locked(id)) << id;
    EXPECT_TRUE(Refreshed(id)) << id;
  }
  // Disabled, the interval can only be 0 m 0 s.
  ExpectRuleCommit({"revalSmplIntvlMin", "1", "ERROR! Out of bounds - 1 is greater than 0"});
  ExpectRuleCommit({"revalSmplIntvlSec", "10", "ERROR! Out of bounds - 10 is greater than 0"});

  ASSERT_TRUE(Enter("revalHunt", "Enabled")) << Message();
  EXPECT_FALSE(Locked("revalSmplIntvlMin"));
  EXPECT_FALSE(Locked("revalSmplIntvlSec"));
}

TEST_F(HuntParameters, OpeningTheFormSetsTheLocks) {
  SetChoice("revalHunt", "Disabled");
  ASSERT_TRUE(BecomeCurrent("revalHunt"));
  EXPECT_TRUE(Locked("revalSmplIntvlMin"));
  EXPECT_TRUE(Locked("revalSmplIntvlSec"));
}

TEST_F(HuntParameters, SamplingIntervalRunsFromTenSecondsToThirtyMinutes) {
  struct Case {
    std::string_view minutes;
    RuleCommit seconds;
  };
  const std::vector<Case> cases = {
      {"0", {"revalSmplIntvlSec", "10"}},
      {"0", {"revalSmplIntvlSec", "5", "ERROR! Out of bounds - 5 is less than 10"}},
      {"0", {"revalSmplIntvlSec", "59"}},
      {"0", {"revalSmplIntvlSec", "60", "ERROR! Out of bounds - 60 is greater than 59"}},
      {"1", {"revalSmplIntvlSec", "0"}},
      {"29", {"revalSmplIntvlSec", "59"}},
      {"30", {"revalSmplIntvlSec", "0"}},
      {"30", {"revalSmplIntvlSec", "10", "ERROR! Out of bounds - 10 is greater than 0"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Enter("revalSmplIntvlMin", c.minutes)) << Message();
    ExpectRuleCommit(c.seconds);
  }
  ExpectRuleCommit({"revalSmplIntvlMin", "31", "ERROR! Out of bounds - 31 is greater than 30"});
}

class HuntChannels : public RulesFixture {
 protected:
  // Two blocks: channels 5..100 and 101..200.
  void SetUp() override {
    RulesFixture::SetUp();
    SetRows("trunkChanBlk", 2);
    SetStored("trunkChanBlk_chanStart", 5, 0);
    SetStored("trunkChanBlk_chanStop", 100, 0);
    SetStored("trunkChanBlk_chanStart", 101, 1);
    SetStored("trunkChanBlk_chanStop", 200, 1);
  }
};

TEST_F(HuntChannels, NormalHuntChannelLiesWithinTheBlocks) {
  for (const RuleCommit& c : std::vector<RuleCommit>{
           {"normHuntChan_chan", "5"},
           {"normHuntChan_chan", "200"},
           {"normHuntChan_chan", "4", "ERROR! Out of bounds - 4 is less than 5"},
           {"normHuntChan_chan", "201", "ERROR! Out of bounds - 201 is greater than 200"},
       }) {
    ExpectRuleCommit(c);
  }
}

TEST_F(HuntChannels, NonApplicableRangesAscendWithoutOverlap) {
  SetRows("nonApplChanNum", 2);
  for (const RuleCommit& c : std::vector<RuleCommit>{
           {"nonApplChanNum_from", "4", "ERROR! Out of bounds - 4 is less than 5"},
           {"nonApplChanNum_from", "10"},
           {"nonApplChanNum_to", "9", "ERROR! Out of bounds - 9 is less than 10"},
           {"nonApplChanNum_to", "10"},
           {"nonApplChanNum_to", "20"},
           {"nonApplChanNum_to", "201", "ERROR! Out of bounds - 201 is greater than 200"},
           // The second range starts after the first one ends.
           {"nonApplChanNum_from", "20", "ERROR! Out of bounds - 20 is less than 21", 1},
           {"nonApplChanNum_from", "21", {}, 1},
           {"nonApplChanNum_to", "200", {}, 1},
       }) {
    ExpectRuleCommit(c);
  }
}

}  // namespace
}  // namespace qpt::test
