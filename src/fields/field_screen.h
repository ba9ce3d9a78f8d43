// What a field rule may do to the screen, and what it may ask of it: one
// narrow interface, installed once for the process. The form framework
// implements it on screen; HeadlessScreen records every request for the
// batch commands and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qpt {

class FI_ARRAY;
class FI_BASE;

class FieldScreen {
 public:
  virtual ~FieldScreen() = default;

  // Shows the element's current value in its editor, with the item's rule and
  // check guarded (bits 0x0001 and 0x0002 set for the moment, then restored),
  // so that the editor's reaction runs neither.
  void RefreshEditor(FI_BASE& item, int index);
  // The element's editor becomes (or stops being) not selectable and view
  // only; for an array, its group window. An index outside 0 ..
  // TotalElements()-1 queues "Error! Index %d does not exist in field" and
  // changes nothing.
  void LockElement(FI_BASE& item, int index);
  void UnlockElement(FI_BASE& item, int index);
  // Locks the element while accessLevel is below level, else unlocks it.
  void GateByLevel(FI_BASE& item, int level, int index);
  // Queues a field message, shown after the commit: dropped while
  // messagePending, helpState or devicesSuspended is set; else sets
  // messagePending and queues the text (at most 1024 characters, the number's
  // digits appended when given and room remains).
  void ShowFieldMessage(const FI_BASE* item, std::string_view text,
                        std::optional<long> number = std::nullopt);

  // The error window: shows the text at once (a beep and one " &OK " button).
  virtual void ShowError(std::string_view text) = 0;

  // The edit protocols tell the array's group window which element and row is
  // being edited; CurrentRow reads it back (0 for an item that is no array).
  virtual void TellCurrent(FI_ARRAY& array, std::uint8_t element, std::uint8_t row) = 0;
  virtual std::uint8_t CurrentRow(const FI_BASE& item) const = 0;
  // The element index / identifier edited by the current object of the window
  // that holds the item's editors: 0 / null when that object is not an editor.
  virtual int CurrentElement(const FI_BASE& item) const = 0;
  virtual const FI_BASE* CurrentEditorItem(const FI_BASE& item) const = 0;
  std::optional<std::string> CurrentIdentifier(const FI_BASE& item) const;

  // Lock Edit item: the Edit menu entry with that text (e.g. "Unit - CCI
  // Setup") becomes selectable or not and is no longer gated by the access
  // level; no entry with the text: nothing changes.
  virtual void LockEditItem(std::string_view text, bool enable) = 0;

  // A headless commit says which editor is current; the form framework knows
  // it on its own and may ignore this.
  virtual void NoteCurrentEditor(FI_BASE* /*item*/, int /*index*/) {}

 protected:
  void SetLocked(FI_BASE& item, int index, bool locked);
  // Puts the element's value into its editor and redisplays it.
  virtual void ShowElement(FI_BASE& item, int index) = 0;
  virtual void SetElementLocked(FI_BASE& item, int index, bool locked) = 0;
  // Adds a message that passed the drop rules to the queue of deferred
  // messages; whoever shows it clears messagePending.
  virtual void QueueFieldMessage(std::string text) = 0;
};

// The installed screen; a process-wide HeadlessScreen until one is set.
FieldScreen& Screen();
void SetScreen(FieldScreen* screen);  // null: back to the process-wide headless one

// Formats printf-style and shows it in the error window of Screen().
[[gnu::format(printf, 1, 2)]] void ShowFieldError(const char* format, ...);

}  // namespace qpt
