// Screenshots of the graphics window taken with xwd, read back as the cells
// the program drew: each cell's two colours and the character whose shape
// its pixels make, found in the window's own glyphs.
#pragma once

#if QPT_HAVE_SDL2

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/display/sdl_display.h"
#include "toolkit/display/sdl_glyphs.h"

namespace qpt::test {

struct X_IMAGE {
  int width = 0, height = 0;
  std::vector<UI_RGB> pixels;
  UI_RGB At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// An image in xwd's file format (ZPixmap, true or direct colour); nothing,
// with the reason, for anything else.
std::optional<X_IMAGE> ReadXwd(const std::string& bytes, std::string* problem);

struct X_CELL {
  char32_t ch = U'?';  // '?' where no character's shape matches
  UI_RGB foreground, background;
};

class X_SCREEN_READER {
 public:
  explicit X_SCREEN_READER(SDL_GLYPHS& glyphs);
  // The 80 x 25 cells of a window image showing the picture at a whole
  // scale, centred; empty when the image is smaller than the picture.
  std::vector<X_CELL> Cells(const X_IMAGE& image) const;
  // The cells as text lines.
  static std::vector<std::string> Lines(const std::vector<X_CELL>& cells);

 private:
  std::map<UI_GLYPH, char32_t> shapes_;
};

}  // namespace qpt::test

#endif  // QPT_HAVE_SDL2
