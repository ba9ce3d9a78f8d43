// Rows of an array on a form: placeholders of an empty table, F2 and F3 to
// insert and delete rows, Ctrl+F2 and Ctrl+F3 for values, the next-table key,
// the row labels on each display, and what happens when memory runs short.
// The array is a small one of the test's own, with one member of each kind.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "fields/field_screen.h"
#include "forms/array_group.h"
#include "forms/form_codes.h"
#include "forms/form_layout.h"
#include "forms_fixture.h"
#include "toolkit/event_manager.h"

namespace qpt::test {
namespace {

using E = FORM_ELEMENT;
using M = FORM_MEMBER;

constexpr std::array kMembers{
    M{.identifier = "rows_num", .column = 2, .width = 2, .prompt = "#", .promptColumn = 0},
    M{.identifier = "rows_name", .column = 7, .width = 8},
    M{.identifier = "rows_kind", .column = 20, .width = 4},
    M{.identifier = "rows_list", .column = 32, .width = 3},
};

constexpr std::array kLayout{
    E{.kind = E::kField, .text = "plain", .column = 20, .line = 1, .width = 3,
      .prompt = "Plain", .promptColumn = 2},
    E{.kind = E::kTextBlock, .text = "   Num  Name        Kind        List", .column = 2,
      .line = 3, .width = 40},
    E{.kind = E::kRowGroup, .text = "rows", .column = 2, .line = 4, .width = 60, .height = 6,
      .members = kMembers},
    E{.kind = E::kField, .text = "after", .column = 20, .line = 11, .width = 3,
      .prompt = "After", .promptColumn = 2},
};

// Memory that holds out for a number of probes and is short after them.
class MemoryRunsOutAfter {
 public:
  explicit MemoryRunsOutAfter(int probes) {
    left_ = probes;
    previous_ = platform::SetFreeMemoryProbe(
        [] { return left_-- > 0 ? std::uint64_t{1} << 30 : std::uint64_t{3999}; });
  }
  ~MemoryRunsOutAfter() { platform::SetFreeMemoryProbe(previous_); }
  MemoryRunsOutAfter(const MemoryRunsOutAfter&) = delete;
  MemoryRunsOutAfter& operator=(const MemoryRunsOutAfter&) = delete;

 private:
  static inline int left_ = 0;
  platform::FreeMemoryProbe previous_;
};

class RowEditing : public FormsTest {
 protected:
  void TearDown() override {
    SetFields(nullptr);
    FormsTest::TearDown();
    fields_.reset();
  }

  // The program, then the test's own field list in place of the
  // configuration's for as long as the test runs.
  // With memoryProbes given, memory runs short after that many probes while
  // the form is made.
  void OpenRows(Screen screen, int rows, int nameMinimum = 1, int memoryProbes = -1) {
    Open(screen);
    fields_ = std::make_unique<FIELD_LIST>();
    FIELD_LIST& f = *fields_;
    f.Add(std::make_unique<FI_INTEGER>("plain", nullptr, FI_INTEGER::Setup{1, 0, 999}));
    auto& array = f.Add(std::make_unique<FI_ARRAY>("rows", 4, 5, 0, 0));
    auto& num = f.Add(std::make_unique<FI_INTEGER>("rows_num", &array, FI_INTEGER::Setup{7, 0, 99}));
    auto& name = f.Add(std::make_unique<FI_STRING>("rows_name", &array, "new", 8, 0,
                                                   FieldShape{1, static_cast<std::uint8_t>(nameMinimum), 1, 0}));
    auto& kind = f.Add(std::make_unique<FI_BUTT>("rows_kind", &array, 3, 10, 0, 4));
    kind.SetChoice(0, "Full", 10);
    kind.SetChoice(1, "Area", 11);
    kind.SetChoice(2, "Zone", 12);
    auto& list = f.Add(std::make_unique<FI_ENUM>("rows_list", &array, 2, 0, 0, 3));
    list.SetChoice(0, "Off", 0);
    list.SetChoice(1, "On", 1);
    array.SetMember(0, &num);
    array.SetMember(1, &name);
    array.SetMember(2, &kind);
    array.SetMember(3, &list);
    f.Add(std::make_unique<FI_INTEGER>("after", nullptr, FI_INTEGER::Setup{2, 0, 999}));
    SetFields(fields_.get());
    array.SetRowsInUse(rows);
    for (int r = 0; r < rows; ++r) {
      num.SetValue(10 + r, r);
      name.SetValue(std::string(1, static_cast<char>('A' + r)), r);
      kind.SetEnumPosition(r % 3, r);
    }
    auto form = std::make_unique<FORM_WINDOW>(0, "Rows", FORM_EDIT, 7, 2, 70, 16);
    if (memoryProbes >= 0) {
      MemoryRunsOutAfter memory(memoryProbes);
      BuildFormLayout(*form, kLayout);
    } else {
      BuildFormLayout(*form, kLayout);
    }
    form_ = form.get();
    app_->WindowManager().Add(std::move(form));
    Work();
  }

