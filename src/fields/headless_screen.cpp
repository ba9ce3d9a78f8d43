#include "fields/headless_screen.h"

#include <cstdio>

#include "fields/fi_array.h"
#include "state/state.h"

namespace qpt {

void HeadlessScreen::Record(bool deferred, std::string text) {
  if (echo_) std::fprintf(stderr, "%s\n", text.c_str());
  messages_.push_back(Message{deferred, std::move(text)});
}

void HeadlessScreen::ShowError(std::string_view text) { Record(false, std::string(text)); }

void HeadlessScreen::QueueFieldMessage(std::string text) {
  pending_.push_back(text);
  Record(true, std::move(text));
}

std::optional<std::string> HeadlessScreen::FirstMessage() const {
  if (messages_.empty()) return std::nullopt;
  return messages_.front().text;
}

std::optional<std::string> HeadlessScreen::TakeFieldMessage() {
  if (pending_.empty()) return std::nullopt;
  std::string text = std::move(pending_.front());
  pending_.erase(pending_.begin());
  messagePending = 0;
  return text;
}

void HeadlessScreen::ClearMessages() {
  messages_.clear();
  pending_.clear();
  messagePending = 0;
}

void HeadlessScreen::TellCurrent(FI_ARRAY& array, std::uint8_t element, std::uint8_t row) {
  currentRows_[&array] = {element, row};
}

std::uint8_t HeadlessScreen::CurrentRow(const FI_BASE& item) const {
  if (!item.IsArray()) return 0;
  const auto it = currentRows_.find(item.AsArray());
  return it == currentRows_.end() ? 0 : it->second.second;
}

int HeadlessScreen::CurrentElement(const FI_BASE& /*item*/) const {
  return current_.item != nullptr ? current_.index : 0;
}

const FI_BASE* HeadlessScreen::CurrentEditorItem(const FI_BASE& /*item*/) const {
  return current_.item;
}

void HeadlessScreen::NoteCurrentEditor(FI_BASE* item, int index) { current_ = {item, index}; }

void HeadlessScreen::LockEditItem(std::string_view text, bool enable) {
  editItems_[std::string(text)] = enable;
  editItemRequests_.emplace_back(std::string(text), enable);
}

std::optional<bool> HeadlessScreen::EditItemEnabled(const std::string& text) const {
  const auto it = editItems_.find(text);
  if (it == editItems_.end()) return std::nullopt;
  return it->second;
}

void HeadlessScreen::ShowElement(FI_BASE& item, int index) {
  refreshes_.push_back(Element{&item, index});
}

void HeadlessScreen::SetElementLocked(FI_BASE& item, int index, bool locked) {
  locks_[Element{&item, index}] = locked;
}

bool HeadlessScreen::IsLocked(const FI_BASE& item, int index) const {
  const auto it = locks_.find(Element{&item, index});
  return it != locks_.end() && it->second;
}

void HeadlessScreen::Clear() {
  ClearMessages();
  locks_.clear();
  refreshes_.clear();
  editItems_.clear();
  editItemRequests_.clear();
  currentRows_.clear();
  current_ = {};
}

}  // namespace qpt
