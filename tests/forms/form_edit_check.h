// Edits on an open form as a technician makes them, for tables of cases: the
// data set up through the dump notation (with the same checks and rules as
// typing, rows inserted as F2 inserts them), the form opened, Tab pressed up
// to the editor, keys and texts typed, then the messages shown, the values
// held (in dump notation) and the locks checked.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "datafile/dump_text.h"
#include "datafile/field_assign.h"
#include "datafile/field_dump.h"
#include "fields/fi_array.h"
#include "forms_fixture.h"

namespace qpt::test {

// One thing typed: a text, or a key.
struct Step {
  const char* text = nullptr;
  RAW_KEY key = 0;
};
inline Step Key(RAW_KEY key) { return {nullptr, key}; }
inline Step Text(const char* text) { return {text, 0}; }

struct Holds {
  const char* id;
  int index;
  const char* value;  // as a dump writes it
};

struct EditCase {
  const char* name;
  EVENT_CODE form;
  std::vector<std::string> setup;  // dump lines, before the form opens
  const char* at;                  // the editor Tab goes to
  int index;
  std::vector<Step> steps;
  std::vector<std::string> messages;  // shown, in order
  std::vector<Holds> holds;
  std::vector<std::pair<const char*, int>> locked = {};
  std::vector<std::pair<const char*, int>> unlocked = {};
  std::vector<std::pair<const char*, int>> rows = {};  // an array's rows in use
};

class FormEdits : public FormsTest {
 protected:
  static void Apply(const std::string& text) {
    DUMP_LINE line;
    std::string error;
    ASSERT_TRUE(ParseDumpLine(text, line, error)) << text << ": " << error;
    ASSERT_EQ(ApplyDumpLine(Fields(), line), AssignResult::kAccepted) << text;
  }
  // Tab until the element's editor is current; false when it never is.
  bool TabTo(const char* id, int index) {
    const std::string wanted = std::string(id) + "[" + std::to_string(index) + "]";
    for (int i = 0; i < 400 && CurrentId() != wanted; ++i) Keys({K_TAB});
    return CurrentId() == wanted;
  }

  void Check(const EditCase& c, std::int16_t level = 6) {
    for (Screen screen : {Screen::kText, Screen::kGraphics}) {
      Open(screen, level);
      for (const std::string& line : c.setup) Apply(line);
      log_.texts.clear();
      const std::string where = std::string(c.name) + " on " + DisplayName(screen);
      ASSERT_NE(OpenForm(c.form), nullptr) << where;
      ASSERT_TRUE(TabTo(c.at, c.index)) << where << ": " << c.at << "[" << c.index
                                        << "] never current\n" << Shown();
      for (const Step& s : c.steps) {
        if (s.text != nullptr) {
          Type(s.text);
        } else {
          Keys({s.key});
        }
      }
      EXPECT_EQ(log_.texts, c.messages) << where;
      for (const Holds& h : c.holds) {
        FI_BASE* item = FindByIdentifier(h.id);
        ASSERT_NE(item, nullptr) << h.id;
        EXPECT_EQ(DumpValue(*item, h.index), h.value) << h.id << "[" << h.index << "]: " << where;
        // What a number's editor shows agrees with what is held.
        const FORM_EDITOR* editor = EditorOf(h.id, h.index);
        if (editor != nullptr && editor->RowInUse() && item->AsInteger() != nullptr &&
            !item->AsInteger()->ShowsZeroEmpty()) {
          EXPECT_DOUBLE_EQ(std::stod(editor->Text()), std::stod(h.value))
              << h.id << "[" << h.index << "] shown as " << editor->Text() << ": " << where;
        }
      }
      for (const auto& [id, rows] : c.rows) {
        const FI_ARRAY* array = FindAs<FI_ARRAY>(id);
        ASSERT_NE(array, nullptr) << id;
        EXPECT_EQ(array->RowsInUse(), rows) << id << ": " << where;
      }
      for (const auto& [id, index] : c.locked) {
        EXPECT_TRUE(Locked(id, index)) << id << "[" << index << "]: " << where;
      }
      for (const auto& [id, index] : c.unlocked) {
        ASSERT_NE(EditorOf(id, index), nullptr) << id << "[" << index << "]: " << where;
        EXPECT_FALSE(Locked(id, index)) << id << "[" << index << "]: " << where;
      }
      EXPECT_FALSE(stuck_) << where;
      app_.reset();
    }
  }
};

}  // namespace qpt::test
