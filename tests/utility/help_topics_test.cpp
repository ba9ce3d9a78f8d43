// Every help context a window of the program carries has a topic in the help
// file QPT ships: the editors of the 18 Edit forms, made from the table of
// forms, and the utility windows.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "forms/edit_form.h"
#include "forms/edit_forms.h"
#include "forms/forms_fixture.h"
#include "link/radio_window.h"
#include "utility/help_window.h"

namespace qpt::test {
namespace {

// The help contexts of the utility windows that are not built yet; each
// moves to its window's own constant once that window exists.
constexpr std::int16_t kColoursWindowHelp = 4;
constexpr std::int16_t kFileWindowHelp = 5;
constexpr std::int16_t kDefaultsWindowHelp = 6;

void CollectHelp(const UI_WINDOW& window, std::set<std::int16_t>& into) {
  for (const auto& object : window.Objects()) {
    if (object->helpContext != 0) into.insert(object->helpContext);
    if (auto* inner = dynamic_cast<const UI_WINDOW*>(object.get())) CollectHelp(*inner, into);
  }
}

class HelpTopics : public FormsTest {};

TEST_F(HelpTopics, EveryHelpContextOfEveryWindowHasATopicWithTitleAndBody) {
  Make();
  app_->helpFileName.clear();
  const TOPIC_INDEX index(std::string(QPT_SOURCE_DIR) + "/src/help/qpt.txt");
  std::map<std::int16_t, std::string> used = {
      {kDefaultHelpTopic, "the default topic"},
      {kRadioWindowHelp, "Radio Window"},
      {kColoursWindowHelp, "Screen Colour Manager"},
      {kFileWindowHelp, "File Window"},
      {kDefaultsWindowHelp, "Defaults"},
  };
  for (const EditForm& form : EditForms()) {
    std::set<std::int16_t> numbers;
    const int made = VisitEditForm(app_->WindowManager(), form, [&](EDIT_FORM& f) {
      CollectHelp(f, numbers);
      return 0;
    });
    ASSERT_EQ(made, 0) << form.menuText;
    EXPECT_FALSE(numbers.empty()) << form.menuText << " carries no help context";
    for (std::int16_t n : numbers) used.emplace(n, form.menuText);
  }
  for (const auto& [number, where] : used) {
    ASSERT_TRUE(index.HasTopic(number)) << "help " << number << " of " << where;
    const auto topic = index.Read(number);
    ASSERT_TRUE(topic.has_value()) << number;
    EXPECT_FALSE(topic->title.empty()) << "help " << number << " of " << where;
    EXPECT_NE(topic->body.find_first_not_of(" \n"), std::string::npos)
        << "help " << number << " of " << where;
  }
}

}  // namespace
}  // namespace qpt::test
