#include "toolkit/event.h"

namespace qpt {

UI_EVENT UI_EVENT::Key(EVENT_CODE key) { return Raw(E_KEY, key); }

UI_EVENT UI_EVENT::Mouse(EVENT_CODE state, int column, int line) {
  UI_EVENT e = Raw(E_MOUSE, state);
  e.position = {column, line};
  return e;
}

bool UI_EVENT::IsKey() const { return type == E_KEY; }
bool UI_EVENT::IsMouse() const { return type == E_MOUSE; }

}  // namespace qpt
