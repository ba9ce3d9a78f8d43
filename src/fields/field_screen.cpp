#include "fields/field_screen.h"

#include <cstdarg>

#include "fields/fi_base.h"
#include "fields/headless_screen.h"
#include "fields/text_format.h"
#include "state/state.h"

namespace qpt {

namespace {

constexpr std::size_t kFieldMessageSize = 1024;

FieldScreen*& Installed() {
  static FieldScreen* screen = nullptr;
  return screen;
}

}  // namespace

void FieldScreen::RefreshEditor(FI_BASE& item, int index) {
  constexpr std::uint16_t kGuard = field_flag::kRulesSuspended | field_flag::kCallbackRunning;
  const std::uint16_t before = item.Flags() & kGuard;
  item.SetFlags(kGuard);
  ShowElement(item, index);
  item.ClearFlags(kGuard);
  item.SetFlags(before);
}

void FieldScreen::SetLocked(FI_BASE& item, int index, bool locked) {
  // A negative index is as absent as one past the end.
  if (index < 0 || index >= item.TotalElements()) {
    ShowFieldMessage(&item, "Error! Index " + std::to_string(index) + " does not exist in field");
    return;
  }
  SetElementLocked(item, index, locked);
}

void FieldScreen::LockElement(FI_BASE& item, int index) { SetLocked(item, index, true); }

void FieldScreen::UnlockElement(FI_BASE& item, int index) { SetLocked(item, index, false); }

void FieldScreen::GateByLevel(FI_BASE& item, int level, int index) {
  if (accessLevel < level) {
    LockElement(item, index);
  } else {
    UnlockElement(item, index);
  }
}

void FieldScreen::ShowFieldMessage(const FI_BASE* /*item*/, std::string_view text,
                                   std::optional<long> number) {
  if (messagePending != 0 || helpState != 0 || devicesSuspended != 0) return;
  messagePending = 1;
  std::string message(text.substr(0, kFieldMessageSize));
  if (number) {
    const std::string digits = std::to_string(*number);
    if (message.size() + digits.size() <= kFieldMessageSize) message += digits;
  }
  QueueFieldMessage(std::move(message));
}

std::optional<std::string> FieldScreen::CurrentIdentifier(const FI_BASE& item) const {
  const FI_BASE* current = CurrentEditorItem(item);
  if (current == nullptr) return std::nullopt;
  return current->Identifier();
}

FieldScreen& Screen() {
  static HeadlessScreen headless;
  return Installed() != nullptr ? *Installed() : headless;
}

void SetScreen(FieldScreen* screen) { Installed() = screen; }

void ShowFieldError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatTextV(format, args);
  va_end(args);
  Screen().ShowError(text);
}

}  // namespace qpt
