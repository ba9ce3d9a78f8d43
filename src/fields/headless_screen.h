// A FieldScreen without a screen: records what the field rules ask for
// (locks, refreshes, messages, Edit items, the current row and editor) so
// that the batch commands can report it and the tests can check it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fields/field_screen.h"

namespace qpt {

class HeadlessScreen : public FieldScreen {
 public:
  struct Message {
    bool deferred = false;  // a field message (shown after the commit), else the error window
    std::string text;
  };
  struct Element {
    const FI_BASE* item = nullptr;
    int index = 0;
    auto operator<=>(const Element&) const = default;
  };

  void ShowError(std::string_view text) override;
  void TellCurrent(FI_ARRAY& array, std::uint8_t element, std::uint8_t row) override;
  std::uint8_t CurrentRow(const FI_BASE& item) const override;
  int CurrentElement(const FI_BASE& item) const override;
  const FI_BASE* CurrentEditorItem(const FI_BASE& item) const override;
  void LockEditItem(std::string_view text, bool enable) override;
  void NoteCurrentEditor(FI_BASE* item, int index) override;

  // Every message in the order it arrived.
  const std::vector<Message>& Messages() const { return messages_; }
  // The first message of either kind, if any.
  std::optional<std::string> FirstMessage() const;
  // The deferred field messages waiting to be shown, oldest first.
  const std::vector<std::string>& PendingFieldMessages() const { return pending_; }
  // Shows (removes) the oldest deferred message and clears messagePending.
  std::optional<std::string> TakeFieldMessage();
  // Forgets every message, shown or pending, and clears messagePending.
  void ClearMessages();
  // Also writes each message to standard error as it arrives.
  void SetEcho(bool echo) { echo_ = echo; }

  bool IsLocked(const FI_BASE& item, int index) const;
  // Elements refreshed, in order.
  const std::vector<Element>& Refreshes() const { return refreshes_; }
  void ClearRefreshes() { refreshes_.clear(); }
  // Enabled state last given to an Edit item; nothing if never asked.
  std::optional<bool> EditItemEnabled(const std::string& text) const;
  // Every Lock Edit item request, in order.
  const std::vector<std::pair<std::string, bool>>& EditItemRequests() const {
    return editItemRequests_;
  }
  // The current editor as a headless commit or a test sets it.
  void SetCurrentEditor(const FI_BASE* item, int index) { current_ = {item, index}; }
  // Everything back to a new screen.
  void Clear();

 protected:
  void ShowElement(FI_BASE& item, int index) override;
  void SetElementLocked(FI_BASE& item, int index, bool locked) override;
  void QueueFieldMessage(std::string text) override;

 private:
  void Record(bool deferred, std::string text);

  bool echo_ = false;
  std::vector<Message> messages_;
  std::vector<std::string> pending_;
  std::map<Element, bool> locks_;
  std::vector<Element> refreshes_;
  std::map<std::string, bool> editItems_;
  std::vector<std::pair<std::string, bool>> editItemRequests_;
  std::map<const FI_ARRAY*, std::pair<std::uint8_t, std::uint8_t>> currentRows_;  // element, row
  Element current_;
};

}  // namespace qpt
