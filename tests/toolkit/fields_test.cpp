#include "toolkit_fixture.h"

namespace qpt::test {
namespace {

class FieldsTest : public ToolkitFixture {
 protected:
  template <class T>
  T* Show(std::unique_ptr<T> field) {
    auto owned = std::make_unique<UI_WINDOW>(0, 0, 60, 10);
    form = owned.get();
    T* raw = field.get();
    form->Add(std::move(field));
    windows->Add(std::move(owned));
    return raw;
  }
  UI_WINDOW* form = nullptr;
};

struct EditCase {
  const char* what;
  const char* start;
  int maxLength;
  std::vector<RAW_KEY> keys;
  const char* expected;
};

TEST_F(FieldsTest, StringFieldEditing) {
  const std::vector<EditCase> cases = {
      {"typing appends", "ab", 10, {'c', 'd'}, "abcd"},
      {"backspace", "abc", 10, {K_BACKSPACE}, "ab"},
      {"delete at the cursor", "abc", 10, {K_HOME, K_DELETE}, "bc"},
      {"insert in the middle", "ac", 10, {K_LEFT, 'b'}, "abc"},
      {"end after home", "ab", 10, {K_HOME, K_END, 'c'}, "abc"},
      {"the maximum length holds", "abc", 4, {'d', 'e', 'f'}, "abcd"},
      {"backspace at the start does nothing", "ab", 10, {K_HOME, K_BACKSPACE}, "ab"},
      {"word left", "one two", 10, {Ctrl(K_LEFT), 'X'}, "one Xtwo"},
      {"control keys type nothing", "ab", 10, {CtrlLetter('n'), K_F2}, "ab"},
  };
  for (const auto& c : cases) {
    auto* field = Show(std::make_unique<UI_STRING>(1, 1, 20, c.start, c.maxLength));
    for (RAW_KEY k : c.keys) display->InjectKey(k);
    Run();
    EXPECT_EQ(field->Text(), c.expected) << c.what;
    windows->Event(UI_EVENT(S_CLOSE));
  }
}

TEST_F(FieldsTest, AutoClearReplacesTheTextWithTheFirstKeyTyped) {
  auto* field = Show(std::make_unique<UI_STRING>(1, 1, 20, "old", -1, WOF_AUTO_CLEAR));
  Type("new");
  EXPECT_EQ(field->Text(), "new");
  Keys({K_TAB});  // the focus comes back: auto-clear again
  Keys({K_LEFT, 'x'});  // a cursor key first keeps the text
  EXPECT_EQ(field->Text(), "nexw");
}

TEST_F(FieldsTest, ViewOnlyFieldsKeepTheirText) {
  auto* field = Show(std::make_unique<UI_STRING>(1, 1, 20, "fixed", -1, WOF_VIEW_ONLY));
  Keys({'x', K_BACKSPACE, K_DELETE});
  EXPECT_EQ(field->Text(), "fixed");
}

TEST_F(FieldsTest, HiddenTextShowsStars) {
  auto* field = Show(std::make_unique<UI_STRING>(1, 1, 13, "", 12));
  field->hidden = true;
  Type("plum");
  EXPECT_EQ(field->Text(), "plum");
  EXPECT_TRUE(OnScreen("****"));
  EXPECT_FALSE(OnScreen("plum"));
  Type("12345678901");  // 12 characters at most
  EXPECT_EQ(field->Text(), "plum12345678");
}

TEST_F(FieldsTest, TheUserFunctionSeesEnterFocusAndBecomingCurrent) {
  std::vector<std::string> log;
  auto first = std::make_unique<UI_STRING>(1, 1, 20, "");
  first->userFunction = Recorder(log, "first");
  auto* field = Show(std::move(first));
  form->Make<UI_STRING>(1, 3, 20, "");
  Keys({K_ENTER, K_TAB, K_TAB});
  EXPECT_EQ(log, (std::vector<std::string>{"first:-204", "first:1002", "first:-13", "first:-204"}));
  // The user function's answer is the field's answer.
  field->userFunction = [](UI_WINDOW_OBJECT&, const UI_EVENT&, EVENT_CODE) { return S_ERROR; };
  EXPECT_EQ(field->Event(UI_EVENT::Key(K_ENTER)), S_ERROR);
}

struct NumberCase {
  const char* what;
  int decimals;
  const char* typed;
  const char* text;
  double number;
};

TEST_F(FieldsTest, NumberFieldTakesOnlyWhatMakesANumber) {
  const std::vector<NumberCase> cases = {
      {"digits and a point", 5, "136.00625", "136.00625", 136.00625},
      {"a second point is refused", 2, "1.2.5", "1.25", 1.25},
      {"no point without decimals", 0, "12.5", "125", 125},
      {"a minus sign only first", 0, "-5-", "-5", -5},
      {"letters are refused", 2, "1a2", "12", 12},
      {"nothing typed is zero", 2, "", "", 0},
      {"a lone minus is zero", 0, "-", "-", 0},
  };
  for (const auto& c : cases) {
    auto* field = Show(std::make_unique<UI_BIGNUM>(1, 1, 12, 0.0, c.decimals, 12, WOF_AUTO_CLEAR));
    display->InjectKey('0');  // auto-clear takes the shown "0.00" away
    display->InjectKey(K_BACKSPACE);
    Type(c.typed);
    EXPECT_EQ(field->Text(), c.text) << c.what;
    EXPECT_DOUBLE_EQ(field->Number(), c.number) << c.what;
    windows->Event(UI_EVENT(S_CLOSE));
  }
}

TEST_F(FieldsTest, NumberFieldShowsItsDecimalsAndZeroAsEmptyWhenAsked) {
  UI_BIGNUM f(0, 0, 12, 136.0, 5);
  EXPECT_EQ(f.Text(), "136.00000");
  f.SetNumber(12.5);
  EXPECT_EQ(f.Text(), "12.50000");
  auto* empty = Show(std::make_unique<UI_BIGNUM>(1, 1, 12, 0.0, 0, -1,
                                                 static_cast<std::uint16_t>(WOF_SHOW_EMPTY | WOF_VIEW_ONLY)));
  form->SetCurrent(form->Make<UI_STRING>(1, 3, 5, "other"));
  windows->Draw();
  EXPECT_EQ(empty->Text(), "0");
  EXPECT_EQ(Line(1).substr(1, 12), std::string(12, ' '));
}

// A field w cells wide shows w characters of what it holds; the cursor at
// the end of a full field stands on its last cell instead of scrolling the
// first character out, and a text shorter than the field is never scrolled.
TEST_F(FieldsTest, AFieldShowsAsManyCharactersAsItIsWide) {
  struct Case {
    const char* what;
    int width, maxLength;
    const char* start;
    std::vector<RAW_KEY> keys;
    const char* cells;  // the field's cells
    int cursor;         // cell of the cursor in the field
  } const cases[] = {
      {"a full field as it becomes current", 2, 3, "20", {}, "20", 1},
      {"two digits typed into two cells", 2, 3, "", {'9', '9'}, "99", 1},
      {"one digit in two cells", 2, 3, "", {'9'}, "9 ", 1},
      {"three digits scroll the first out", 2, 3, "", {'1', '2', '3'}, "23", 1},
      {"and Home brings it back", 2, 3, "", {'1', '2', '3', K_HOME}, "12", 0},
      {"shortened again, nothing is scrolled out", 2, 3, "", {'1', '2', '3', K_BACKSPACE,
       K_BACKSPACE}, "1 ", 1},
      {"three cells hold three digits", 3, 4, "200", {}, "200", 2},
      {"a long text follows the cursor", 4, 10, "abcdefgh", {K_HOME, K_RIGHT}, "abcd", 1},
  };
  events->Add(std::make_unique<UI_CURSOR>(*display, D_ON));
  for (const Case& c : cases) {
    Show(std::make_unique<UI_STRING>(1, 1, c.width, c.start, c.maxLength));
    for (RAW_KEY k : c.keys) display->InjectKey(k);
    Run();
    EXPECT_EQ(Line(1).substr(1, static_cast<std::size_t>(c.width)), c.cells) << c.what;
    EXPECT_EQ(display->CursorCell(), (UI_POSITION{1 + c.cursor, 1})) << c.what;
    windows->Event(UI_EVENT(S_CLOSE));
  }
}

TEST(WrapTextTest, BreaksAtBlanksAndLineFeeds) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 7, {"one two", "three"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a\nb", 10, {"a", "b"}},
      {"", 5, {""}},
      {"WARNING!  Current Data", 10, {"WARNING! ", "Current", "Data"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.text;
}

TEST_F(FieldsTest, MultiLineTextWrapsAndScrolls) {
  auto* text = Show(std::make_unique<UI_TEXT>(1, 1, 10, 2, "line one\nline two\nline three"));
  windows->Draw();
  EXPECT_EQ(Line(1).substr(1, 10), "line one  ");
  EXPECT_EQ(Line(2).substr(1, 10), "line two  ");
  Keys({K_DOWN});
  EXPECT_EQ(text->FirstLine(), 1);
  EXPECT_EQ(Line(2).substr(1, 10), "line three");
  Keys({K_DOWN});
  EXPECT_EQ(text->FirstLine(), 1);  // the last line stays at the bottom
}

}  // namespace
}  // namespace qpt::test

namespace qpt::test {
namespace {

class CursorTest : public ToolkitFixture {};

TEST_F(CursorTest, TheCursorShowsAtTheEditingPositionOnlyWhileTheCursorDeviceIsOn) {
  UI_DEVICE* cursor = events->Add(std::make_unique<UI_CURSOR>(*display, D_ON));
  auto owned = std::make_unique<UI_WINDOW>(0, 0, 40, 5);
  owned->Make<UI_STRING>(3, 2, 10, "abc");
  owned->Make<UI_BUTTON>(3, 4, 8, "~Go", 10100);
  windows->Add(std::move(owned));
  windows->Draw();
  EXPECT_TRUE(display->CursorVisible());
  EXPECT_EQ(display->CursorCell(), (UI_POSITION{6, 2}));  // after "abc"
  Keys({K_LEFT});
  EXPECT_EQ(display->CursorCell(), (UI_POSITION{5, 2}));
  events->DeviceState(E_CURSOR, D_OFF);
  windows->Draw();
  EXPECT_FALSE(display->CursorVisible());
  events->DeviceState(E_CURSOR, D_ON);
  Keys({K_TAB});  // on the button there is nothing to edit
  EXPECT_FALSE(display->CursorVisible());
  EXPECT_EQ(cursor->State(), D_ON);
}

}  // namespace
}  // namespace qpt::test