  FI_ARRAY& Array() const { return *fields_->FindAs<FI_ARRAY>("rows"); }
  FI_ARRAY_GROUP& Group() const { return *Array().GetGroupWindow(); }
  // The names of the rows in use, as stored and as shown.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    FI_STRING* name = fields_->FindAs<FI_STRING>("rows_name");
    for (int r = 0; r < Array().RowsInUse(); ++r) {
      out.push_back(name->GetValue(r) + "/" + EditorOf("rows_name", r)->Text());
    }
    return out;
  }
  int RowLabels() const {
    int n = 0;
    for (const auto& o : Group().Objects()) n += o->IsKind(ID_ROW_LABEL) ? 1 : 0;
    return n;
  }
  void ToRow(int row) {
    Keys({K_TAB});  // into the table
    for (int i = 0; i < row * 4; ++i) Keys({K_TAB});
    ASSERT_EQ(CurrentId(), "rows_num[" + std::to_string(row) + "]");
  }

  std::unique_ptr<FIELD_LIST> fields_;
  FORM_WINDOW* form_ = nullptr;
};

TEST_F(RowEditing, EmptyTableShowsPlaceholdersAndF2MakesItsFirstRow) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    OpenRows(screen, 0);
    for (const char* id : {"rows_num", "rows_name", "rows_kind", "rows_list"}) {
      EXPECT_EQ(EditorOf(id, 0)->Text(), "!") << id << " on " << DisplayName(screen);
    }
    auto* list = dynamic_cast<FE_CHOICE*>(EditorOf("rows_list", 0));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->Count(); ++i) EXPECT_EQ(list->EntryText(i), "!");
    // Typing into a placeholder stores nothing.
    Keys({K_TAB});
    ASSERT_EQ(CurrentId(), "rows_num[0]");
    Type("42");
    Keys({K_TAB});
    EXPECT_EQ(EditorOf("rows_num", 0)->Text(), "!");
    EXPECT_EQ(Array().RowsInUse(), 0);
    Keys({Shift(K_TAB), KeyF(2)});
    EXPECT_EQ(Array().RowsInUse(), 1);
    EXPECT_EQ(EditorOf("rows_num", 0)->Text(), "7");
    EXPECT_EQ(EditorOf("rows_name", 0)->Text(), "new");
    EXPECT_EQ(EditorOf("rows_kind", 0)->Text(), "Full");
    EXPECT_EQ(list->Text(), "Off");
    EXPECT_EQ(list->EntryText(1), "On");
    EXPECT_EQ(CurrentId(), "rows_num[0]");
    EXPECT_NE(changeFlags & kDataChanged, 0);
    // F3 on the only row, with no minimum: placeholders again.
    Keys({KeyF(3)});
    EXPECT_EQ(Array().RowsInUse(), 0);
    EXPECT_EQ(EditorOf("rows_name", 0)->Text(), "!");
    EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
    Keys({KeyF(3)});
    EXPECT_EQ(log_.texts, std::vector<std::string>{"ERROR! Cannot delete this row"});
    EXPECT_FALSE(stuck_);
    app_.reset();
  }
}

