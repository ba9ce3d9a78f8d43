#include "forms/editors.h"

#include <algorithm>

#include "fields/edit_protocol.h"
#include "fields/fi_array.h"
#include "fields/fi_choice.h"
#include "fields/fi_integer.h"
#include "fields/fi_string.h"
#include "forms/array_group.h"
#include "forms/field_bindings.h"
#include "forms/form_codes.h"
#include "forms/form_validation.h"
#include "state/state.h"
#include "toolkit/keys.h"
#include "toolkit/window.h"

namespace qpt {

namespace {

constexpr std::uint16_t kEditorOptions = WOF_BORDER | WOF_AUTO_CLEAR;

// The first object of `window` the focus can go to (into sub-windows).
UI_WINDOW_OBJECT* FirstReachable(const UI_WINDOW& window) {
  for (const auto& o : window.Objects()) {
    if (o->IsFrame() || !o->Selectable() || !o->TakesFocus()) continue;
    if (const auto* sub = dynamic_cast<const UI_WINDOW*>(o.get())) {
      if (UI_WINDOW_OBJECT* inner = FirstReachable(*sub)) return inner;
      continue;
    }
    return o.get();
  }
  return nullptr;
}

// Next table: the first object after the group window in its form (or from
// the form's start) that can take the focus.
void FocusAfterGroup(UI_WINDOW& group) {
  UI_WINDOW* form = group.parent;
  if (form == nullptr) return;
  const int at = form->Index(&group);
  const int count = form->Count();
  for (int step = 1; step <= count; ++step) {
    UI_WINDOW_OBJECT* o = form->Get((at + step) % count);
    if (o == &group || o->IsFrame() || !o->Selectable() || !o->TakesFocus()) continue;
    UI_WINDOW_OBJECT* target = o;
    if (const auto* sub = dynamic_cast<const UI_WINDOW*>(o)) target = FirstReachable(*sub);
    if (target != nullptr) {
      UI_WINDOW::Focus(target);
      return;
    }
  }
}

// Every object of a window the focus could go to, locked ones included.
void CollectLeaves(const UI_WINDOW& window, std::vector<UI_WINDOW_OBJECT*>& out) {
  for (const auto& o : window.Objects()) {
    if (o->IsFrame() || !o->TakesFocus()) continue;
    if (const auto* sub = dynamic_cast<const UI_WINDOW*>(o.get())) {
      CollectLeaves(*sub, out);
    } else {
      out.push_back(o.get());
    }
  }
}

// Tab and Shift+Tab. The editor left commits first, and its rule may lock
// the very object the focus went to: the focus then goes on from there, so
// that a locked element is never reached with Tab.
void MoveFocusOn(UI_WINDOW& form, bool forward) {
  if (!form.MoveFocus(forward)) return;
  UI_WINDOW_OBJECT* landed = form.CurrentLeaf();
  if (landed == nullptr || UI_WINDOW::Reachable(*landed)) return;
  std::vector<UI_WINDOW_OBJECT*> leaves;
  CollectLeaves(form, leaves);
  const auto at = std::find(leaves.begin(), leaves.end(), landed);
  if (at == leaves.end()) return;
  const int n = static_cast<int>(leaves.size());
  const int from = static_cast<int>(at - leaves.begin());
  for (int step = 1; step < n; ++step) {
    UI_WINDOW_OBJECT* next = leaves[static_cast<std::size_t>((from + (forward ? step : n - step)) % n)];
    if (UI_WINDOW::Reachable(*next)) {
      UI_WINDOW::Focus(next);
      return;
    }
  }
}

bool IsNextTableKey(const UI_EVENT& event) {
  return event.IsKey() && (KeyIs(event.rawCode, Ctrl(K_F6)) || KeyIs(event.rawCode, Ctrl(K_TAB)));
}

}  // namespace

// ---- what every editor shares ---------------------------------------------

FORM_EDITOR::FORM_EDITOR(FI_BASE& item, int index) : item_(item), index_(index) {
  item_.SetEditor(index_, this);
  InstallFormKeys();
}

FORM_EDITOR::~FORM_EDITOR() {
  if (item_.GetEditor(index_) == this) item_.SetEditor(index_, nullptr);
}

int FORM_EDITOR::Row() const { return index_ / std::max(1, item_.ElementsPerRow()); }

bool FORM_EDITOR::RowInUse() const {
  const FI_ARRAY* array = item_.GetArray();
  return item_.GetInUse(Row()) > 0 && (array == nullptr || array->RowsInUse() > 0);
}

const UI_WINDOW_OBJECT& FORM_EDITOR::Object() const {
  return const_cast<FORM_EDITOR*>(this)->Object();
}

FI_ARRAY_GROUP* FORM_EDITOR::Group() const {
  UI_WINDOW* holder = Object().parent;
  if (holder == nullptr || !holder->IsKind(ID_ARRAY_GROUP)) return nullptr;
  return static_cast<FI_ARRAY_GROUP*>(holder);
}

FI_BASE* FORM_EDITOR::NextEditorItem() const {
  const UI_WINDOW* form = Object().TopWindow();
  if (form == nullptr) return nullptr;
  const std::vector<FORM_EDITOR*> editors = FormEditors(*form);
  const auto it = std::find(editors.begin(), editors.end(), this);
  if (it == editors.end() || it + 1 == editors.end()) return nullptr;
  return &(*(it + 1))->Item();
}

FI_BASE* FORM_EDITOR::WindowCurrentItem() const {
  const UI_WINDOW* form = Object().TopWindow();
  if (form == nullptr) return nullptr;
  FORM_EDITOR* current = AsEditor(form->CurrentLeaf());
  return current != nullptr ? &current->Item() : nullptr;
}

std::optional<EVENT_CODE> FORM_EDITOR::CommonEvent(const UI_EVENT& event, EVENT_CODE ccode,
                                                   bool sideways) {
  UI_WINDOW_OBJECT& self = Object();
  switch (ccode) {
    case L_NEXT:
    case L_PREVIOUS:
      if (UI_WINDOW* form = self.TopWindow()) MoveFocusOn(*form, ccode == L_NEXT);
      return ccode;
    case L_WORD_LEFT:
    case L_WORD_RIGHT:
      if (!sideways) break;
      if (self.parent != nullptr) {
        self.parent->Event(UI_EVENT(ccode == L_WORD_LEFT ? L_SCROLL_LEFT : L_SCROLL_RIGHT));
      }
      return ccode;
    case E_INSERT_ROW: return InsertRow(*this);
    case E_DELETE_ROW: return DeleteRow(*this);
    case E_INSERT_VALUE: return InsertValue(*this);
    case E_DELETE_VALUE: return DeleteValue(*this);
    default:
      break;
  }
  if (ccode == E_NEXT_TABLE || IsNextTableKey(event)) {
    if (FI_ARRAY_GROUP* group = Group()) FocusAfterGroup(*group);
    return ccode;
  }
  return std::nullopt;
}

FORM_EDITOR* AsEditor(UI_WINDOW_OBJECT* object) {
  if (object == nullptr || !IsEditorKind(*object)) return nullptr;
  return dynamic_cast<FORM_EDITOR*>(object);
}

const FORM_EDITOR* AsEditor(const UI_WINDOW_OBJECT* object) {
  return AsEditor(const_cast<UI_WINDOW_OBJECT*>(object));
}

// ---- FE_NUMBER --------------------------------------------------------------

FE_NUMBER::FE_NUMBER(FI_INTEGER& item, int index, int left, int top, int width, int maxLength,
                     std::int16_t help)
    : UI_BIGNUM(left, top, width, item.GetValue(index), item.Decimals(), maxLength,
                static_cast<std::uint16_t>(kEditorOptions |
                                           (item.ShowsZeroEmpty() ? WOF_SHOW_EMPTY : 0))),
      FORM_EDITOR(item, index),
      number_(item) {
  SetKindCode(ID_FE_NUMBER);
  helpContext = help;
  userFunction = [this](UI_WINDOW_OBJECT&, const UI_EVENT&, EVENT_CODE ccode) {
    return NumberEditProtocol(number_, Index(), *this, ccode);
  };
  ShowStored();
}

double FE_NUMBER::Number() const { return UI_BIGNUM::Number(); }

// The "!" of an empty row reads as 0: it must not be shown as empty.
void FE_NUMBER::ShowPlaceholder() {
  SetOptions(WOF_SHOW_EMPTY, false);
  SetText("!");
}

void FE_NUMBER::ShowNumber(double number) {
  SetOptions(WOF_SHOW_EMPTY, number_.ShowsZeroEmpty());
  if (number_.ShowsZeroEmpty() && number_.ToStored(number) == 0) {
    SetText("");
  } else {
    SetNumber(number);
  }
}

void FE_NUMBER::ShowStored() {
  if (!RowInUse()) {
    ShowPlaceholder();
  } else {
    ShowNumber(number_.GetValue(Index()));
  }
}

// Enter or leaving the field: what the number editor adds around the edit
// protocol (placeholders, numbers shown as empty, the held-back commit).
EVENT_CODE FE_NUMBER::Commit(const UI_EVENT& event, EVENT_CODE ccode) {
  if (!RowInUse()) {
    ShowPlaceholder();
    return UI_BIGNUM::Event(event);  // the protocol stores nothing for an empty row
  }
  if (helpState != 0) {
    ShowStored();  // the help window came between: nothing typed is taken
    return ccode;
  }
  if (number_.HasFlags(field_flag::kHoldCommit)) {
    // Left by a failed closing validation: the check of the value it refused
    // is not run twice. A number typed since is committed all the same.
    number_.ClearFlags(field_flag::kHoldCommit);
    if (number_.ToStored(Number()) == number_.GetStoredValue(Index())) return ccode;
  }
  const EVENT_CODE result = UI_BIGNUM::Event(event);
  if (number_.ShowsZeroEmpty() && number_.GetStoredValue(Index()) == 0) SetText("");
  return result;
}

EVENT_CODE FE_NUMBER::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (auto done = CommonEvent(event, ccode, true)) return *done;
  switch (ccode) {
    case S_FOCUS_LOST:
      return Commit(event, ccode);
    case L_SELECT:
      if (!event.IsMouse()) return Commit(event, ccode);
      break;
    case S_SIZE: {
      const EVENT_CODE result = UI_BIGNUM::Event(event);
      ShowStored();
      return result;
    }
    default:
      break;
  }
  return UI_BIGNUM::Event(event);
}

