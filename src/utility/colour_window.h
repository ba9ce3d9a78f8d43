// The "Screen Colour Manager": one of four window schemes and one of sixteen
// screen backgrounds, seen at once on a sample window and on the whole
// screen, stored as FGRNDPALETTE and BGRNDPALETTE with " &OK ".
#pragma once

#include <string>

#include "forms/form_window.h"
#include "toolkit/palette.h"

namespace qpt {

// The window's events (menu choices and buttons).
inline constexpr EVENT_CODE kColourFirstBackground = 10013;  // "BLACK"
inline constexpr EVENT_CODE kColourLastBackground = 10028;   // "WHITE"
inline constexpr EVENT_CODE kColourDefault = 10031;
inline constexpr EVENT_CODE kColourFirstScheme = 10032;  // "BORDEAUX"
inline constexpr EVENT_CODE kColourLastScheme = 10035;   // "OCEAN"
inline constexpr EVENT_CODE kColourExit = 12002;
inline constexpr EVENT_CODE kColourIgnored = 10071;

inline constexpr std::int16_t kColourHelpContext = 4;
// Longest palette name read from, and the length given when writing to, the
// settings file.
inline constexpr int kPaletteNameLength = 32;

class COLOUR_WINDOW : public FORM_WINDOW {
 public:
  // The palettes as they were before start-up applied the settings.
  COLOUR_WINDOW(const UI_PALETTE& startupWindow, const UI_BACKGROUND& startupBackground);

  EVENT_CODE Event(const UI_EVENT& event) override;

  // What " &OK " would store.
  const std::string& SchemeName() const { return schemeName_; }
  const std::string& BackgroundName() const { return backgroundName_; }
  // The sub-window that holds the sample window.
  UI_WINDOW& SampleArea() const { return *sampleArea_; }

 private:
  void BuildSample();
  void Changed(bool rebuildSample);
  void ChooseScheme(int scheme);
  void ChooseBackground(int background);
  void BackToStartup();
  void BackToOpening();
  void Store();

  UI_PALETTE startupWindow_;
  UI_BACKGROUND startupBackground_;
  UI_PALETTE openingWindow_;
  UI_BACKGROUND openingBackground_;
  std::string openingScheme_, openingBackgroundName_;
  std::string schemeName_, backgroundName_;
  UI_WINDOW* sampleArea_ = nullptr;
};

}  // namespace qpt
