#include "toolkit_fixture.h"

namespace qpt::test {
namespace {

struct MapCase {
  const char* what;
  std::vector<KIND_CODE> kinds;
  UI_EVENT event;
  EVENT_CODE expected;
};

std::string Describe(const MapCase& c) {
  std::string out = c.what;
  out += c.event.IsKey() ? " key " + KeyName(c.event.rawCode) : " type " + std::to_string(c.event.type);
  return out;
}

class EventMapTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEventMap(); }
  void TearDown() override { ResetEventMap(); }
};

TEST_F(EventMapTest, ToolkitKeysAndTheirAlternatives) {
  const std::vector<MapCase> cases = {
      {"Enter selects", {ID_STRING}, UI_EVENT::Key(K_ENTER), L_SELECT},
      {"Tab", {ID_BUTTON}, UI_EVENT::Key(K_TAB), L_NEXT},
      {"F6", {ID_STRING}, UI_EVENT::Key(K_F6), L_NEXT},
      {"Shift+Tab", {ID_STRING}, UI_EVENT::Key(Shift(K_TAB)), L_PREVIOUS},
      {"Shift+F6", {ID_STRING}, UI_EVENT::Key(Shift(K_F6)), L_PREVIOUS},
      {"Esc", {ID_WINDOW}, UI_EVENT::Key(K_ESC), L_CANCEL},
      {"Alt+F4", {ID_WINDOW}, UI_EVENT::Key(Alt(K_F4)), L_CANCEL},
      {"Shift+F4", {ID_WINDOW}, UI_EVENT::Key(Shift(K_F4)), L_CANCEL},
      {"Ctrl+W for Alt+F4", {ID_WINDOW}, UI_EVENT::Key(CtrlLetter('w')), L_CANCEL},
      {"F1 help", {ID_STRING}, UI_EVENT::Key(K_F1), L_HELP},
      {"Alt+1 for F1", {ID_STRING}, UI_EVENT::Key(Alt('1')), L_HELP},
      {"F10 menu", {ID_WINDOW}, UI_EVENT::Key(K_F10), L_MENU},
      {"Alt+0 for F10", {ID_WINDOW}, UI_EVENT::Key(Alt('0')), L_MENU},
      {"Ctrl+Left", {ID_BIGNUM}, UI_EVENT::Key(Ctrl(K_LEFT)), L_WORD_LEFT},
      {"Ctrl+Right", {ID_BIGNUM}, UI_EVENT::Key(Ctrl(K_RIGHT)), L_WORD_RIGHT},
      {"space presses a button", {ID_BUTTON}, UI_EVENT::Key(K_SPACE), L_SPACE},
      {"space is typed elsewhere", {ID_STRING}, UI_EVENT::Key(K_SPACE), E_KEY},
      {"a letter is a plain key", {ID_STRING}, UI_EVENT::Key('a'), E_KEY},
      {"Alt+Down drops a list", {ID_COMBO_BOX}, UI_EVENT::Key(Alt(K_DOWN)), L_OPEN_LIST},
      {"mouse press", {ID_BUTTON}, UI_EVENT::Mouse(M_LEFT_PRESS, 1, 1), L_BEGIN_SELECT},
      {"mouse release", {ID_BUTTON}, UI_EVENT::Mouse(M_LEFT_RELEASE, 1, 1), L_END_SELECT},
      {"a logical event keeps its code", {ID_STRING}, UI_EVENT(10067), 10067},
      {"a system event keeps its code", {ID_WINDOW}, UI_EVENT(S_CLOSE), S_CLOSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EventMap().Map(c.event, c.kinds), c.expected) << Describe(c);
  }
}

// The program's rows (kind 3100 stands for the program's form window).
constexpr KIND_CODE kForm = 3100;
constexpr UI_EVENT_MAP_ROW kProgramRows[] = {
    {ID_WINDOW_OBJECT, 10059, E_KEY, K_F2},
    {ID_WINDOW_OBJECT, 10060, E_KEY, K_F3},
    {ID_WINDOW_OBJECT, 10061, E_KEY, Ctrl(K_F2)},
    {ID_WINDOW_OBJECT, 10062, E_KEY, Ctrl(K_F3)},
    {ID_STRING, 10058, E_KEY, Ctrl(K_F6)},
    {ID_STRING, 10058, E_KEY, Ctrl(K_TAB)},
    {kForm, 10037, E_KEY, K_ESC},
    {kForm, 10037, E_KEY, Alt(K_F4)},
    {kForm, 10037, E_KEY, Shift(K_F4)},
};

