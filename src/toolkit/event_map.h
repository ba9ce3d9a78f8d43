// The event map: a table of rows (kind code, logical code, device, raw
// code). An object turns a raw event into a logical code by looking up its
// own kind code, then its base kind codes, then the generic window-object
// kind; the first matching row wins. Rows added by the program come before
// the toolkit's own, so the program can override a key for a kind.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/event.h"

namespace qpt {

using KIND_CODE = std::int16_t;

// Kind codes of the toolkit's classes (the program's own start at 3000).
inline constexpr KIND_CODE ID_WINDOW_OBJECT = 1;  // every object
inline constexpr KIND_CODE ID_WINDOW = 2;
inline constexpr KIND_CODE ID_BORDER = 3;
inline constexpr KIND_CODE ID_TITLE = 4;
inline constexpr KIND_CODE ID_SYSTEM_BUTTON = 5;
inline constexpr KIND_CODE ID_MAXIMIZE_BUTTON = 6;
inline constexpr KIND_CODE ID_PULLDOWN_MENU = 7;
inline constexpr KIND_CODE ID_PULLDOWN_ITEM = 8;
inline constexpr KIND_CODE ID_POPUP_MENU = 9;
inline constexpr KIND_CODE ID_POPUP_ITEM = 10;
inline constexpr KIND_CODE ID_STRING = 11;
inline constexpr KIND_CODE ID_BIGNUM = 12;  // number field with decimals
inline constexpr KIND_CODE ID_TEXT = 13;    // multi-line text field
inline constexpr KIND_CODE ID_COMBO_BOX = 14;
inline constexpr KIND_CODE ID_BUTTON = 15;
inline constexpr KIND_CODE ID_VLIST = 16;
inline constexpr KIND_CODE ID_GROUP = 18;
inline constexpr KIND_CODE ID_STATUS_LINE = 19;
inline constexpr KIND_CODE ID_PROGRESS_BAR = 20;
inline constexpr KIND_CODE ID_WINDOW_MANAGER = 21;

struct UI_EVENT_MAP_ROW {
  KIND_CODE kind;
  EVENT_CODE logical;
  EVENT_CODE device;  // E_KEY or E_MOUSE
  EVENT_CODE raw;
};

class UI_EVENT_MAP {
 public:
  UI_EVENT_MAP();  // the toolkit's own rows
  explicit UI_EVENT_MAP(std::span<const UI_EVENT_MAP_ROW> rows);

  // Rows of the program: looked up before the rows already held.
  void AddRows(std::span<const UI_EVENT_MAP_ROW> rows);
  const std::vector<UI_EVENT_MAP_ROW>& Rows() const { return rows_; }

  // The logical code of a raw event for one kind, or 0 when no row matches.
  // A key's alternatives (KeyAliases) match where the key itself has a row.
  EVENT_CODE Find(KIND_CODE kind, const UI_EVENT& event) const;

  // The logical code for the first of `kinds` that has a row, then the
  // generic window-object kind. A logical event keeps its code; a raw event
  // that no row matches keeps its type (E_KEY, E_MOUSE).
  EVENT_CODE Map(const UI_EVENT& event, std::span<const KIND_CODE> kinds) const;

 private:
  EVENT_CODE FindExact(KIND_CODE kind, EVENT_CODE device, EVENT_CODE raw) const;
  std::vector<UI_EVENT_MAP_ROW> rows_;
};

// The toolkit's own rows.
std::span<const UI_EVENT_MAP_ROW> ToolkitEventRows();

// The one map the objects use. Tests may replace it (ResetEventMap).
UI_EVENT_MAP& EventMap();
void ResetEventMap();

// Maps an event with a single kind code, falling back as Map does.
EVENT_CODE MapEvent(const UI_EVENT& event, KIND_CODE kind);

}  // namespace qpt
