#include "forms/field_bindings.h"

#include <array>

#include "fields/field_screen.h"
#include "forms/form_codes.h"
#include "platform/memory.h"
#include "toolkit/display/display.h"
#include "toolkit/event_manager.h"
#include "toolkit/keys.h"

namespace qpt {

namespace {

constexpr std::uint16_t kLabelOptions = WOF_VIEW_ONLY | WOF_NON_SELECTABLE;

bool graphicsLayout = false;
int layoutCellWidth = 1;

void MarkLabel(UI_WINDOW_OBJECT& label, KIND_CODE graphicsKind, bool coded, bool rowLabel) {
  if (coded && FormsOnGraphics()) label.AddBaseKind(graphicsKind);
  if (rowLabel) label.AddBaseKind(ID_ROW_LABEL);
}

}  // namespace

bool FormsOnGraphics() { return graphicsLayout; }
int FormCellWidth() { return layoutCellWidth; }

void SetFormDisplay(const UI_DISPLAY* display) {
  graphicsLayout = display != nullptr && !display->IsText();
  layoutCellWidth = display != nullptr ? display->CellWidth() : 1;
}

PROMPT::PROMPT(int column, int row, int width, std::string text, bool coded, int maxLength,
               bool rowLabel)
    : UI_STRING(FormsOnGraphics() ? column : column + 1, row,
                FormsOnGraphics() ? width + 2 : width, text,
                maxLength < 0 ? static_cast<int>(text.size()) : maxLength, kLabelOptions) {
  MarkLabel(*this, ID_PROMPT, coded, rowLabel);
}

TEXT_BLOCK::TEXT_BLOCK(int column, int row, int width, int height, std::string text, bool coded,
                       int maxLength, bool rowLabel)
    : UI_TEXT(column, row, FormsOnGraphics() ? width + 2 : width,
              FormsOnGraphics() ? height + 1 : height, std::move(text), maxLength,
              kLabelOptions) {
  MarkLabel(*this, ID_TEXT_BLOCK, coded, rowLabel);
}

int CheckHeap(UI_EVENT_MANAGER* eventManager) {
  if (platform::FreeMemory() >= kEditorMemory) return 1;
  if (eventManager != nullptr) {
    eventManager->DeviceState(E_KEY, D_ON);
    eventManager->DeviceState(E_MOUSE, DM_NORMAL);
  }
  Screen().ShowError("Error! Heap Overflow :Creating more object on this form may cause failure.");
  return 0;
}

bool IsEditorKind(const UI_WINDOW_OBJECT& object) {
  return object.IsKind(ID_FE_CHOICE) || object.IsKind(ID_FE_TEXT) ||
         object.IsKind(ID_FE_NUMBER) || object.IsKind(ID_FE_BUTTON);
}

namespace {

constexpr UI_EVENT_MAP_ROW Key(KIND_CODE kind, EVENT_CODE logical, RAW_KEY raw) {
  return {kind, logical, E_KEY, raw};
}

constexpr std::array kFormKeyRows{
    Key(ID_WINDOW_OBJECT, E_INSERT_ROW, K_F2),
    Key(ID_WINDOW_OBJECT, E_DELETE_ROW, K_F3),
    Key(ID_WINDOW_OBJECT, E_INSERT_VALUE, Ctrl(K_F2)),
    Key(ID_WINDOW_OBJECT, E_DELETE_VALUE, Ctrl(K_F3)),
    Key(ID_STRING, E_NEXT_TABLE, Ctrl(K_F6)),
    Key(ID_STRING, E_NEXT_TABLE, Ctrl(K_TAB)),
    Key(ID_BIGNUM, E_NEXT_TABLE, Ctrl(K_F6)),
    Key(ID_BIGNUM, E_NEXT_TABLE, Ctrl(K_TAB)),
    Key(ID_COMBO_BOX, E_NEXT_TABLE, Ctrl(K_F6)),
    Key(ID_COMBO_BOX, E_NEXT_TABLE, Ctrl(K_TAB)),
};

}  // namespace

void InstallFormKeys() {
  UI_EVENT_MAP& map = EventMap();
  for (const UI_EVENT_MAP_ROW& row : map.Rows()) {
    if (row.logical == E_INSERT_ROW) return;  // installed already
  }
  map.AddRows(kFormKeyRows);
}

}  // namespace qpt
