// Row and value editing of the forms: F2 / F3 insert and delete a row of an
// array's group window, Ctrl+F2 / Ctrl+F3 a value of a row.
//
// Line k of a group window always shows row k: inserting or deleting a row
// moves the values (and the per-row counts) of the rows below and shows them
// again, while the editors keep their lines; the bottom line is made or taken
// away. So the Tab order stays the order of the lines.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "fields/array_rows.h"
#include "fields/fi_array.h"
#include "fields/field_list.h"
#include "fields/field_screen.h"
#include "forms/array_group.h"
#include "forms/editors.h"
#include "forms/field_bindings.h"
#include "forms/form_codes.h"
#include "forms/placement.h"
#include "state/state.h"
#include "toolkit/event_manager.h"
#include "toolkit/window_manager.h"

namespace qpt {

namespace {

// The editor of a member on a line of its group (one value per row).
FORM_EDITOR* EditorOn(FI_BASE& member, int line) {
  const int index = line * std::max(1, member.ElementsPerRow());
  return dynamic_cast<FORM_EDITOR*>(member.GetEditor(index));
}

std::vector<FI_BASE*> Members(const FI_ARRAY& array) {
  std::vector<FI_BASE*> members;
  for (int c = 0; c < array.MemberCount(); ++c) {
    if (FI_BASE* m = array.Member(c)) members.push_back(m);
  }
  return members;
}

void ShowLines(const FI_ARRAY& array, int first, int last) {
  for (FI_BASE* m : Members(array)) {
    for (int line = first; line <= last; ++line) {
      if (FORM_EDITOR* e = EditorOn(*m, line)) e->ShowStored();
    }
  }
}

bool IsLabel(const UI_WINDOW_OBJECT& o) { return o.IsKind(ID_ROW_LABEL); }

// Row labels of the group on a line.
std::vector<UI_WINDOW_OBJECT*> LabelsOn(const UI_WINDOW& group, int line) {
  std::vector<UI_WINDOW_OBJECT*> labels;
  for (const auto& o : group.Objects()) {
    if (IsLabel(*o) && o->region.top == line) labels.push_back(o.get());
  }
  return labels;
}

// Copies the labels of line 0 that a graphics display codes (ID_TEXT_BLOCK,
// ID_PROMPT) to a new line; a text display's labels carry no such code and
// are not copied.
void CopyCodedLabels(UI_WINDOW& group, int line) {
  for (UI_WINDOW_OBJECT* label : LabelsOn(group, 0)) {
    std::unique_ptr<UI_WINDOW_OBJECT> copy;
    if (label->IsKind(ID_PROMPT)) {
      copy = std::make_unique<PROMPT>(0, 0, 0, label->Text(), true, -1, true);
    } else if (label->IsKind(ID_TEXT_BLOCK)) {
      copy = std::make_unique<TEXT_BLOCK>(0, 0, 0, 0, label->Text(), true, -1, true);
    } else {
      continue;
    }
    copy->region = label->region.Moved(0, line - label->region.top);
    group.Add(std::move(copy));
  }
}

void RemoveLine(UI_WINDOW& group, const FI_ARRAY& array, int line) {
  for (UI_WINDOW_OBJECT* label : LabelsOn(group, line)) group.Subtract(label);
  for (FI_BASE* m : Members(array)) {
    const int perRow = std::max(1, m->ElementsPerRow());
    for (int e = 0; e < perRow; ++e) {
      if (auto* editor = dynamic_cast<FORM_EDITOR*>(m->GetEditor(line * perRow + e))) {
        group.Subtract(&editor->Object());  // the editor goes with its unique_ptr
      }
    }
  }
}

// A click put at an editor: the focus goes there once the queue reaches it.
void PutClick(UI_WINDOW_OBJECT& target) {
  const UI_REGION where = target.ScreenRegion();
  target.Put(UI_EVENT::At(L_BEGIN_SELECT, {where.left, where.top}));
}

// The focus to the first editor of a new row, as a click there would put it,
// so that its rule runs with the row in use (a row's first editor sets the
// lock states of its row as it becomes current). An editor that is current
// already (F2 on the placeholder line of an empty table) is told at once.
void PutFocusOn(FORM_EDITOR& first) {
  UI_WINDOW_OBJECT& object = first.Object();
  const UI_WINDOW* form = object.TopWindow();
  if (form != nullptr && form->active && form->CurrentLeaf() == &object) {
    object.Event(UI_EVENT(S_CURRENT));
  } else {
    PutClick(object);
  }
}

void PutRedisplay(UI_WINDOW_OBJECT& object) {
  UI_EVENT redisplay(S_REDISPLAY);
  redisplay.data = &object;
  object.Put(redisplay);
}

void Refuse(FORM_EDITOR& editor, const char* text, bool deferred) {
  if (deferred) {
    Screen().ShowFieldMessage(&editor.Item(), text);
  } else {
    Screen().ShowError(text);
  }
}

// Memory ran out while the new row was made: the form closes.
EVENT_CODE CloseForLackOfMemory(UI_WINDOW& group) {
  Screen().ShowError("ERROR! Heap Allocation Error - Closing Window");
  if (UI_WINDOW* form = group.TopWindow()) {
    UI_EVENT close(S_CLOSE);
    close.data = form;
    form->Put(close);
  }
  return E_INSERT_ROW;
}

// Moves the focus without the commit of the editor that had it (it is going).
void FocusInstead(UI_WINDOW_OBJECT& target) {
  UI_WINDOW* form = target.TopWindow();
  const bool active = form != nullptr && form->active;
  if (form != nullptr) form->active = false;
  UI_WINDOW::Focus(&target);
  if (form != nullptr) form->active = active;
  if (active) target.Event(UI_EVENT(S_CURRENT));
}

}  // namespace

EVENT_CODE InsertRow(FORM_EDITOR& editor) {
  devicesSuspended = 1;  // whatever happens next: the queued events run with the devices off
  FI_ARRAY_GROUP* group = editor.Group();
  if (group == nullptr || group->Array().RowsInUse() >= group->Array().MaxRows()) {
    Screen().ShowError("ERROR! Cannot insert row");
    return E_INSERT_ROW;
  }
  FI_ARRAY& array = group->Array();
  UI_EVENT_MANAGER* events = group->EventManager();
  if (CheckHeap(events) == 0) return CloseForLackOfMemory(*group);
  const int n = array.RowsInUse();
  const std::vector<FI_BASE*> members = Members(array);

  if (n == 0) {
    // The placeholder line becomes row 0 with its defaults; its first editor
    // becomes current as a new row's does.
    InsertRowAfter(array, 0);
    ShowLines(array, 0, 0);
    if (FORM_EDITOR* first = members.empty() ? nullptr : EditorOn(*members.front(), 0)) {
      PutFocusOn(*first);
    }
    PutRedisplay(*group);
    MarkDataChanged();
    return E_INSERT_ROW;
  }

  if (events != nullptr) {
    events->DeviceState(E_KEY, D_OFF);
    events->DeviceState(E_MOUSE, DM_BUSY);
    events->DeviceState(E_MOUSE, D_OFF);
  }
  const int r = editor.Row();
  InsertRowAfter(array, r);
  CopyCodedLabels(*group, n);
  for (FI_BASE* m : members) {
    if (CheckHeap(events) == 0) {
      // The row never was: the rows below it move back up, so the data the
      // form leaves behind is the data it had.
      RemoveLine(*group, array, n);
      CloseRow(array, r + 1);
      return CloseForLackOfMemory(*group);
    }
    FORM_EDITOR* model = EditorOn(*m, 0);
    if (model == nullptr) continue;
    auto made = MakeEditorLike(*model, n * std::max(1, m->ElementsPerRow()), n);
    UI_WINDOW_OBJECT* added = group->Add(std::move(made));
    added->Event(UI_EVENT(S_CREATE));
    added->Event(UI_EVENT(S_SIZE));
  }
  ShowLines(array, r + 1, n);

  FORM_EDITOR* first = members.empty() ? nullptr : EditorOn(*members.front(), r + 1);
  if (first != nullptr) {
    group->ScrollToShow(&first->Object());
    PutFocusOn(*first);
  }
  PutRedisplay(*group);
  MarkDataChanged();
  return E_INSERT_ROW;
}

EVENT_CODE DeleteRow(FORM_EDITOR& editor) {
  FI_ARRAY_GROUP* group = editor.Group();
  if (group == nullptr || group->Array().RowsInUse() <= group->Array().MinRows()) {
    Screen().ShowError("ERROR! Cannot delete this row");
    return E_DELETE_ROW;
  }
  FI_ARRAY& array = group->Array();
  const int n = array.RowsInUse();
  const std::vector<FI_BASE*> members = Members(array);

  if (n == 1) {
    // The only row goes back to placeholders holding the defaults.
    DeleteRowAt(array, 0);
    ShowLines(array, 0, 0);
  } else {
    const int r = editor.Row();
    group->ScrollToShow(&editor.Object());
    DeleteRowAt(array, r);
    ShowLines(array, r, n - 2);
    const int line = r == n - 1 ? r - 1 : r;
    FORM_EDITOR* target = members.empty() ? nullptr : EditorOn(*members.front(), line);
    if (target != nullptr && target != &editor) {
      if (r == n - 1) {
        FocusInstead(target->Object());  // the current editor's line goes
      } else {
        UI_WINDOW::Focus(&target->Object());
      }
    }
    RemoveLine(*group, array, n - 1);
  }
  if (UI_WINDOW* form = group->TopWindow()) PutRedisplay(*form);
  MarkDataChanged();
  return E_DELETE_ROW;
}

EVENT_CODE DeleteValue(FORM_EDITOR& editor) {
  FI_BASE& item = editor.Item();
  const FI_ARRAY* array = item.GetArray();
  const int row = editor.Row();
  const int count = item.GetInUse(row);
  const bool numeric = item.IsNumeric();
  if (count <= item.MinimumInUse() || (array != nullptr && array->RowsInUse() == 0)) {
    Refuse(editor, "ERROR! Cannot delete this object", numeric);
    return E_DELETE_VALUE;
  }
  const int perRow = std::max(1, item.ElementsPerRow());
  const int start = row * perRow;
  for (int i = editor.Index(); i < start + count - 1; ++i) {
    CopyElement(item, i + 1, i);
    if (auto* shown = dynamic_cast<FORM_EDITOR*>(item.GetEditor(i))) shown->ShowStored();
  }
  item.SetInUse(count - 1, row);
  if (count - 1 > 0) {
    auto* last = dynamic_cast<FORM_EDITOR*>(item.GetEditor(start + count - 1));
    auto* newLast = dynamic_cast<FORM_EDITOR*>(item.GetEditor(start + count - 2));
    UI_WINDOW* holder = last != nullptr ? last->Object().parent : nullptr;
    if (holder != nullptr) {
      // The focus leaves the editor that goes for the new last one.
      if (last == &editor && newLast != nullptr) FocusInstead(newLast->Object());
      if (UI_WINDOW* form = holder->TopWindow()) PutRedisplay(*form);
      holder->Subtract(&last->Object());
    }
  } else {
    editor.ShowPlaceholder();
  }
  MarkDataChanged();
  return E_DELETE_VALUE;
}

EVENT_CODE InsertValue(FORM_EDITOR& editor) {
  FI_BASE& item = editor.Item();
  const FI_ARRAY* array = item.GetArray();
  const int row = editor.Row();
  const int count = item.GetInUse(row);
  const int perRow = std::max(1, item.ElementsPerRow());
  if (count >= perRow || (array != nullptr && array->RowsInUse() == 0)) {
    Refuse(editor, "ERROR! Cannot insert this object", item.IsNumeric());
    return E_INSERT_VALUE;
  }
  UI_WINDOW_OBJECT& self = editor.Object();
  if (CheckHeap(self.EventManager()) == 0) return E_INSERT_VALUE;
  const int start = row * perRow;
  if (count == 0) {
    item.SetInUse(1, row);
    ResetElement(item, start);
    editor.ShowStored();
    MarkDataChanged();
    return E_INSERT_VALUE;
  }
  auto* last = dynamic_cast<FORM_EDITOR*>(item.GetEditor(start + count - 1));
  UI_WINDOW* holder = self.parent;
  if (last == nullptr || holder == nullptr) return E_INSERT_VALUE;
  const int columns = last->Object().region.Width() + 1;
  auto made = MakeEditorLike(*last, start + count, last->Object().region.top, columns);
  UI_WINDOW_OBJECT* added = holder->Add(std::move(made));
  added->Event(UI_EVENT(S_CREATE));
  added->Event(UI_EVENT(S_SIZE));
  item.SetInUse(count + 1, row);
  for (int i = start + count; i > editor.Index() + 1; --i) {
    CopyElement(item, i - 1, i);
    if (auto* shown = dynamic_cast<FORM_EDITOR*>(item.GetEditor(i))) shown->ShowStored();
  }
  const int fresh = editor.Index() + 1;
  ResetElement(item, fresh);
  if (auto* shown = dynamic_cast<FORM_EDITOR*>(item.GetEditor(fresh))) {
    shown->ShowStored();
    PutClick(shown->Object());
  }
  if (UI_WINDOW* form = holder->TopWindow()) PutRedisplay(*form);
  MarkDataChanged();
  return E_INSERT_VALUE;
}

}  // namespace qpt
