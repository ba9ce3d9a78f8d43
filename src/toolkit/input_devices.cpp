#include "toolkit/input_devices.h"

#include "toolkit/display/display.h"
#include "toolkit/event_manager.h"

namespace qpt {

namespace {

bool QueueHasRoom(const UI_EVENT_MANAGER* em) { return em && em->Count() < em->Capacity(); }

}  // namespace

UI_KEYBOARD::UI_KEYBOARD(UI_DISPLAY& display, EVENT_CODE state)
    : UI_DEVICE(E_KEY, state), display_(display) {}

void UI_KEYBOARD::Poll() {
  if (!On() || !eventManager) return;
  display_.ReadInput();
  UI_RAW_INPUT input;
  while (QueueHasRoom(eventManager) && display_.TakeInput(UI_RAW_INPUT::kResize, input)) {
    eventManager->Put(UI_EVENT(S_REDISPLAY));
  }
  // Closing the program's window asks, as the Quit command does.
  while (QueueHasRoom(eventManager) && display_.TakeInput(UI_RAW_INPUT::kClose, input)) {
    eventManager->Put(UI_EVENT(L_EXIT_FUNCTION));
  }
  // Keys stay with the display while the queue is full: none is lost.
  while (QueueHasRoom(eventManager) && display_.TakeInput(UI_RAW_INPUT::kKey, input)) {
    eventManager->Put(UI_EVENT::Key(input.code));
  }
}

int UI_KEYBOARD::PollFd() const { return On() ? display_.InputFd() : -1; }

int UI_KEYBOARD::WaitMs() const {
  const bool waiting = display_.HasInput(UI_RAW_INPUT::kKey) ||
                       display_.HasInput(UI_RAW_INPUT::kResize) ||
                       display_.HasInput(UI_RAW_INPUT::kClose);
  if (!On()) return -1;
  return waiting && QueueHasRoom(eventManager) ? 0 : display_.InputWaitMs();
}

UI_MOUSE::UI_MOUSE(UI_DISPLAY& display, EVENT_CODE state)
    : UI_DEVICE(E_MOUSE, state), display_(display) {}

EVENT_CODE UI_MOUSE::Event(const UI_EVENT& event) {
  if (event.rawCode == DM_NORMAL || event.rawCode == DM_BUSY) {
    image_ = event.rawCode;
    display_.SetPointer(image_);
    return State();
  }
  return UI_DEVICE::Event(event);
}

void UI_MOUSE::Poll() {
  if (!On() || !eventManager) return;
  display_.ReadInput();
  UI_RAW_INPUT input;
  while (QueueHasRoom(eventManager) && display_.TakeInput(UI_RAW_INPUT::kMouse, input)) {
    eventManager->Put(UI_EVENT::Mouse(input.code, input.column, input.line));
  }
}

int UI_MOUSE::PollFd() const { return On() ? display_.InputFd() : -1; }

int UI_MOUSE::WaitMs() const {
  return On() && display_.HasInput(UI_RAW_INPUT::kMouse) && QueueHasRoom(eventManager) ? 0 : -1;
}

UI_CURSOR::UI_CURSOR(UI_DISPLAY& display, EVENT_CODE state)
    : UI_DEVICE(E_CURSOR, state), display_(display) {}

EVENT_CODE UI_CURSOR::Event(const UI_EVENT& event) {
  const EVENT_CODE state = UI_DEVICE::Event(event);
  if (!On()) {
    const UI_POSITION c = display_.CursorCell();
    display_.SetCursor(c.column * display_.CellWidth(), c.line * display_.CellHeight(), false);
  }
  return state;
}

bool CursorAllowed(const UI_EVENT_MANAGER* eventManager) {
  const UI_DEVICE* cursor = eventManager ? eventManager->Device(E_CURSOR) : nullptr;
  return !cursor || cursor->On();
}

}  // namespace qpt
