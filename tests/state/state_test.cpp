#include "state/state.h"

#include <gtest/gtest.h>

namespace qpt {
namespace {

// Marking and clearing the data leaves the colours bit as it was.
TEST(State, DataChangedBitLeavesTheColoursBitAlone) {
  for (const std::int16_t colours : {std::int16_t{0}, kColoursChanged}) {
    changeFlags = colours;
    EXPECT_FALSE(DataChanged());
    MarkDataChanged();
    EXPECT_TRUE(DataChanged());
    EXPECT_EQ(changeFlags & kColoursChanged, colours);
    ClearDataChanged();
    EXPECT_FALSE(DataChanged());
    EXPECT_EQ(changeFlags, colours);
  }
  ResetState();
}

}  // namespace
}  // namespace qpt