TEST_F(RowEditing, F2OpensARowBelowTheCurrentOneAndStopsAtTheMaximum) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    OpenRows(screen, 4);
    ToRow(1);
    Keys({KeyF(2)});
    EXPECT_EQ(Array().RowsInUse(), 5) << DisplayName(screen);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A/A", "B/B", "new/new", "C/C", "D/D"}));
    EXPECT_EQ(CurrentId(), "rows_num[2]");
    EXPECT_EQ(EditorOf("rows_num", 3)->Text(), "12");
    EXPECT_EQ(EditorOf("rows_kind", 4)->Text(), "Full");  // row 3's kind, moved down
    // The devices are back once the queued events are done.
    EXPECT_EQ(devicesSuspended, 0);
    EXPECT_TRUE(app_->EventManager().Device(E_KEY)->On());
    EXPECT_TRUE(app_->EventManager().Device(E_MOUSE)->On());
    // Tab goes through the new row in line order.
    Keys({K_TAB});
    EXPECT_EQ(CurrentId(), "rows_name[2]");
    Keys({KeyF(2)});
    EXPECT_EQ(log_.texts, std::vector<std::string>{"ERROR! Cannot insert row"});
    EXPECT_EQ(Array().RowsInUse(), 5);
    EXPECT_FALSE(stuck_);
    app_.reset();
  }
}

// A row whose name holds no value (a count off the default) keeps that count
// when F2 opens a row above it and when F3 takes that row away again.
TEST_F(RowEditing, ARowsValueCountMovesWithItUnderF2AndF3) {
  OpenRows(Screen::kText, 3, /*nameMinimum=*/0);
  ToRow(1);
  Keys({K_TAB, Ctrl(K_F3)});
  ASSERT_EQ(CurrentId(), "rows_name[1]");
  const FI_BASE& name = *fields_->FindByIdentifier("rows_name");
  const auto counts = [&name, this] {
    std::vector<int> out;
    for (int r = 0; r < Array().RowsInUse(); ++r) out.push_back(name.GetInUse(r));
    return out;
  };
  ASSERT_EQ(counts(), (std::vector<int>{1, 0, 1}));
  Keys({Shift(K_TAB), Shift(K_TAB), Shift(K_TAB), Shift(K_TAB), Shift(K_TAB)});
  ASSERT_EQ(CurrentId(), "rows_num[0]");
  Keys({KeyF(2)});
  EXPECT_EQ(counts(), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_EQ(EditorOf("rows_name", 1)->Text(), "new");
  EXPECT_EQ(EditorOf("rows_name", 2)->Text(), "!");
  ASSERT_EQ(CurrentId(), "rows_num[1]");
  Keys({KeyF(3)});
  EXPECT_EQ(counts(), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(EditorOf("rows_name", 1)->Text(), "!");
  EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
}

TEST_F(RowEditing, RowLabelsFollowNewRowsOnGraphicsOnly) {
  struct Case {
    Screen screen;
    int labelsAfterInsert;  // the four rows had four
  } const cases[] = {{Screen::kText, 4}, {Screen::kGraphics, 5}};
  for (const Case& c : cases) {
    OpenRows(c.screen, 4);
    EXPECT_EQ(RowLabels(), 4);
    ToRow(3);
    Keys({KeyF(2)});
    EXPECT_EQ(RowLabels(), c.labelsAfterInsert) << DisplayName(c.screen);
    Keys({KeyF(3)});
    EXPECT_EQ(Array().RowsInUse(), 4);
    EXPECT_EQ(RowLabels(), 4) << DisplayName(c.screen);  // the bottom line's went
    app_.reset();
  }
}

TEST_F(RowEditing, F3MovesTheRowsBelowUpAndKeepsTheFocusOnItsLine) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    OpenRows(screen, 4);
    ToRow(1);
    Keys({K_TAB});  // on the name of row 1
    Keys({KeyF(3)});
    EXPECT_EQ(Names(), (std::vector<std::string>{"A/A", "C/C", "D/D"})) << DisplayName(screen);
    EXPECT_EQ(CurrentId(), "rows_num[1]");
    EXPECT_EQ(EditorOf("rows_num", 3), nullptr);  // the bottom line went
    // On the last row the focus goes up a line.
    Keys({K_TAB, K_TAB, K_TAB, K_TAB});
    ASSERT_EQ(CurrentId(), "rows_num[2]");
    Keys({KeyF(3)});
    EXPECT_EQ(Names(), (std::vector<std::string>{"A/A", "C/C"}));
    EXPECT_EQ(CurrentId(), "rows_num[1]");
    EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
    // Tab still runs off the table into the next field.
    Keys({K_TAB, K_TAB, K_TAB, K_TAB});
    EXPECT_EQ(CurrentId(), "after[0]");
    app_.reset();
  }
}

