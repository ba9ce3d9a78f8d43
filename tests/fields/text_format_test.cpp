#include "fields/text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace qpt {
namespace {

TEST(TextFormat, TheTextIsAsLongAsItNeeds) {
  const std::string name(3000, 'n');
  EXPECT_EQ(FormatText("Radio data read from %s.", name.c_str()),
            "Radio data read from " + name + ".");
  EXPECT_EQ(FormatText("%d of %lu", -7, 12ul), "-7 of 12");
  EXPECT_EQ(FormatText("%s", ""), "");
}

}  // namespace
}  // namespace qpt
