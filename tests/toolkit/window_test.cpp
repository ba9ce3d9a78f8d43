/*
 * Checks how windows and the objects nested in them work out kinds, screen positions, scrolling,
 * moving and colours. Regions are written as left, top, right, bottom with both ends included, and
 * a nested position counts from the client area of its holder. Layout and palette tests can use a
 * window on its own, while those that need keys or clicks first add it to the fixture's window
 * manager.
 */
#include "toolkit_fixture.h"

namespace qpt::test {
namespace {

TEST(KindTest, AnObjectIsItsOwnKindAndUpToFourBaseKinds) {
  UI_STRING editor(0, 0, 10, "");
  editor.SetKindCode(3007);
  EXPECT_TRUE(editor.IsKind(3007));
  EXPECT_TRUE(editor.IsKind(ID_STRING));
  EXPECT_FALSE(editor.IsKind(ID_BIGNUM));
  EXPECT_FALSE(editor.IsKind(0));
  UI_BIGNUM number(0, 0, 10, 0, 2);
  EXPECT_TRUE(number.IsKind(ID_BIGNUM));
  EXPECT_TRUE(number.IsKind(ID_STRING));  // a number field is a string field
  number.AddBaseKind(3012);
  number.AddBaseKind(3011);
  EXPECT_TRUE(number.IsKind(3012));
  EXPECT_TRUE(number.IsKind(3011));
  number.AddBaseKind(3010);  // a fifth base code drops the oldest
  EXPECT_TRUE(number.IsKind(3010));
  // The object's own code plus four base codes: the list does not grow past that.
  EXPECT_EQ(number.Kinds().size(), 5u);
}

class WindowTest : public ToolkitFixture {};

TEST_F(WindowTest, FrameObjectsTakeTheEdgesAndLeaveTheClientArea) {
  struct Case {
    const char* what;
    bool border, title, menu, status;
    UI_REGION client;
  } const cases[] = {
      {"bare", false, false, false, false, {5, 1, 74, 16}},
      {"border", true, false, false, false, {6, 2, 73, 15}},
      {"border and title", true, true, false, false, {6, 2, 73, 15}},
      {"title only", false, true, false, false, {5, 2, 74, 16}},
      {"main window", true, true, true, true, {6, 3, 73, 14}},
  };
  for (const auto& c : cases) {
    UI_WINDOW w(5, 1, 70, 16);
    if (c.border) w.Make<UI_BORDER>();
    if (c.title) w.Make<UI_TITLE>("T");
    if (c.menu) w.Make<UI_PULLDOWN_MENU>()->Add("~File ");
    if (c.status) w.Make<UI_STATUS_LINE>();
    EXPECT_EQ(w.ClientRegion(), c.client) << c.what;
  }
}

TEST_F(WindowTest, NestedObjectsAreMeasuredFromTheirHoldersClientArea) {
  auto owned = std::make_unique<UI_WINDOW>(7, 2, 70, 16);
  UI_WINDOW* form = owned.get();
  form->Make<UI_BORDER>();
  UI_WINDOW* group = form->Make<UI_WINDOW>(1, 3, 40, 5, 0, 0, WOF_BORDER);
  UI_WINDOW_OBJECT* editor = group->Make<UI_STRING>(2, 1, 8, "x");
  windows->Add(std::move(owned));
  // The form's border puts its client area at 8, 3, so the group at 1, 3 starts at 9, 6. The
  // group's own border moves its client area to 10, 7, and the editor at 2, 1 lands on 12, 8.
  EXPECT_EQ(group->ScreenRegion(), (UI_REGION{9, 6, 48, 10}));
  EXPECT_EQ(editor->ScreenRegion(), (UI_REGION{12, 8, 19, 8}));
  EXPECT_EQ(form->ObjectAt({12, 8}), editor);
  // A point inside the group but off the editor gives the group itself.
  EXPECT_EQ(form->ObjectAt({30, 9}), group);
}

TEST_F(WindowTest, ASubWindowScrollsToShowItsCurrentObjectAndSideways) {
  auto owned = std::make_unique<UI_WINDOW>(0, 0, 80, 25);
  UI_WINDOW* form = owned.get();
  UI_WINDOW* rows = form->Make<UI_WINDOW>(0, 0, 20, 5, 0, 0, WOF_BORDER);  // 3 lines inside
  std::vector<UI_STRING*> editors;
  for (int i = 0; i < 6; ++i) editors.push_back(rows->Make<UI_STRING>(0, i, 8, std::to_string(i)));
  windows->Add(std::move(owned));
  // The first editor is current at the start, so four tabs reach the one with index 4.
  for (int i = 0; i < 4; ++i) Keys({K_TAB});
  EXPECT_EQ(form->CurrentLeaf(), editors[4]);
  EXPECT_EQ(rows->scrollLine, 2);  // lines 2..4 are shown
  EXPECT_TRUE(OnScreen("4"));
  EXPECT_FALSE(OnScreen("1"));
  rows->Event(UI_EVENT(L_SCROLL_RIGHT));
  rows->Event(UI_EVENT(L_SCROLL_RIGHT));
  EXPECT_EQ(rows->scrollColumn, 2);
  rows->Event(UI_EVENT(L_SCROLL_LEFT));
  rows->Event(UI_EVENT(L_SCROLL_LEFT));
  // One step more than was scrolled to the right: the offset stops at 0.
  rows->Event(UI_EVENT(L_SCROLL_LEFT));
  EXPECT_EQ(rows->scrollColumn, 0);
}

TEST_F(WindowTest, TheSystemMenuMovesTheWindowWithTheArrows) {
  auto owned = std::make_unique<UI_WINDOW>(10, 5, 20, 5);
  UI_WINDOW* w = owned.get();
  w->Make<UI_BORDER>();
  w->Make<UI_SYSTEM_BUTTON>();
  windows->Add(std::move(owned));
  const UI_REGION button = w->FrameArea(*w->Get(1));
  Click(button.left, button.top);
  Keys({'m'});  // "&Move"
  // Two steps right and one down take 10, 5 to 12, 6. The last K_RIGHT comes after Enter and must
  // leave the window where it is.
  Keys({K_RIGHT, K_RIGHT, K_DOWN, K_ENTER, K_RIGHT});  // Enter ends the move
  EXPECT_EQ(w->region, (UI_REGION{12, 6, 31, 10}));
  // Off the screen it does not go.
  w->Event(UI_EVENT(S_MOVE));
  for (int i = 0; i < 20; ++i) w->Event(UI_EVENT::Key(K_UP));
  EXPECT_EQ(w->region.top, 0);
}

TEST_F(WindowTest, PaletteReachesEveryObjectInside) {
  UI_WINDOW w(0, 0, 30, 10);
  auto* field = w.Make<UI_STRING>(1, 1, 10, "");
  auto* group = w.Make<UI_GROUP>(1, 3, 20, 4, "G");
  // Two levels down, so the palette has to pass through the group to reach it.
  auto* inner = group->Make<UI_BUTTON>(1, 0, 8, "B", 1);
  UI_PALETTE p = DefaultWindowPalette();
  p.field = Attr(14, 4);
  w.SetPalette(p);
  EXPECT_EQ(field->Palette(), p);
  EXPECT_EQ(inner->Palette(), p);
  // This changes the shared palette itself. The fixture's constructor resets the palettes, so the
  // next test that uses the fixture does not see the change.
  WindowPalette().window = Attr(1, 2);
  UI_STRING later(0, 0, 5, "");
  EXPECT_EQ(later.Palette().window, Attr(1, 2));  // new objects take the current palette
}

}  // namespace
}  // namespace qpt::test
