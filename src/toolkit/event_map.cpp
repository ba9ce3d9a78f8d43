#include "toolkit/event_map.h"

#include <array>

#include "toolkit/display/display.h"
#include "toolkit/keys.h"

namespace qpt {

namespace {

constexpr UI_EVENT_MAP_ROW Key(KIND_CODE kind, EVENT_CODE logical, RAW_KEY raw) {
  return {kind, logical, E_KEY, raw};
}

constexpr std::array kToolkitRows{
    Key(ID_WINDOW_OBJECT, L_SELECT, K_ENTER),
    Key(ID_WINDOW_OBJECT, L_NEXT, K_TAB),
    Key(ID_WINDOW_OBJECT, L_NEXT, K_F6),
    Key(ID_WINDOW_OBJECT, L_PREVIOUS, Shift(K_TAB)),
    Key(ID_WINDOW_OBJECT, L_PREVIOUS, Shift(K_F6)),
    Key(ID_WINDOW_OBJECT, L_CANCEL, K_ESC),
    Key(ID_WINDOW_OBJECT, L_CANCEL, Alt(K_F4)),
    Key(ID_WINDOW_OBJECT, L_CANCEL, Shift(K_F4)),
    Key(ID_WINDOW_OBJECT, L_HELP, K_F1),
    Key(ID_WINDOW_OBJECT, L_MENU, K_F10),
    Key(ID_WINDOW_OBJECT, L_WORD_LEFT, Ctrl(K_LEFT)),
    Key(ID_WINDOW_OBJECT, L_WORD_RIGHT, Ctrl(K_RIGHT)),
    Key(ID_WINDOW_OBJECT, L_UP, K_UP),
    Key(ID_WINDOW_OBJECT, L_DOWN, K_DOWN),
    Key(ID_WINDOW_OBJECT, L_LEFT, K_LEFT),
    Key(ID_WINDOW_OBJECT, L_RIGHT, K_RIGHT),
    Key(ID_WINDOW_OBJECT, L_PGUP, K_PGUP),
    Key(ID_WINDOW_OBJECT, L_PGDN, K_PGDN),
    Key(ID_WINDOW_OBJECT, L_BOL, K_HOME),
    Key(ID_WINDOW_OBJECT, L_EOL, K_END),
    Key(ID_WINDOW_OBJECT, L_BACKSPACE, K_BACKSPACE),
    Key(ID_WINDOW_OBJECT, L_BACKSPACE, 127),
    Key(ID_WINDOW_OBJECT, L_DELETE_CHAR, K_DELETE),
    Key(ID_BUTTON, L_SPACE, K_SPACE),
    Key(ID_COMBO_BOX, L_OPEN_LIST, Alt(K_DOWN)),
    UI_EVENT_MAP_ROW{ID_WINDOW_OBJECT, L_BEGIN_SELECT, E_MOUSE, M_LEFT_PRESS},
    UI_EVENT_MAP_ROW{ID_WINDOW_OBJECT, L_END_SELECT, E_MOUSE, M_LEFT_RELEASE},
};

}  // namespace

std::span<const UI_EVENT_MAP_ROW> ToolkitEventRows() { return kToolkitRows; }

UI_EVENT_MAP::UI_EVENT_MAP() : UI_EVENT_MAP(ToolkitEventRows()) {}

UI_EVENT_MAP::UI_EVENT_MAP(std::span<const UI_EVENT_MAP_ROW> rows)
    : rows_(rows.begin(), rows.end()) {}

void UI_EVENT_MAP::AddRows(std::span<const UI_EVENT_MAP_ROW> rows) {
  rows_.insert(rows_.begin(), rows.begin(), rows.end());
}

EVENT_CODE UI_EVENT_MAP::FindExact(KIND_CODE kind, EVENT_CODE device, EVENT_CODE raw) const {
  for (const auto& row : rows_) {
    if (row.kind == kind && row.device == device && row.raw == raw) return row.logical;
  }
  return 0;
}

EVENT_CODE UI_EVENT_MAP::Find(KIND_CODE kind, const UI_EVENT& event) const {
  if (EVENT_CODE code = FindExact(kind, event.type, event.rawCode)) return code;
  if (event.type != E_KEY) return 0;
  for (const auto& alias : KeyAliases()) {
    if (alias.alternative != event.rawCode) continue;
    if (EVENT_CODE code = FindExact(kind, E_KEY, alias.key)) return code;
  }
  return 0;
}

EVENT_CODE UI_EVENT_MAP::Map(const UI_EVENT& event, std::span<const KIND_CODE> kinds) const {
  if (event.type != E_KEY && event.type != E_MOUSE) return event.type;
  // A key's own rows first, through every kind; its alternatives after.
  for (KIND_CODE kind : kinds) {
    if (kind == 0) continue;
    if (EVENT_CODE code = FindExact(kind, event.type, event.rawCode)) return code;
  }
  if (EVENT_CODE code = FindExact(ID_WINDOW_OBJECT, event.type, event.rawCode)) return code;
  for (KIND_CODE kind : kinds) {
    if (kind == 0) continue;
    if (EVENT_CODE code = Find(kind, event)) return code;
  }
  if (EVENT_CODE code = Find(ID_WINDOW_OBJECT, event)) return code;
  return event.type;
}

namespace {
UI_EVENT_MAP& TheMap() {
  static UI_EVENT_MAP map;
  return map;
}
}  // namespace

UI_EVENT_MAP& EventMap() { return TheMap(); }
void ResetEventMap() { TheMap() = UI_EVENT_MAP(); }

EVENT_CODE MapEvent(const UI_EVENT& event, KIND_CODE kind) {
  const KIND_CODE kinds[] = {kind};
  return EventMap().Map(event, kinds);
}

}  // namespace qpt
