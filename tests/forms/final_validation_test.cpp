// The final validation: asked for by Program, Save and Save As, walking the
// main forms in order until one refuses a value, in the window and headless.
#include "forms/final_validation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fields/headless_screen.h"
#include "forms/edit_form.h"
#include "forms/edit_forms.h"
#include "forms/field_bindings.h"
#include "forms_fixture.h"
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
  // The defaults leave the one channel block at 0 MHz, below every band:
  // its frequencies set, they pass.
  static void SetBlockFrequencies() {
    Store("trunkChanBlk_rxFreq", 136'012'500);
    Store("trunkChanBlk_txFreq", 146'012'500);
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
      SetBlockFrequencies();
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

// A form whose layout names an item the field list does not hold.
class BROKEN_FORM : public EDIT_FORM {
 public:
  BROKEN_FORM() : EDIT_FORM(kFormUnitIdentity, kLayout) {}

 private:
  static constexpr FORM_ELEMENT kLayout[] = {
      {.kind = FORM_ELEMENT::kField, .text = "ownIndNum", .column = 29, .line = 1, .width = 3},
      {.kind = FORM_ELEMENT::kField, .text = "noSuchField", .column = 29, .line = 2, .width = 3},
  };
};

// The forms the table marks, in its order; "Unit - Identity" first.
std::vector<EVENT_CODE> MarkedForms() {
  std::vector<EVENT_CODE> out;
  for (const EditForm& form : EditForms()) {
    if (form.finalValidation) out.push_back(form.code);
  }
  return out;
}

TEST_F(FinalValidation, WalksTheFormsInOrderAndStopsAtTheFirstFailure) {
  const std::vector<EVENT_CODE> all = MarkedForms();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front(), kFormUnitIdentity);
  struct Case {
    const char* name;
    bool bad;
    EVENT_CODE unmade;  // the maker gives nothing for this form
    bool broken;        // ... or a form that lacks an item
    std::vector<EVENT_CODE> made;
    int result;
    std::vector<std::string> messages;
    const char* field;  // where it stopped: the refused item
  } const cases[] = {
      {"clean", false, 0, false, all, 0, {}, ""},
      {"refused value", true, 0, false, {kFormUnitIdentity}, -1,
       {"ERROR! Out of bounds - 89 is greater than 50"}, "ownIndNum"},
      {"a form that cannot be made", false, kFormUnitIdentity, false, {kFormUnitIdentity}, -1,
       {"ERROR! The form \"Unit - Identity\" could not be made."}, ""},
      {"a form without one of its items", false, kFormUnitIdentity, true, {kFormUnitIdentity},
       -1,
       {"ERROR! FieldIdentifier noSuchField does not exist",
        "ERROR! The form \"Unit - Identity\" could not be made."},
       ""},
  };
  for (const Case& c : cases) {
    Open(Screen::kText);
    SetBlockFrequencies();
    if (c.bad) MakeIdentityBad();
    std::vector<EVENT_CODE> made;
    std::vector<std::string> statuses;
    FinalValidationStop stop;
    const int result = RunFinalValidation(
        app_->WindowManager(), [&statuses](const std::string& text) { statuses.push_back(text); },
        &stop, [&](EVENT_CODE command) -> std::unique_ptr<EDIT_FORM> {
          made.push_back(command);
          if (command != c.unmade) return CreateEditForm(command);
          return c.broken ? std::make_unique<BROKEN_FORM>() : nullptr;
        });
    Work();
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(made, c.made) << c.name;
    EXPECT_EQ(log_.texts, c.messages) << c.name;
    EXPECT_EQ(statuses, (std::vector<std::string>{
                            kFinalValidationInitiated, kFinalValidationEnded,
                            c.result != 0 ? kFinalValidationFailed : kFinalValidationPassed}))
        << c.name;
    EXPECT_EQ(stop.form != nullptr ? stop.form->code : 0, c.result != 0 ? c.made.back() : 0)
        << c.name;
    EXPECT_EQ(stop.item != nullptr ? stop.item->Identifier() : "", c.field) << c.name;
    EXPECT_EQ(app_->WindowManager().Windows().size(), 1u) << c.name << ": no form is left";
    app_.reset();
  }
}

// Memory short while a form is made: the form is not half validated, the
// walk fails and says which form.
TEST_F(FinalValidation, FormMadeOnlyInPartFailsTheWalk) {
  Open(Screen::kText);
  std::vector<std::string> statuses;
  int result = 0;
  {
    FreeMemoryAs low(kEditorMemory - 1);
    result = RunFinalValidation(app_->WindowManager(),
                                [&statuses](const std::string& text) { statuses.push_back(text); });
  }
  Work();
  EXPECT_EQ(result, -1);
  ASSERT_FALSE(log_.texts.empty());
  EXPECT_EQ(log_.texts.back(), "ERROR! The form \"Unit - Identity\" could not be made.");
  EXPECT_EQ(statuses.back(), kFinalValidationFailed);
  EXPECT_FALSE(stuck_);
}

TEST_F(FinalValidation, HeadlessWalkReportsTheRefusalToTheFieldScreen) {
  Open(Screen::kText);
  HeadlessScreen headless;
  SetScreen(&headless);
  MakeIdentityBad();
  std::string last;
  FinalValidationStop stop;
  const int result =
      RunFinalValidationHeadless([&last](const std::string& text) { last = text; }, &stop);
  SetScreen(nullptr);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(last, kFinalValidationFailed);
  EXPECT_EQ(headless.FirstMessage(), "ERROR! Out of bounds - 89 is greater than 50");
  ASSERT_NE(stop.form, nullptr);
  EXPECT_EQ(stop.form->code, kFormUnitIdentity);
  ASSERT_NE(stop.item, nullptr);
  EXPECT_EQ(stop.item->Identifier(), "ownIndNum");
  EXPECT_TRUE(log_.texts.empty()) << "nothing on the screen";
  EXPECT_EQ(Stored("ownIndNum"), 89) << "a refused value stays as it was";
}

}  // namespace
}  // namespace qpt::test
