/*
 * Checks the rules a window manager keeps for its stack of windows: which one is in front and
 * current, which one a close or a click reaches, and who deletes a window that leaves. The tests
 * add windows, then either hand an event straight to the manager or inject keys and clicks, which
 * the fixture sends through the event queue. Results are read from the window list, from the
 * events logged by the windows and from a flag set on deletion. A window added as a unique_ptr
 * belongs to the manager until Subtract hands it back.
 */
#include "toolkit_fixture.h"

namespace qpt::test {
namespace {

class WindowManagerTest : public ToolkitFixture {};

// A window that says when it is deleted.
class MortalWindow : public RecordingWindow {
 public:
  // The flag is written by the destructor, so it must outlive the window, even one that the
  // fixture deletes only after the test body has ended.
  MortalWindow(bool* deleted, std::uint16_t flags)
      : RecordingWindow(10, 5, 30, 8, flags), deleted_(deleted) {}
  ~MortalWindow() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

TEST_F(WindowManagerTest, AddPutsTheWindowInFrontAndMakesItCurrent) {
  auto* back = static_cast<RecordingWindow*>(windows->Add(std::make_unique<RecordingWindow>(0, 0, 40, 10)));
  EXPECT_EQ(back->log, (std::vector<EVENT_CODE>{S_CREATE, S_CURRENT}));
  auto* front = static_cast<RecordingWindow*>(windows->Add(std::make_unique<RecordingWindow>(5, 5, 40, 10)));
  // The list runs from front to back, so the window added last comes first.
  EXPECT_EQ(windows->Windows(), (std::vector<UI_WINDOW*>{front, back}));
  EXPECT_EQ(back->log.back(), S_NON_CURRENT);
  EXPECT_TRUE(front->active);
  EXPECT_FALSE(back->active);
  // Adding a window that is already there brings it forward.
  windows->Add(back);
  EXPECT_EQ(windows->First(), back);
  EXPECT_EQ(back->log.back(), S_CURRENT);
  EXPECT_EQ(std::count(back->log.begin(), back->log.end(), S_CREATE), 1);
}

TEST_F(WindowManagerTest, SubtractUnlinksWithoutDeletingAndTheNextBecomesCurrent) {
  bool deleted = false;
  auto* back = static_cast<RecordingWindow*>(windows->Add(std::make_unique<RecordingWindow>(0, 0, 40, 10)));
  UI_WINDOW* front = windows->Add(std::make_unique<MortalWindow>(&deleted, 0));
  back->log.clear();
  // Subtract passes ownership back to the caller. The window is off the list at once but lives
  // until owned is reset, which is why its log can still be read below.
  std::unique_ptr<UI_WINDOW> owned = windows->Subtract(front);
  ASSERT_EQ(owned.get(), front);
  EXPECT_FALSE(deleted);
  EXPECT_FALSE(windows->Contains(front));
  EXPECT_EQ(back->log, (std::vector<EVENT_CODE>{S_CURRENT}));
  EXPECT_EQ(static_cast<RecordingWindow*>(front)->log.back(), S_HIDE);
  owned.reset();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(windows->Subtract(front), nullptr);  // no longer known
}

struct CloseCase {
  const char* what;
  std::uint16_t advanced;
  // Whether the window leaves the manager's list on S_CLOSE, which is separate from deletion: with
  // WOAF_NO_DESTROY it leaves the list but stays alive.
  bool closes;
  bool deleted;
};

TEST_F(WindowManagerTest, CloseHonoursTheWindowOptions) {
  const CloseCase cases[] = {
      {"plain window", 0, true, true},
      {"not deleted on close (0x10)", WOAF_NO_DESTROY, true, false},
      {"cannot be closed (0x200)", WOAF_NO_CLOSE, false, false},
      {"modal (0x100)", WOAF_MODAL, true, true},
  };
  // The flags outlive the loop: a kept window is deleted with the manager.
  static bool deletedFlags[std::size(cases)];
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const CloseCase& c = cases[i];
    bool& deleted = deletedFlags[i];
    deleted = false;
    UI_WINDOW* w = windows->Add(std::make_unique<MortalWindow>(&deleted, c.advanced));
    EXPECT_EQ(windows->Event(UI_EVENT(S_CLOSE)), S_CLOSE) << c.what;
    EXPECT_EQ(windows->Contains(w), !c.closes) << c.what;
    EXPECT_EQ(deleted, c.deleted) << c.what;
    if (!deleted && c.closes) {
      // Kept: it can be shown again, and the manager still deletes it at the end.
      windows->Add(w);
      EXPECT_TRUE(windows->Contains(w)) << c.what;
    }
    // With its flags cleared, the window that refused to close goes away with the close below, so
    // the next case starts without it.
    if (!c.closes) w->advanced = 0;
    windows->Event(UI_EVENT(S_CLOSE));
  }
}

TEST_F(WindowManagerTest, ACloseCarryingAWindowClosesThatWindowOnly) {
  bool deleted = false;
  UI_WINDOW* form = windows->Add(std::make_unique<MortalWindow>(&deleted, 0));
  UI_WINDOW* dialog = windows->Add(std::make_unique<RecordingWindow>(0, 0, 20, 5));
  UI_EVENT close(S_CLOSE);
  // The dialog is in front, so a close without data would go to it. The pointer in data picks the
  // form behind it instead.
  close.data = form;
  windows->Event(close);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(windows->Windows(), (std::vector<UI_WINDOW*>{dialog}));
  windows->Event(close);  // the window is gone: nothing else closes
  EXPECT_EQ(windows->Windows(), (std::vector<UI_WINDOW*>{dialog}));
}

TEST_F(WindowManagerTest, ACallerOwnedWindowIsNeverDeleted) {
  bool deleted = false;
  // Declared after the flag, so it is destroyed first and its destructor still has a valid flag to
  // write. The close must unlink it before the test returns, because the manager in the fixture
  // lives longer than this local window.
  MortalWindow mine(&deleted, 0);
  windows->Add(&mine);
  windows->Event(UI_EVENT(S_CLOSE));
  EXPECT_FALSE(windows->Contains(&mine));
  EXPECT_FALSE(deleted);
}

TEST_F(WindowManagerTest, ExitFunctionRunsOnQuitAndEndCodeEnds) {
  int calls = 0;
  windows->SetExitFunction([&calls](UI_WINDOW_MANAGER&) {
    ++calls;
    return static_cast<EVENT_CODE>(-7);
  });
  windows->Add(std::make_unique<UI_WINDOW>(0, 0, 80, 25));
  // The manager gives back whatever the exit function returned. The value -7 shows that the code
  // came from there and not from the manager itself.
  EXPECT_EQ(windows->Event(UI_EVENT(L_EXIT_FUNCTION)), -7);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(windows->Event(UI_EVENT(L_EXIT)), L_EXIT);
  UI_WINDOW_MANAGER bare(display.get(), events.get());
  EXPECT_EQ(bare.Event(UI_EVENT(L_EXIT_FUNCTION)), L_EXIT);  // no exit function: end
}

TEST_F(WindowManagerTest, AModalWindowKeepsClicksFromTheWindowsBehind) {
  auto* back = windows->Add(std::make_unique<UI_WINDOW>(0, 0, 80, 25));
  auto* backButton = back->Make<UI_BUTTON>(1, 20, 10, "Back", 10100);
  std::vector<std::string> log;
  backButton->userFunction = Recorder(log, "back");
  auto* dialog = windows->Add(std::make_unique<UI_WINDOW>(20, 5, 30, 6, WOAF_MODAL));
  dialog->Make<UI_BORDER>();
  const UI_REGION r = backButton->ScreenRegion();
  Click(r.left + 1, r.top);
  EXPECT_EQ(windows->First(), dialog);
  EXPECT_TRUE(log.empty());
  dialog->advanced = 0;  // no longer modal: the click brings the window forward
  Click(r.left + 1, r.top);
  EXPECT_EQ(windows->First(), back);
  // The window came forward (its button became current), then the click pressed it.
  EXPECT_EQ(log, (std::vector<std::string>{"back:-204", "back:1002"}));
}

TEST_F(WindowManagerTest, EscapeClosesTheFrontWindowThroughTheQueue) {
  windows->Add(std::make_unique<UI_WINDOW>(0, 0, 80, 25, WOAF_NO_CLOSE));
  auto* dialog = windows->Add(std::make_unique<UI_WINDOW>(20, 5, 30, 6));
  (void)dialog;
  // Keys runs the queue until it is empty, so a close posted in answer to Esc has been handled
  // before the windows are counted.
  Keys({K_ESC});
  EXPECT_EQ(windows->Windows().size(), 1u);
  Keys({K_ESC});  // the main window cannot be closed
  EXPECT_EQ(windows->Windows().size(), 1u);
}

TEST_F(WindowManagerTest, NegativeSizesLeaveRoomAtTheScreenEdge) {
  auto* help = windows->Add(std::make_unique<UI_WINDOW>(10, 5, -10, -5));
  // On the 80 by 25 screen a width of -10 leaves 10 columns free at the right, so the last column
  // is 80 - 10 - 1 = 69. The last line is 25 - 5 - 1 = 19 in the same way.
  EXPECT_EQ(help->region, (UI_REGION{10, 5, 69, 19}));
}

TEST_F(WindowManagerTest, MaximiseAndRestore) {
  auto* w = windows->Add(std::make_unique<UI_WINDOW>(10, 5, 30, 8));
  w->Make<UI_BORDER>();
  w->Make<UI_MAXIMIZE_BUTTON>();
  w->Make<UI_TITLE>("T");
  const UI_REGION before = w->region;
  // Index 1 is the maximise button, since the border was added first. The order of the Make calls
  // above therefore matters.
  const UI_REGION button = w->FrameArea(*w->Get(1));
  Click(button.left + 1, button.top);
  EXPECT_EQ(w->region, (UI_REGION{0, 0, 79, 24}));
  EXPECT_TRUE(w->Maximized());
  // The button has moved with the frame to the top right corner of the screen, so the area
  // measured before no longer applies.
  Click(78, 0);
  EXPECT_EQ(w->region, before);
}

}  // namespace
}  // namespace qpt::test
