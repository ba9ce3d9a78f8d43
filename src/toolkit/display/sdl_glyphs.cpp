#include "toolkit/display/sdl_glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace qpt {

namespace {

// Lines of a box-drawing character: which edges of the cell they run to.
// They meet in column 3 and row 8, so that neighbours join.
enum Arm : std::uint8_t { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };
constexpr int kLineRow = 8;
constexpr std::uint8_t kLineColumn = 0x10;  // column 3

struct BoxCharacter {
  char32_t ch;
  std::uint8_t arms;
};

constexpr std::array kBoxCharacters{
    BoxCharacter{U'\u2500', kLeft | kRight},       BoxCharacter{U'\u2502', kUp | kDown},
    BoxCharacter{U'\u250C', kRight | kDown},       BoxCharacter{U'\u2510', kLeft | kDown},
    BoxCharacter{U'\u2514', kRight | kUp},         BoxCharacter{U'\u2518', kLeft | kUp},
    BoxCharacter{U'\u251C', kUp | kDown | kRight}, BoxCharacter{U'\u2524', kUp | kDown | kLeft},
    BoxCharacter{U'\u252C', kLeft | kRight | kDown}, BoxCharacter{U'\u2534', kLeft | kRight | kUp},
    BoxCharacter{U'\u253C', kLeft | kRight | kUp | kDown},
};

constexpr UI_GLYPH BoxGlyph(std::uint8_t arms) {
  UI_GLYPH g{};
  for (int y = 0; y < kGlyphHeight; ++y) {
    if (((arms & kUp) && y <= kLineRow) || ((arms & kDown) && y >= kLineRow)) g[y] |= kLineColumn;
  }
  if (arms & kLeft) g[kLineRow] |= 0xF0;
  if (arms & kRight) g[kLineRow] |= 0x1F;
  return g;
}

// A pattern of two rows repeated down the cell.
constexpr UI_GLYPH Pattern(std::uint8_t even, std::uint8_t odd) {
  UI_GLYPH g{};
  for (int y = 0; y < kGlyphHeight; ++y) g[y] = y % 2 == 0 ? even : odd;
  return g;
}

// Rows from `top` down, the rest blank.
constexpr UI_GLYPH Rows(int top, std::initializer_list<std::uint8_t> rows) {
  UI_GLYPH g{};
  int y = top;
  for (std::uint8_t r : rows) g[static_cast<std::size_t>(y++)] = r;
  return g;
}

constexpr UI_GLYPH Half(bool upper) {
  UI_GLYPH g{};
  for (int y = 0; y < kGlyphHeight; ++y) g[y] = (y < kGlyphHeight / 2) == upper ? 0xFF : 0x00;
  return g;
}

struct DrawnCharacter {
  char32_t ch;
  UI_GLYPH glyph;
};

const std::array kPatterns{
    DrawnCharacter{U'\u2591', Pattern(0x22, 0x88)},  // light shade
    DrawnCharacter{U'\u2592', Pattern(0x55, 0xAA)},  // medium shade
    DrawnCharacter{U'\u2593', Pattern(0xDD, 0x77)},  // dark shade
    DrawnCharacter{U'\u2588', Pattern(0xFF, 0xFF)},  // full block
    DrawnCharacter{U'\u258C', Pattern(0xF0, 0xF0)},  // left half
    DrawnCharacter{U'\u2590', Pattern(0x0F, 0x0F)},  // right half
    DrawnCharacter{U'\u2580', Half(true)},
    DrawnCharacter{U'\u2584', Half(false)},
    DrawnCharacter{U'\u25B2', Rows(4, {0x10, 0x38, 0x38, 0x7C, 0x7C, 0xFE, 0xFE})},
    DrawnCharacter{U'\u25BC', Rows(4, {0xFE, 0xFE, 0x7C, 0x7C, 0x38, 0x38, 0x10})},
    DrawnCharacter{U'\u25BA', Rows(3, {0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xF0, 0xE0, 0xC0, 0x80})},
    DrawnCharacter{U'\u25C4', Rows(3, {0x02, 0x06, 0x0E, 0x1E, 0x3E, 0x1E, 0x0E, 0x06, 0x02})},
};

}  // namespace

std::optional<UI_GLYPH> DrawnGlyph(char32_t ch) {
  for (const BoxCharacter& b : kBoxCharacters) {
    if (b.ch == ch) return BoxGlyph(b.arms);
  }
  for (const DrawnCharacter& d : kPatterns) {
    if (d.ch == ch) return d.glyph;
  }
  return std::nullopt;
}

std::unique_ptr<SDL_GLYPHS> SDL_GLYPHS::Open(const std::string& fontFile, std::string* problem) {
  if (TTF_Init() != 0) {
    if (problem) *problem = std::string("the font library does not start: ") + TTF_GetError();
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), kGlyphHeight);
  if (font == nullptr) {
    if (problem) *problem = "the font " + fontFile + " cannot be opened: " + TTF_GetError();
    TTF_Quit();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_MONO);
  // The largest size at which a character fits the cell.
  for (int size = kGlyphHeight; size >= 6; --size) {
    int advance = 0;
    if (TTF_SetFontSize(font, size) == 0 &&
        TTF_GlyphMetrics32(font, U'M', nullptr, nullptr, nullptr, nullptr, &advance) == 0 &&
        advance <= kGlyphWidth && TTF_FontHeight(font) <= kGlyphHeight) {
      return std::unique_ptr<SDL_GLYPHS>(new SDL_GLYPHS(font, size));
    }
  }
  if (problem) *problem = "the font " + fontFile + " has no size that fits a cell of 8 x 16";
  TTF_CloseFont(font);
  TTF_Quit();
  return nullptr;
}

SDL_GLYPHS::~SDL_GLYPHS() {
  TTF_CloseFont(font_);
  TTF_Quit();
}

const UI_GLYPH& SDL_GLYPHS::Glyph(char32_t ch) {
  if (auto it = cache_.find(ch); it != cache_.end()) return it->second;
  const std::optional<UI_GLYPH> drawn = DrawnGlyph(ch);
  return cache_.emplace(ch, drawn ? *drawn : FromFont(ch)).first->second;
}

UI_GLYPH SDL_GLYPHS::FromFont(char32_t ch) const {
  UI_GLYPH g{};
  if (ch <= U' ') return g;
  if (!TTF_GlyphIsProvided32(font_, ch)) ch = U'\uFFFD';
  SDL_Surface* s = TTF_RenderGlyph32_Solid(font_, ch, SDL_Color{255, 255, 255, 255});
  if (s == nullptr) return g;
  // The font's cell centred in ours; pixel index 0 is the background.
  const int x0 = (kGlyphWidth - s->w) / 2;
  const int y0 = (kGlyphHeight - s->h) / 2;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const int gy = y + y0;
    if (gy < 0 || gy >= kGlyphHeight) continue;
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const int gx = x + x0;
      if (gx < 0 || gx >= kGlyphWidth || row[x] == 0) continue;
      g[static_cast<std::size_t>(gy)] |= static_cast<std::uint8_t>(0x80 >> gx);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return g;
}

}  // namespace qpt
