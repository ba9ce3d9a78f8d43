#include "toolkit/palette.h"

namespace qpt {

UI_PALETTE DefaultWindowPalette() { return UI_PALETTE{}; }

UI_PALETTE DefaultMessagePalette() {
  UI_PALETTE p;
  p.window = Attr(15, 4);
  p.border = Attr(15, 4);
  p.title = Attr(14, 4);
  p.viewOnly = Attr(15, 4);
  return p;
}

UI_PALETTE DefaultHelpPalette() {
  UI_PALETTE p;
  p.window = Attr(0, 3);
  p.border = Attr(15, 3);
  p.title = Attr(15, 1);
  p.viewOnly = Attr(0, 3);
  return p;
}

UI_BACKGROUND DefaultBackground() { return UI_BACKGROUND{}; }

namespace {
struct Palettes {
  UI_PALETTE window = DefaultWindowPalette();
  UI_PALETTE message = DefaultMessagePalette();
  UI_PALETTE help = DefaultHelpPalette();
  UI_BACKGROUND background = DefaultBackground();
};
Palettes& All() {
  static Palettes p;
  return p;
}
}  // namespace

UI_PALETTE& WindowPalette() { return All().window; }
UI_PALETTE& MessagePalette() { return All().message; }
UI_PALETTE& HelpPalette() { return All().help; }
UI_BACKGROUND& BackgroundPalette() { return All().background; }
void ResetPalettes() { All() = Palettes{}; }

UI_ATTRIBUTE HotKeyAttr(const UI_PALETTE& palette, UI_ATTRIBUTE base) {
  int fg = palette.hotKey;
  // A hot key in its background's own colour would vanish.
  if ((fg & 7) == Background(base)) fg = Foreground(base) ^ 0x08;
  return Attr(fg, Background(base));
}

}  // namespace qpt