TEST_F(RowEditing, NextTableKeyLeavesTheTableAndDoesNothingOutsideOne) {
  for (RAW_KEY key : {Ctrl(K_F6), Ctrl(K_TAB), CtrlLetter('t')}) {
    OpenRows(Screen::kText, 3);
    Keys({key});
    EXPECT_EQ(CurrentId(), "plain[0]") << KeyName(key);
    ToRow(1);
    // From every kind of editor in the table: number, text, button, list.
    const char* const from[] = {"rows_num[1]", "rows_name[2]", "rows_kind[2]", "rows_list[2]"};
    for (int column = 0; column < 4; ++column) {
      ASSERT_EQ(CurrentId(), from[column]);
      Keys({key});
      EXPECT_EQ(CurrentId(), "after[0]") << KeyName(key) << " from column " << column;
      Keys({Shift(K_TAB), Shift(K_TAB), Shift(K_TAB), Shift(K_TAB)});
      for (int i = 0; i <= column; ++i) Keys({K_TAB});
    }
    app_.reset();
  }
}

TEST_F(RowEditing, CtrlLeftAndRightScrollTheTableSidewaysButNotFromAButton) {
  OpenRows(Screen::kText, 2);
  ToRow(0);
  Keys({Ctrl(K_RIGHT), Ctrl(K_RIGHT)});
  EXPECT_EQ(Group().scrollColumn, 2);
  Keys({Ctrl(K_LEFT)});
  EXPECT_EQ(Group().scrollColumn, 1);
  Keys({K_TAB, K_TAB});
  ASSERT_EQ(CurrentId(), "rows_kind[0]");
  Keys({Ctrl(K_RIGHT)});
  EXPECT_EQ(Group().scrollColumn, 1);
}

TEST_F(RowEditing, ValuesOfARowAreInsertedAndDeletedWithinItsLimits) {
  OpenRows(Screen::kText, 2, /*nameMinimum=*/0);
  ToRow(0);
  // One value a row: a number has no room for a second one, and its refusal
  // comes as a field message after the commit.
  Keys({Ctrl(K_F2)});
  EXPECT_EQ(log_.texts, std::vector<std::string>{"ERROR! Cannot insert this object"});
  Keys({Ctrl(K_F3)});
  EXPECT_EQ(log_.texts.back(), "ERROR! Cannot delete this object");
  log_.texts.clear();
  // A name may go down to no value: the row shows its placeholder.
  Keys({K_TAB, Ctrl(K_F3)});
  ASSERT_EQ(CurrentId(), "rows_name[0]");
  EXPECT_EQ(fields_->FindByIdentifier("rows_name")->GetInUse(0), 0);
  EXPECT_EQ(EditorOf("rows_name", 0)->Text(), "!");
  Keys({Ctrl(K_F2)});
  EXPECT_EQ(fields_->FindByIdentifier("rows_name")->GetInUse(0), 1);
  EXPECT_EQ(EditorOf("rows_name", 0)->Text(), "new");
  EXPECT_TRUE(log_.texts.empty()) << log_.texts.front();
}

