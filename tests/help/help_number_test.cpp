// The exact decimals of the help expressions: each operation against what a
// technician reading the help expects to see.
#include "help/help_number.h"

#include <gtest/gtest.h>

#include <vector>

namespace qpt {
namespace {

struct Step {
  char op;
  std::int64_t n;
};

struct Case {
  const char* name;
  std::int64_t start;
  std::vector<Step> steps;
  const char* shown;  // nullptr: the value passes the range
};

TEST(HelpNumber, WorksLeftToRightOnExactDecimals) {
  const Case cases[] = {
      {"one divided by three", 1, {{'/', 3}}, "0.3333333"},
      {"seven divided by two, plus one", 7, {{'/', 2}, {'+', 1}}, "4.5"},
      {"a band edge in hertz to MHz", 136000000, {{'/', 1000000}}, "136"},
      {"a frequency in hertz to MHz", 136012500, {{'/', 1000000}}, "136.0125"},
      {"a raster frequency to MHz", 136006250, {{'/', 1000000}}, "136.00625"},
      {"a spacing in hertz to kHz", 12500, {{'/', 1000}}, "12.5"},
      {"zero minus five", 0, {{'-', 5}}, "-5"},
      {"a sum", 103, {{'+', 103}}, "206"},
      {"no precedence", 2, {{'+', 3}, {'*', 4}}, "20"},
      {"plus after a division keeps the places", 1, {{'/', 4}, {'+', 2}}, "2.25"},
      {"times after a division", 1, {{'/', 4}, {'*', 3}}, "0.75"},
      {"a negative quotient", -7, {{'/', 2}}, "-3.5"},
      {"a negative divisor", 7, {{'/', -2}}, "-3.5"},
      {"two negatives", -7, {{'/', -2}}, "3.5"},
      {"digits cut, not rounded", 2, {{'/', 3}}, "0.6666666"},
      {"six digits after the whole part", 100, {{'/', 3}}, "33.333333"},
      {"a small quotient", 1, {{'/', 1000}}, "0.001"},
      {"a quotient that ends", 1, {{'/', 8}}, "0.125"},
      {"division by zero leaves the value", 5, {{'/', 0}}, "5"},
      {"zero divided", 0, {{'/', 7}}, "0"},
      {"a second division", 1, {{'/', 3}, {'/', 3}}, "0.1111111"},
      {"minutes to hours and back", 90, {{'/', 60}, {'*', 60}}, "90.0"},
      {"past the 64-bit range", 1000000000, {{'*', 1000000000}, {'*', 1000000000}}, nullptr},
      {"a division that would pass the range", INT64_MAX, {{'/', 3}, {'/', 7}}, nullptr},
  };
  for (const Case& c : cases) {
    std::optional<HELP_NUMBER> value = HELP_NUMBER(c.start);
    for (const Step& s : c.steps) {
      if (value) value = value->Apply(s.op, s.n);
    }
    if (c.shown == nullptr) {
      EXPECT_FALSE(value.has_value()) << c.name << ": " << value->Format();
    } else {
      ASSERT_TRUE(value.has_value()) << c.name;
      EXPECT_EQ(value->Format(), c.shown) << c.name;
    }
  }
}

TEST(HelpNumber, ShowsExactlyItsPlaces) {
  const struct {
    std::int64_t digits;
    int places;
    const char* shown;
  } cases[] = {
      {5, 3, "0.005"}, {-5, 3, "-0.005"}, {1230, 2, "12.30"}, {0, 2, "0.00"},
      {-42, 0, "-42"}, {INT64_MIN, 0, "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HELP_NUMBER(c.digits, c.places).Format(), c.shown) << c.digits << " " << c.places;
  }
}

}  // namespace
}  // namespace qpt
