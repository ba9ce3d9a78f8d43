// How the terminal shows the sixteen PC colours, by what the terminal can
// do: colours given by value (direct colour), palette entries redefined to
// the PC's values, the nearest entries of the fixed 256-colour palette, the
// sixteen ANSI colours, or eight colours with bold for the bright ones.
#pragma once

#include <array>

#include "toolkit/palette.h"

namespace qpt {

enum class TerminalColourMode { kNone, kEight, kSixteen, kFixed256, kRedefined, kDirect };

// The mode for a terminal with `colours` colours that can (or cannot)
// redefine them; direct colour terminals report 2^24 colours.
TerminalColourMode ChooseColourMode(int colours, bool canRedefine);

// The terminal colour number of each PC colour in a mode: in kRedefined the
// entries 16..31 hold the PC colours (the caller redefines them); in kDirect
// a colour number is 0xRRGGBB. kEight gives the dark colour of a bright one.
std::array<int, kPcColours> TerminalColours(TerminalColourMode mode);

// The entry of the fixed 256-colour palette (6x6x6 cube and grey ramp,
// entries 16-255) nearest to a colour.
int NearestFixedColour(UI_RGB colour);

// The first palette entry redefined to hold the PC colours (kRedefined).
inline constexpr int kFirstRedefinedColour = 16;

}  // namespace qpt
