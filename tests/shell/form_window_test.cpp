// The frame of FORM_WINDOW: what each kind is built with, where Edit forms
// go on both displays, closing, and the system button's second click.
#include "forms/form_window.h"
#include "shell/yesno_window.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "toolkit/keys.h"

namespace qpt::test {
namespace {

template <class T>
T* Find(const UI_WINDOW& w) {
  for (const auto& o : w.Objects()) {
    if (auto* t = dynamic_cast<T*>(o.get())) return t;
  }
  return nullptr;
}

TEST(FormWindow, EachKindGetsItsFrame) {
  struct Case {
    const char* name;
    std::uint8_t kind;
    bool noPrint;
    bool frame, print;
  } const cases[] = {
      {"utility", FORM_UTILITY, false, true, true},
      {"utility without Print", FORM_UTILITY, true, true, false},
      {"edit form", FORM_EDIT, false, true, true},
      {"help window", FORM_HELP, false, false, false},
  };
  for (const Case& c : cases) {
    FORM_WINDOW form(0, "Colours", c.kind, 10, 3, 50, 12, c.noPrint);
    EXPECT_EQ(form.Kind(), c.kind) << c.name;
    EXPECT_TRUE(form.Modal()) << c.name;
    EXPECT_EQ(Find<UI_BORDER>(form) != nullptr, c.frame) << c.name;
    EXPECT_EQ(Find<UI_MAXIMIZE_BUTTON>(form) != nullptr, c.frame) << c.name;
    EXPECT_EQ(Find<UI_TITLE>(form) != nullptr, c.frame) << c.name;
    auto* system = Find<FORM_SYSTEM_BUTTON>(form);
    ASSERT_EQ(system != nullptr, c.frame) << c.name;
    if (system != nullptr) {
      std::vector<std::pair<std::string, EVENT_CODE>> items;
      for (const auto& item : system->Menu().Items()) items.emplace_back(item->Text(), item->value);
      const std::vector<std::pair<std::string, EVENT_CODE>> want = {
          {"&Restore", S_RESTORE}, {"Ma&ximize", S_MAXIMIZE}, {"&Close", E_FORM_CLOSE_REQUEST}};
      EXPECT_EQ(items, want) << c.name;
      EXPECT_EQ(form.Text(), "Colours") << c.name;
    }
    ASSERT_EQ(form.PrintMenu() != nullptr, c.print) << c.name;
    if (c.print) {
      ASSERT_EQ(form.PrintMenu()->Items().size(), 1u);
      EXPECT_EQ(form.PrintMenu()->Items()[0]->Text(), " &Print ");
      EXPECT_EQ(form.PrintMenu()->Items()[0]->value, kCmdPrint);
    }
  }
}

TEST_F(ShellTest, EditFormsCoverTheScreenOnBothDisplays) {
  struct Case {
    Screen screen;
    UI_REGION want;
  } const cases[] = {
      {Screen::kText, {0, 0, 79, 24}},
      {Screen::kGraphics, {0, 0, 79, 29}},  // 640 x 480 pixels, 8 x 16 cells
  };
  for (const Case& c : cases) {
    Make(c.screen);
    auto form = std::make_unique<FORM_WINDOW>(0, "Unit - Identity", FORM_EDIT, kEditFormLeft,
                                              kEditFormTop, kEditFormWidth, kEditFormHeight);
    FORM_WINDOW* f = form.get();
    app_->WindowManager().Add(std::move(form));
    Pump();
    EXPECT_EQ(f->ScreenRegion(), c.want);
    EXPECT_EQ(f->restoreRegion, c.want) << "restoring comes back to the whole screen";
    // A utility window keeps the place it was given.
    auto utility = std::make_unique<FORM_WINDOW>(0, "Defaults", FORM_UTILITY, 10, 4, 50, 12);
    FORM_WINDOW* u = utility.get();
    app_->WindowManager().Add(std::move(utility));
    Pump();
    EXPECT_EQ(u->ScreenRegion(), UI_REGION::Of(10, 4, 50, 12));
    app_.reset();
  }
}

TEST_F(ShellTest, CloseRequestsCloseAForm) {
  for (EVENT_CODE request : {L_CANCEL, E_FORM_CLOSE_REQUEST}) {
    for (std::uint8_t kind : {FORM_UTILITY, FORM_EDIT}) {
      Make();
      app_->WindowManager().Add(
          std::make_unique<FORM_WINDOW>(0, "Defaults", kind, 10, 4, 50, 12));
      Pump();
      ASSERT_NE(app_->WindowManager().First(), &app_->MainWindow());
      app_->EventManager().Put(UI_EVENT(request));
      Pump();
      // An Edit form asks "Perform Validation?" first.
      UI_WINDOW* front = app_->WindowManager().First();
      if (kind == FORM_EDIT) {
        EXPECT_NE(dynamic_cast<YESNO_WINDOW*>(front), nullptr) << "request " << request;
      } else {
        EXPECT_EQ(front, &app_->MainWindow()) << "request " << request << ", kind " << int{kind};
      }
      app_.reset();
    }
  }
  // Esc, as the user presses it.
  Make();
  app_->WindowManager().Add(std::make_unique<FORM_WINDOW>(0, "Defaults", FORM_UTILITY, 10, 4, 50, 12));
  Pump();
  display_->InjectKey(K_ESC);
  Pump();
  EXPECT_EQ(app_->WindowManager().First(), &app_->MainWindow());
}

TEST_F(ShellTest, SecondClickOnTheSystemButtonWithinNineSecondsCloses) {
  struct Case {
    std::int64_t gapMs;
    bool closes;
  } const cases[] = {{1000, true}, {9000, true}, {10000, false}};
  for (const Case& c : cases) {
    FORM_SYSTEM_BUTTON::ForgetClick();
    Make();
    auto form = std::make_unique<FORM_WINDOW>(0, "Defaults", FORM_UTILITY, 10, 4, 50, 12);
    FORM_WINDOW* f = form.get();
    app_->WindowManager().Add(std::move(form));
    Pump();
    const UI_REGION button = Find<FORM_SYSTEM_BUTTON>(*f)->ScreenRegion();
    display_->InjectClick(button.left, button.top);
    Pump();
    EXPECT_TRUE(display_->Find("Restore")) << "the first click opens the menu";
    display_->InjectKey(K_ESC);  // closes the menu only
    Pump();
    ASSERT_EQ(app_->WindowManager().First(), f);
    clock_.Advance(c.gapMs);
    display_->InjectClick(button.left, button.top);
    Pump();
    const bool closed = app_->WindowManager().First() == &app_->MainWindow();
    EXPECT_EQ(closed, c.closes) << c.gapMs << " ms";
    if (!c.closes) {
      EXPECT_TRUE(display_->Find("Restore")) << "the menu opens again";
    }
    app_.reset();
  }
}

}  // namespace
}  // namespace qpt::test