TEST_F(RowEditing, RunningShortOfMemoryForANewRowClosesTheForm) {
  OpenRows(Screen::kText, 2);
  ToRow(0);
  {
    FreeMemoryAs low(3999);
    Keys({KeyF(2)});
  }
  EXPECT_EQ(log_.texts,
            (std::vector<std::string>{
                "Error! Heap Overflow :Creating more object on this form may cause failure.",
                "ERROR! Heap Allocation Error - Closing Window"}));
  EXPECT_EQ(Front(), &app_->MainWindow());
  EXPECT_EQ(Array().RowsInUse(), 2);
  EXPECT_FALSE(stuck_);
}

TEST_F(RowEditing, FormMadeShortOfMemoryShowsWhatItHasAndSaysSo) {
  Open(Screen::kText);
  {
    FreeMemoryAs low(3999);
    app_->EventManager().Put(UI_EVENT(11001));
    Work();
  }
  EXPECT_EQ(log_.texts,
            (std::vector<std::string>{
                "Error! Heap Overflow :Creating more object on this form may cause failure.",
                "HeapAllocationError - not all rows could be made"}));
  auto* form = dynamic_cast<FORM_WINDOW*>(Front());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Text(), "Unit - Identity");
  EXPECT_EQ(EditorOf("ownIndNum"), nullptr);
  EXPECT_FALSE(stuck_);
}


// The new row's editors run out of memory part-way: the form closes, and the
// rows it held are kept as they were, not shifted round a row that never was.
TEST_F(RowEditing, NewRowCutShortByMemoryLeavesTheRowsAsTheyWere) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    for (int probes : {1, 2, 3}) {
      OpenRows(screen, 3);
      ToRow(0);
      {
        MemoryRunsOutAfter memory(probes);
        Keys({KeyF(2)});
      }
      const std::string where =
          std::to_string(probes) + " probes on the " + DisplayName(screen) + " display";
      ASSERT_EQ(log_.texts.size(), 2u) << where;
      EXPECT_EQ(log_.texts.back(), "ERROR! Heap Allocation Error - Closing Window") << where;
      EXPECT_EQ(Front(), &app_->MainWindow()) << where;
      EXPECT_EQ(Array().RowsInUse(), 3) << where;
      FI_INTEGER* num = fields_->FindAs<FI_INTEGER>("rows_num");
      FI_STRING* name = fields_->FindAs<FI_STRING>("rows_name");
      FI_BUTT* kind = fields_->FindAs<FI_BUTT>("rows_kind");
      for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(num->GetStoredValue(r), 10 + r) << "row " << r << ", " << where;
        EXPECT_EQ(name->GetValue(r), std::string(1, static_cast<char>('A' + r)))
            << "row " << r << ", " << where;
        EXPECT_EQ(kind->GetEnumPosition(r), r % 3) << "row " << r << ", " << where;
      }
      EXPECT_FALSE(stuck_) << where;
      app_.reset();
    }
  }
}

// A table whose rows cannot all be made is left off the form, but the rows
// stay in the data: a form opened short of memory must not delete them.
TEST_F(RowEditing, TableLeftOffAFormShortOfMemoryKeepsItsRows) {
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    // "plain" takes one probe, each row four (one per member).
    for (int probes : {1, 3, 5, 9}) {
      OpenRows(screen, 3, 1, probes);
      const std::string where =
          std::to_string(probes) + " probes on the " + DisplayName(screen) + " display";
      EXPECT_EQ(log_.texts.back(), "HeapAllocationError - not all rows could be made") << where;
      EXPECT_EQ(Array().GetGroupWindow(), nullptr) << where;
      EXPECT_EQ(EditorOf("rows_num", 0), nullptr) << where;
      EXPECT_EQ(Array().RowsInUse(), 3) << where;
      FI_INTEGER* num = fields_->FindAs<FI_INTEGER>("rows_num");
      for (int r = 0; r < 3; ++r) EXPECT_EQ(num->GetStoredValue(r), 10 + r) << where;
      EXPECT_FALSE(stuck_) << where;
      app_.reset();
    }
  }
}

