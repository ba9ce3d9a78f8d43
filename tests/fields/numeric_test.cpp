// FI_INTEGER: stored units, rounding, index messages and the bounds check.
#include <limits>

#include "field_test_support.h"
#include "fields/field_editor.h"

namespace qpt::testing {
namespace {

FI_INTEGER::Setup Scaled(std::uint8_t scaleFlags, std::uint8_t decimals) {
  FI_INTEGER::Setup s;
  s.scaleFlags = scaleFlags;
  s.decimals = decimals;
  return s;
}

struct StoreCase {
  std::uint8_t scaleFlags;
  std::uint8_t decimals;
  double shown;
  std::int32_t stored;
};

TEST(FiIntegerStoredUnits, ToStoredRoundsHalvesAwayFromZeroAndScales) {
  const StoreCase cases[] = {
      {0, 0, 2.5, 3},
      {0, 0, -2.5, -3},
      {0, 0, 2.4999, 2},
      {0, 0, -0.5, -1},
      {0, 1, 0.25, 3},  // 2.5 tenths
      {0, 2, 12.345, 1235},
      {scale_flag::kMega, 5, 136.00625, 136006250},
      {scale_flag::kMega, 5, 174.0, 174000000},
      {scale_flag::kMega | scale_flag::kKilo, 5, 1.5, 1500000},  // the 10^6 bit wins
      {scale_flag::kKilo, 2, 12.5, 12500},
      {scale_flag::kKilo, 2, 6.25, 6250},
      // Out of the 32-bit range: saturates rather than overflowing.
      {0, 0, 1e12, std::numeric_limits<std::int32_t>::max()},
      {0, 0, -1e12, std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) {
    FI_INTEGER item("x", nullptr, Scaled(c.scaleFlags, c.decimals));
    EXPECT_EQ(item.ToStored(c.shown), c.stored)
        << "shown " << c.shown << " scaleFlags " << int{c.scaleFlags} << " decimals "
        << int{c.decimals};
  }
}

TEST(FiIntegerStoredUnits, NanStoresZero) {
  FI_INTEGER item("x", nullptr, Scaled(0, 0));
  EXPECT_EQ(item.ToStored(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(FiIntegerStoredUnits, SpacingAndFrequencyShowInTheirUnits) {
  FI_INTEGER spacing("s", nullptr, Scaled(scale_flag::kKilo, 2));
  ASSERT_TRUE(spacing.SetValue(spacing.FromStored(12500), 0));
  EXPECT_EQ(spacing.GetStoredValue(0), 12500);
  EXPECT_EQ(spacing.FormatValue(spacing.GetValue(0)), "12.50");

  FI_INTEGER freq("f", nullptr, Scaled(scale_flag::kMega, 5));
  ASSERT_TRUE(freq.SetValue(136.00625, 0));
  EXPECT_EQ(freq.GetStoredValue(0), 136006250);
  EXPECT_EQ(freq.FormatValue(freq.GetValue(0)), "136.00625");
}

TEST(FiIntegerStoredUnits, ConstructionStoresTheDefaultInEveryElement) {
  FI_INTEGER::Setup s = CountSetup(7);
  FI_INTEGER item("x", nullptr, s, FieldShape{3, 1, 1, 0});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(item.GetStoredValue(i), 7) << "element " << i;
}

class FiIntegerIndex : public FieldTest {};

TEST_F(FiIntegerIndex, InvalidIndexShowsItsMessageAndKeepsValues) {
  FI_INTEGER item("x", nullptr, CountSetup(5));
  struct Case {
    int index;
  } cases[] = {{-1}, {1}, {32767}};
  for (const auto& c : cases) {
    screen.Clear();
    EXPECT_EQ(item.GetValue(c.index), 0.0) << c.index;
    EXPECT_EQ(OnlyMessage(),
              "ERROR! Index " + std::to_string(c.index) + " is invalid in FI_INTEGER::GetValue()");
    screen.Clear();
    EXPECT_FALSE(item.SetValue(9, c.index)) << c.index;
    EXPECT_EQ(OnlyMessage(),
              "ERROR! Index " + std::to_string(c.index) + " is invalid in FI_INTEGER::SetValue()");
    screen.Clear();
    EXPECT_FALSE(item.OrStoredValue(1, c.index));
    EXPECT_EQ(OnlyMessage(),
              "ERROR! Index " + std::to_string(c.index) + " is invalid in FI_INTEGER::SetValue()");
    screen.Clear();
    EXPECT_EQ(item.GetStoredValue(c.index), 0);
    EXPECT_EQ(OnlyMessage(),
              "ERROR! Index " + std::to_string(c.index) + " is invalid in FI_INTEGER::GetValue()");
  }
  EXPECT_EQ(item.GetStoredValue(0), 5);
}

TEST_F(FiIntegerIndex, OrStoredValueAssemblesBits) {
  FI_INTEGER item("esn", nullptr, CountSetup(0, 0, 262143));
  ASSERT_TRUE(item.OrStoredValue(2 << 16, 0));
  ASSERT_TRUE(item.OrStoredValue(0x1234, 0));
  EXPECT_EQ(item.GetStoredValue(0), 2 * 65536 + 0x1234);
}

struct BoundsCase {
  const char* name;
  std::int32_t lower, upper, step;
  std::uint8_t decimals;
  bool finalValidation;
  const char* typed;
  int result;
  const char* message;  // "" when accepted
};

class FiIntegerCheckBounds : public FieldTest {};

TEST_F(FiIntegerCheckBounds, Table) {
  const BoundsCase cases[] = {
      {"inside", 0, 255, 1, 0, false, "17", 0, ""},
      {"below", 10, 120, 1, 0, false, "9", -1, "ERROR! Out of bounds - 9 is less than 10"},
      {"above", 10, 120, 1, 0, false, "121", -1, "ERROR! Out of bounds - 121 is greater than 120"},
      {"step 0 never rejects", 0, 1000, 0, 0, false, "7", 0, ""},
      {"negative multiple", -100, 100, 5, 0, false, "-10", 0, ""},
      {"negative not a multiple", -100, 100, 5, 0, false, "-7", -1,
       "ERROR! Out of bounds - -7 is not a multiple of 5"},
      {"nt step accepted", 103, 1236, 103, 0, false, "206", 0, ""},
      {"nt step rejected", 103, 1236, 103, 0, false, "200", -1,
       "ERROR! Out of bounds - 200 is not a multiple of 103"},
      {"lower wins over step", 103, 1236, 103, 0, false, "50", -1,
       "ERROR! Out of bounds - 50 is less than 103"},
      {"decimals in the message", 0, 1000, 0, 2, false, "10.5", -1,
       "ERROR! Out of bounds - 10.50 is greater than 10.00"},
      {"final run: constant 0 lower skipped", 0, 255, 1, 0, true, "-5", 0, ""},
      {"final run: 0..255 still rejects 300", 0, 255, 1, 0, true, "300", -1,
       "ERROR! Out of bounds - 300 is greater than 255"},
      {"final run: 0..0 accepts anything", 0, 0, 0, 0, true, "99999", 0, ""},
      {"not final: 0..0 rejects", 0, 0, 0, 0, false, "1", -1,
       "ERROR! Out of bounds - 1 is greater than 0"},
      {"final run: nonzero bounds kept", 5, 10, 1, 0, true, "4", -1,
       "ERROR! Out of bounds - 4 is less than 5"},
  };
  for (const auto& c : cases) {
    screen.Clear();
    finalValidationActive = c.finalValidation ? 1 : 0;
    FI_INTEGER::Setup s = CountSetup(0, c.lower, c.upper, c.step);
    s.decimals = c.decimals;
    s.scaleFlags = 0;
    FI_INTEGER item("x", nullptr, s);
    HeadlessEditor editor(c.typed, c.decimals);
    EXPECT_EQ(item.CheckBounds(editor), c.result) << c.name;
    if (*c.message == '\0') {
      EXPECT_TRUE(screen.Messages().empty()) << c.name;
    } else {
      EXPECT_EQ(OnlyMessage(), c.message) << c.name;
    }
  }
}

TEST_F(FiIntegerCheckBounds, FrequencyStepIsExactOnHertz) {
  FI_INTEGER::Setup s = Scaled(scale_flag::kMega, 5);
  s.lowerBound = 136000000;
  s.upperBound = 174000000;
  s.step = 6250;
  FI_INTEGER item("f", nullptr, s);
  EXPECT_EQ(item.CheckBounds(HeadlessEditor("136.00625")), 0);
  EXPECT_EQ(item.CheckBounds(HeadlessEditor("136.00500")), -1);
  EXPECT_EQ(OnlyMessage(), "ERROR! Out of bounds - 136.00500 is not a multiple of 0.00625");
}

TEST_F(FiIntegerCheckBounds, CallbackBoundsAreNeverSkipped) {
  finalValidationActive = 1;
  FI_INTEGER item("x", nullptr, CountSetup(0, 0, 0, 0));
  item.SetUpperCallback([] { return 0; });
  item.SetStepCallback([] { return 0; });
  EXPECT_EQ(item.CheckBounds(HeadlessEditor("3")), -1);
  EXPECT_EQ(OnlyMessage(), "ERROR! Out of bounds - 3 is greater than 0");
}

TEST_F(FiIntegerCheckBounds, DynamicBitWithoutCallbackYieldsZero) {
  FI_INTEGER::Setup s = CountSetup(0, 0, 50, 1);
  s.boundFlags = bound_flag::kUpper;  // as the dictionary creates a dynamic upper bound
  FI_INTEGER item("x", nullptr, s);
  EXPECT_EQ(item.GetUpperBound(), 0);
  item.SetUpperCallback([] { return 40; });
  EXPECT_EQ(item.GetUpperBound(), 40);
  EXPECT_EQ(item.CheckBounds(HeadlessEditor("41")), -1);
}

TEST_F(FiIntegerCheckBounds, DevicesSuspendedAcceptsAtOnce) {
  devicesSuspended = 1;
  FI_INTEGER item("x", nullptr, CountSetup(0, 0, 10));
  EXPECT_EQ(item.CheckBounds(HeadlessEditor("11")), 0);
  EXPECT_TRUE(screen.Messages().empty());
}

// An editor whose window has another current field.
class WindowEditor : public HeadlessEditor {
 public:
  WindowEditor(std::string text, FI_BASE* current) : HeadlessEditor(std::move(text)), current_(current) {}
  FI_BASE* WindowCurrentItem() const override { return current_; }

 private:
  FI_BASE* current_;
};

// A screen that looks at the guard bits while the bounds message is shown.
class SpyScreen : public HeadlessScreen {
 public:
  void ShowError(std::string_view text) override {
    if (watched) seen = watched->Flags() & 0x0003;
    if (other) seenOther = other->Flags() & 0x0003;
    HeadlessScreen::ShowError(text);
  }
  const FI_BASE* watched = nullptr;
  const FI_BASE* other = nullptr;
  int seen = -1, seenOther = -1;
};

TEST_F(FiIntegerCheckBounds, GuardsBothItemsDuringTheMessageAndRestoresAfter) {
  SpyScreen spy;
  SetScreen(&spy);
  FI_INTEGER item("x", nullptr, CountSetup(0, 0, 10));
  FI_INTEGER other("y", nullptr, CountSetup());
  item.SetFlags(field_flag::kRulesSuspended);  // set before: must stay set
  spy.watched = &item;
  spy.other = &other;
  EXPECT_EQ(item.CheckBounds(WindowEditor("11", &other)), -1);
  EXPECT_EQ(spy.seen, 0x0003);
  EXPECT_EQ(spy.seenOther, 0x0003);
  EXPECT_EQ(item.Flags() & 0x0003, field_flag::kRulesSuspended);
  EXPECT_EQ(other.Flags() & 0x0003, 0);
}

}  // namespace
}  // namespace qpt::testing