// ---- FE_TEXT ------------------------------------------------------------------

FE_TEXT::FE_TEXT(FI_STRING& item, int index, int left, int top, int width, int maxLength,
                 std::int16_t help)
    : UI_STRING(left, top, width, item.GetValue(index), maxLength, kEditorOptions),
      FORM_EDITOR(item, index),
      string_(item) {
  SetKindCode(ID_FE_TEXT);
  helpContext = help;
  userFunction = [this](UI_WINDOW_OBJECT&, const UI_EVENT&, EVENT_CODE ccode) {
    return TextEditProtocol(string_, Index(), *this, ccode);
  };
  ShowStored();
}

void FE_TEXT::ShowStored() {
  if (!RowInUse()) {
    ShowPlaceholder();
  } else {
    SetText(string_.GetValue(Index()));
  }
}

EVENT_CODE FE_TEXT::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (auto done = CommonEvent(event, ccode, true)) return *done;
  const bool commit = ccode == S_FOCUS_LOST || (ccode == L_SELECT && !event.IsMouse());
  if (commit) {
    if (!RowInUse()) {
      ShowPlaceholder();
    } else if (helpState != 0) {
      SetText(string_.GetValue(Index()));  // nothing typed is taken
    }
  } else if (ccode == S_SIZE && !RowInUse()) {
    ShowPlaceholder();
  }
  return UI_STRING::Event(event);
}