// Validation checks every value, locked ones too: a locked button's check
// runs on the confirm as an editable one's does.
TEST_F(RowEditing, ValidationChecksALockedButtonAsAnEditableOne) {
  for (bool locked : {false, true}) {
    OpenRows(Screen::kText, 3);
    FI_BUTT* kind = fields_->FindAs<FI_BUTT>("rows_kind");
    int checks = 0;
    FI_ARRAY* rows = &Array();
    kind->SetCheck([kind, rows, &checks] {
      ++checks;
      const bool zone = kind->GetEnumString(qpt::Screen().CurrentRow(*rows)) == "Zone";
      return static_cast<EVENT_CODE>(zone ? -1 : 0);
    });
    if (locked) qpt::Screen().LockElement(*kind, 2);
    const char* where = locked ? "locked" : "editable";
    EXPECT_EQ(form_->ValidateForm(), -1) << where;
    EXPECT_EQ(kind->GetEnumString(2), "Zone") << where;
    EXPECT_GE(checks, 3) << where;
    app_.reset();
  }
}

// A number that shows 0 as empty still shows the "!" of an empty table, and
// shows empty again once its row holds a 0.
TEST_F(RowEditing, ZeroShownEmptyKeepsThePlaceholderOfAnEmptyRow) {
  static constexpr std::array kZeroMembers{M{.identifier = "zero_num", .column = 2, .width = 3}};
  static constexpr std::array kZeroLayout{
      E{.kind = E::kField, .text = "lead", .column = 2, .line = 1, .width = 3},
      E{.kind = E::kRowGroup, .text = "zero", .column = 2, .line = 2, .width = 20, .height = 3,
        .members = kZeroMembers},
  };
  for (Screen screen : {Screen::kText, Screen::kGraphics}) {
    Open(screen);
    fields_ = std::make_unique<FIELD_LIST>();
    fields_->Add(std::make_unique<FI_INTEGER>("lead", nullptr, FI_INTEGER::Setup{1, 0, 9}));
    auto& array = fields_->Add(std::make_unique<FI_ARRAY>("zero", 1, 3, 0, 0));
    FI_INTEGER::Setup setup{0, 0, 99};
    setup.scaleFlags = scale_flag::kZeroEmpty;
    auto& num = fields_->Add(std::make_unique<FI_INTEGER>("zero_num", &array, setup));
    array.SetMember(0, &num);
    SetFields(fields_.get());
    auto form = std::make_unique<FORM_WINDOW>(0, "Zero", FORM_EDIT, 7, 2, 70, 16);
    BuildFormLayout(*form, kZeroLayout);
    app_->WindowManager().Add(std::move(form));
    Work();
    app_->WindowManager().Draw();
    const UI_REGION at = EditorOf("zero_num")->Object().ScreenRegion();
    const std::string where = std::string("on the ") + DisplayName(screen) + " display";
    EXPECT_EQ(CellsAt(at.top, at.left, 1), "!") << where << "\n" << Shown();
    ASSERT_EQ(CurrentId(), "lead[0]") << where;
    Keys({K_TAB, KeyF(2), K_TAB});  // the first row, holding 0; the focus leaves it
    ASSERT_EQ(CurrentId(), "lead[0]") << where;
    ASSERT_EQ(array.RowsInUse(), 1) << where;
    EXPECT_EQ(CellsAt(at.top, at.left, 3), "   ") << where << "\n" << Shown();
    EXPECT_FALSE(stuck_) << where;
    app_.reset();
    SetFields(nullptr);
    fields_.reset();
  }
}

}  // namespace
}  // namespace qpt::test
