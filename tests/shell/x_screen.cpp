#include "x_screen.h"

#if QPT_HAVE_SDL2

#include <algorithm>
#include <bit>
#include <cstdint>

namespace qpt::test {

namespace {

std::uint32_t BigEndian32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t bits = (pixel & mask) >> shift;
  const std::uint32_t top = mask >> shift;
  return static_cast<std::uint8_t>(bits * 255 / top);
}

}  // namespace

std::optional<X_IMAGE> ReadXwd(const std::string& bytes, std::string* problem) {
  auto fail = [problem](const char* why) -> std::optional<X_IMAGE> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  if (bytes.size() < 100) return fail("shorter than an xwd header");
  std::uint32_t h[25];
  for (std::size_t i = 0; i < 25; ++i) h[i] = BigEndian32(bytes, 4 * i);
  const std::uint32_t headerSize = h[0], version = h[1], format = h[2];
  const std::uint32_t width = h[4], height = h[5], byteOrder = h[7];
  const std::uint32_t bitsPerPixel = h[11], bytesPerLine = h[12], visualClass = h[13];
  const std::uint32_t red = h[14], green = h[15], blue = h[16], colours = h[19];
  if (version != 7 || format != 2) return fail("not an xwd ZPixmap");
  if (visualClass != 4 && visualClass != 5) return fail("not a true-colour image");
  if (bitsPerPixel != 24 && bitsPerPixel != 32) return fail("not 24 or 32 bits a pixel");
  const std::size_t data = std::size_t{headerSize} + std::size_t{colours} * 12;
  if (width == 0 || height == 0 || bytes.size() < data + std::size_t{bytesPerLine} * height) {
    return fail("cut short");
  }
  X_IMAGE image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.reserve(std::size_t{width} * height);
  const std::size_t step = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = data + std::size_t{y} * bytesPerLine + x * step;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < step; ++i) {
        const std::uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
        pixel |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (step - 1 - i));
      }
      image.pixels.push_back({Channel(pixel, red), Channel(pixel, green), Channel(pixel, blue)});
    }
  }
  return image;
}

X_SCREEN_READER::X_SCREEN_READER(SDL_GLYPHS& glyphs) {
  std::u32string characters;
  for (char32_t c = U'!'; c <= U'~'; ++c) characters += c;
  characters += U"\u2500\u2502\u250C\u2510\u2514\u2518\u2591\u25B2\u25BC";
  for (char32_t c : characters) shapes_.emplace(glyphs.Glyph(c), c);
}

std::vector<X_CELL> X_SCREEN_READER::Cells(const X_IMAGE& image) const {
  constexpr int kW = UI_SDL_DISPLAY::kWidth, kH = UI_SDL_DISPLAY::kHeight;
  const int scale = std::min(image.width / kW, image.height / kH);
  if (scale < 1) return {};
  const int left = (image.width - kW * scale) / 2, top = (image.height - kH * scale) / 2;
  std::vector<X_CELL> cells;
  for (int line = 0; line < UI_SDL_DISPLAY::kLines; ++line) {
    for (int column = 0; column < UI_SDL_DISPLAY::kColumns; ++column) {
      // A picture pixel is read at the middle of its square.
      auto pixel = [&](int x, int y) {
        return image.At(left + (column * kGlyphWidth + x) * scale + scale / 2,
                        top + (line * kGlyphHeight + y) * scale + scale / 2);
      };
      X_CELL cell;
      cell.background = pixel(0, 0);
      bool two = false, more = false;
      for (int y = 0; y < kGlyphHeight; ++y) {
        for (int x = 0; x < kGlyphWidth; ++x) {
          const UI_RGB p = pixel(x, y);
          if (p == cell.background) continue;
          if (!two) {
            cell.foreground = p;
            two = true;
          }
          more = more || !(p == cell.foreground);
        }
      }
      if (!two) {
        cell.ch = U' ';
        cell.foreground = cell.background;
      } else if (!more) {
        // Either colour may be the ink: try both.
        for (int turn = 0; turn < 2 && cell.ch == U'?'; ++turn) {
          UI_GLYPH g{};
          for (int y = 0; y < kGlyphHeight; ++y) {
            for (int x = 0; x < kGlyphWidth; ++x) {
              if (pixel(x, y) == cell.foreground) g[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
            }
          }
          if (auto it = shapes_.find(g); it != shapes_.end()) {
            cell.ch = it->second;
          } else {
            std::swap(cell.foreground, cell.background);
          }
        }
      }
      cells.push_back(cell);
    }
  }
  return cells;
}

std::vector<std::string> X_SCREEN_READER::Lines(const std::vector<X_CELL>& cells) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < cells.size(); i += UI_SDL_DISPLAY::kColumns) {
    std::u32string line;
    for (std::size_t k = i; k < i + UI_SDL_DISPLAY::kColumns && k < cells.size(); ++k) line += cells[k].ch;
    lines.push_back(EncodeUtf8(line));
  }
  return lines;
}

}  // namespace qpt::test

#endif  // QPT_HAVE_SDL2