// ---- FE_CHOICE ----------------------------------------------------------------

namespace {

int ListHeight(int choices) {
  return std::min(std::max(choices, FormsOnGraphics() ? 3 : 5), 10);
}

}  // namespace

FE_CHOICE::FE_CHOICE(FI_ENUM& item, int index, int left, int top, int width, std::int16_t help)
    : UI_COMBO_BOX(left, top, width, ListHeight(item.ChoiceCount()), kEditorOptions,
                   !FormsOnGraphics() || item.ChoiceCount() > 2),
      FORM_EDITOR(item, index),
      list_(item) {
  SetKindCode(ID_FE_CHOICE);
  helpContext = help;
  for (int p = 0; p < item.ChoiceCount(); ++p) AddEntry(item.GetChoice(p).text);
  ShowStored();
}

void FE_CHOICE::RestoreEntries() {
  for (int p = 0; p < Count() && p < list_.ChoiceCount(); ++p) {
    if (EntryText(p) != list_.GetChoice(p).text) SetEntryText(p, list_.GetChoice(p).text);
  }
}

void FE_CHOICE::ShowPlaceholder() {
  for (int p = 0; p < Count(); ++p) SetEntryText(p, "!");
  UI_COMBO_BOX::SetText("!");
}

void FE_CHOICE::ShowStored() {
  if (!RowInUse()) {
    ShowPlaceholder();
    return;
  }
  RestoreEntries();
  Select(list_.GetEnumPosition(Index()));
}

