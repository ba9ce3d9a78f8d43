// Drawing in screen cells, clipped to a region. Converts cells to the
// display's units, so every object draws the same way on text and graphics
// displays.
#pragma once

#include <string_view>

#include "toolkit/display/display.h"
#include "toolkit/window_object.h"

namespace qpt {

class UI_CANVAS {
 public:
  UI_CANVAS(UI_DISPLAY& display, const UI_REGION& clip);
  UI_DISPLAY& Display() const { return display_; }
  const UI_REGION& Clip() const { return clip_; }
  // A canvas clipped further to `region`.
  UI_CANVAS Clipped(const UI_REGION& region) const;

  // Text at a cell, cut at the clip region.
  void Text(int column, int line, std::string_view utf8, UI_ATTRIBUTE attr);
  // Text with its hot-key marker drawn as a highlighted letter; returns the
  // number of cells drawn.
  int HotText(int column, int line, std::string_view text, UI_ATTRIBUTE attr,
              UI_ATTRIBUTE hotAttr);
  void Put(int column, int line, char32_t ch, UI_ATTRIBUTE attr);
  void Fill(const UI_REGION& region, UI_ATTRIBUTE attr, char32_t ch = U' ');
  // A single-line box along the edge of `region`.
  void Box(const UI_REGION& region, UI_ATTRIBUTE attr);
  void Cursor(int column, int line);

 private:
  UI_DISPLAY& display_;
  UI_REGION clip_;
};

// Box-drawing characters used by the objects.
inline constexpr char32_t kBoxH = U'\u2500';
inline constexpr char32_t kBoxV = U'\u2502';
inline constexpr char32_t kBoxTL = U'\u250C';
inline constexpr char32_t kBoxTR = U'\u2510';
inline constexpr char32_t kBoxBL = U'\u2514';
inline constexpr char32_t kBoxBR = U'\u2518';
inline constexpr char32_t kShade = U'\u2591';
inline constexpr char32_t kBlock = U'\u2588';
inline constexpr char32_t kArrowUp = U'\u25B2';
inline constexpr char32_t kArrowDown = U'\u25BC';

}  // namespace qpt
