// The labels of a form and the memory test before editors are made.
//
// PROMPT and TEXT_BLOCK label editors and tables. On a graphics display they
// carry the kind codes ID_PROMPT / ID_TEXT_BLOCK (when made "coded") and are
// two cells wider; on a text display a prompt starts one column further
// right. A label made with the row-label flag also carries ID_ROW_LABEL: it
// belongs to an array row
// and goes with it when rows are inserted or deleted.
#pragma once

#include <string>

#include "toolkit/fields.h"

namespace qpt {

class UI_DISPLAY;
class UI_EVENT_MANAGER;

class PROMPT : public UI_STRING {
 public:
  // maxLength -1: the text's length.
  PROMPT(int column, int row, int width, std::string text, bool coded, int maxLength = -1,
         bool rowLabel = false);
  bool TakesFocus() const override { return false; }
};

class TEXT_BLOCK : public UI_TEXT {
 public:
  TEXT_BLOCK(int column, int row, int width, int height, std::string text, bool coded,
             int maxLength = -1, bool rowLabel = false);
  bool TakesFocus() const override { return false; }
};

// The display the forms are laid out for. Forms are built before they are
// put on the screen, so the framework is told once (start-up; the headless
// validation). Without one, a text display of 80 x 25 is assumed.
bool FormsOnGraphics();
int FormCellWidth();  // 1 on a text display
void SetFormDisplay(const UI_DISPLAY* display);

// Free memory needed before more editors are made.
inline constexpr unsigned long kEditorMemory = 4000;

// 1 when at least kEditorMemory bytes are free. Otherwise the keyboard goes
// back on, the mouse pointer to normal, "Error! Heap Overflow :Creating more
// object on this form may cause failure." is shown, and the result is 0.
int CheckHeap(UI_EVENT_MANAGER* eventManager);

}  // namespace qpt
