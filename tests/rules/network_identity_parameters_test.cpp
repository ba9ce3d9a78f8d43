// Network identity and network parameters: limits that follow the network
// type and the NC counters, and the static steps of the timers.
#include <vector>

#include "rules_fixture.h"

namespace qpt::test {
namespace {

using NetworkIdentity = RulesFixture;

struct TypedCase {
  std::string_view networkType;
  RuleCommit commit;
};

TEST_F(NetworkIdentity, LimitsFollowTheNetworkType) {
  const std::vector<TypedCase> cases = {
      {"National", {"ntIdentCode", "3"}},
      {"National", {"ntIdentCode", "4", "ERROR! Out of bounds - 4 is greater than 3"}},
      {"Regional", {"ntIdentCode", "127"}},
      {"Regional", {"ntIdentCode", "128", "ERROR! Out of bounds - 128 is greater than 127"}},
      {"National", {"areaFldLen", "9"}},
      {"National", {"areaFldLen", "10", "ERROR! Out of bounds - 10 is greater than 9"}},
      {"Regional", {"areaFldLen", "4"}},
      {"Regional", {"areaFldLen", "5", "ERROR! Out of bounds - 5 is greater than 4"}},
      {"National", {"zoneFldLen", "9"}},
      {"Regional", {"zoneFldLen", "5", "ERROR! Out of bounds - 5 is greater than 4"}},
      // A SIL length of 0 switches the SIL field off; else 3 up to the limit.
      {"National", {"silFldLen", "0"}},
      {"National", {"silFldLen", "1", "ERROR! Out of bounds - 1 is less than 3"}},
      {"National", {"silFldLen", "2", "ERROR! Out of bounds - 2 is less than 3"}},
      {"National", {"silFldLen", "3"}},
      {"National", {"silFldLen", "9"}},
      {"National", {"silFldLen", "10", "ERROR! Out of bounds - 10 is greater than 9"}},
      {"Regional", {"silFldLen", "4"}},
      {"Regional", {"silFldLen", "5", "ERROR! Out of bounds - 5 is greater than 4"}},
      {"Regional", {"silFldLen", "2", "ERROR! Out of bounds - 2 is less than 3"}},
  };
  for (const TypedCase& c : cases) {
    ASSERT_TRUE(Enter("ntType", c.networkType)) << Message();
    ExpectRuleCommit(c.commit);
  }
}

TEST_F(NetworkIdentity, ChangingTheTypeLeavesValuesToTheNextCheck) {
  ASSERT_EQ(Stored("areaFldLen"), 7);
  ASSERT_TRUE(Enter("ntType", "Regional"));
  EXPECT_EQ(Stored("areaFldLen"), 7) << "changing the type stores nothing";
  // The validation on closing confirms the value again: now out of bounds.
  ExpectRuleCommit({"areaFldLen", "7", "ERROR! Out of bounds - 7 is greater than 4"});
}

using NetworkParameters = RulesFixture;

TEST_F(NetworkParameters, NxCounterIsAtMostTheNcCounterOfItsColumn) {
  struct Pair {
    std::string_view nx;
    std::string_view nc;
  };
  for (const Pair& p :
       std::vector<Pair>{{"nx1C", "nc1C"}, {"nx1T", "nc1T"}, {"nx2C", "nc2C"}, {"nx2T", "nc2T"}}) {
    ASSERT_TRUE(Enter(p.nc, "40")) << p.nc;
    ExpectRuleCommit({p.nx, "40"});
    ExpectRuleCommit({p.nx, "41", "ERROR! Out of bounds - 41 is greater than 40"});
    // Lowering the NC counter is accepted; the NX counter is reported when
    // it is next tested.
    ExpectRuleCommit({p.nc, "30"});
    EXPECT_EQ(Stored(p.nx), 40) << p.nx;
    ExpectRuleCommit({p.nx, "40", "ERROR! Out of bounds - 40 is greater than 30"});
  }
}

TEST_F(NetworkParameters, CountersOfTheOtherColumnDoNotLimit) {
  ASSERT_TRUE(Enter("nc1T", "5"));
  ExpectRuleCommit({"nx1C", "20"});
  ExpectRuleCommit({"nx2C", "15"});
  ExpectRuleCommit({"nx2C", "16", "ERROR! Out of bounds - 16 is greater than 15"});
}

TEST_F(NetworkParameters, TimersKeepTheirSteps) {
  for (const RuleCommit& c : std::vector<RuleCommit>{
           {"nt", "206"},
           {"nt", "200", "ERROR! Out of bounds - 200 is not a multiple of 103"},
           {"nt", "1236"},
           {"nt", "1339", "ERROR! Out of bounds - 1339 is greater than 1236"},
           {"tc", "120"},
           {"tc", "125", "ERROR! Out of bounds - 125 is greater than 120"},
           {"tc", "15", "ERROR! Out of bounds - 15 is not a multiple of 10"},
           {"td", "70"},
           {"td", "7", "ERROR! Out of bounds - 7 is not a multiple of 5"},
       }) {
    ExpectRuleCommit(c);
  }
}

}  // namespace
}  // namespace qpt::test
