// The graphics window through SDL2: 80 x 25 cells of 8 x 16 pixels, shown
// at a whole multiple of its size, text from a monospace font, the sixteen
// PC colours, keyboard and mouse. The program draws into the cells as on
// every display; Flush paints the cells that changed into the window's
// picture and shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/display/display.h"
#include "toolkit/display/sdl_glyphs.h"
#include "toolkit/palette.h"  // the PC colours

struct SDL_Window;

namespace qpt {

struct SDL_DISPLAY_OPTIONS {
  std::string videoDriver;  // SDL's own choice when empty; "offscreen" for tests
  int scale = 0;            // whole factor; 0: the largest the desktop holds
  std::string fontFile = kDefaultFontFile;
};

class UI_SDL_DISPLAY final : public UI_DISPLAY {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kLines = 25;
  static constexpr int kWidth = kColumns * kGlyphWidth;   // 640
  static constexpr int kHeight = kLines * kGlyphHeight;  // 400

  // Opens the window; null, with the reason in `problem`, when SDL cannot
  // start, no window opens, the font is missing or the window gives nothing
  // to wait on.
  static std::unique_ptr<UI_SDL_DISPLAY> Open(const SDL_DISPLAY_OPTIONS& options,
                                              std::string* problem);
  ~UI_SDL_DISPLAY() override;

  void Flush(bool all = false) override;
  void Beep() override;
  void ReadInput() override;
  int InputFd() const override;
  int InputWaitMs() const override;
  void SetPointer(EVENT_CODE image) override;
  void SetTitle(std::string_view title) override;
  void Suspend() override;
  void Resume() override;

  // What the window shows: the picture at its own size (kWidth x kHeight),
  // and the window's pixels, the picture scaled and centred in it.
  UI_RGB PicturePixel(int x, int y) const;
  UI_RGB WindowPixel(int x, int y) const;
  int Scale() const;
  std::string Title() const;
  SDL_Window* Window() const;
  int FontSize() const;
  // Whether the audio device of a tone is open.
  bool Sounding() const;

 private:
  UI_SDL_DISPLAY();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qpt