TEST_F(EventMapTest, ProgramRowsComeFirstAndFollowTheKindChain) {
  EventMap().AddRows(kProgramRows);
  const std::vector<MapCase> cases = {
      {"F2 on any object", {ID_BUTTON}, UI_EVENT::Key(K_F2), 10059},
      {"Alt+2 for F2", {ID_BUTTON}, UI_EVENT::Key(Alt('2')), 10059},
      {"F3", {ID_STRING}, UI_EVENT::Key(K_F3), 10060},
      {"Ctrl+F2", {ID_STRING}, UI_EVENT::Key(Ctrl(K_F2)), 10061},
      {"Alt+Insert for Ctrl+F2", {ID_STRING}, UI_EVENT::Key(Alt(K_INSERT)), 10061},
      {"Ctrl+N for Ctrl+F2", {ID_STRING}, UI_EVENT::Key(CtrlLetter('n')), 10061},
      {"Ctrl+F3", {ID_STRING}, UI_EVENT::Key(Ctrl(K_F3)), 10062},
      {"Alt+Delete for Ctrl+F3", {ID_STRING}, UI_EVENT::Key(Alt(K_DELETE)), 10062},
      {"Ctrl+D for Ctrl+F3", {ID_STRING}, UI_EVENT::Key(CtrlLetter('d')), 10062},
      {"Ctrl+F6 in a string", {ID_STRING}, UI_EVENT::Key(Ctrl(K_F6)), 10058},
      {"Alt+Tab for Ctrl+Tab", {ID_STRING}, UI_EVENT::Key(Alt(K_TAB)), 10058},
      {"Ctrl+T for Ctrl+Tab", {ID_STRING}, UI_EVENT::Key(CtrlLetter('t')), 10058},
      {"Ctrl+F6 on a button has no row", {ID_BUTTON}, UI_EVENT::Key(Ctrl(K_F6)), E_KEY},
      {"a derived editor finds its base's row", {3007, ID_STRING}, UI_EVENT::Key(Ctrl(K_F6)), 10058},
      {"Esc on the form", {kForm, ID_WINDOW}, UI_EVENT::Key(K_ESC), 10037},
      {"Shift+F4 on the form", {kForm, ID_WINDOW}, UI_EVENT::Key(Shift(K_F4)), 10037},
      {"Esc on any other window", {ID_WINDOW}, UI_EVENT::Key(K_ESC), L_CANCEL},
      {"Tab is still the toolkit's", {kForm, ID_WINDOW}, UI_EVENT::Key(K_TAB), L_NEXT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EventMap().Map(c.event, c.kinds), c.expected) << Describe(c);
  }
}

TEST_F(EventMapTest, AKindOfItsOwnOverridesTheGenericRowForTheSameKey) {
  const UI_EVENT_MAP_ROW rows[] = {{3008, 10100, E_KEY, K_ENTER}};
  EventMap().AddRows(rows);
  EXPECT_EQ(MapEvent(UI_EVENT::Key(K_ENTER), 3008), 10100);
  EXPECT_EQ(MapEvent(UI_EVENT::Key(K_ENTER), ID_STRING), L_SELECT);
  // An alternative never beats a row for the key itself.
  const UI_EVENT_MAP_ROW alt[] = {{ID_WINDOW_OBJECT, 10101, E_KEY, Alt('2')}};
  EventMap().AddRows(alt);
  EXPECT_EQ(MapEvent(UI_EVENT::Key(Alt('2')), ID_STRING), 10101);
}

TEST(KeysTest, KeyIsAcceptsAKeyOrItsAlternatives) {
  EXPECT_TRUE(KeyIs(Ctrl(K_F6), Ctrl(K_F6)));
  EXPECT_TRUE(KeyIs(Alt(K_TAB), Ctrl(K_TAB)));
  EXPECT_TRUE(KeyIs(CtrlLetter('t'), Ctrl(K_F6)));
  EXPECT_FALSE(KeyIs(K_TAB, Ctrl(K_TAB)));
  EXPECT_FALSE(KeyIs(Ctrl(K_F2), Ctrl(K_F3)));
}

TEST(KeysTest, NamesAndTypedCharacters) {
  EXPECT_EQ(KeyName(Ctrl(K_F2)), "Ctrl+F2");
  EXPECT_EQ(KeyName(Alt('q')), "Alt+Q");
  EXPECT_EQ(KeyName(Shift(K_TAB)), "Shift+Tab");
  EXPECT_EQ(KeyName(CtrlLetter('n')), "Ctrl+N");
  EXPECT_EQ(Alt('Q'), Alt('q'));
  EXPECT_EQ(TypedChar('x'), 'x');
  EXPECT_EQ(TypedChar(Alt('x')), std::nullopt);
  EXPECT_EQ(TypedChar(K_F2), std::nullopt);
  EXPECT_EQ(TypedChar(K_ENTER), std::nullopt);
}

}  // namespace
}  // namespace qpt::test
