#include "forms/form_screen.h"

#include <cstdio>

#include "fields/fi_array.h"
#include "fields/fi_base.h"
#include "forms/array_group.h"
#include "forms/editors.h"
#include "forms/field_bindings.h"
#include "forms/form_codes.h"
#include "state/state.h"
#include "toolkit/event_manager.h"
#include "toolkit/window_manager.h"

namespace qpt {

namespace {

constexpr std::uint16_t kLockOptions = WOF_NON_SELECTABLE | WOF_VIEW_ONLY;

FORM_EDITOR* EditorOf(const FI_BASE& item, int index) {
  return dynamic_cast<FORM_EDITOR*>(item.GetEditor(index));
}

// An object on the screen for the item: its group window for an array, else
// its first registered editor.
const UI_WINDOW_OBJECT* ShownObject(const FI_BASE& item) {
  if (const FI_ARRAY* array = item.AsArray()) return array->GetGroupWindow();
  for (int i = 0; i < item.TotalElements(); ++i) {
    if (FORM_EDITOR* e = EditorOf(item, i)) return &e->Object();
  }
  return nullptr;
}

// The editor that is the current object of the window holding the item's
// editors, or null.
const FORM_EDITOR* CurrentEditorNear(const FI_BASE& item) {
  const UI_WINDOW_OBJECT* shown = ShownObject(item);
  const UI_WINDOW* form = shown != nullptr ? shown->TopWindow() : nullptr;
  return form != nullptr ? AsEditor(form->CurrentLeaf()) : nullptr;
}

QuestionWindowMaker& Question() {
  static QuestionWindowMaker maker;
  return maker;
}

}  // namespace

FORM_SCREEN::FORM_SCREEN(UI_WINDOW_MANAGER* windowManager) : windowManager_(windowManager) {}

void FORM_SCREEN::ShowError(std::string_view text) {
  if (windowManager_ != nullptr && windowManager_->errorSystem != nullptr) {
    windowManager_->ReportError(std::string(text));
  } else {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}

void FORM_SCREEN::TellCurrent(FI_ARRAY& array, std::uint8_t element, std::uint8_t row) {
  if (FI_ARRAY_GROUP* group = array.GetGroupWindow()) {
    group->currentElement = element;
    group->currentRow = row;
  } else {
    offScreen_[&array] = {element, row};
  }
}

std::uint8_t FORM_SCREEN::CurrentRow(const FI_BASE& item) const {
  const FI_ARRAY* array = item.AsArray();
  if (array == nullptr) return 0;
  if (const FI_ARRAY_GROUP* group = array->GetGroupWindow()) return group->currentRow;
  const auto it = offScreen_.find(array);
  return it != offScreen_.end() ? it->second.second : 0;
}

int FORM_SCREEN::CurrentElement(const FI_BASE& item) const {
  const FORM_EDITOR* current = CurrentEditorNear(item);
  return current != nullptr ? current->Index() : 0;
}

const FI_BASE* FORM_SCREEN::CurrentEditorItem(const FI_BASE& item) const {
  const FORM_EDITOR* current = CurrentEditorNear(item);
  return current != nullptr ? &current->Item() : nullptr;
}

void FORM_SCREEN::LockEditItem(std::string_view text, bool enable) {
  if (lockEditItem) lockEditItem(text, enable);
}

void FORM_SCREEN::ShowElement(FI_BASE& item, int index) {
  FORM_EDITOR* editor = EditorOf(item, index);
  if (editor == nullptr) return;
  editor->ShowStored();
  UI_WINDOW_OBJECT& object = editor->Object();
  if (UI_WINDOW* holder = object.parent; holder != nullptr && holder->Current() != nullptr) {
    holder->Current()->Event(UI_EVENT(S_REDISPLAY));
  }
  object.Event(UI_EVENT(S_REDISPLAY));
}

void FORM_SCREEN::SetElementLocked(FI_BASE& item, int index, bool locked) {
  if (FI_ARRAY* array = item.AsArray()) {
    if (FI_ARRAY_GROUP* group = array->GetGroupWindow()) group->SetOptions(kLockOptions, locked);
    return;
  }
  FORM_EDITOR* editor = EditorOf(item, index);
  if (editor == nullptr) return;
  // A rule that unlocks an editor does not lift it above the access level:
  // below its level it stays locked.
  const bool belowLevel = accessLevel < editor->accessLevel;
  editor->Object().SetOptions(kLockOptions, locked || belowLevel);
}

void FORM_SCREEN::QueueFieldMessage(std::string text) {
  UI_EVENT_MANAGER* events = windowManager_ != nullptr ? windowManager_->EventManager() : nullptr;
  if (events == nullptr || !events->Put(UI_EVENT(E_FIELD_MESSAGE, std::move(text)))) {
    // Nowhere to queue it: dropped, and the next message is not held back.
    messagePending = 0;
  }
}

FORM_FRAMEWORK::FORM_FRAMEWORK(UI_WINDOW_MANAGER& windowManager, QuestionWindowMaker question,
                               std::function<void(std::string_view, bool)> lockEditItem)
    : screen_(&windowManager) {
  screen_.lockEditItem = std::move(lockEditItem);
  SetScreen(&screen_);
  SetFormDisplay(windowManager.Display());
  SetQuestionWindow(std::move(question));
  InstallFormKeys();
}

FORM_FRAMEWORK::~FORM_FRAMEWORK() {
  if (&qpt::Screen() == &screen_) SetScreen(nullptr);
  SetQuestionWindow({});
  SetFormDisplay(nullptr);
}

const QuestionWindowMaker& QuestionWindow() { return Question(); }
void SetQuestionWindow(QuestionWindowMaker maker) { Question() = std::move(maker); }

}  // namespace qpt
