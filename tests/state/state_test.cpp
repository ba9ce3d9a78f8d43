#include "state/state.h"

#include <gtest/gtest.h>

TEST(State, ResetClearsEveryFlag) {
  qpt::helpState = 2;
  qpt::devicesSuspended = 1;
  qpt::changeFlags = qpt::kDataChanged | qpt::kColoursChanged;
  qpt::messagePending = 1;
  qpt::accessLevel = 6;
  qpt::newDatabaseFormat = 1;
  qpt::ResetState();
  EXPECT_EQ(qpt::helpState, 0);
  EXPECT_EQ(qpt::devicesSuspended, 0);
  EXPECT_EQ(qpt::changeFlags, 0);
  EXPECT_EQ(qpt::messagePending, 0);
  EXPECT_EQ(qpt::accessLevel, 0);
  EXPECT_EQ(qpt::newDatabaseFormat, 0);
}
