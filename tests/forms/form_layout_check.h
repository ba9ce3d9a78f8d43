// Checks a form's layout on the screen: every label where the layout puts
// it and every editor at its cell with its help page and level. Positions
// are form cells, as the layouts give them: the screen cell is one right of
// the border and two below the top (title and Print lines); on a text
// display a prompt starts one column further right, a text block does not.
#pragma once

#include <string>
#include <vector>

#include "forms_fixture.h"

namespace qpt::test {

struct LayoutLabel {
  const char* text;
  int column, line;
  bool block = false;  // a text block's line, not a prompt
};

struct LayoutEditor {
  const char* id;
  int index;         // the element (the row, for an array member)
  int column, line;  // a member: its group's column plus its own; line plus row
  int help, level;
};

struct FormLayoutCase {
  EVENT_CODE code;
  const char* title;
  std::vector<LayoutLabel> labels;
  std::vector<LayoutEditor> editors;
};

class FormLayout : public FormsTest {
 protected:
  void Check(const FormLayoutCase& c) {
    for (Screen screen : {Screen::kText, Screen::kGraphics}) {
      Open(screen, 6);
      FORM_WINDOW* form = OpenForm(c.code);
      ASSERT_NE(form, nullptr) << c.title;
      EXPECT_EQ(form->Text(), c.title);
      const std::string on = std::string(" on the ") + DisplayName(screen) + " display";
      for (const LayoutLabel& l : c.labels) {
        const int shift = screen == Screen::kText && !l.block ? 1 : 0;
        const std::string text = l.text;
        EXPECT_EQ(CellsAt(l.line + 2, l.column + 1 + shift, static_cast<int>(text.size())), text)
            << c.title << ": \"" << text << "\" at " << l.column << ", " << l.line << on << "\n"
            << Shown();
      }
      for (const LayoutEditor& e : c.editors) {
        const FORM_EDITOR* editor = EditorOf(e.id, e.index);
        const std::string where =
            std::string(c.title) + ": " + e.id + "[" + std::to_string(e.index) + "]" + on;
        ASSERT_NE(editor, nullptr) << where;
        const UI_REGION at = editor->Object().ScreenRegion();
        EXPECT_EQ(at.left, e.column + 1) << where;
        EXPECT_EQ(at.top, e.line + 2) << where;
        EXPECT_EQ(editor->Object().helpContext, e.help) << where;
        EXPECT_EQ(editor->accessLevel, e.level) << where;
      }
      EXPECT_TRUE(log_.texts.empty()) << c.title << on << ": " << log_.texts.front();
      EXPECT_FALSE(stuck_) << c.title;
      app_.reset();
    }
  }
};

}  // namespace qpt::test
