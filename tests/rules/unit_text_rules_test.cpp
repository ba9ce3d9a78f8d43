// The character, keypad and numbering helpers of the unit rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "rules/common/bands.h"
#include "rules/common/bit_widths.h"
#include "rules/common/fleet_numbering.h"
#include "rules/common/row_numbering.h"
#include "rules/common/character_sets.h"

namespace qpt {
namespace {

TEST(KeypadSequence, KeysEachCharacterByItsGroup) {
  EXPECT_EQ(KeypadSequence("1QZ-2ABC3DEF4GHI5JKL6MNO7PRS8TUV9WXY0"),
            "1111222233334444555566667777888899990");
  EXPECT_EQ(KeypadSequence(""), "");
  EXPECT_EQ(KeypadSequence("A B"), "2 2");  // a space keys as itself
}

TEST(KeypadSequence, LabelsClashWhenKeyedAlike) {
  struct Case {
    std::string_view a, b;
    bool clash;
  };
  const std::vector<Case> cases = {
      {"ABC", "CAB", true},   {"AD", "BE", true},   {"AD", "AG", false},
      {"Q-1", "ZQ1", true},   {"AB", "ABC", false}, {"", "", true},
      {"A B", "C A", true},   {"A B", "AB", false}, {"A B", "A2B", false},
      {"TAXI", "VCWG", true}, {"O", "0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeypadClash(c.a, c.b), c.clash) << '"' << c.a << "\" / \"" << c.b << '"';
  }
}

TEST(CallString, DigitsStarAndHashOnly) {
  struct Case {
    std::string_view text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"", true},    {"0123456789*#", true}, {"12A", false},
      {"1 2", false}, {"+44", false},        {std::string_view("1\0", 2), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCallString(c.text), c.valid) << '"' << c.text << '"';
}

TEST(UpperCase, TurnsOnlyLowerCaseLetters) {
  EXPECT_EQ(UpperCase("abc xyz-09_\\"), "ABC XYZ-09_\\");
}

TEST(RowNumbering, SmallestFreeNumberSkipsTheNewRow) {
  struct Case {
    std::vector<std::int32_t> column;
    int skip;
    std::int32_t first, last, none, expected;
  };
  const std::vector<Case> cases = {
      {{}, -1, 0, 99, 100, 0},
      {{0, 1, 3}, -1, 0, 99, 100, 2},
      {{0, 1, 5, 3}, 2, 0, 99, 100, 2},  // row 2 is the new row's stale copy
      {{101, 102, 102, 104}, 2, 101, 110, 0, 103},
      {{101, 102, 103}, -1, 101, 103, 0, 0},
      {{500, 7}, -1, 101, 103, 0, 101},  // numbers outside the range take nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SmallestFreeNumber(c.column, c.skip, c.first, c.last, c.none), c.expected)
        << "skip " << c.skip << " first " << c.first;
  }
}

TEST(RowNumbering, HeldByAnotherRow) {
  const std::vector<std::int32_t> column{4, 7, 4};
  EXPECT_TRUE(HeldByAnotherRow(column, 0));
  EXPECT_FALSE(HeldByAnotherRow(column, 1));
  EXPECT_TRUE(HeldByAnotherRow(column, 2));
  EXPECT_FALSE(HeldByAnotherRow(column, 3));
  EXPECT_FALSE(HeldByAnotherRow(column, -1));
}

TEST(BandEdges, OneBandPerRadioType) {
  struct Case {
    std::int32_t code, lowest, highest;
  };
  const std::vector<Case> cases = {
      {34, 66'000'000, 88'000'000},   {35, 136'000'000, 174'000'000},
      {36, 175'000'000, 235'000'000}, {37, 400'000'000, 470'000'000},
      {38, 450'000'000, 520'000'000}, {39, 330'000'000, 360'000'000},
  };
  for (const Case& c : cases) {
    const std::optional<BandEdges> band = BandOfRadioTypeCode(c.code);
    ASSERT_TRUE(band.has_value()) << c.code;
    EXPECT_EQ(band->lowest, c.lowest) << c.code;
    EXPECT_EQ(band->highest, c.highest) << c.code;
  }
  EXPECT_FALSE(BandOfRadioTypeCode(33).has_value());
  EXPECT_FALSE(BandOfRadioTypeCode(40).has_value());
}

TEST(Numbering, DigitClassAndFirstNumbers) {
  struct Case {
    std::int32_t highest;
    int digits;
    std::int32_t firstIndividual, firstGroup;
  };
  const std::vector<Case> cases = {
      {-5, 2, 20, 90}, {0, 2, 20, 90}, {99, 2, 20, 90}, {100, 3, 200, 900}, {899, 3, 200, 900},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitClass(c.highest), c.digits) << c.highest;
    EXPECT_EQ(FirstIndividualNumber(c.highest), c.firstIndividual) << c.highest;
    EXPECT_EQ(FirstGroupNumber(c.highest), c.firstGroup) << c.highest;
  }
}

TEST(Numbering, FleetBaseIdentBothWays) {
  struct Case {
    std::int32_t fleet, base;
  };
  const std::vector<Case> cases = {
      {2001, 2}, {2100, 200}, {6050, 8100}, {2000, 0}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(FleetBaseIdent(c.fleet), c.base) << c.fleet;
  for (std::int32_t fleet : {2001, 2002, 3999, 6050}) {
    EXPECT_EQ(FleetOfBaseIdent(FleetBaseIdent(fleet)), fleet) << "what is sent is read back";
  }
}

// A radio's address on the air: the ident of its number in its fleet. Two
// fleets whose idents overlap give two numbers the same ident.
TEST(Numbering, IndividualIdentBothWays) {
  struct Case {
    std::int32_t number, fleet, highest, ident;
  };
  const std::vector<Case> cases = {
      {20, 2001, 89, 2},   {25, 2001, 89, 7},     {89, 2001, 89, 71},  {20, 2006, 89, 12},
      {30, 2001, 89, 12},  {200, 2001, 250, 2},   {250, 2001, 250, 52}, {20, 6050, 20, 8100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IndividualIdent(c.number, c.fleet, c.highest), c.ident) << c.number << " " << c.fleet;
    EXPECT_EQ(IndividualNumber(c.ident, c.fleet, c.highest), c.number) << c.ident << " " << c.fleet;
  }
}

TEST(Numbering, ChannelRasterAndLargestInBits) {
  EXPECT_TRUE(OnChannelRaster(136'006'250));
  EXPECT_TRUE(OnChannelRaster(136'005'000));
  EXPECT_FALSE(OnChannelRaster(136'001'000));
  EXPECT_TRUE(OnChannelRaster(0));
  struct Case {
    std::int32_t bits, largest;
  };
  const std::vector<Case> cases = {
      {-1, 0}, {0, 0}, {1, 1}, {3, 7}, {9, 511},
      {30, 1'073'741'823}, {31, INT32_MAX}, {64, INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(LargestInBits(c.bits), c.largest) << c.bits;
}

}  // namespace
}  // namespace qpt
