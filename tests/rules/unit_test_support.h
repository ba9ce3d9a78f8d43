// The fixture of the unit rule tests: the shared rule fixture, with its
// case rows under the names the unit tests use.
#pragma once

#include "rules_fixture.h"

namespace qpt::test {

using UnitCommit = RuleCommit;

class UnitRules : public RulesFixture {
 protected:
  void ExpectCommit(const RuleCommit& c) { ExpectRuleCommit(c); }
};

}  // namespace qpt::test
