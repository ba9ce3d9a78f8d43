// The colour tables of the colour settings, and how a terminal shows the
// sixteen PC colours.
#include <gtest/gtest.h>

#include <set>

#include "toolkit/display/terminal_colours.h"
#include "toolkit/palette.h"

namespace qpt {
namespace {

TEST(Attributes, SixteenBackgroundsStayApart) {
  for (int bg = 0; bg < 16; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      const UI_ATTRIBUTE a = Attr(fg, bg);
      EXPECT_EQ(Foreground(a), fg);
      EXPECT_EQ(Background(a), bg);
    }
  }
}

TEST(ColourTables, BackgroundsAreThePcColoursInBothHalves) {
  const char* names[] = {"BLACK",    "BLUE",       "GREEN",     "CYAN",    "RED",
                         "MAGENTA",  "BROWN",      "LIGHTGRAY", "DARKGRAY", "LIGHTBLUE",
                         "LIGHTGREEN", "LIGHTCYAN", "LIGHTRED", "LIGHTMAGENTA", "YELLOW",
                         "WHITE"};
  for (int i = 0; i < kBackgrounds; ++i) {
    EXPECT_STREQ(BackgroundName(i), names[i]);
    EXPECT_EQ(ScreenBackground(i).fill, U' ');
    EXPECT_EQ(ScreenBackground(i).attr, Attr(i, i));
  }
  EXPECT_EQ(ScreenBackground(kToolkitColours), DefaultBackground());
  EXPECT_STREQ(BackgroundName(16), "");
}

TEST(ColourTables, FourSchemesEachItsOwnAndReadable) {
  const char* names[] = {"BORDEAUX", "HARVEST", "STEEL", "OCEAN"};
  std::set<UI_ATTRIBUTE> windows;
  for (int i = 0; i < kWindowSchemes; ++i) {
    EXPECT_STREQ(WindowSchemeName(i), names[i]);
    const UI_PALETTE p = WindowScheme(i);
    EXPECT_NE(p, DefaultWindowPalette());
    windows.insert(p.window);
    // Texts never in their own background's colour.
    for (UI_ATTRIBUTE a : {p.window, p.title, p.field, p.fieldCurrent, p.viewOnly, p.button,
                           p.buttonCurrent, p.menu, p.menuCurrent, p.list, p.listCurrent, p.status}) {
      EXPECT_NE(Foreground(a), Background(a)) << names[i];
    }
    // Kept to the eight colours every colour terminal has as backgrounds.
    EXPECT_LT(Background(p.window), 8) << names[i];
  }
  EXPECT_EQ(windows.size(), 4u);
  EXPECT_EQ(WindowScheme(kToolkitColours), DefaultWindowPalette());
}

TEST(ColourTables, StartUpAppliesOnlyNumbersInTheTables) {
  ResetPalettes();
  ApplyColourSettings(kToolkitColours, kToolkitColours);
  EXPECT_EQ(WindowPalette(), DefaultWindowPalette());
  EXPECT_EQ(BackgroundPalette(), DefaultBackground());
  ApplyColourSettings(3, 9);
  EXPECT_EQ(WindowPalette(), WindowScheme(3));
  EXPECT_EQ(BackgroundPalette(), ScreenBackground(9));
  ApplyColourSettings(4, 16);  // out of the tables: left alone
  EXPECT_EQ(WindowPalette(), WindowScheme(3));
  EXPECT_EQ(BackgroundPalette(), ScreenBackground(9));
  ResetPalettes();
}

TEST(TerminalColours, EachKindOfTerminalGetsItsMode) {
  EXPECT_EQ(ChooseColourMode(0, false), TerminalColourMode::kNone);
  EXPECT_EQ(ChooseColourMode(8, true), TerminalColourMode::kEight);
  EXPECT_EQ(ChooseColourMode(16, false), TerminalColourMode::kSixteen);
  EXPECT_EQ(ChooseColourMode(88, true), TerminalColourMode::kSixteen);
  EXPECT_EQ(ChooseColourMode(256, false), TerminalColourMode::kFixed256);
  EXPECT_EQ(ChooseColourMode(256, true), TerminalColourMode::kRedefined);
  EXPECT_EQ(ChooseColourMode(0x1000000, false), TerminalColourMode::kDirect);
}

TEST(TerminalColours, ThePcColoursInEachMode) {
  // PC order (black, blue, green, cyan, red, magenta, brown, grey) against
  // the terminals' ANSI order.
  const std::array<int, 16> ansi{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  const auto sixteen = TerminalColours(TerminalColourMode::kSixteen);
  const auto eight = TerminalColours(TerminalColourMode::kEight);
  const auto redefined = TerminalColours(TerminalColourMode::kRedefined);
  const auto direct = TerminalColours(TerminalColourMode::kDirect);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(sixteen[i], ansi[i]) << i;
    EXPECT_EQ(eight[i], ansi[i] & 7) << i;
    EXPECT_EQ(redefined[i], kFirstRedefinedColour + i);
    const UI_RGB c = PcColour(i);
    EXPECT_EQ(direct[i], c.r << 16 | c.g << 8 | c.b);
  }
  EXPECT_EQ(direct[6], 0xAA5500) << "brown, not dark yellow";
}

TEST(TerminalColours, TheFixedPaletteGivesTheNearestEntries) {
  // 0xAA is nearest the cube's 175 and the greys' 168; 0x55 the cube's 95
  // and the greys' 88.
  const std::array<int, 16> expected{16, 19, 34, 37, 124, 127, 130, 248,
                                     240, 63, 83, 87, 203, 207, 227, 231};
  const auto fixed = TerminalColours(TerminalColourMode::kFixed256);
  std::set<int> distinct;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(fixed[i], expected[i]) << i;
    distinct.insert(fixed[i]);
  }
  EXPECT_EQ(distinct.size(), 16u);
  EXPECT_EQ(NearestFixedColour({0, 0, 0}), 16);
  EXPECT_EQ(NearestFixedColour({128, 128, 128}), 244);
  EXPECT_EQ(NearestFixedColour({255, 0, 0}), 196);
}

}  // namespace
}  // namespace qpt
