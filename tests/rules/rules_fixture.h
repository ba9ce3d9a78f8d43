// A whole configuration for the rule tests: the field dictionary with the
// unit and network rules attached and the start-up defaults applied, on a
// headless screen that records what the rules ask of it. Values are entered
// as a user would type them into their editors (CommitText).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fields/array_rows.h"
#include "fields/edit_protocol.h"
#include "fields/field_list.h"
#include "fields/field_screen.h"
#include "fields/headless_screen.h"
#include "rules/configuration.h"
#include "state/state.h"

namespace qpt::test {

// A value committed into a field as a user would, and what must come of it:
// accepted when `message` is empty (with `warning` as the one message, if
// any), else refused with exactly that message and the old value back.
struct RuleCommit {
  std::string_view field;
  std::string_view text;
  std::string_view message = {};
  int row = 0;
  std::string_view warning = {};
  EVENT_CODE event = L_SELECT;
};

inline std::ostream& operator<<(std::ostream& out, const RuleCommit& c) {
  return out << c.field << "[" << c.row << "] = \"" << c.text << "\" (event " << c.event << ")";
}

class RulesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    SetScreen(&screen_);
    BuildConfiguration(list_);
    ASSERT_TRUE(screen_.Messages().empty()) << "start-up: " << *screen_.FirstMessage();
    screen_.Clear();
  }

  void TearDown() override {
    SetFields(nullptr);
    SetScreen(nullptr);
    ResetState();
  }

  FI_BASE& Item(std::string_view id) { return Checked(list_.FindByIdentifier(id), id); }
  FI_INTEGER& Number(std::string_view id) { return Checked(list_.FindAs<FI_INTEGER>(id), id); }
  FI_STRING& Text(std::string_view id) { return Checked(list_.FindAs<FI_STRING>(id), id); }
  FI_CHOICE& Choice(std::string_view id) { return Checked(list_.FindAs<FI_CHOICE>(id), id); }
  FI_ARRAY& Array(std::string_view id) { return Checked(list_.FindAs<FI_ARRAY>(id), id); }

  // Types the text into the element's editor and confirms it (Enter), or
  // commits with another event; true when the value was accepted.
  bool Enter(std::string_view id, std::string_view text, int row = 0,
             EVENT_CODE event = L_SELECT) {
    screen_.ClearMessages();
    return CommitText(Item(id), row, text, event);
  }
  // The element's editor becomes current, as when a form opens on it.
  bool BecomeCurrent(std::string_view id, int row = 0) {
    return Enter(id, Shown(id, row), row, S_CURRENT);
  }
  // What the element's editor shows.
  std::string Shown(std::string_view id, int row = 0) {
    FI_BASE& item = Item(id);
    if (FI_INTEGER* n = item.AsInteger()) return n->FormatValue(n->GetValue(row));
    if (FI_STRING* s = item.AsString()) return s->GetValue(row);
    if (FI_CHOICE* c = item.AsChoice()) return c->GetEnumString(row);
    return {};
  }

  // Values set directly, as a loaded file would set them (no rules).
  void SetStored(std::string_view id, std::int32_t stored, int row = 0) {
    FI_INTEGER& n = Number(id);
    ASSERT_TRUE(n.SetValue(n.FromStored(stored), row)) << id;
  }
  void SetText(std::string_view id, std::string_view text, int row = 0) {
    ASSERT_TRUE(Text(id).SetValue(text, row)) << id;
  }
  void SetChoice(std::string_view id, std::string_view text, int row = 0) {
    FI_CHOICE& c = Choice(id);
    ASSERT_TRUE(c.SetEnumPosition(c.FindChoice(text), row)) << id << " " << text;
  }
  void SetRows(std::string_view arrayId, int rows) { Array(arrayId).SetRowsInUse(rows); }

  std::int32_t Stored(std::string_view id, int row = 0) { return Number(id).GetStoredValue(row); }

  // F2 on row `current` as the form's row editing does it (InsertRowAfter),
  // with the group window on the current row, which default callbacks read.
  void InsertRowAfter(std::string_view arrayId, int current) {
    FI_ARRAY& array = Array(arrayId);
    ASSERT_LT(array.RowsInUse(), array.MaxRows()) << arrayId;
    screen_.TellCurrent(array, 0, static_cast<std::uint8_t>(array.RowsInUse() == 0 ? 0 : current));
    qpt::InsertRowAfter(array, current);
  }

  bool Locked(std::string_view id, int row = 0) { return screen_.IsLocked(Item(id), row); }
  bool Refreshed(std::string_view id, int row = 0) {
    for (const HeadlessScreen::Element& e : screen_.Refreshes()) {
      if (e.item == &Item(id) && e.index == row) return true;
    }
    return false;
  }
  // Field messages of the last commit, in the order queued.
  std::vector<std::string> FieldMessages() const {
    std::vector<std::string> texts;
    for (const HeadlessScreen::Message& m : screen_.Messages()) {
      if (m.deferred) texts.push_back(m.text);
    }
    return texts;
  }
  // The one message of the last commit (deferred or not), or "" for none.
  std::string Message() const { return screen_.FirstMessage().value_or(""); }

  // Commits the case's value and checks the outcome (see RuleCommit).
  void ExpectRuleCommit(const RuleCommit& c) {
    const std::string before = Shown(c.field, c.row);
    const bool accepted = Enter(c.field, c.text, c.row, c.event);
    if (c.message.empty()) {
      EXPECT_TRUE(accepted) << c << ": " << Message();
      EXPECT_EQ(Message(), c.warning) << c;
    } else {
      EXPECT_FALSE(accepted) << c;
      EXPECT_EQ(Message(), c.message) << c;
      EXPECT_EQ(Shown(c.field, c.row), before) << c << ": the old value must come back";
    }
  }

  HeadlessScreen screen_;
  FIELD_LIST list_;

 private:
  // A test naming a field the dictionary lacks (or of another kind) ends
  // there; the test framework reports the exception as its failure.
  template <class T>
  static T& Checked(T* item, std::string_view id) {
    if (item == nullptr) throw std::runtime_error("no field of that kind: " + std::string(id));
    return *item;
  }
};

}  // namespace qpt::test
