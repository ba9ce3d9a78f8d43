// The final validation: asked for by Program, Save and Save As, walking the
// main forms in order until one refuses a value, in the window and headless.
#include "forms/final_validation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fields/headless_screen.h"
#include "forms/unit/identity_form.h"
#include "forms_fixture.h"
#include "shell/edit_forms.h"
#include "shell/main_window.h"
#include "shell/yesno_window.h"

namespace qpt::test {
namespace {

class FinalValidation : public FormsTest {
 protected:
  std::string Status() { return app_->MainWindow().StatusLine().Text(); }
  // A data file of the test's own, none there yet.
  static std::string FreshFile() {
    const std::string path = ::testing::TempDir() + "qpt_final_validation_" +
                             std::to_string(getpid()) + ".dat";
    std::filesystem::remove(path);
    return path;
  }
  // The own number above the fleet's highest: "Unit - Identity" refuses it.
  static void MakeIdentityBad() {
    Store("highIndNumInFt", 50);
    Store("ownIndNum", 89);
  }
};

TEST_F(FinalValidation, ProgramSaveAndSaveAsAskFirst) {
  struct Case {
    EVENT_CODE command;
    const char* fileName;
  } const cases[] = {{10008, "Untitled"}, {10010, "radio.dat"}, {10011, "Untitled"},
                     {10010, "Untitled"}};  // Save of an untitled file is Save As
  for (const Case& c : cases) {
    Open(Screen::kText);
    app_->MainWindow().SetFileName(c.fileName);
    app_->EventManager().Put(UI_EVENT(c.command));
    Work();
    auto* question = dynamic_cast<YESNO_WINDOW*>(Front());
    ASSERT_NE(question, nullptr) << c.command;
    EXPECT_TRUE(display_->Find("Run Final Validation?")) << Shown();
    const EVENT_CODE asked = c.command == 10010 && std::string(c.fileName) == "Untitled"
                                 ? 10011
                                 : c.command;
    const EVENT_CODE yes = asked == 10008 ? 10045 : asked == 10010 ? 10041 : 10043;
    EXPECT_EQ(question->YesCode(), yes) << c.command << " " << c.fileName;
    EXPECT_EQ(question->NoCode(), yes - 1) << c.command << " " << c.fileName;
    app_.reset();
  }
}

TEST_F(FinalValidation, YesValidatesTheMainFormsAndSaysHowItEnded) {
  struct Case {
    const char* name;
    bool bad;
    std::vector<std::string> messages;
    const char* status;
  } const cases[] = {
      {"clean data", false, {}, kFinalValidationPassed},
      {"own number above the fleet", true, {"ERROR! Out of bounds - 89 is greater than 50"},
       kFinalValidationFailed},
  };
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    for (const Case& c : cases) {
      Open(screen);
      if (c.bad) MakeIdentityBad();
      const std::string file = FreshFile();
      app_->MainWindow().SetFileName(file);
      app_->EventManager().Put(UI_EVENT(10010));  // File > Save
      Work();
      Keys({'y'});
      const std::string where = std::string(c.name) + " on " + DisplayName(screen);
      EXPECT_EQ(log_.texts, c.messages) << where;
      EXPECT_EQ(std::filesystem::exists(file), !c.bad) << where;
      // A passed validation goes on to the save, which has the last word.
      EXPECT_EQ(Status(), c.bad ? std::string(c.status) : "Radio data written to " + file + ".")
          << where;
      std::filesystem::remove(file);
      EXPECT_EQ(finalValidationActive, 0) << where;
      EXPECT_EQ(Front(), &app_->MainWindow()) << where;
      EXPECT_EQ(app_->WindowManager().Windows().size(), 1u) << where;
      // The forms made for it are gone, and their editors with them.
      EXPECT_EQ(EditorOf("ownIndNum"), nullptr) << where;
      EXPECT_EQ(Stored("ownIndNum"), c.bad ? 89 : 20) << where;
      EXPECT_FALSE(stuck_) << where;
      app_.reset();
    }
  }
}

TEST_F(FinalValidation, NoLeavesTheDataUnvalidated) {
  Open(Screen::kText);
  MakeIdentityBad();
  const std::string file = FreshFile();
  app_->MainWindow().SetFileName(file);
  app_->EventManager().Put(UI_EVENT(10010));
  Work();
  Keys({'n'});
  EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
  // Saved as it stands, refused value and all.
  EXPECT_EQ(Status(), "Radio data written to " + file + ".");
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
  EXPECT_EQ(Front(), &app_->MainWindow());
}

TEST_F(FinalValidation, RefusedDataIsNotProgrammed) {
  Open(Screen::kGraphics);
  MakeIdentityBad();
  app_->EventManager().Put(UI_EVENT(10008));  // Radio > Program
  Work();
  Keys({'y'});
  EXPECT_EQ(log_.texts, std::vector<std::string>{"ERROR! Out of bounds - 89 is greater than 50"});
  EXPECT_EQ(Status(), kFinalValidationFailed);
  EXPECT_EQ(app_->WindowManager().Windows().size(), 1u) << "no radio window";
  EXPECT_FALSE(stuck_);
}

TEST_F(FinalValidation, WalksTheFormsInOrderAndStopsAtTheFirstFailure) {
  const std::vector<EVENT_CODE> all(FinalValidationForms().begin(), FinalValidationForms().end());
  ASSERT_EQ(all.size(), 11u);
  EXPECT_EQ(all.front(), 11001);
  struct Case {
    bool bad;
    std::vector<EVENT_CODE> made;
    int result;
  } const cases[] = {{false, all, 0}, {true, {11001}, -1}};
  for (const Case& c : cases) {
    Open(Screen::kText);
    if (c.bad) MakeIdentityBad();
    std::vector<EVENT_CODE> made;
    std::vector<std::string> statuses;
    const int result = RunFinalValidation(
        app_->WindowManager(),
        [&made](EVENT_CODE command) -> std::unique_ptr<FORM_WINDOW> {
          made.push_back(command);
          return command == 11001 ? CreateIdentityForm() : nullptr;
        },
        [&statuses](const std::string& text) { statuses.push_back(text); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(statuses, (std::vector<std::string>{
                            kFinalValidationInitiated, kFinalValidationEnded,
                            c.bad ? kFinalValidationFailed : kFinalValidationPassed}));
    app_.reset();
  }
}

TEST_F(FinalValidation, HeadlessWalkReportsTheRefusalToTheFieldScreen) {
  Open(Screen::kText);
  HeadlessScreen headless;
  SetScreen(&headless);
  MakeIdentityBad();
  std::string last;
  const int result = RunFinalValidationHeadless(
      CreateEditForm, [&last](const std::string& text) { last = text; });
  SetScreen(nullptr);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(last, kFinalValidationFailed);
  EXPECT_EQ(headless.FirstMessage(), "ERROR! Out of bounds - 89 is greater than 50");
  EXPECT_TRUE(log_.texts.empty()) << "nothing on the screen";
  EXPECT_EQ(Stored("ownIndNum"), 89) << "a refused value stays as it was";
}

}  // namespace
}  // namespace qpt::test
