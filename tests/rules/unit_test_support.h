// Table rows for the unit rule tests: a value committed into a field as a
// user would, and what must come of it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "rules_fixture.h"

namespace qpt::test {

// Accepted when `message` is empty, else refused with exactly that message
// and the old value back. `warning` is a message that comes with an
// accepted value.
struct UnitCommit {
  std::string_view field;
  std::string_view text;
  std::string_view message = {};
  int row = 0;
  std::string_view warning = {};
  EventCode event = field_event::kConfirm;
};

inline std::ostream& operator<<(std::ostream& out, const UnitCommit& c) {
  return out << c.field << "[" << c.row << "] = \"" << c.text << "\" (event " << c.event << ")";
}

class UnitRules : public RulesFixture {
 protected:
  void ExpectCommit(const UnitCommit& c) {
    const std::string before = Shown(c.field, c.row);
    const bool accepted = Enter(c.field, c.text, c.row, c.event);
    if (c.message.empty()) {
      EXPECT_TRUE(accepted) << c << ": " << Message();
      EXPECT_EQ(Message(), c.warning) << c;
    } else {
      EXPECT_FALSE(accepted) << c;
      EXPECT_EQ(Message(), c.message) << c;
      EXPECT_EQ(Shown(c.field, c.row), before) << c << ": the old value must come back";
    }
  }
};

}  // namespace qpt::test
