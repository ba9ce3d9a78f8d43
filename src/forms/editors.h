// The four editors of a form: FE_NUMBER, FE_TEXT, FE_CHOICE and FE_BUTTON.
// Each shows one element of one field item, registers itself in the item's
// editors table while it lives, and wraps the toolkit field it derives from
// with the keys of the forms: Tab and Shift+Tab through the form and its
// tables, Ctrl+F6 / Ctrl+Tab to the next table, Ctrl+Left / Ctrl+Right to
// scroll sideways, F2 / F3 to insert and delete rows, Ctrl+F2 / Ctrl+F3 to
// insert and delete values. The edit protocols of the field model decide
// whether a value is taken.
#pragma once

#include <optional>
#include <string>

#include "fields/field_editor.h"
#include "toolkit/button.h"
#include "toolkit/fields.h"
#include "toolkit/list.h"

namespace qpt {

class FI_ARRAY_GROUP;
class FI_BASE;
class FI_BUTT;
class FI_ENUM;
class FI_INTEGER;
class FI_STRING;

class FORM_EDITOR : public FieldEditor {
 public:
  ~FORM_EDITOR() override;
  FORM_EDITOR(const FORM_EDITOR&) = delete;
  FORM_EDITOR& operator=(const FORM_EDITOR&) = delete;

  FI_BASE& Item() const { return item_; }
  int Index() const { return index_; }
  int Row() const;
  // Whether the editor's row holds values (and, for a member, its array rows).
  bool RowInUse() const;

  virtual UI_WINDOW_OBJECT& Object() = 0;
  const UI_WINDOW_OBJECT& Object() const;
  // Shows the element's stored value, or "!" when the row holds none.
  virtual void ShowStored() = 0;
  // Shows the placeholder of an empty row ("!"; a choice list: every entry).
  virtual void ShowPlaceholder() = 0;

  // The group window holding the editor, or null.
  FI_ARRAY_GROUP* Group() const;

  // The access level from which the editor may be edited, as placed; editors
  // made later for new rows are gated by it too.
  int accessLevel = 0;

  // FieldEditor: the item of the window's next editor, and of its current one.
  FI_BASE* NextEditorItem() const override;
  FI_BASE* WindowCurrentItem() const override;

 protected:
  FORM_EDITOR(FI_BASE& item, int index);
  // The steps every editor shares (focus keys, next table, sideways scroll,
  // value and row editing). Nothing when the editor's own handling is due.
  std::optional<EVENT_CODE> CommonEvent(const UI_EVENT& event, EVENT_CODE ccode, bool sideways);

 private:
  FI_BASE& item_;
  int index_;
};

// The editor of an object, or null when it is none.
FORM_EDITOR* AsEditor(UI_WINDOW_OBJECT* object);
const FORM_EDITOR* AsEditor(const UI_WINDOW_OBJECT* object);

class FE_NUMBER : public UI_BIGNUM, public FORM_EDITOR {
 public:
  // At (left, top) in cells inside its holder, `width` cells wide, taking
  // up to maxLength characters.
  FE_NUMBER(FI_INTEGER& item, int index, int left, int top, int width, int maxLength,
            std::int16_t help);

  EVENT_CODE Event(const UI_EVENT& event) override;
  UI_WINDOW_OBJECT& Object() override { return *this; }
  void ShowStored() override;
  void ShowPlaceholder() override;

  std::string Text() const override { return UI_BIGNUM::Text(); }
  double Number() const override;
  void ShowText(std::string_view text) override { SetText(std::string(text)); }
  void ShowNumber(double number) override;

 private:
  FI_INTEGER& number_;
  EVENT_CODE Commit(const UI_EVENT& event, EVENT_CODE ccode);
};

class FE_TEXT : public UI_STRING, public FORM_EDITOR {
 public:
  FE_TEXT(FI_STRING& item, int index, int left, int top, int width, int maxLength,
          std::int16_t help);

  EVENT_CODE Event(const UI_EVENT& event) override;
  UI_WINDOW_OBJECT& Object() override { return *this; }
  void ShowStored() override;
  void ShowPlaceholder() override { SetText("!"); }

  std::string Text() const override { return UI_STRING::Text(); }
  double Number() const override { return 0; }
  void ShowText(std::string_view text) override { SetText(std::string(text)); }
  void ShowNumber(double) override {}

 private:
  FI_STRING& string_;
};

class FE_CHOICE : public UI_COMBO_BOX, public FORM_EDITOR {
 public:
  FE_CHOICE(FI_ENUM& item, int index, int left, int top, int width, std::int16_t help);

  EVENT_CODE Event(const UI_EVENT& event) override;
  UI_WINDOW_OBJECT& Object() override { return *this; }
  void ShowStored() override;
  void ShowPlaceholder() override;

  std::string Text() const override { return UI_COMBO_BOX::Text(); }
  double Number() const override { return 0; }
  // "!" shows the placeholder; any other text selects the entry holding it.
  void ShowText(std::string_view text) override;
  void ShowNumber(double) override {}

 private:
  void RestoreEntries();  // the choice texts back after a placeholder
  FI_ENUM& list_;
};

class FE_BUTTON : public UI_BUTTON, public FORM_EDITOR {
 public:
  FE_BUTTON(FI_BUTT& item, int index, int left, int top, int width, std::int16_t help);

  EVENT_CODE Event(const UI_EVENT& event) override;
  UI_WINDOW_OBJECT& Object() override { return *this; }
  void ShowStored() override;
  void ShowPlaceholder() override { SetText("!"); }

  std::string Text() const override { return UI_BUTTON::Text(); }
  double Number() const override { return 0; }
  void ShowText(std::string_view text) override { SetText(std::string(text)); }
  void ShowNumber(double) override {}

 private:
  FI_BUTT& button_;
};

}  // namespace qpt
