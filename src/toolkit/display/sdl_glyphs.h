// The character shapes of the graphics window: cells of 8 x 16 pixels, one
// bit a pixel, as a PC's character generator holds them. Box-drawing and
// pattern characters are drawn here, so that lines meet from cell to cell
// and shades are even; every other character comes from a monospace font
// through SDL2_ttf.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace qpt {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// Rows from the top; bit 7 of a row is its leftmost pixel.
using UI_GLYPH = std::array<std::uint8_t, kGlyphHeight>;

constexpr bool Ink(const UI_GLYPH& glyph, int x, int y) {
  return ((glyph[static_cast<std::size_t>(y)] >> (kGlyphWidth - 1 - x)) & 1) != 0;
}

// The shape of a box-drawing, block, shade or arrow character; nothing for
// the characters the font draws.
std::optional<UI_GLYPH> DrawnGlyph(char32_t ch);

// The font the window draws text with.
inline constexpr const char* kDefaultFontFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class SDL_GLYPHS {
 public:
  // Opens the font at the largest size whose characters fit the cell; null,
  // with the reason in `problem`, when the file cannot be used.
  static std::unique_ptr<SDL_GLYPHS> Open(const std::string& fontFile, std::string* problem);
  ~SDL_GLYPHS();
  SDL_GLYPHS(const SDL_GLYPHS&) = delete;
  SDL_GLYPHS& operator=(const SDL_GLYPHS&) = delete;

  // The shape of a character, drawn or from the font; made once and kept.
  const UI_GLYPH& Glyph(char32_t ch);
  int PointSize() const { return pointSize_; }

 private:
  SDL_GLYPHS(TTF_Font* font, int pointSize) : font_(font), pointSize_(pointSize) {}
  UI_GLYPH FromFont(char32_t ch) const;

  TTF_Font* font_;
  int pointSize_;
  std::unordered_map<char32_t, UI_GLYPH> cache_;
};

}  // namespace qpt
