// MESSAGE_WINDOW on both kinds of display: where the box goes, what its
// buttons return, and the toolkit's error reports.
#include "shell/message_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/main_menu.h"
#include "shell_fixture.h"
#include "toolkit/canvas.h"
#include "toolkit/frame.h"
#include "toolkit/keys.h"

namespace qpt::test {
namespace {

// The box that is up, found by its bottom corners on the screen.
struct Box {
  int left = -1, top = -1, right = -1, bottom = -1;
};

Box FindBox(const UI_WINDOW_MANAGER& wm) {
  Box b;
  const UI_WINDOW* front = wm.First();
  if (front == nullptr) return b;
  const UI_REGION r = front->ScreenRegion();
  return {r.left, r.top, r.right, r.bottom};
}

class MessageTest : public ShellTest,
                    public ::testing::WithParamInterface<qpt::test::Screen> {};

// What the box looked like while it was up, and what ShowMessage returned.
struct Seen {
  Box box;
  bool textOnScreen = false;
  int beeps = 0;
  EVENT_CODE result = -1;
};

TEST_P(MessageTest, LongMessageGrowsTheBoxAndKeepsItCentred) {
  Make(GetParam());
  const UI_DISPLAY& d = app_->Display();
  const int columns = d.Columns();
  const int lines = d.Lines();
  struct Case {
    const char* name;
    std::string text;
  } const cases[] = {
      {"one line", "ERROR! Printer not Ready"},
      {"several lines", std::string(150, 'x')},
      {"many lines", std::string(400, 'y')},
  };
  int previousHeight = 0;
  for (const Case& c : cases) {
    Seen seen;
    const int beepsBefore = display_->Beeps();
    After(10, [&] {
      seen.box = FindBox(app_->WindowManager());
      seen.textOnScreen = display_->Find(c.text.substr(0, 20));
      display_->InjectKey(K_ENTER);
    });
    seen.result = app_->MessageWindow().ShowMessage(&app_->WindowManager(), 0, "", " &OK ", "",
                                                    "%s", c.text.c_str());
    const int width = seen.box.right - seen.box.left + 1;
    const int height = seen.box.bottom - seen.box.top + 1;
    EXPECT_EQ(width, 43) << c.name;
    EXPECT_EQ(seen.box.left, (columns - 43) / 2) << c.name;
    EXPECT_EQ(seen.box.top, (lines - height) / 2) << c.name;
    EXPECT_GT(height, previousHeight) << c.name << ": a longer text needs a taller box";
    EXPECT_TRUE(seen.textOnScreen) << c.name;
    EXPECT_EQ(seen.result, MSG_FIRST) << c.name;
    EXPECT_EQ(display_->Beeps(), beepsBefore + 1) << c.name;
    EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << c.name << ": box removed";
    previousHeight = height;
  }
}

TEST_P(MessageTest, ButtonsAndSystemMenuClose) {
  Make(GetParam());
  // Each answer is a list of steps, run 10 ms apart while the box waits.
  using Steps = std::vector<std::function<void()>>;
  const auto key = [this](RAW_KEY k) { return [this, k] { display_->InjectKey(k); }; };
  const auto clickOn = [this](std::string label) {
    return [this, label] {
      UI_POSITION at;
      ASSERT_TRUE(display_->Find(label, &at)) << label << " is not on the screen";
      display_->InjectClick(at.column + 1, at.line);
    };
  };
  const auto clickSystemButton = [this] {
    for (const auto& o : app_->WindowManager().First()->Objects()) {
      if (dynamic_cast<UI_SYSTEM_BUTTON*>(o.get()) != nullptr) {
        const UI_REGION r = o->ScreenRegion();
        display_->InjectClick(r.left, r.top);
      }
    }
  };
  struct Case {
    const char* name;
    int flags;
    Steps steps;
    EVENT_CODE want;
  } const cases[] = {
      {"one button, OK", 0, {clickOn("OK")}, MSG_FIRST},
      {"two buttons, OK", MSG_TWO_BUTTONS, {clickOn("OK")}, MSG_FIRST},
      {"two buttons, Cancel", MSG_TWO_BUTTONS, {clickOn("Cancel")}, 0},
      {"two buttons, Enter", MSG_TWO_BUTTONS, {key(K_ENTER)}, MSG_FIRST},
      {"two buttons, Esc", MSG_TWO_BUTTONS, {key(K_ESC)}, 0},
      {"two buttons, system menu Close", MSG_TWO_BUTTONS,
       {clickSystemButton, clickOn("Close")}, 0},
      {"one button, system menu Close", 0, {clickSystemButton, clickOn("Close")}, 0},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < c.steps.size(); ++i) After(static_cast<std::int64_t>(10 * (i + 1)), c.steps[i]);
    const EVENT_CODE got = app_->MessageWindow().ShowMessage(
        &app_->WindowManager(), c.flags, "", " &OK ", "&Cancel", "WARNING!  Go on?");
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow()) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(BothDisplays, MessageTest,
                         ::testing::Values(qpt::test::Screen::kText,
                                           qpt::test::Screen::kGraphics),
                         [](const auto& param) {
                           return param.param == qpt::test::Screen::kText ? "Text" : "Graphics";
                         });

TEST_F(ShellTest, MessageWithoutWindowManagerOrFormatOnlyBeeps) {
  Make();
  EXPECT_EQ(app_->MessageWindow().ShowMessage(nullptr, 0, "", " &OK ", "", "text"), 0);
  EXPECT_EQ(app_->MessageWindow().ShowMessage(&app_->WindowManager(), 0, "", " &OK ", "",
                                              nullptr),
            0);
  EXPECT_EQ(display_->Beeps(), 2);
  EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow());
}

TEST_F(ShellTest, FormattedTextIsCutToTheBuffer) {
  Make();
  std::string shown;
  After(10, [&] {
    for (const auto& o : app_->WindowManager().First()->Objects()) {
      if (o->Text().size() > shown.size()) shown = o->Text();
    }
    display_->InjectKey(K_ENTER);
  });
  const std::string longText(3000, 'z');
  ShowMessage(&app_->WindowManager(), 0, "", " &OK ", "", "%s", longText.c_str());
  EXPECT_EQ(shown, std::string(kMessageBufferSize - 1, 'z'));
}

TEST_F(ShellTest, ToolkitErrorsShowThroughTheMessageWindow) {
  Make();
  bool shown = false;
  After(10, [&] {
    shown = display_->Find("ERROR! Something the toolkit noticed");
    display_->InjectKey(K_ENTER);
  });
  app_->WindowManager().ReportError("ERROR! Something the toolkit noticed");
  EXPECT_TRUE(shown);
  EXPECT_EQ(display_->Beeps(), 1);
}

// A field message queued while a message box waits is shown after it, and
// messagePending ends with it.
TEST_F(ShellTest, FieldMessageQueuedUnderAMessageBoxIsShownAfterIt) {
  Make();
  messagePending = 1;
  std::string second;
  After(10, [&] {
    app_->EventManager().Put(UI_EVENT(E_FIELD_MESSAGE, std::string("ERROR! Shown later")));
    display_->InjectKey(K_ENTER);
  });
  After(30, [&] {
    second = ScreenOf(*display_);
    display_->InjectKey(K_ENTER);
  });
  ShowMessage(&app_->WindowManager(), 0, "", " &OK ", "", "First message");
  Pump();
  EXPECT_NE(second.find("ERROR! Shown later"), std::string::npos) << second;
  EXPECT_EQ(messagePending, 0);
}

// Every word of a text whose words wrap badly is on the screen.
TEST_P(MessageTest, WrappedTextIsShownWhole) {
  Make(GetParam());
  const std::string words[] = {std::string(30, 'a'), std::string(20, 'b'), std::string(20, 'c')};
  const std::string text = words[0] + " " + words[1] + " " + words[2];
  std::vector<std::string> missing;
  After(10, [&] {
    for (const std::string& w : words) {
      if (!display_->Find(w)) missing.push_back(w);
    }
    display_->InjectKey(K_ENTER);
  });
  ShowMessage(&app_->WindowManager(), 0, "", " &OK ", "", "%s", text.c_str());
  EXPECT_TRUE(missing.empty()) << missing.front();
}

// An end of the program that reaches a waiting box is not queued behind the
// program events the box held: the loop sees it first.
TEST_F(ShellTest, EndOfProgramUnderABoxComesBeforeTheEventsItHeld) {
  Make();
  Pump();
  UI_EVENT_MANAGER& em = app_->EventManager();
  After(10, [&] {
    em.Put(UI_EVENT(E_FIELD_MESSAGE, std::string("ERROR! Shown later")));
    em.Put(UI_EVENT(L_EXIT));
  });
  EXPECT_EQ(ShowMessage(&app_->WindowManager(), 0, "", " &OK ", "", "First message"), 0);
  std::vector<EVENT_CODE> next;
  UI_EVENT event;
  while (em.Get(event, Q_NO_WAIT_NO_POLL) != S_NO_EVENT) next.push_back(event.type);
  EXPECT_EQ(next, (std::vector<EVENT_CODE>{L_EXIT, E_FIELD_MESSAGE}));
}

// A box that comes up while a long operation has the keyboard and mouse off
// (a row being made) can still be answered, by key or by click; the devices
// are left as the operation had them, for the loop to bring back.
TEST_F(ShellTest, BoxIsAnsweredWhileTheDevicesAreSuspended) {
  struct Case {
    const char* name;
    std::function<void(UI_HEADLESS_DISPLAY&)> answer;
  } const cases[] = {
      {"Enter", [](auto& d) { d.InjectKey(K_ENTER); }},
      {"click on OK",
       [](auto& d) {
         UI_POSITION at;
         ASSERT_TRUE(d.Find("OK", &at));
         d.InjectClick(at.column + 1, at.line);
       }},
  };
  Make();
  Pump();
  UI_EVENT_MANAGER& em = app_->EventManager();
  for (const Case& c : cases) {
    devicesSuspended = 1;
    em.DeviceState(E_KEY, D_OFF);
    em.DeviceState(E_MOUSE, D_OFF);
    After(10, [&] { c.answer(*display_); });
    // Unanswered, the box would wait for ever: a close request ends it.
    auto answered = std::make_shared<bool>(false);
    After(5000, [&em, answered] {
      if (!*answered) em.Put(UI_EVENT(S_CLOSE));
    });
    const EVENT_CODE got = ShowMessage(&app_->WindowManager(), 0, "", " &OK ", "",
                                       "ERROR! Cannot insert row");
    *answered = true;
    EXPECT_EQ(got, MSG_FIRST) << c.name;
    EXPECT_FALSE(em.Device(E_KEY)->On()) << c.name;
    EXPECT_FALSE(em.Device(E_MOUSE)->On()) << c.name;
  }
  devicesSuspended = 0;
}

}  // namespace
}  // namespace qpt::test
