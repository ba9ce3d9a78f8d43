#include "rules/configuration.h"

#include <gtest/gtest.h>

#include "fields/field_list.h"
#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "fields/headless_screen.h"
#include "state/state.h"

namespace qpt {
namespace {

// Start-up must give the same data as a New afterwards, silently, with the
// default callbacks able to see the rest of the configuration.
TEST(Configuration, StartUpEqualsNewAndRaisesNoMessage) {
  ResetState();
  HeadlessScreen screen;
  SetScreen(&screen);
  FIELD_LIST list;
  BuildConfiguration(list);
  EXPECT_EQ(&Fields(), &list);
  EXPECT_TRUE(screen.Messages().empty());

  FI_CHOICE* type = list.FindAs<FI_CHOICE>("radioType");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->GetEnumCode(0), 35);

  FI_INTEGER* own = list.FindAs<FI_INTEGER>("ownIndNum");
  ASSERT_NE(own, nullptr);
  const auto before = own->GetStoredValue(0);
  own->SetValue(0, own->GetStoredValue(0) + 1);
  ResetToDefaults(list);
  EXPECT_EQ(own->GetStoredValue(0), before);

  SetFields(nullptr);
  SetScreen(nullptr);
}

}  // namespace
}  // namespace qpt