void FE_CHOICE::ShowText(std::string_view text) {
  if (!text.empty() && text.front() == '!') {
    ShowPlaceholder();
    return;
  }
  RestoreEntries();
  UI_COMBO_BOX::SetText(std::string(text));
}

EVENT_CODE FE_CHOICE::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = LogicalEvent(event);
  if (auto done = CommonEvent(event, ccode, true)) return *done;
  switch (ccode) {
    case S_FOCUS_LOST:
      if (ListOpen()) CloseList(false);
      return ChoiceCommit(list_, Index(), *this, S_FOCUS_LOST);
    case S_CURRENT:
      return ChoiceCommit(list_, Index(), *this, S_CURRENT);
    case S_SIZE: {
      const EVENT_CODE result = UI_COMBO_BOX::Event(event);
      ShowStored();
      return result;
    }
    default:
      break;
  }
  // A choice the user picks is committed at once, as on leaving the list:
  // closing the form shows the stored values again, and a pick that waited
  // for a focus change (the only editable field of a form has none) would be
  // lost.
  const std::string before = UI_COMBO_BOX::Text();
  const EVENT_CODE result = UI_COMBO_BOX::Event(event);
  if (!ListOpen() && UI_COMBO_BOX::Text() != before && RowInUse()) {
    ChoiceCommit(list_, Index(), *this, S_FOCUS_LOST);
  }
  return result;
}

// ---- FE_BUTTON ----------------------------------------------------------------

FE_BUTTON::FE_BUTTON(FI_BUTT& item, int index, int left, int top, int width, std::int16_t help)
    : UI_BUTTON(left, top, width, item.GetEnumString(index), E_BUTTON_PRESSED, BTF_PLAIN_TEXT,
                WOF_BORDER),
      FORM_EDITOR(item, index),
      button_(item) {
  SetKindCode(ID_FE_BUTTON);
  helpContext = help;
  userFunction = [this](UI_WINDOW_OBJECT&, const UI_EVENT&, EVENT_CODE ccode) {
    return ButtonEditProtocol(button_, Index(), *this, ccode);
  };
  ShowStored();
}

void FE_BUTTON::ShowStored() {
  if (!RowInUse()) {
    ShowPlaceholder();
  } else {
    SetText(button_.GetEnumString(Index()));
  }
}

EVENT_CODE FE_BUTTON::Event(const UI_EVENT& event) {
  const EVENT_CODE ccode = MapEvent(event, ID_WINDOW_OBJECT);
  if (auto done = CommonEvent(event, ccode, false)) return *done;
  // A locked button cannot be pressed, but the confirm of a validation (rules
  // held back, so the protocol does not step it) still checks its value.
  if (ccode == L_SELECT && !event.IsMouse() && !Selectable() &&
      button_.HasFlags(field_flag::kRulesSuppressed)) {
    return CallUser(event, ccode);
  }
  return UI_BUTTON::Event(event);
}

}  // namespace qpt
