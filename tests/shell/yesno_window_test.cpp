// YESNO_WINDOW: the answer arrives later as one of the creator's codes, or
// as 10047 when the window goes unanswered.
#include "shell/yesno_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell_fixture.h"
#include "toolkit/frame.h"
#include "toolkit/keys.h"

namespace qpt::test {
namespace {

// Stands under the question and records the program codes that reach it.
class ASKER : public UI_WINDOW {
 public:
  ASKER() : UI_WINDOW(0, 0, 80, 25) {}
  EVENT_CODE Event(const UI_EVENT& event) override {
    if (event.type >= L_PROGRAM) codes.push_back(event.type);
    return UI_WINDOW::Event(event);
  }
  std::vector<EVENT_CODE> codes;
};

TEST_F(ShellTest, QuestionAnswersWithTheCreatorsCodesOrWithdraws) {
  Make();
  using Steps = std::vector<std::function<void(UI_WINDOW&)>>;
  const auto key = [this](RAW_KEY k) { return [this, k](UI_WINDOW&) { display_->InjectKey(k); }; };
  const auto clickOn = [this](std::string label) {
    return [this, label](UI_WINDOW&) {
      UI_POSITION at;
      ASSERT_TRUE(display_->Find(label, &at)) << label << " is not on the screen";
      display_->InjectClick(at.column + 1, at.line);
    };
  };
  const auto clickSystemButton = [this](UI_WINDOW& question) {
    for (const auto& o : question.Objects()) {
      if (dynamic_cast<UI_SYSTEM_BUTTON*>(o.get()) != nullptr) {
        display_->InjectClick(o->ScreenRegion().left, o->ScreenRegion().top);
      }
    }
  };
  struct Case {
    const char* name;
    Steps steps;
    std::vector<EVENT_CODE> want;  // what reaches the asker
  } const cases[] = {
      {"Yes clicked", {clickOn("Yes")}, {10041}},
      {"No clicked", {clickOn("No")}, {10040}},
      {"Yes by its hot key", {key('y')}, {10041}},
      {"No by Alt and its hot key", {key(Alt('n'))}, {10040}},
      {"Esc", {key(K_ESC)}, {E_QUESTION_WITHDRAWN}},
      {"system menu Close", {clickSystemButton, clickOn("Close")}, {E_QUESTION_WITHDRAWN}},
  };
  for (const Case& c : cases) {
    auto asker = std::make_unique<ASKER>();
    ASKER* seen = asker.get();
    app_->WindowManager().Add(std::move(asker));
    auto question = std::make_unique<YESNO_WINDOW>("Validation", "Run Final Validation?", 10041,
                                                   10040);
    YESNO_WINDOW* q = question.get();
    app_->WindowManager().Add(std::move(question));
    Pump();
    ASSERT_TRUE(display_->Find("Run Final Validation?")) << c.name;
    for (const auto& step : c.steps) {
      step(*q);
      Pump();
    }
    EXPECT_EQ(seen->codes, c.want) << c.name;
    EXPECT_EQ(app_->WindowManager().First(), seen) << c.name << ": the question is gone";
    app_->WindowManager().Event(UI_EVENT(S_CLOSE));  // the asker
    Pump();
  }
}

TEST_F(ShellTest, QuestionWindowGeometry) {
  Make();
  app_->WindowManager().Add(std::make_unique<YESNO_WINDOW>("Validation", "Perform Validation?",
                                                           10038, 10039));
  Pump();
  const UI_REGION r = app_->WindowManager().First()->ScreenRegion();
  EXPECT_EQ(r, UI_REGION::Of(20, 8, 40, 6));
  EXPECT_TRUE(app_->WindowManager().First()->Modal());
  UI_POSITION title;
  ASSERT_TRUE(display_->Find("Validation", &title));
  EXPECT_EQ(title.line, 8);
}

}  // namespace
}  // namespace qpt::test
