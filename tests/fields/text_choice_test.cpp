// FI_STRING lengths and messages; FI_ENUM / FI_BUTT choices and codes.
#include <functional>
#include <memory>

#include "field_test_support.h"

namespace qpt::testing {
namespace {

class FiStringTest : public FieldTest {};

TEST_F(FiStringTest, LengthLimitIsElementSizeMinusOne) {
  FI_STRING item("presetNum_label", nullptr, "", 8);
  EXPECT_EQ(item.ElementSize(), 9);
  EXPECT_TRUE(item.SetValue("12345678", 0));
  EXPECT_EQ(item.GetValue(0), "12345678");
  EXPECT_FALSE(item.SetValue("123456789", 0));
  EXPECT_EQ(OnlyMessage(),
            "ERROR! Function FI_STRING::SetValue\nString 123456789 should be no longer than 8");
  EXPECT_EQ(item.GetValue(0), "12345678");
}

TEST_F(FiStringTest, InvalidIndexMessages) {
  FI_STRING item("t", nullptr, "abc", 5, 0, FieldShape{2, 1, 1, 0});
  for (int index : {-1, 2}) {
    screen.Clear();
    EXPECT_EQ(item.GetValue(index), " ");
    EXPECT_EQ(OnlyMessage(), "ERROR! Function FI_STRING::GetValue\nIndex " +
                                 std::to_string(index) +
                                 " out of bounds, index should be no greater than 1");
    screen.Clear();
    EXPECT_FALSE(item.SetValue("x", index));
    EXPECT_EQ(OnlyMessage(), "ERROR! Function FI_STRING::SetValue\nIndex " +
                                 std::to_string(index) +
                                 " out of bounds, index should be no greater than 1");
  }
  EXPECT_EQ(item.GetValue(1), "abc");
}

TEST_F(FiStringTest, DefaultIsCutToTheMaximumLength) {
  FI_STRING constant("c", nullptr, "ABCDEFG", 3);
  EXPECT_EQ(constant.GetValue(0), "ABC");
  FI_STRING dynamic("d", nullptr, "", 4, string_flag::kDefaultCallback);
  EXPECT_EQ(dynamic.GetDefaultData(), "");  // no callback yet
  dynamic.SetDefaultCallback([] { return std::string("Status7"); });
  EXPECT_EQ(dynamic.GetDefaultData(), "Stat");
}

TEST_F(FiStringTest, TextStopsAtAZeroByte) {
  FI_STRING item("t", nullptr, "", 8);
  EXPECT_TRUE(item.SetValue(std::string("ab\0cd", 5), 0));
  EXPECT_EQ(item.GetValue(0), "ab");
}

// Choices "Full" (0), "Area" (1), "Zone" (2) or any given list.
template <class T>
std::unique_ptr<T> MakeChoice(std::initializer_list<FI_CHOICE::Choice> choices,
                              int defaultPosition = 0) {
  auto item = std::make_unique<T>(
      "c", nullptr, static_cast<int>(choices.size()),
      static_cast<std::uint8_t>(choices.begin()[defaultPosition].code), defaultPosition, 4);
  int p = 0;
  for (const auto& c : choices) item->SetChoice(p++, c.text, c.code);
  return item;
}

class FiChoiceTest : public FieldTest {};

TEST_F(FiChoiceTest, ConstructionSelectsTheDefaultPosition) {
  FI_ENUM item("radioType", nullptr, 3, 35, 1, 21);
  item.SetChoice(0, "two", 34);
  item.SetChoice(1, "three", 35);
  item.SetChoice(2, "four", 36);
  EXPECT_EQ(item.GetEnumPosition(0), 1);
  EXPECT_EQ(item.GetEnumCode(0), 35);
  EXPECT_EQ(item.GetEnumString(0), "three");
}

TEST_F(FiChoiceTest, SetValueByCodeFirstMatchSignExtendedElseLast) {
  struct Case {
    const char* name;
    std::int16_t code;
    bool found;
    int position;
  } cases[] = {
      {"minus one matches -1", -1, true, 1},
      {"255 matches 255", 255, true, 2},
      {"duplicate code takes the lower position", 7, true, 0},
      {"no match selects the last choice", 42, false, 4},
  };
  for (const auto& c : cases) {
    auto item = MakeChoice<FI_ENUM>(
        {{"seven", 7}, {"minus", -1}, {"ff", 255}, {"seven again", 7}, {"last", 3}}, 4);
    EXPECT_EQ(item->SetValueByCode(c.code, 0), c.found) << c.name;
    EXPECT_EQ(item->GetEnumPosition(0), c.position) << c.name;
  }
  EXPECT_TRUE(screen.Messages().empty());
}

TEST_F(FiChoiceTest, ButtonTextLookup) {
  auto item = MakeChoice<FI_BUTT>({{"Full", 0}, {"Area", 1}, {"Zone", 2}});
  EXPECT_TRUE(item->SetValueByStr("Area", 0));
  EXPECT_EQ(item->GetEnumPosition(0), 1);
  EXPECT_EQ(item->GetEnumCode(0), 1);
  EXPECT_FALSE(item->SetValueByStr("area", 0));
  EXPECT_EQ(OnlyMessage(), "ERROR! Str area is invalid in FI_BUTT::SetValueByStr()");
  EXPECT_EQ(item->GetEnumPosition(0), 1);
  screen.Clear();
  EXPECT_FALSE(item->SetValueByStr("Zone", 1));
  EXPECT_EQ(OnlyMessage(), "ERROR! Index 1 is invalid in FI_BUTT::SetValueByStr()");
}

TEST_F(FiChoiceTest, IndexMessagesOfEachKind) {
  auto listItem = MakeChoice<FI_ENUM>({{"a", 0}, {"b", 1}});
  auto buttonItem = MakeChoice<FI_BUTT>({{"a", 0}, {"b", 1}});
  FI_ENUM& list = *listItem;
  FI_BUTT& button = *buttonItem;
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"enum get", [&] { EXPECT_EQ(list.GetEnumPosition(3), 0); },
       "Error! Index 3 is invalid in FI_ENUM::GetEnumPosition()"},
      {"enum set", [&] { EXPECT_FALSE(list.SetEnumPosition(1, -1)); },
       "Error! Index -1 is invalid in FI_ENUM::SetEnumPosition()"},
      {"butt set", [&] { EXPECT_FALSE(button.SetEnumPosition(1, 5)); },
       "ERROR! Index 5 is invalid in FI_BUTT::SetEnumPosition()"},
      {"butt get", [&] { EXPECT_EQ(button.GetEnumPosition(9), 0); },
       "ERROR! Index 9 is invalid in FI_BUTT::GetEnumPosition()"},
      {"position past the table", [&] { EXPECT_FALSE(list.SetEnumPosition(2, 0)); },
       "Error! Position 2 is invalid in FI_ENUM::SetEnumPosition()"},
      {"code at a bad index", [&] { EXPECT_FALSE(list.SetValueByCode(1, 1)); },
       "ERROR! Index 1 is invalid in FI_ENUM::SetValueByCode()"},
  };
  for (const auto& c : cases) {
    screen.Clear();
    c.call();
    EXPECT_EQ(OnlyMessage(), c.message) << c.name;
  }
  EXPECT_EQ(list.GetEnumPosition(0), 0);
  EXPECT_EQ(button.GetEnumPosition(0), 0);
}

TEST_F(FiChoiceTest, SetChoiceOutsideTheTableIsRefused) {
  FI_ENUM item("c", nullptr, 2, 0, 0, 4);
  EXPECT_FALSE(item.SetChoice(2, "x", 1));
  EXPECT_FALSE(item.SetChoice(-1, "x", 1));
  EXPECT_TRUE(item.SetChoice(1, "x", 1));
  EXPECT_EQ(item.FindChoice("x"), 1);
}

}  // namespace
}  // namespace qpt::testing
